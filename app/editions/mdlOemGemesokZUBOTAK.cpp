/*
 * Sets up an edition for two printer models, both given as literals, with the second list turned
 * off.
 */
#include "app/editions/mdlOemGemesokZUBOTAK.h"

#include "app/ModelNames.h"

TGemesokZUBOTAK::TGemesokZUBOTAK() {
  EditionValues v;
  v.printers = {"RUBEKA", "CF-595"};
  // The ids of the switches -CN, -HY and -EN, in that order.
  v.languageIds = QStringLiteral("2052,1042,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.0");
  v.aboutPanelVisible = 1;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokZUBOTAK::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("F570BA5165EBBF8501E21843E142730A"), QStringLiteral("PI10023ZUBOTAK"));
}
