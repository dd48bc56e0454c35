/*
 * Sets up an edition for one printer model under the neutral name "Printer Utility": the
 * constructor passes its values to ApplyEdition, and InitIdentity supplies the identity
 * separately.
 */
#include "app/editions/mdlOemGemesokNeutralPrinter.h"

#include "app/ModelNames.h"

TGemesokNeutralPrinter::TGemesokNeutralPrinter() {
  EditionValues v;
  v.printers = {ModelName_XP16()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.0");
  v.captionStyle = 1;
  v.captionNameFromLanguage = true;
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("ImagePic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

void TGemesokNeutralPrinter::InitIdentity() {
  // The base step goes first, so the identity below is set last.
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("E8669FDAC9D24530EC0D5C5E32899437"), QStringLiteral("WK76979Gfq"));
}
