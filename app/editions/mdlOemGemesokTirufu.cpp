/*
 * Sets up a one-model edition that gives a caption suffix and also turns on the caption name from
 * the language.
 */
#include "app/editions/mdlOemGemesokTirufu.h"

#include "app/ModelNames.h"

TGemesokTirufu::TGemesokTirufu() {
  EditionValues v;
  v.printers = {ModelName_NJG548()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.3");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("TIRUFU");
  v.captionNameFromLanguage = true;
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("ImagePic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  // Must stay the last step: values assigned to v after this call would not be part of it.
  ApplyEdition(v);
}

void TGemesokTirufu::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("2B1F7F604BC9D2F34055B0700B99CE8A"), QStringLiteral("FS76592Kkj"));
}
