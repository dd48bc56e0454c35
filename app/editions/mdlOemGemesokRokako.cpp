/*
 * Sets up an edition for four printer models, with a fixed caption suffix and a logo file, all
 * passed to ApplyEdition at the end.
 */
#include "app/editions/mdlOemGemesokRokako.h"

#include "app/ModelNames.h"

TGemesokRokako::TGemesokRokako() {
  EditionValues v;
  v.printers = {"ROKAKO XK71 USE", "ROKAKO XK71 LCD USE", ModelName_ROKAKO_QW03(), ModelName_ROKAKO_SF793()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.4");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("ROKAKO");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

void TGemesokRokako::InitIdentity() {
  // InitIdentity is virtual, so a call from the TOemClass constructor would run only this base
  // version.
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("1D16861B07FD2E06401F6617FE7ADC00"), QStringLiteral("WZ35989Td"));
}
