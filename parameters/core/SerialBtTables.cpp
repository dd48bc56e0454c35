/*
 * Builds and searches the "value=display" tables that link what the printer sends to what the page
 * shows. SerialTablesFor fills the key-path lists from the session store, then derives the parity
 * and stop-bits text tables by swapping each number for its word; DisplayOf and ValueOf search a
 * finished table in either direction.
 */
#include "parameters/core/SerialBtTables.h"

#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

#include <utility>

namespace SerialTables {

namespace {

struct Word {
  const char* number;
  const char* word;
};

// What the printer calls each choice on the text path.
constexpr Word kParity[] = {{"0", "none"}, {"1", "even"}, {"2", "odd"}};
constexpr Word kFlow[] = {{"0", "none"}, {"4", "rts/cts"}, {"1", "xon/xoff"}};
constexpr Word kStop[] = {{"1", "1"}, {"2", "2"}};

template <size_t N>
QString Find(const Word (&words)[N], const QString& number) {
  for (const Word& w : words)
    if (number == QLatin1String(w.number)) return QString::fromLatin1(w.word);
  return {};
}

// Cuts at the first "=", so a display text may contain more of them. A line without one is all
// value, with an empty display.
std::pair<QString, QString> Split(const QString& line) {
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return {line, QString()};
  return {line.left(eq), line.mid(eq + 1)};
}

}  // namespace

QString WordOfNumber(Item item, const QString& number) {
  switch (item) {
    case Item::Parity:
      return Find(kParity, number);
    case Item::FlowControl:
      return Find(kFlow, number);
    case Item::StopBits:
      return Find(kStop, number);
  }
  return {};
}

QStringList TextPathTable(Item item, const QStringList& keyTable) {
  QStringList out;
  for (const QString& line : keyTable) {
    const auto [number, display] = Split(line);
    const QString word = WordOfNumber(item, number);
    // For parity, "1=Even" becomes "even=Even", while a line numbered 3 has no word and is
    // dropped. Positions in the two tables can therefore differ: look up by value or text, not by
    // a shared index.
    if (!word.isEmpty()) out << word + QLatin1Char('=') + display;
  }
  return out;
}

QStringList FlowControlTextTable(bool withNone) {
  QStringList out{QStringLiteral("rts/cts=RTS/CTS"), QStringLiteral("xon/xoff=XON/XOFF")};
  if (withNone) out << QStringLiteral("none=NONE");
  return out;
}

QString DisplayOf(const QStringList& table, const QString& value, bool ignoreCase) {
  const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (const QString& line : table) {
    const auto [v, display] = Split(line);
    if (v.compare(value, cs) == 0) return display;
  }
  return {};
}

QString ValueOf(const QStringList& table, const QString& display) {
  for (const QString& line : table) {
    const auto [v, d] = Split(line);
    // When two lines show the same text, the value of the first is returned.
    if (d == display) return v;
  }
  return {};
}

QStringList Displays(const QStringList& table) {
  QStringList out;
  // One entry per line, empty displays included, so an index into the result is also an index into
  // the table.
  for (const QString& line : table) out << Split(line).second;
  return out;
}

}  // namespace SerialTables

TSerialTables SerialTablesFor(const TParamSnapshot& x) {
  using SerialTables::Item;
  TSerialTables t;
  // Without the session store all six lists stay empty, and every lookup in them gives an empty
  // string.
  if (!gKotugiVar) return t;
  gKotugiVar->FillParityList(&t.parityKey);
  gKotugiVar->FillFlowControlList(&t.flowKey);
  gKotugiVar->FillStopBitsList(&t.stopKey);
  // Needs parityKey filled first, as stopText needs stopKey; flowText comes from fixed lines and
  // does not depend on flowKey.
  t.parityText = SerialTables::TextPathTable(Item::Parity, t.parityKey);
  t.flowText = SerialTables::FlowControlTextTable(x.Ftn(FTNNo_FlowControl_ValuesType1));
  t.stopText = SerialTables::TextPathTable(Item::StopBits, t.stopKey);
  return t;
}
