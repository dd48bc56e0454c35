/*
 * Fills the one-model BORANA profile in the constructor and leaves the ids and the per-user folder
 * to InitIdentity(), which CreateEditionProfileFor() runs.
 */
#include "app/editions/mdlOemGemesokBORANA.h"

#include "app/ModelNames.h"

TGemesokBORANA::TGemesokBORANA() {
  EditionValues v;
  v.printers = {"TT3289Z"};
  v.languageIds = QStringLiteral("2052,1033,1049");
  v.version = QStringLiteral("V1.0.0.3");
  v.captionStyle = 1;
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("BORANA Utility For Label");
  v.appTitle = QStringLiteral("BORANA Utility");
  ApplyEdition(v);
}

QString TGemesokBORANA::GetPrinterList() {
  return PrinterList;
}

void TGemesokBORANA::InitIdentity() {
  TOemClass::InitIdentity();
  // These ids come after the base step, so they are the ones that stay.
  SetIdentity(QStringLiteral("1283F3628925D25C9B386133D9AAED54"), QStringLiteral("PI10009BORANA"));
}
