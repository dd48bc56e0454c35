/*
 * Builds the Dipani profile around one model, whose name comes from the same function that
 * GemesokRange() calls.
 */
#include "app/editions/mdlOemGemesokDipani.h"

#include "app/ModelNames.h"

TGemesokDipani::TGemesokDipani() {
  EditionValues v;
  v.printers = {ModelName_TIZEBU_WS6635()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.2");
  v.captionStyle = 1;
  // Only this suffix carries the edition's own name; the about box says KOTUGI and the title is
  // general.
  v.captionSuffix = QStringLiteral("Dipani");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("KOTUGI Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

QString TGemesokDipani::GetPrinterList() {
  return PrinterList;
}

void TGemesokDipani::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("DB1602569CC6D8128A113C2CDDE4B91A"), QStringLiteral("HD49618Vwc"));
}
