/*
 * Sets up the one-model DS139 edition, whose about name and title are general.
 */
#include "app/editions/mdlOemGemesokDS139.h"

#include "app/ModelNames.h"

TGemesokDS139::TGemesokDS139() {
  EditionValues v;
  v.printers = {"DS139"};
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokDS139::InitIdentity() {
  TOemClass::InitIdentity();
  // A changed ProductId would lead to a new folder and leave the user's earlier data behind.
  SetIdentity(QStringLiteral("704FB9AF4CC95FE4DB85A5B66ED034D6"), QStringLiteral("PI10023DS139"));
}
