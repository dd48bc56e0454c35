/*
 * Sets up an edition for one printer model whose application title differs from the name in the
 * about texts.
 */
#include "app/editions/mdlOemGemesokSELEPA.h"

#include "app/ModelNames.h"

TGemesokSELEPA::TGemesokSELEPA() {
  EditionValues v;
  v.printers = {"ZS03"};
  // Adds 1041, the id of the -JP switch, to the five ids other editions list.
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049,1041");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.2");
  v.aboutPanelVisible = 1;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Utility Tool for SELEPA");
  ApplyEdition(v);
}

void TGemesokSELEPA::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("1F785E779CC78E96616FD7AAE7407B3B"), QStringLiteral("PI10021SELEPA"));
}
