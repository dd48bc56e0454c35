/*
 * Gives the one-model FEBILE edition five languages, general texts and the default logo.
 */
#include "app/editions/mdlOemGemesokFEBILE.h"

#include "app/ModelNames.h"

TGemesokFEBILE::TGemesokFEBILE() {
  EditionValues v;
  v.printers = {"X137"};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.0");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokFEBILE::InitIdentity() {
  TOemClass::InitIdentity();
  // SetIdentity() goes on to the per-user folder, so the ProductId must be final here.
  SetIdentity(QStringLiteral("E338C92484D077749E6A6954C47F00E6"), QStringLiteral("PI10018FEBILE"));
}
