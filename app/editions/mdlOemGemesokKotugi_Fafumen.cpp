/*
 * Sets up an edition that names no models of its own but leaves the common second model list on.
 */
#include "app/editions/mdlOemGemesokKotugi_Fafumen.h"

#include "app/ModelNames.h"

TGemesokKotugi_Fafumen::TGemesokKotugi_Fafumen() {
  EditionValues v;
  // The list is empty here, so PrinterList gets no model name from this constructor.
  v.printers = {};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.2");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("KOTUGI Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

QString TGemesokKotugi_Fafumen::GetPrinterList() {
  return PrinterList;
}

void TGemesokKotugi_Fafumen::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("803B8F63C4CEE545DFBBDE1833D936AB"), QStringLiteral("SC01141Jhs"));
}
