/*
 * Sets up an edition for one printer model that lists the languages of -PT and -EN, without 2052.
 */
#include "app/editions/mdlOemGemesokZN115.h"

#include "app/ModelNames.h"

TGemesokZN115::TGemesokZN115() {
  EditionValues v;
  v.printers = {"ZN115 PLUS"};
  v.languageIds = QStringLiteral("1046,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.13");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokZN115::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("41C4D7723ACE198ABBAB4E279A309C84"), QStringLiteral("PI10022ZN115"));
}
