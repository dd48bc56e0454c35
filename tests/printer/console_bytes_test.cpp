// The console's byte forms: the hex parser shared by the console page and its dialog, the
// text/hex switch, the read length at its point of use, and the capture file's chunk records.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "printer/ConsoleBytes.h"
#include "common/CaseNames.h"

namespace {

// fromHex skips characters that are not hex digits, so the expected bytes can be written with or
// without blanks.
QByteArray B(const char* hex) {
  return QByteArray::fromHex(hex);
}

using gem_test::PrintTo;  // cases print as their names

struct ParseCase {
  // Doubles as the test name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  QByteArray text;
  bool ok;
  QByteArray bytes;
};

class HexParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HexParse, GivesTheBytesOrNothing) {
  const ParseCase& c = GetParam();
  // Starts out filled, so a parser that fails, or finds no items, without emptying its output is
  // caught.
  QByteArray bytes("left over");
  EXPECT_EQ(console::ParseHexItems(c.text, bytes), c.ok);
  EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' '));
}

// Items are read as 32-bit values and only the low byte is kept: 1B4 gives B4 and FFFFFF41 gives
// 41, while 1FFFFFF41 needs 33 bits and is refused. Commas, blanks and CR LF separate items, and a
// bare LF or a tab makes the whole text fail. Text without any item succeeds with no bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, HexParse,
    ::testing::Values(ParseCase{"PrefixedWithCommas", "0x1B,0x40", true, B("1b40")},
                      ParseCase{"Blanks", "1B 40", true, B("1b40")},
                      ParseCase{"LowerCaseOnTwoLines", "1b\r\n40", true, B("1b40")},
                      ParseCase{"ExtraBlanksAround", "  1B   40  ", true, B("1b40")},
                      ParseCase{"ThreeDigitsKeepTheLowByte", "1B4", true, B("b4")},
                      ParseCase{"TwoLinesOfItems", "0x01,0x02\r\n0x03", true, B("010203")},
                      ParseCase{"TrailingBlank", "01 02 ", true, B("0102")},
                      ParseCase{"EmptyItemsBetweenCommas", "1B,,40", true, B("1b40")},
                      ParseCase{"EightDigits", "FFFFFF41", true, B("41")},
                      ParseCase{"NineDigitsOverflow", "1FFFFFF41", false, {}},
                      ParseCase{"NotHex", "GG", false, {}},
                      ParseCase{"OneBadItemSendsNothing", "1B G 40", false, {}},
                      ParseCase{"CapitalXIsNotAPrefix", "0X1B", false, {}},
                      ParseCase{"LoneLineFeedIsNoSeparator", "1B\n40", false, {}},
                      ParseCase{"TabIsNoSeparator", "1B\t40", false, {}},
                      ParseCase{"NothingButBlanks", "   ", true, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ConsoleSwitch, HexAndBackKeepsTheTextAndEndsEveryLine) {
  EXPECT_EQ(console::BytesToHexItems("AB"), QStringLiteral("41 42 "));
  // The blank that BytesToHexItems leaves after the last item must not count as an empty item, or
  // a 0 byte would follow the B.
  EXPECT_EQ(console::HexItemsToLines("41 42 "), QByteArray("AB\r\n"));
  // Blanks at either end of a line add no byte, and each line gets its own CR LF.
  EXPECT_EQ(console::HexItemsToLines("41 42\r\n 43 \r\n"), QByteArray("AB\r\nC\r\n"));
  // An empty item (two blanks) is the byte 0, as a value that does not parse is.
  EXPECT_EQ(console::HexItemsToLines("41  42"), QByteArray("A\0B\r\n", 5));
  // The length is given because the expected bytes contain a 0, where a plain literal would end.
  EXPECT_EQ(console::HexItemsToFlat(" 41 42 43 "), QByteArray("ABC")) << "the flat form adds no line end";
  EXPECT_EQ(console::HexItemsToFlat("41  42"), QByteArray("A\0B", 3));
}

TEST(ConsoleReadLength, IsHeldWithinOneTo256) {
  struct Case {
    const char* text;
    bool ok;
    int length;
  };
  // Numbers outside the range are moved to the nearer limit, not refused: 300 becomes 256 and -5
  // becomes 1. That holds even for 99999999999, which does not fit in 32 bits. Only text that is
  // no number fails.
  for (const Case& c : {Case{"256", true, 256}, Case{"257", true, 256}, Case{"300", true, 256},
                        Case{"1", true, 1}, Case{"0", true, 1}, Case{"-5", true, 1}, Case{" 12 ", true, 12},
                        Case{"99999999999", true, 256}, Case{"", false, 0}, Case{"12a", false, 0}}) {
    int length = 0;
    EXPECT_EQ(console::ReadLengthOf(QString::fromLatin1(c.text), length), c.ok) << c.text;
    // After a refusal the length is not checked, so the 0 in those rows promises nothing.
    if (c.ok) {
      EXPECT_EQ(length, c.length) << c.text;
    }
  }
}

TEST(CaptureRecord, HexFormBreaksAfterEvery16thByte) {
  QByteArray chunk;
  // 20 bytes, A0 to B3, make one full line of 16 and a rest of 4.
  for (int i = 0; i < 20; ++i) chunk.append(static_cast<char>(0xA0 + i));
  EXPECT_EQ(console::CaptureRecord(chunk, true),
            QByteArray("\r\nA0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF\r\nB0 B1 B2 B3\r\n"));
  // Exactly 16 bytes: the line end after the 16th is trimmed with the chunk's end.
  EXPECT_EQ(console::CaptureRecord(chunk.left(16), true),
            QByteArray("\r\nA0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF\r\n"));
}

TEST(CaptureRecord, TextFormTrimsTheChunkItself) {
  EXPECT_EQ(console::CaptureRecord("AB\r\n", false), QByteArray("\r\nAB\r\n"));
  // The blank, tab and control byte at the ends go, but the blank between A and B stays.
  EXPECT_EQ(console::CaptureRecord(" \tA B\x01", false), QByteArray("\r\nA B\r\n"));
}

TEST(CaptureRecord, IgnoresNothingAndTheBareLineEndOnly) {
  EXPECT_TRUE(console::CaptureRecord({}, false).isEmpty());
  // The length of 2 is needed to pass the 0 byte, since the literal alone would stop after 0D.
  EXPECT_TRUE(console::CaptureRecord(QByteArray("\x0D\x00", 2), true).isEmpty());
  EXPECT_TRUE(console::CaptureRecord(QByteArray("\x0D\x00", 2), false).isEmpty());
  // Near misses are data.
  EXPECT_EQ(console::CaptureRecord(QByteArray("\x0D\x00\x0D", 3), true), QByteArray("\r\n0D 00 0D\r\n"));
  // The same two bytes in the other order are recorded, so the match depends on order as well as
  // on length.
  EXPECT_EQ(console::CaptureRecord(QByteArray("\x00\x0D", 2), true), QByteArray("\r\n00 0D\r\n"));
  EXPECT_EQ(console::CaptureRecord(QByteArray("\x0D", 1), true), QByteArray("\r\n0D\r\n"));
}

}  // namespace
