/*
 * Sets up an edition for a single printer model with a fixed caption suffix, by passing one
 * EditionValues to ApplyEdition.
 */
#include "app/editions/mdlOemGemesokPadutu.h"

#include "app/ModelNames.h"

TGemesokPadutu::TGemesokPadutu() {
  EditionValues v;
  v.printers = {"CT18Z"};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.1");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("Padutu");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

// Answers with PrinterList as it stands, in place of the base class version.
QString TGemesokPadutu::GetPrinterList() {
  return PrinterList;
}

void TGemesokPadutu::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("0FAC7C15370F2876862D7CD1B8905E02"), QStringLiteral("MJ86873Hnk"));
}
