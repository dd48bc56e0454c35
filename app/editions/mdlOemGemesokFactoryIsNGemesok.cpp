/*
 * Sets up an edition with two models, five languages and the common second model list; its about
 * name is the same as in TGemesokGemesok.
 */
#include "app/editions/mdlOemGemesokFactoryIsNGemesok.h"

#include "app/ModelNames.h"

TGemesokFactoryIsNGemesok::TGemesokFactoryIsNGemesok() {
  EditionValues v;
  v.printers = {ModelName_R0564(), ModelName_WN1P()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  // In debug mode these two names follow those of the offered languages.
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

QString TGemesokFactoryIsNGemesok::GetPrinterList() {
  return PrinterList;
}

void TGemesokFactoryIsNGemesok::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("4C1E981D43A3520B9985F6AB5C2DD9CB"), QStringLiteral("MJ88970Crw"));
}
