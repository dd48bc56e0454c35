/*
 * Sets up a neutral-named edition for three printer models, handing the values to ApplyEdition in
 * one piece.
 */
#include "app/editions/mdlOemGemesokPifageNeutral.h"

#include "app/ModelNames.h"

TGemesokPifageNeutral::TGemesokPifageNeutral() {
  EditionValues v;
  v.printers = {ModelName_J2q(), ModelName_J5f(), "T5t"};
  // The ids match the language switches -CN, -TW, -EN, -ES and -RU, in that order.
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.4");
  v.captionStyle = 1;
  v.captionNameFromLanguage = true;
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("ImagePic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

void TGemesokPifageNeutral::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("B9986B915C5FD052A334483B26FBD073"), QStringLiteral("HG64761Wsn"));
}
