/*
 * Sets up an edition for one printer model with caption style 2, and returns its printer list
 * without the base class's handling.
 */
#include "app/editions/mdlOemGemesokProject01.h"

#include "app/ModelNames.h"

TGemesokProject01::TGemesokProject01() {
  // Fields not assigned below, such as logoFile, keep what EditionValues starts with.
  EditionValues v;
  v.printers = {ModelName_qG7969Z()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.0");
  v.captionStyle = 2;
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

QString TGemesokProject01::GetPrinterList() {
  return PrinterList;
}

void TGemesokProject01::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("343F329DB84A8DB25311AC212416F40C"), QStringLiteral("CK66629Msh"));
}
