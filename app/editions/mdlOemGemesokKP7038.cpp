/*
 * Sets up the KP7038 edition for a single model with five languages and the default logo.
 */
#include "app/editions/mdlOemGemesokKP7038.h"

#include "app/ModelNames.h"

TGemesokKP7038::TGemesokKP7038() {
  EditionValues v;
  v.printers = {"KP7038"};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.0");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("Printer Utility");
  // The title names the model, while the about box keeps the general text.
  v.appTitle = QStringLiteral("Utility Tool for KP7038");
  ApplyEdition(v);
}

void TGemesokKP7038::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("E36E533805EC8C5963B8122B7A555A9C"), QStringLiteral("PI10020KP7038"));
}
