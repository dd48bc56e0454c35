#pragma once
// Fixed data of the setting vocabulary: the code-page tables, the two code-page combos of the
// legacy models.
#include <QString>
#include <QStringList>
#include <span>

#include "printer/ModelLists.h"

struct TCodePageRow {
  int key;               // the printer's code-page number
  const char* label;     // shown between the key and the constant
  const char* constant;  // the code page's name
  bool tight;            // no blank before the second colon
};

// One entry of a value list: the value, "=", the display text.
inline QString VocabEntry(const QString& value, const QString& text) {
  return value + QLatin1Char('=') + text;
}

// Empties a value list for a refill; false for a nil list, which every filler leaves alone.
inline bool ResetVocabList(QStringList* list) {
  if (!list) return false;
  list->clear();
  return true;
}

// Table A: printers outside the code-page family (43 rows).
std::span<const TCodePageRow> CodePageTableA();
// Table B: the family on text commands, generation 2 (50 rows).
std::span<const TCodePageRow> CodePageTableB();
// Table C: the family on key commands, generation 1 (123 rows).
std::span<const TCodePageRow> CodePageTableC();

// "key : label : constant" (tight rows: "key : label: constant").
QString CodePageDisplayText(const TCodePageRow& row);
// The value-list entry: key "=" display text.
QString CodePageEntry(const TCodePageRow& row);

// The items of FillTsplCodePageCombo (40) and FillZplCharSetCombo (22), in order.
const QStringList& TsplCodePageComboItems();
const QStringList& ZplCharSetComboItems();

// The model lists the fillers test against, by the names the fillers use; each refers to its
// list in the one table of printer/ModelLists.h.
namespace VocabModels {
// The models that take numbered values whatever the generation. The dialect list carries an empty
// last entry so that an empty model name is on it; the command-language numbering does not.
inline const QString& LegacyWithEmpty = FirstFamilyWithEmptyModels;
inline const QString& Legacy = FirstFamilyModels;
inline const QString& SingleChoice = SingleMediaModels;
inline const QString& Recycle = RecycleModels;
inline const QString& FlowControlNone = CompactModels;
inline const QString& BtSwitch = FirstFamilyPairModels;
inline const QString& EthWlanSwitch = EthWlanSwitchModels;
inline const QString& NoDefaultProtocols = FirstFamilyPairModels;  // also their TSPL, ZPL
inline const QString& Gen1NoMarkedAuto = Gen1NoMarkedAutoModels;
inline const QString& AutoProtocolByShownName = AutoProtocolByShownNameModels;
// The first family, which the printers' own list writes in another order.
inline const QString& RollCutterOnly = FirstFamilyModels;
inline const QString& RecyclePrintMode = RecyclePrintModeModels;
inline const QString& CodePageFamily = CodePageFamilyModels;
inline const QString& PrintModeFamily = PrintModeFamilyModels;
}  // namespace VocabModels
