/*
 * Sets up an edition for one printer model, named by a function, that lists only two languages.
 */
#include "app/editions/mdlOemGemesokVepuzol.h"

#include "app/ModelNames.h"

TGemesokVepuzol::TGemesokVepuzol() {
  EditionValues v;
  v.printers = {ModelName_Vepuzol()};
  // The ids of the switches -CN and -EN; the second list is turned off as well.
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 1;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokVepuzol::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("5F6060326C5B8AB80338B4772555814A"), QStringLiteral("PI10024Vepuzol"));
}
