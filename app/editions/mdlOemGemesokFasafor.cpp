/*
 * Builds the Fasafor profile from a model list that depends on the Real marker. The constructor
 * asks CurrentEditionEnvironment() once and passes only realMarker on to FasaforPrinters(), so a
 * later change of the environment does not alter the list of a finished profile. A test has to
 * replace the environment source before it constructs the profile, or call FasaforPrinters()
 * directly.
 */
#include "app/editions/mdlOemGemesokFasafor.h"

#include "app/ModelNames.h"

QStringList FasaforPrinters(bool realMarker) {
  QStringList l = {ModelName_Fasafor(),
                   ModelName_Lusuvo(),
                   ModelName_Daziro(),
                   ModelName_BIGAVON(),
                   ModelName_Tilipo(),
                   ModelName_Fafumen(),
                   ModelName_RovosaL(),
                   ModelName_Kinovu(),
                   ModelName_Rovosa(),
                   ModelName_Vepuzol(),
                   "Bebuse",
                   "QW916",
                   "PK941",
                   "VZ536",
                   "MN663",
                   "Suluto",
                   "Pevefal",
                   "Suluto Pro",
                   "Pevefal Pro",
                   "Luneti-L",
                   "Luneti",
                   "Rageni",
                   "kW0Q"};
  // Without the marker the list has 23 entries, with it 27; the extra ones take positions 24 to
  // 27, so the customer's models keep theirs.
  if (realMarker)
    l << QStringLiteral("--test--") << QStringLiteral("tZ4K") << EditionPlaceholderModel_Daziro()
      << QStringLiteral("gM5Z");
  return l;
}

TGemesokFasafor::TGemesokFasafor() {
  EditionValues v;
  v.printers = FasaforPrinters(CurrentEditionEnvironment().realMarker);
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.17");
  v.captionStyle = 1;
  v.aboutPanelVisible = 1;
  v.aboutName = QStringLiteral("KOTUGI Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

QString TGemesokFasafor::GetPrinterList() {
  return PrinterList;
}

void TGemesokFasafor::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("F62E4D681C93E4F9385DB3CBDEA2CFE3"), QStringLiteral("KK32258Qfw"));
}
