/*
 * Sets up an edition for two printer models, one named by a function and one by a literal, and
 * returns PrinterList directly.
 */
#include "app/editions/mdlOemGemesokQS10.h"

#include "app/ModelNames.h"

TGemesokQS10::TGemesokQS10() {
  EditionValues v;
  v.printers = {ModelName_C971(), "QS10"};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  // Both keys are also among the language-name keys of the language object.
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

QString TGemesokQS10::GetPrinterList() {
  return PrinterList;
}

void TGemesokQS10::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("EFFE67425999081A1F399BC74C581C25"), QStringLiteral("PI10004QS10"));
}
