/*
 * Sets the FEDODOL edition's single model, two languages and logo file, with the about panel on.
 */
#include "app/editions/mdlOemGemesokFEDODOL.h"

#include "app/ModelNames.h"

TGemesokFEDODOL::TGemesokFEDODOL() {
  EditionValues v;
  v.printers = {"MXJ-76KX"};
  v.languageIds = QStringLiteral("2052,1033");
  // This has to be said, because EditionValues turns the second model list on by default.
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.3");
  v.aboutPanelVisible = 1;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokFEDODOL::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("AC36ADF1E85A882647876BDA6C4DA95D"), QStringLiteral("PI10023FEDODOL"));
}
