/*
 * Sets up an edition for one printer model with a short language list and the second list turned
 * off.
 */
#include "app/editions/mdlOemGemesokVIVUZAR.h"

#include "app/ModelNames.h"

TGemesokVIVUZAR::TGemesokVIVUZAR() {
  EditionValues v;
  v.printers = {"KM172"};
  // Three ids only, those of the switches -CN, -EN and -RU.
  v.languageIds = QStringLiteral("2052,1033,1049");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 1;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokVIVUZAR::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("A0A241DF81CFEB129E58399EE3523AB6"), QStringLiteral("PI10023VIVUZAR"));
}
