/*
 * Sets up the Luzomek edition with one model, its name in the caption suffix and the about box,
 * and two extra language names in debug mode.
 */
#include "app/editions/mdlOemGemesokLuzomek.h"

#include "app/ModelNames.h"

TGemesokLuzomek::TGemesokLuzomek() {
  EditionValues v;
  v.printers = {ModelName_sK3K()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.1");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("Luzomek");
  v.aboutPanelVisible = 0;
  // An empty name here would select the default logo.
  v.logoFile = QStringLiteral("ImagePic.png");
  v.aboutName = QStringLiteral("Luzomek Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

void TGemesokLuzomek::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("25C42CF9B6C6F2129544145DE6492C01"), QStringLiteral("FS54470Qt"));
}
