// The printer command-language list and the code-page lists.

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"
#include "printer/SettingVocabTables.h"
#include "printer/mdlKotugiVar_Vocab.h"

namespace {

const QString kAuto = QStringLiteral("AUTO");
const QString kAutoMarked = QStringLiteral("AUTO*");

// Whether the list already shows the language, by display text; the marked automatic entry counts
// as the automatic one.
bool Offers(const QStringList& list, const QString& word) {
  for (const QString& entry : list) {
    const QString text = entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
    if (text == word || (word == kAuto && text == kAutoMarked)) return true;
  }
  return false;
}

void FillFromTable(QStringList* list, std::span<const TCodePageRow> table) {
  list->clear();
  for (const TCodePageRow& row : table) *list << CodePageEntry(row);
}

}  // namespace

void TSettingVocab::FillProtocolList(QStringList* list) {
  if (!list) return;
  list->clear();

  QString autoSupport = VocabUserCfgValue(QStringLiteral("ProtocolType_Auto_Support_Para1"),
                                          QStringLiteral("ProtocolType_Auto_Support"));
  if (autoSupport.isEmpty() && IsModelInList(VocabShownModel(), AutoProtocolByShownNameModels))
    autoSupport = QStringLiteral("1");
  // The automatic entry: a printer that supports switching it on shows it only while the user has
  // it switched on, and then marked.
  const bool autoOptional = VocabFtn(FTNNo_ProtocolType_Auto_Support__01_IsY);
  const bool autoWanted = !autoOptional || autoSupport == QLatin1String("1");
  const QString autoEntry = VocabEntry(GetProtocolAutoValue(), autoOptional ? kAutoMarked : kAuto);

  const QString tspl = VocabEntry(GetProtocolTsplValue(), "TSPL");
  const QString epl = VocabEntry(GetProtocolEplValue(), "EPL");
  const QString zpl = VocabEntry(GetProtocolZplValue(), "ZPL");
  const QString dpl = VocabEntry(GetProtocolDplValue(), "DPL");
  const int generation = VocabCmdGeneration();

  if (VocabFtn(FTNNo_ZljType1)) {
    *list << tspl << epl << zpl;
  } else if (VocabFtn(FTNNo_ZljType2)) {
    *list << zpl;
  } else if (!VocabFtn(FTNNo_ZljType_UseDefTypeIsN) && !OnModelList(FirstFamilyPairModels)) {
    if (autoWanted && !(generation == 1 && OnModelList(Gen1NoMarkedAutoModels))) *list << autoEntry;
    // Generation 1 always offers the plain automatic entry too, so a printer that got the marked
    // one above shows both.
    if (generation == 1) *list << VocabEntry(GetProtocolAutoValue(), kAuto);
    *list << zpl << dpl << epl;
  }

  // Languages the printer can switch to on top of its form. An extra language that the list
  // already shows is not offered a second time (the automatic entry, marked or not, counts as
  // one); the printers' own lists never show a language twice.
  const auto extra = [list](const QString& word, const QString& entry) {
    if (!Offers(*list, word)) *list << entry;
  };
  if (VocabFtn(FTNNo_Zlj_Auto_GetAndSetIsY) && autoWanted) extra(kAuto, autoEntry);
  if (VocabFtn(FTNNo_Zlj_Tspl_GetAndSetIsY) || OnModelList(FirstFamilyPairModels)) extra("TSPL", tspl);
  if (VocabFtn(FTNNo_Zlj_Epl_GetAndSetIsY)) extra("EPL", VocabEntry("EPL", "EPL"));
  if (VocabFtn(FTNNo_Zlj_Zpl_GetAndSetIsY) || OnModelList(FirstFamilyPairModels)) extra("ZPL", zpl);
  if (VocabFtn(FTNNo_Zlj_Dpl_GetAndSetIsY)) extra("DPL", VocabEntry("DPL", "DPL"));
}

void TSettingVocab::FillCodePageTable(QStringList* list) const {
  if (!list) return;
  if (!OnModelList(CodePageFamilyModels)) {
    FillFromTable(list, CodePageTableA());
  } else if (VocabCmdGeneration() == 2) {
    FillFromTable(list, CodePageTableB());
  } else if (VocabCmdGeneration() == 1) {
    FillFromTable(list, CodePageTableC());
  }
  // A family printer of unknown generation keeps what the list held.
}
