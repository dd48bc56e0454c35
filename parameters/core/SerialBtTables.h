#pragma once
// The value <-> text tables of the serial-port settings, for the page, its readers and writers and
// the parameter files. Each choice of parity, flow control and stop bits has one entry: the number
// a key frame carries, the word a text command carries and the text the page shows. A table is a
// list of "value=display" lines as the session store keeps them; the key-path table holds the
// numbers, the text-path table the words, and both show the same texts, so that a value read on one
// path and written on the other stays the same choice in every language.
#include <QString>
#include <QStringList>

#include "parameters/core/ParamSnapshot.h"

namespace SerialTables {

enum class Item { Parity, FlowControl, StopBits };

// The text command word of a key-path number ("1" -> "even" for parity); empty when none.
QString WordOfNumber(Item item, const QString& number);

// The text-path table made from a key-path table: each number replaced by its word, the texts kept;
// entries without a word are left out.
QStringList TextPathTable(Item item, const QStringList& keyTable);

// The flow-control table of the text path when the model has no key-path list of its own:
// RTS/CTS, XON/XOFF and, for the models that offer it, NONE.
QStringList FlowControlTextTable(bool withNone);

// The display text of a value (exact, or ignoring case for the printer's words); empty when absent.
QString DisplayOf(const QStringList& table, const QString& value, bool ignoreCase = false);
// The value of a display text (exact); empty when absent.
QString ValueOf(const QStringList& table, const QString& display);
// The display texts in table order.
QStringList Displays(const QStringList& table);

}  // namespace SerialTables

// The serial tables of the model and language now applied, as the readers and writers use them.
struct TSerialTables {
  QStringList parityKey, parityText;
  QStringList flowKey, flowText;
  QStringList stopKey, stopText;
};

// The tables for an operation's model (UI thread: the session store fills the key-path lists).
TSerialTables SerialTablesFor(const TParamSnapshot& x);
