/*
 * Offers four models under a general title, with the default logo and without the second model
 * list.
 */
#include "app/editions/mdlOemGemesokDugamun.h"

#include "app/ModelNames.h"

TGemesokDugamun::TGemesokDugamun() {
  EditionValues v;
  v.printers = {"QS10", ModelName_C971(), "DS139", "WCK6448"};
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.0");
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokDugamun::InitIdentity() {
  // The base step runs first so that it cannot replace the ids set below.
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("9A28163EDF1C282D8BC5982959A9DEF4"), QStringLiteral("PI10025Dugamun"));
}
