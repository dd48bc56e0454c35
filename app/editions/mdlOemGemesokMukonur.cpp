/*
 * Builds the Mukonur profile, whose model list grows in debug mode and whose languages are given
 * by name keys instead of ids. Two fields are set directly after ApplyEdition(), so that its work
 * cannot undo them.
 */
#include "app/editions/mdlOemGemesokMukonur.h"

#include "app/ModelNames.h"

TGemesokMukonur::TGemesokMukonur() {
  const TEditionEnvironment env = CurrentEditionEnvironment();
  EditionValues v;
  v.printers = {ModelName_NPG537()};
  // The list has one model normally and two in debug mode.
  if (env.debugMode) v.printers << QStringLiteral("kB8W");
  v.nameKeys = {"Lang_Word_CN", "Lang_Word_TW", "Lang_Word_EN", "Lang_Word_ES"};
  v.version = QStringLiteral("V1.0.0.1");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("MUKONUR");
  v.aboutPanelVisible = 0;
  v.aboutName = QStringLiteral("gemesok Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy", "Lang_Word_RU"};
  ApplyEdition(v);
  // The ids come from the language file; only the names are the edition's.
  LanguageIdListUse = 0;
  // EditionValues has no member for this, so it is set on the profile itself.
  ReducedMainWindow = 1;
}

QString TGemesokMukonur::GetPrinterList() {
  // Callers get an empty string unless the use mode is 1.
  return PrinterListUse == 1 ? PrinterList : QString();
}

void TGemesokMukonur::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("A4110BC1F5B62A2ACA3C0BAA809F15C1"), QStringLiteral("WD91588Xgk"));
}
