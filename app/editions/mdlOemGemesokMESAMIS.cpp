/*
 * Gives the MESAMIS edition one model, two languages and a logo file, without the second model
 * list.
 */
#include "app/editions/mdlOemGemesokMESAMIS.h"

#include "app/ModelNames.h"

TGemesokMESAMIS::TGemesokMESAMIS() {
  EditionValues v;
  v.printers = {"DZM-615V"};
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.0");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokMESAMIS::InitIdentity() {
  // The edition's ids must follow this step to have the last word.
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("E443A9939E2CC2A0FE9B752CF27D2639"), QStringLiteral("PI10023MESAMIS"));
}
