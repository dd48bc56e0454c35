// Parameter rows walked without a window: each codec written on both paths and read back from the
// virtual printer, the refusals of values a key cannot hold, the read failures, and the boxes and
// order of a write.
#include <ostream>

#include "RowsFixture.h"
#include "printer/mdlTextCmd.h"

namespace rowstest {
namespace {

using P = TItemPath;
using K = TKotugiVar;

// One item on one path: the value the control holds, what the printer is asked to store, and what
// the control shows once it is read back.
struct RoundTrip {
  const char* name;
  TParamRow row;
  P path;
  QString value;
  std::vector<std::string> wire;
  QString shown;
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
  *os << c.name;
}

const TParamRow kNumber8{.label = "lbl", .control = "ctl", .text = "\"density\"", .key = 203};
const TParamRow kSigned16{.label = "lbl", .control = "ctl", .text = "\"tear_off\"", .key = 208, .width = 2,
                          .isSigned = true};
const TParamRow kUnsigned16{.label = "lbl", .control = "ctl", .text = "\"speed\"", .key = 202, .width = 2};
const TParamRow kWrapped{.label = "lbl", .control = "ctl", .text = "\"row_offset\"", .key = 315, .width = 2,
                         .isSigned = true, .wraps = true};
const TParamRow kText{.label = "lbl", .control = "ctl", .text = "\"column_offset\"", .key = 316, .width = 2,
                      .isSigned = true, .codec = TItemCodec::Text};
const TParamRow kLength{.label = "lbl", .control = "ctl", .text = "\"max_length\"", .key = 210, .width = 2,
                        .isSigned = true, .codec = TItemCodec::Length};
const TParamRow kChars{.label = "lbl", .control = "ctl", .text = "\"control_prefix\"", .key = 317,
                       .textSize = 32, .codec = TItemCodec::Chars};
const TParamRow kList{.label = "lbl", .control = "cmb", .text = "\"sw_ribbon\"", .key = 313,
                      .codec = TItemCodec::List, .list = &K::RibbonList};

// A table of the kind the serial choices have: numbers on the key path, words on the text path,
// the same texts shown (a text that is not the word, so that a word found is told from an item).
QStringList ParityTable(const TParamSnapshot&, TItemPath path) {
  return path == P::Key ? QStringList{"0=None", "1=Even parity", "2=Odd"}
                        : QStringList{"none=None", "even=Even parity"};
}

const TParamRow kChoice4{.label = "lbl", .control = "cmb", .text = "\"com_baud\"", .key = 108, .width = 4,
                         .codec = TItemCodec::Choice};
const TParamRow kTable{.label = "lbl", .control = "cmb", .text = "\"com_parity\"", .key = 110,
                       .codec = TItemCodec::Table, .tableOf = ParityTable};

bool IsCombo(const TParamRow& row) {
  return QByteArray(row.control) == "cmb";
}

class RowRoundTrip : public RowsTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RowRoundTrip, WrittenThenReadBackShowsTheSameValue) {
  const RoundTrip& c = GetParam();
  gKotugiVar->RibbonList = {QStringLiteral("0=Off"), QStringLiteral("1=On"), QStringLiteral("2=Auto")};
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Item:"));
  const QStringList items = c.row.codec == TItemCodec::List    ? QStringList{"Off", "On", "Auto"}
                            : c.row.codec == TItemCodec::Table ? QStringList{"None", "Even parity", "Odd"}
                                                               : QStringList{"9600", "115200"};
  QObject* control =
      IsCombo(c.row) ? surface.Combo(QStringLiteral("cmb"), items, -1) : surface.Edit(QStringLiteral("ctl"));
  if (IsCombo(c.row))
    surface.SelectText(control, c.value, false);
  else
    surface.SetText(control, c.value);
  TParamRow row = c.row;
  row.writeAt = 1;
  const QList<TParamRow> rows{row};

  TItemWriter w(surface, Context());
  WriteRows(w, rows, Always(c.path));
  EXPECT_TRUE(w.Ok()) << w.Failures().toStdString();
  EXPECT_EQ(Sent(), c.wire);

  if (IsCombo(c.row))
    surface.SetIndex(control, -1);
  else
    surface.SetText(control, QStringLiteral("stale"));
  TItemReader r(surface, Context(), nullptr);
  EXPECT_TRUE(ReadRows(r, rows, Always(c.path))) << gReadErrors.toStdString();
  EXPECT_EQ(surface.Text(control), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, RowRoundTrip,
    ::testing::Values(
        RoundTrip{"NumberKey8", kNumber8, P::Key, "7", {"#203=7"}, "7"},
        RoundTrip{"NumberKey8Largest", kNumber8, P::Key, "255", {"#203=255"}, "255"},
        RoundTrip{"NumberText", kNumber8, P::Text, " 12 ", {"density=12"}, "12"},
        RoundTrip{"SignedKeyNegative", kSigned16, P::Key, "-2", {"#208=65534"}, "-2"},
        RoundTrip{"SignedKeySmallest", kSigned16, P::Key, "-32768", {"#208=32768"}, "-32768"},
        RoundTrip{"UnsignedKeyLargest", kUnsigned16, P::Key, "65535", {"#202=65535"}, "65535"},
        RoundTrip{"WrappedTextNegative", kWrapped, P::Text, "-1", {"row_offset=65535"}, "-1"},
        RoundTrip{"WrappedTextAtTheEdge", kWrapped, P::Text, "9999", {"row_offset=9999"}, "9999"},
        RoundTrip{"WrappedKeyIsSigned", kWrapped, P::Key, "-1", {"#315=65535"}, "-1"},
        RoundTrip{"TextAsItIs", kText, P::Text, "-3", {"column_offset=-3"}, "-3"},
        RoundTrip{"TextOnTheKeyPathIsANumber", kText, P::Key, " -3 ", {"#316=65533"}, "-3"},
        RoundTrip{"LengthKeyInDots", kLength, P::Key, "10", {"#210=80"}, "10"},
        RoundTrip{"LengthTextInDots", kLength, P::Text, "25", {"max_length=200"}, "25"},
        RoundTrip{"ListKey", kList, P::Key, "On", {"#313=1"}, "On"},
        RoundTrip{"ListText", kList, P::Text, "Auto", {"sw_ribbon=2"}, "Auto"},
        RoundTrip{"ChoiceText", kChoice4, P::Text, "9600", {"com_baud=9600"}, "9600"},
        RoundTrip{"ChoiceKeyOfFourBytes", kChoice4, P::Key, "115200", {"#108=115200"}, "115200"},
        RoundTrip{"TableKey", kTable, P::Key, "Even parity", {"#110=1"}, "Even parity"},
        RoundTrip{"TableText", kTable, P::Text, "Even parity", {"com_parity=even"}, "Even parity"}));

// A combo left without a choice by a read is not written (the end message names it), so that no
// other value goes in its place; a choice not in the table sends nothing either.
TEST_F(RowsTest, AComboWithoutAChoiceIsLeftOutAndNamed) {
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Parity:"));
  QObject* combo = surface.Combo(QStringLiteral("cmb"), {"None", "Even parity", "Odd"}, -1);
  TParamRow row = kTable;
  row.writeAt = 1;
  for (const P path : {P::Key, P::Text}) {
    TItemWriter w(surface, Context());
    WriteRows(w, {row}, Always(path));
    EXPECT_TRUE(w.Ok());
    EXPECT_EQ(w.Skips(), QStringLiteral("Parity: not written\r\n"));
    EXPECT_EQ(Sent(), std::vector<std::string>{});
  }
  // "Odd" has no word on the text path.
  surface.SetIndex(combo, 2);
  TItemWriter text(surface, Context());
  WriteRows(text, {row}, Always(P::Text));
  EXPECT_EQ(text.Skips(), QString());
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  TItemWriter key(surface, Context());
  WriteRows(key, {row}, Always(P::Key));
  EXPECT_EQ(Sent(), std::vector<std::string>{"#110=2"});
}

// A printer's word is found in the table ignoring case, else among the items; a key number the
// table lacks is a failed read that leaves no choice.
TEST_F(RowsTest, ATableReadTakesTheWordAnyCaseAndRefusesAnUnknownNumber) {
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Parity:"));
  QObject* combo = surface.Combo(QStringLiteral("cmb"), {"None", "Even parity", "Odd"}, 0);
  const QList<TParamRow> rows{kTable};
  struct Case {
    P path;
    const char* stored;
    int shown;
    bool ok;
  } const cases[] = {
      {P::Text, "EVEN", 1, true},   // the table's word in another case
      {P::Text, "odd", 2, true},    // no word in the table: the item, ignoring case
      {P::Text, "mark", -1, true},  // neither: no choice
      {P::Key, "2", 2, true},
      {P::Key, "3", -1, false},  // one past the table: failed, no choice (the one before is no value now)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    vp.store().set(c.path == P::Key ? "#110" : "com_parity", c.stored);
    gReadErrors.clear();
    TItemReader r(surface, Context(), nullptr);
    EXPECT_EQ(ReadRows(r, rows, Always(c.path)), c.ok);
    EXPECT_EQ(surface.Index(combo), c.shown);
    EXPECT_EQ(gReadErrors.isEmpty(), c.ok) << gReadErrors.toStdString();
  }
}

// A value that does not fit its key, or is not a number for one, is refused with a failure line
// naming the item, and nothing goes out; its near-miss neighbour goes.
struct Refusal {
  const char* name;
  TParamRow row;
  P path;
  QString value;
  const char* failure;  // the failure lines; empty: the value went out
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class RowRefusal : public RowsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RowRefusal, AValueTheKeyCannotHoldGoesNowhere) {
  const Refusal& c = GetParam();
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");  // two bytes for a Chinese character
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Item:"));
  surface.Edit(QStringLiteral("ctl"), c.value);
  TParamRow row = c.row;
  row.writeAt = 1;
  TItemWriter w(surface, Context());
  WriteRows(w, {row}, Always(c.path));
  EXPECT_EQ(w.Failures().toStdString(), c.failure);
  EXPECT_EQ(Sent().empty(), *c.failure != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Widths, RowRefusal,
    ::testing::Values(Refusal{"Key8Above", kNumber8, P::Key, "256", "Item: 0..255\r\n"},
                      Refusal{"Key8Negative", kNumber8, P::Key, "-1", "Item: 0..255\r\n"},
                      Refusal{"Key8NotANumber", kNumber8, P::Key, "1x", "Item: not a number\r\n"},
                      Refusal{"Key8Top", kNumber8, P::Key, "255", ""},
                      Refusal{"Signed16Below", kSigned16, P::Key, "-32769", "Item: -32768..32767\r\n"},
                      Refusal{"Signed16Above", kSigned16, P::Key, "32768", "Item: -32768..32767\r\n"},
                      Refusal{"Signed16Top", kSigned16, P::Key, "32767", ""},
                      Refusal{"Unsigned16Above", kUnsigned16, P::Key, "65536", "Item: 0..65535\r\n"},
                      Refusal{"Unsigned16Negative", kUnsigned16, P::Key, "-1", "Item: 0..65535\r\n"},
                      Refusal{"LengthNotALength", kLength, P::Key, "1x", "Item: not a number\r\n"},
                      Refusal{"WrappedTextNotANumber", kWrapped, P::Text, "1x", "Item: not a number\r\n"},
                      // The text path leaves the check to the printer.
                      Refusal{"TextPathTakesAnyWord", kNumber8, P::Text, "1x", ""},
                      // A key text is counted in its bytes: 33 would be cut to 32.
                      Refusal{"KeyTextOverItsWidth", kChars, P::Key, QString(33, 'x'), "Item: over 32 bytes\r\n"},
                      Refusal{"KeyTextOfTwoByteCharacters", kChars, P::Key,
                              QString(16, QChar(0x4ED3)) + QLatin1Char('x'), "Item: over 32 bytes\r\n"},
                      Refusal{"KeyTextAtItsWidth", kChars, P::Key, QString(32, 'x'), ""}));

// A printer may end a text reply with its line end: one final CR LF or LF is the reply's, every
// other byte the value's, blanks too.
TEST_F(RowsTest, AnUntrimmedTextLosesOneFinalLineEndAndNothingElse) {
  const struct {
    const char* stored;
    const char* lineEnd;  // what the printer puts after every text reply
    const char* shown;
  } cases[] = {
      {"fe80::5", "\r\n", "fe80::5"},
      {"fe80::5", "\n", "fe80::5"},
      {" fe80::5 ", "\r\n", " fe80::5 "},
      {"fe80::5\r\n", "\r\n", "fe80::5\r\n"},  // only the last one
      {"fe80::5\r", "", "fe80::5\r"},            // a lone CR is no line end
      {"fe80::5\n\r", "", "fe80::5\n\r"},
      {"fe80::5", "", "fe80::5"},
      {"", "\r\n", ""},
  };
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Item:"));
  QObject* edit = surface.Edit(QStringLiteral("ctl"));
  const QList<TParamRow> rows{
      {.label = "lbl", .control = "ctl", .text = "\"eth_ip_v6\"", .codec = TItemCodec::Text, .untrimmed = true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QByteArray(c.stored).toPercentEncoding().toStdString() + " + " +
                 QByteArray(c.lineEnd).toPercentEncoding().toStdString());
    vp.store().set("eth_ip_v6", c.stored);
    vp.store().setTextLineEnd(c.lineEnd);
    surface.SetText(edit, QStringLiteral("stale"));
    gReadErrors.clear();
    TItemReader r(surface, Context(), nullptr);
    EXPECT_TRUE(ReadRows(r, rows, Always(P::Text))) << gReadErrors.toStdString();
    EXPECT_EQ(surface.Text(edit).toStdString(), c.shown);
  }
}

TEST_F(RowsTest, AFailedReadNamesTheItemAndTheOthersGoOn) {
  surface.Label(QStringLiteral("lblA"), QStringLiteral("First:"));
  surface.Label(QStringLiteral("lblB"), QStringLiteral("Second:"));
  surface.Label(QStringLiteral("lblC"), QStringLiteral("Third:"));
  QObject* a = surface.Edit(QStringLiteral("a"), QStringLiteral("old"));
  QObject* b = surface.Edit(QStringLiteral("b"), QStringLiteral("old"));
  QObject* c = surface.Edit(QStringLiteral("c"), QStringLiteral("old"));
  vp.store().set("first_item", "12a");
  vp.store().set("second_item", "34");
  vp.store().set("third_item", "x");
  const QList<TParamRow> rows{
      {.label = "lblA", .control = "a", .text = "\"first_item\""},
      {.label = "lblB", .control = "b", .text = "\"second_item\""},
      {.label = "lblC", .control = "c", .text = "\"third_item\""},
  };
  TItemReader r(surface, Context(), nullptr);
  EXPECT_FALSE(ReadRows(r, rows, Always(P::Text)));
  // A failed read empties its edit: the value shown before is no printer's now, and would be
  // written back.
  EXPECT_EQ(surface.Text(a), QString());
  EXPECT_EQ(surface.Text(b), QStringLiteral("34"));
  EXPECT_EQ(surface.Text(c), QString());
  EXPECT_TRUE(gReadErrors.contains(QStringLiteral("First")));
  EXPECT_FALSE(gReadErrors.contains(QStringLiteral("Second")));
  EXPECT_TRUE(gReadErrors.contains(QStringLiteral("Third")));
}

TEST_F(RowsTest, AWriteSendsTheTickedRowsInTheirWriteOrder) {
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Item:"));
  surface.Edit(QStringLiteral("e1"), QStringLiteral("1"));
  surface.Edit(QStringLiteral("e2"), QStringLiteral("2"));
  surface.Edit(QStringLiteral("e3"), QStringLiteral("3"));
  surface.Edit(QStringLiteral("e4"), QStringLiteral("4"));
  surface.Edit(QStringLiteral("e5"), QString());
  surface.Box(QStringLiteral("chkOne"), true);
  surface.Box(QStringLiteral("chkTwo"), false);
  surface.Box(QStringLiteral("chkOn"), true);
  const QList<TParamRow> rows{
      {.box = "chkOne", .label = "lbl", .control = "e1", .key = 301, .writeAt = 3},
      {.box = "chkTwo", .label = "lbl", .control = "e2", .key = 302, .writeAt = 1},
      // A box whose name is one letter off the ticked one's is not ticked.
      {.box = "chkOn1", .label = "lbl", .control = "e3", .key = 303, .writeAt = 2},
      {.label = "lbl", .control = "e4", .key = 304, .writeAt = 2},
      {.label = "lbl", .control = "e5", .key = 305, .writeAt = 4},  // empty: nothing to send
      {.label = "lbl", .control = "e4", .key = 306},                // read only
  };
  TItemWriter w(surface, Context());
  WriteRows(w, rows, Always(P::Key));
  EXPECT_TRUE(w.Ok()) << w.Failures().toStdString();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"#304=4", "#301=1"}));
}

TEST_F(RowsTest, AReadCountsEveryItemItsGateLetsInAndFollowsTheControlsThatAskForIt) {
  surface.Label(QStringLiteral("lbl"), QStringLiteral("Item:"));
  surface.Edit(QStringLiteral("e1"));
  surface.Edit(QStringLiteral("e2"));
  vp.store().set("#203", "9");
  const QList<TParamRow> rows{
      {.label = "lbl", .control = "e1", .key = 203, .follow = true},
      // Gated out: not asked, not counted.
      {.label = "lbl", .control = "e2", .key = 203, .readGate = [](const TParamSnapshot&) { return false; }},
      // No path for this model: counted, not asked.
      {.label = "lbl", .control = "e2", .key = 203, .read = [](const TParamSnapshot&) { return P::None; }},
  };
  gReadAllProgress = 0;
  TItemReader r(surface, Context(), nullptr);
  EXPECT_TRUE(ReadRows(r, rows, Always(P::Key)));
  EXPECT_EQ(gReadAllProgress.load(), 2);
  EXPECT_EQ(surface.Shown(QStringLiteral("e1")), QStringLiteral("9"));
  EXPECT_EQ(surface.Shown(QStringLiteral("e2")), QString());
  EXPECT_EQ(surface.follows, QStringList{QStringLiteral("e1")});
  int asked = 0;
  for (const vprinter::Command& c : vp.commands())
    if (c.kind == vprinter::Command::Kind::GetKey && c.keyId == 203) ++asked;
  EXPECT_EQ(asked, 1);
  gReadAllProgress = 0;
}

}  // namespace
}  // namespace rowstest
