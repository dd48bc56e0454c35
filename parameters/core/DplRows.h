#pragma once
// The DPL tab (tabDPL) as rows: the control-code set, the label width, the column and row offsets;
// and the control-code sets the printer names, with the characters each one uses. The user
// control-code rows between the set and the offsets are built on the page for the model.
#include <QList>
#include <QString>

#include "parameters/core/ParamRows.h"

// One DPL control-code set: its name as the printer gives it and the characters of its SOH, STX,
// CR, ESC and count-by codes. Where a set sends a control byte, the byte is its character.
struct TDplCodeSet {
  const char* name;
  char16_t soh, stx, cr, esc, countBy;
};
// "standard", "alternate" and "alternate-2", in the order of their numbers on the key path.
const QList<TDplCodeSet>& DplCodeSets();
// The set of that name (exactly as the printer spells it); nullptr for another name.
const TDplCodeSet* FindDplCodeSet(const QString& name);
// The set of the key path's number; nullptr for a number past them.
const TDplCodeSet* DplCodeSetOfNumber(int number);

// The rows for the operation's model, in their read order; second: the model stands in the
// edition's second list, whose items are counted but neither asked nor written.
QList<TParamRow> DplRows(const TParamSnapshot& x, bool second);
// The rows read before the user control codes; the rest are read after them. The set is the one
// written before the user codes, the others after them.
constexpr int kDplRowsBeforeUserCodes = 2;
constexpr int kDplCodeSetRow = 1;

// Reads the rows. In debug mode a failed item is logged, its edit emptied and no line kept in the
// read errors; either way the failure is the reader's detail. False when any item failed.
bool ReadDplRows(TItemReader& r, const QList<TParamRow>& rows);
