/*
 * Sets up an edition for two printer models with the second list turned off, using one
 * EditionValues for ApplyEdition.
 */
#include "app/editions/mdlOemGemesokVASAMEL.h"

#include "app/ModelNames.h"

TGemesokVASAMEL::TGemesokVASAMEL() {
  // captionStyle and logoFile are not assigned here and keep their starting values.
  EditionValues v;
  v.printers = {ModelName_RovosaL(), "nKN-870"};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokVASAMEL::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("C7A8BF2FA607413109F1881F943758B7"), QStringLiteral("QV24737DSS"));
}
