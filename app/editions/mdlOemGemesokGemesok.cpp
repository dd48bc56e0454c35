/*
 * Extends the twelve Kotugi models to a range of 59 and offers it in the Gemesok profile.
 * GemesokRange() calls KotugiRange() instead of repeating its names, so a change there reaches
 * both editions.
 */
#include "app/editions/mdlOemGemesokGemesok.h"

#include "app/ModelNames.h"
#include "app/editions/mdlOemGemesokKotugi.h"

QStringList GemesokRange() {
  // These fill positions 1 to 12, so ModelName_gV6X() lands at 13; one more model in KotugiRange()
  // would move it and every later entry down by one.
  QStringList l = KotugiRange();
  l << ModelName_gV6X() << "kB8W"
    << "F168R"
    << "jG2J"
    << "vQ2F"
    << "tW0N" << ModelName_fX8() << ModelName_qG7969Z() << "BK8955B" << ModelName_TIZEBU_WS6635()
    << AliasModel_mC1516Z() << ModelName_W799() << ModelName_gG5X() << ModelName_C971() << ModelName_KB1J()
    << ModelName_TX1M() << "S-9339"
    << "G-1292" << ModelName_hB8BPlus() << "qG550 Plus"
    << "rT2D"
    << "kB6S"
    << "VQ-8988"
    << "R89"
    << "Q32"
    << "VK306R"
    << "RR985G"
    << "TV242F"
    << "QG382T"
    << "qG550"
    << "QS10"
    << "VF828"
    << "DF66H"
    << "HB56J"
    << "J92"
    << "HQ064" << ModelName_WN1P() << "wT6781"
    << "NV2K"
    << "NV7W"
    << "QZ47J"
    << "ZZ95M"
    << "J10"
    << "pM0"
    << "kW0Q-H"
    << "gemesok"
    << "hC1 PLUS";
  return l;
}

TGemesokGemesok::TGemesokGemesok() {
  EditionValues v;
  v.printers = GemesokRange();
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.59");
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("gemesok Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  // These names are for debug mode alone and go behind those of the offered languages.
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

QString TGemesokGemesok::GetPrinterList() {
  return PrinterList;
}

void TGemesokGemesok::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("BA75D5D42969DAA2D3EC49D8FCE5BA6A"), QStringLiteral("SW47995Gbh"));
}
