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
