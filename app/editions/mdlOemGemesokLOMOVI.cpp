/*
 * Sets up the LOMOVI edition with four models, three languages and its own name in the about box
 * and title; the second model list stays on.
 */
#include "app/editions/mdlOemGemesokLOMOVI.h"

#include "app/ModelNames.h"

TGemesokLOMOVI::TGemesokLOMOVI() {
  EditionValues v;
  v.printers = {"W735", "QW916", "PK941", "N198"};
  v.languageIds = QStringLiteral("2052,1033,1049");
  v.version = QStringLiteral("V1.0.0.0");
  // This style goes with an empty suffix here, as captionSuffix keeps its default.
  v.captionStyle = 1;
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("LOMOVI Utility For Label");
  v.appTitle = QStringLiteral("LOMOVI Utility");
  ApplyEdition(v);
}

QString TGemesokLOMOVI::GetPrinterList() {
  return PrinterList;
}

void TGemesokLOMOVI::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("48800BF666EE589BF9FEA54F591D7D92"), QStringLiteral("PI10009LOMOVI"));
}
