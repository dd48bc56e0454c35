#pragma once
// Fixed data of the setting vocabulary: the code-page tables, the two code-page combos of the
// legacy models and the model lists the fillers test against.
#include <QString>
#include <QStringList>
#include <span>

struct TCodePageRow {
  int key;               // the printer's code-page number
  const char* label;     // shown between the key and the constant
  const char* constant;  // the code page's name
  bool tight;            // no blank before the second colon
};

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

// Model lists, comma-framed for IsModelInList.
namespace VocabModels {
// The models that take numbered values whatever the generation. The dialect list carries an empty
// last entry so that an empty model name is on it; the command-language numbering does not.
inline const QString LegacyWithEmpty = QStringLiteral(",qG550 Plus,gG5X,VF828,,");
inline const QString Legacy = QStringLiteral(",qG550 Plus,gG5X,VF828,");
inline const QString SingleChoice = QStringLiteral(",DS139,");  // one paper, one sensor, tear only
inline const QString Recycle = QStringLiteral(",jG2J,HQ064,");
inline const QString FlowControlNone = QStringLiteral(",MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,VG-MVZ-G55,");
inline const QString BtSwitch = QStringLiteral(",qG550 Plus,VF828,");
inline const QString EthWlanSwitch =
    QStringLiteral(",qG550 Plus,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,VF828,VG-MVZ-G55,");
inline const QString NoDefaultProtocols = QStringLiteral(",qG550 Plus,VF828,");  // also their TSPL, ZPL
inline const QString Gen1NoMarkedAuto = QStringLiteral(",ROKAKO XK71 USE,ROKAKO XK71 LCD USE,qW9J,HB56J,");
inline const QString AutoProtocolByShownName = QStringLiteral(",fX8,");
inline const QString RollCutterOnly = QStringLiteral(",qG550 Plus,VF828,gG5X,");
inline const QString RecyclePrintMode = QStringLiteral(",hC1 PLUS,");

// The label printers with their own code-page tables (52 names and two empty entries, so that an
// empty model name is on it): the same printers whose generation is detected from the version.
extern const QString CodePageFamily;
// The code-page family less pM0 and J10 (50 names): the printers with the full print-mode list.
extern const QString PrintModeFamily;
}  // namespace VocabModels
