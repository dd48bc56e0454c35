/*
 * Holds the twelve-model Kotugi range and the profile that offers it; the range is a function of
 * its own, which GemesokRange() calls too.
 */
#include "app/editions/mdlOemGemesokKotugi.h"

#include "app/ModelNames.h"

QStringList KotugiRange() {
  // GemesokRange() puts its own models behind these, so this order also sets the start of its
  // list.
  return {"hN9Z", "tZ4K", "kW0Q", "bB6V", "dW0R", "zH6N", "bN2G", "hB8B", "gM5Z", "xP2V", "qW9J", "tQ1V"};
}

TGemesokKotugi::TGemesokKotugi() {
  EditionValues v;
  v.printers = KotugiRange();
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.5");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("KOTUGI Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

QString TGemesokKotugi::GetPrinterList() {
  return PrinterList;
}

void TGemesokKotugi::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("49CCC9FE9B918ED428DA4F0F42CC42FC"), QStringLiteral("QK84491Ncj"));
}
