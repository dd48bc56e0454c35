/*
 * Pins down the shared helper functions, mostly with tables of inputs and expected results: text
 * splitting and padding, code page conversion, bytes and hexadecimal text, checksums, number
 * formatting, files and INI entries, and selection in combo boxes. Many helpers come in pairs that
 * differ only in how they treat bad input, one raising and the other falling back, and the tests
 * fix that difference. Tests that change the default locale or the language source put it back
 * before they end.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/ui/ComboHelpers.h"
#include "common/ScopedEnv.h"

namespace {

// Stops at the first zero byte, so data with embedded zeros is built with an explicit length
// instead.
QByteArray Bytes(const char* s) {
  return QByteArray(s);
}

// ---- text and lists ----

TEST(Function, SplitToStringListKeepsEmptyPiecesAndTheRest) {
  // The delimiter is matched as a whole, so the single equals sign in "x=1==y" survives. An empty
  // text gives one empty piece, not an empty list.
  struct Case {
    const char* text;
    const char* delim;
    QStringList expected;
  } cases[] = {
      {"a,,b", ",", {"a", "", "b"}},
      {"a,", ",", {"a", ""}},
      {"", ",", {""}},
      {"x=1==y", "==", {"x=1", "y"}},
      {"no delimiter", ",", {"no delimiter"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitToStringList(c.text, c.delim), c.expected) << c.text;
  QStringList list{"old"};
  SplitIntoStrings("p|q", "|", list);
  EXPECT_EQ(list, QStringList({"p", "q"})) << "the list is cleared first";
}

TEST(Function, PaddingAndStripping) {
  EXPECT_EQ(ZeroPadLeft("123", 5), "00123");
  // The length is a minimum: a longer text is returned whole, not cut.
  EXPECT_EQ(ZeroPadLeft("123", 2), "123");
  // "ab" grows to 4 characters, still below 5, so another whole pad is added and the result has 6.
  EXPECT_EQ(PadRightWith("ab", 5, "xy"), "abxyxy") << "appends whole pads until at least the length";
  EXPECT_EQ(PadRightWith("abcdef", 5, "x"), "abcdef");
  EXPECT_EQ(StripCrLf("a\r\nb\nc\rd"), "abcd");
}

TEST(Function, PrintableCharacters) {
  // Backspace (8) is let through although it lies below the blank, 127 is still inside the range,
  // and 128 is the first value outside it.
  struct Case {
    char16_t c;
    bool expected;
  } cases[] = {{8, true}, {31, false}, {32, true}, {'A', true}, {127, true}, {128, false}, {0x4E2D, false}};
  for (const Case& c : cases) EXPECT_EQ(IsPrintableChar(QChar(c.c)), c.expected) << int(c.c);
}

TEST(Function, AnsiHelpersUseTheSystemCodePage) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  // The literal is split before the "a", which would otherwise be read as one more hex digit of
  // the escape.
  EXPECT_EQ(UnicodeToAnsi(QString::fromUtf8("中a")), Bytes("\xD6\xD0"
                                                           "a"));
  EXPECT_EQ(AnsiToUnicode(Bytes("\xD6\xD0")), QString::fromUtf8("中"));
  // The length counts bytes in the code page: two for the Chinese character and one for the
  // letter.
  EXPECT_EQ(AnsiLength(QString::fromUtf8("中a")), 3);
  // The count is in bytes too, so 3 covers the double-byte character and the "x" but not "yz".
  EXPECT_EQ(BufferToStr("\xD6\xD0xyz", 3), QString::fromUtf8("中x"));
}

TEST(Function, StrToBufferClearsThenCopiesWhenItFits) {
  char buf[8];
  // The filler makes it visible which bytes the call has written and which it has left alone.
  std::memset(buf, 'Z', sizeof buf);
  EXPECT_TRUE(StrToBuffer("abc", buf, 5));
  EXPECT_EQ(QByteArray(buf, 6), QByteArray("abc\0\0\0", 6));
  EXPECT_EQ(buf[6], 'Z') << "only length + 1 bytes are touched";
  std::memset(buf, 'Z', sizeof buf);
  EXPECT_FALSE(StrToBuffer("abcdefg", buf, 5));
  // The refused text leaves zeros, not the filler, which shows that clearing comes before the
  // check for room.
  EXPECT_EQ(QByteArray(buf, 6), QByteArray(6, '\0'));
}

// The text and its terminator must fit in length + 1 bytes; one byte more is refused whole (never
// cut, which could also split a double-byte character), and the cleared buffer stays cleared.
TEST(Function, StrToBufferCopiesOnlyATextThatFitsWithItsTerminator) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  const QString zhong = QString::fromUtf8("中");  // D6 D0 in code page 936
  struct Case {
    const char* what;
    QString text;
    // Room for the text without its terminator; the buffer behind it must hold length + 1 bytes.
    int length;
    bool ok;
    QByteArray expected;  // the length + 1 bytes after the call
  } cases[] = {
      {"shorter", "abc", 5, true, QByteArray("abc\0\0\0", 6)},
      {"fits exactly", "abcde", 5, true, QByteArray("abcde\0", 6)},
      {"one over", "abcdef", 5, false, QByteArray(6, '\0')},
      {"two over", "abcdefg", 5, false, QByteArray(6, '\0')},
      {"empty", "", 5, true, QByteArray(6, '\0')},
      {"empty into no room", "", 0, true, QByteArray(1, '\0')},
      {"one character into no room", "a", 0, false, QByteArray(1, '\0')},
      {"double-byte, fits exactly", zhong + zhong, 4, true, QByteArray("\xD6\xD0\xD6\xD0\0", 5)},
      {"double-byte, one over", zhong + zhong, 3, false, QByteArray(4, '\0')},
      {"double-byte, would be cut in half", "a" + zhong, 2, false, QByteArray(3, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The largest length is 5, so the guard byte at length + 1 is index 6 and lies well inside
    // these 12 bytes.
    char buf[12];
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(StrToBuffer(c.text, buf, c.length), c.ok);
    EXPECT_EQ(QByteArray(buf, c.length + 1), c.expected);
    EXPECT_EQ(buf[c.length + 1], 'Z') << "only length + 1 bytes are touched";
  }
}

TEST(Function, JoinListBoxItems) {
  QListWidget box;
  EXPECT_EQ(JoinListBoxItems(&box, ","), "");
  box.addItems({"a", "b", "c"});
  EXPECT_EQ(JoinListBoxItems(&box, ", "), "a, b, c");
}

// ---- bytes and hexadecimal text ----

TEST(Function, BytesToHexForms) {
  // The explicit length is needed because the data begins with a zero byte, which would end a
  // plain C string at once.
  const QByteArray b("\x00\x0A\xFF\x7F", 4);
  EXPECT_EQ(BytesToHex(b, 3), "000AFF");
  // The blank follows each byte, the last one included, so the result ends in a blank.
  EXPECT_EQ(BytesToHexSpaced(b, 2), "00 0A ");
  EXPECT_EQ(BytesToHexSpacedAll(b), "00 0A FF 7F ");
  EXPECT_EQ(BytesToHex(b, 99), "000AFF7F") << "never past the end";
  // Works on UTF-16 units, not on UTF-8 bytes: the second character is C3 BF in the source but
  // prints as FF, and a unit above 0xFF takes four digits.
  EXPECT_EQ(StrToHexSpaced(QString::fromUtf8("A\xC3\xBF中")), "41 FF 4E2D ");
  EXPECT_EQ(ByteToHex(5), "05");
  // Two digits are the minimum width, not a limit; a larger value keeps all its digits.
  EXPECT_EQ(ByteToHex(0x1AB), "1AB");
}

TEST(Function, BytesToStrUntilCtlStopsAtTheFirstControlOrBlank) {
  EXPECT_EQ(BytesToStrUntilCtl(QByteArray("V1.02\r\n", 7)), "V1.02");
  EXPECT_EQ(BytesToStrUntilCtl(QByteArray("ab cd")), "ab");
  EXPECT_EQ(BytesToStrUntilCtl(QByteArray("\xE9x", 2)), QString::fromUtf8("éx")) << "one character per byte";
  EXPECT_EQ(BytesToStrUntilCtl(QByteArray("\0ab", 3)), "");
}

TEST(Function, StrToBytesTakesTheLowByte) {
  // The nines show what stays untouched: the whole buffer for an empty text, and the byte after
  // the last character otherwise, as no terminator is written.
  uint8_t buf[4] = {9, 9, 9, 9};
  EXPECT_FALSE(StrToBytes("", buf));
  EXPECT_EQ(buf[0], 9);
  ASSERT_TRUE(StrToBytes(QString::fromUtf8("A\xC3\xA9中"), buf));
  EXPECT_EQ(buf[0], 0x41);
  EXPECT_EQ(buf[1], 0xE9);
  // The character is 0x4E2D, and just its low byte 0x2D is kept.
  EXPECT_EQ(buf[2], 0x2D);
  EXPECT_EQ(buf[3], 9);
}

TEST(Function, StrToFixedBytesCutsOrZeroFills) {
  const QString ten = "0123456789";
  // The size of the target decides: 8 bytes cut the ten digits, 12 bytes take them all and get two
  // zeros, and the 0x55 filler must be gone in both.
  QByteArray eight(8, '\x55');
  StrToFixedBytes(ten, eight);
  EXPECT_EQ(eight, QByteArray("01234567"));
  QByteArray twelve(12, '\x55');
  StrToFixedBytes(ten, twelve);
  EXPECT_EQ(twelve, QByteArray("0123456789\0\0", 12));
}

TEST(Function, HexDigitValueAndHexStrToIntNeverRaise) {
  struct Digit {
    // A character that is not a hex digit counts as 0 instead of raising, which is why "1G" below
    // becomes 1 * 16 + 0 = 16.
    char16_t c;
    int v;
  } digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', 0}, {' ', 0}, {0x4E2D, 0}};
  for (const Digit& d : digits) EXPECT_EQ(HexDigitValue(QChar(d.c)), d.v) << int(d.c);
  // Overflow wraps in 32 bits: "100000000" is 2 to the power of 32 and gives 0, and of "123456789"
  // the lower eight digits remain. "FFFFFFFF" sets all bits, which is -1.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {" 1f ", 31},
      {"1G", 16},
      {"", 0},
      {"ff", 255},
      {"FFFFFFFF", -1},
      {"100000000", 0},
      {"123456789", 0x23456789},
      {"zz", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HexStrToInt(c.text), c.expected) << c.text;
}

TEST(Function, HexToIntRaisesOnBadInput) {
  EXPECT_EQ(HexToInt("1F"), 31);
  EXPECT_EQ(HexToInt("ffffffff"), -1);
  EXPECT_EQ(HexToInt("  7f"), 127);
  // Unlike HexStrToInt, this one refuses a blank at the end, a prefix, a sign and a ninth digit. A
  // blank in front is accepted, as the line above shows.
  for (const char* bad : {"", "1G", "0x1F", "1F ", "123456789", "-1"})
    EXPECT_THROW(HexToInt(bad), EConvertError) << bad;
}

TEST(Function, IntPower) {
  EXPECT_EQ(IntPower(16, 0), 1);
  EXPECT_EQ(IntPower(16, 3), 4096);
  EXPECT_EQ(IntPower(10, 9), 1000000000);
}

// ---- checksums ----

TEST(Function, Crc32VariantStartsAtZero) {
  // The arguments are data, start index and count. The register starts at 0 and is inverted at the
  // end, so no data at all gives 0xFFFFFFFF, and the results differ from those of Crc32Update for
  // the same bytes.
  EXPECT_EQ(Crc32(QByteArray("abc"), 0, 3), 0x359A672Fu);
  EXPECT_EQ(Crc32(QByteArray("abc"), 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Crc32(QByteArray("xxabcyy"), 2, 3), 0x359A672Fu) << "from the start index";
  EXPECT_EQ(Crc32(QByteArray("123456789"), 0, 9), 0xD202D277u);
}

TEST(Function, StandardCrc32ContinuesFromARunningValue) {
  const QByteArray d("123456789");
  const auto* p = reinterpret_cast<const uint8_t*>(d.constData());
  // 0xCBF43926 is the well-known check value of the standard CRC-32 for these nine digits.
  EXPECT_EQ(Crc32Update(0, p, 9), 0xCBF43926u);
  EXPECT_EQ(Crc32Update(0, reinterpret_cast<const uint8_t*>("abc"), 3), 0x352441C2u);
  // The result of the first 4 bytes is passed in as the start for the other 5, so large data can
  // be summed in blocks.
  EXPECT_EQ(Crc32Update(Crc32Update(0, p, 4), p + 4, 5), 0xCBF43926u) << "two halves chain";
  // With no bytes the running value comes back unchanged.
  EXPECT_EQ(Crc32Update(0x1234, p, 0), 0x1234u);
}

TEST(Function, CheckSum16WrapsModulo65536) {
  // 0x61 + 0x62 + 0x63 = 0x126.
  EXPECT_EQ(CheckSum16(QByteArray("abc"), 3), 0x0126);
  EXPECT_EQ(CheckSum16(QByteArray("abc"), 0), 0);
  // 300 * 255 = 76500, and 76500 - 65536 = 10964, which is 0x2AD4. The next two lines sit at the
  // edge: 257 bytes add up to exactly 65535, and one more wraps to 254.
  EXPECT_EQ(CheckSum16(QByteArray(300, '\xFF'), 300), 0x2AD4);
  EXPECT_EQ(CheckSum16(QByteArray(257, '\xFF'), 257), 0xFFFF);
  EXPECT_EQ(CheckSum16(QByteArray(258, '\xFF'), 258), 0x00FE);
}

// ---- numbers, identifiers ----

TEST(Function, FormatThousands) {
  QLocale old;
  // The separator comes from the default locale, so it is fixed here, switched to German further
  // down and restored at the end.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // An empty text counts as 0 and "$FF" passes through as written, while a fraction is an error
  // with an empty result. The last number is too large for a signed 64-bit integer and still has
  // to be grouped correctly.
  struct Case {
    const char* text;
    const char* formatted;
    bool error;
  } cases[] = {
      {"1234567", "1,234,567", false},
      {"999", "999", false},
      {"-1234", "-1,234", false},
      {"0", "0", false},
      {"", "0", false},
      {"$FF", "$FF", false},
      {"12.5", "", true},
      {"abc", "", true},
      {"12345678901234567890", "12,345,678,901,234,567,890", false},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(FormatThousands(c.text, error), c.formatted) << c.text;
    EXPECT_EQ(!error.isEmpty(), c.error) << c.text << ": " << error.toStdString();
  }
  QString error;
  FormatThousands("abc", error);
  EXPECT_TRUE(error.contains("(ERRNO:20210507_182601) ")) << error.toStdString();
  EXPECT_TRUE(error.endsWith("(ERRNO:20210507_182602)")) << error.toStdString();
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatThousands("1234567", error), "1.234.567");
  QLocale::setDefault(old);
}

TEST(Function, StrToExtendedNeverRaises) {
  EXPECT_EQ(StrToExtended("1.5"), 1.5L);
  EXPECT_EQ(StrToExtended(" 2e3 "), 2000.0L);
  // A comma is not taken as the decimal sign, and the text that cannot be read gives 0 without an
  // exception.
  EXPECT_EQ(StrToExtended("1,5"), 0.0L);
}

TEST(Function, NewRandomIdNumberAtTheTurnOfTheCentury) {
  const QDateTime t(QDate(2000, 1, 1), QTime(0, 0, 0));
  // The base counts seconds from 1990 in a simplified calendar where every month has 31 days: 10
  // years are 120 months, plus month 1 gives 121; 121 * 31 + 1 = 3752 days, times 86400 is
  // 324172800.
  const qint64 base = ((10 * 12 + 1) * 31 + 1) * 86400LL;
  ASSERT_EQ(base, 324172800);
  for (int i = 0; i < 50; ++i) {
    const qint64 v = NewRandomIdNumber(t);
    EXPECT_GE(v, base);
    // The random part added to the base runs from 0 to 999998, and fifty draws are held against
    // both bounds.
    EXPECT_LE(v, base + 999998);
  }
  EXPECT_GT(NewRandomIdNumber(), base);
}

TEST(Function, NewGuidText32) {
  const QString a = NewGuidText32();
  // A GUID has 32 hexadecimal digits once its braces and hyphens are removed.
  EXPECT_EQ(a.size(), 32);
  EXPECT_EQ(a, a.toUpper());
  EXPECT_FALSE(a.contains('-') || a.contains('{'));
  EXPECT_NE(a, NewGuidText32());
}

// ---- files and INI ----

TEST(Function, TextAndByteFiles) {
  QTemporaryDir dir;
  const QString p = dir.filePath("t.txt");
  EXPECT_TRUE(ReadTextFileLines(p).isEmpty()) << "missing file: empty list, no error";
  EXPECT_THROW(ReadFileBytes(p), EInOutError);
  WriteTextFile(p, "one\r\ntwo");
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file gets a line end after its last line too, although the text passed in had none.
  EXPECT_EQ(f.readAll(), QByteArray("one\r\ntwo\r\n"));
  f.close();
  EXPECT_EQ(ReadTextFileLines(p), QStringList({"one", "two"}));
  const QByteArray big(5000, '\x5A');
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(big);
  f.close();
  EXPECT_EQ(ReadFileBytes(p), big);
  // The folder has to exist already; writing does not create it and raises instead.
  EXPECT_THROW(WriteTextFile(dir.filePath("no/such/x.txt"), "x"), EInOutError);
  const QString e = dir.filePath("empty.txt");
  EnsureFileExists(e);
  EXPECT_TRUE(QFile::exists(e));
  WriteTextFile(e, "keep");
  EnsureFileExists(e);
  EXPECT_EQ(ReadTextFileLines(e), QStringList({"keep"})) << "an existing file is left alone";
}

TEST(Function, ReadTextFileLinesReadsBomAndAnsiFiles) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  QTemporaryDir dir;
  struct Case {
    // The cases cover three encodings and three line ends: UTF-8 with its mark and LF,
    // little-endian UTF-16 with its mark and CR LF, and unmarked bytes with a lone CR, which are
    // read in the system code page.
    QByteArray raw;
    QStringList lines;
  } cases[] = {
      {QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("中\nb\n").toUtf8(), {QString::fromUtf8("中"), "b"}},
      {QByteArray("\xFF\xFE"
                  "a\0\r\0\n\0b\0",
                  10),
       {"a", "b"}},
      {QByteArray("\xD6\xD0\rx"), {QString::fromUtf8("中"), "x"}},
  };
  for (const Case& c : cases) {
    QFile f(dir.filePath("f.txt"));
    // All cases use the same file name, so the file is truncated to keep bytes of a longer case
    // from staying behind a shorter one.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.raw);
    f.close();
    EXPECT_EQ(ReadTextFileLines(f.fileName()), c.lines);
  }
}

TEST(Function, IniHelpers) {
  QTemporaryDir dir;
  const QString p = dir.filePath("PrtInfo.ini");
  EXPECT_EQ(IniReadString(p, "S", "k"), "");
  // The comma must come back as part of one value and not split it into a list.
  IniWriteString(p, "S", "Key", "a,b");
  // Reading ignores the case of section and key, whereas IniHasKey below compares the key exactly.
  EXPECT_EQ(IniReadString(p, "s", "key"), "a,b");
  EXPECT_TRUE(IniHasKey(p, "S", "Key"));
  EXPECT_FALSE(IniHasKey(p, "S", "key")) << "exact spelling";
  EXPECT_THROW(IniWriteString(dir.filePath("no/such.ini"), "S", "k", "v"), EInOutError);
}

TEST(Function, CheckAsciiFileName) {
  SetLangTextSource(
      [](const QString& key) { return key == "msgASCIIFileName" ? QString("ASCII only") : QString(); });
  // The limit lies above plain ASCII, since the character 233 passes. A blank is refused wherever
  // it stands, and so are characters beyond one byte.
  struct Case {
    QString name;
    bool ok;
  } cases[] = {
      {"label.bmp", true},
      {QString("caf") + QChar(233) + ".bmp", true},
      {"my label.bmp", false},
      {QString::fromUtf8("标签.bmp"), false},
      {QString::fromUtf8("label中"), false},
      {"end ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckAsciiFileName(c.name), c.ok ? "" : "ASCII only") << c.name.toStdString();
  SetLangTextSource(nullptr);
  EXPECT_FALSE(CheckAsciiFileName("a b").isEmpty()) << "a missing language text must not pass a bad name";
}

// ---- list controls and the model list ----

TEST(Function, IsModelInList) {
  // The list carries a comma at both ends and the model is looked up with its commas, so "B" is
  // not found inside ",AB,". An empty model matches only where two commas meet, and case counts.
  struct Case {
    const char* model;
    const char* list;
    bool expected;
  } cases[] = {
      {"B", ",AB,B,", true}, {"B", ",AB,", false}, {"", ",A,,B,", true},
      {"", ",A,B,", false},  {"b", ",B,", false},  {"qG550 Plus", ",qG550 Plus,VF828,", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsModelInList(c.model, c.list), c.expected) << c.model << " in " << c.list;
  // The Ex form also hands back the list and the model it compared, through the last two
  // arguments.
  QString l, m;
  EXPECT_TRUE(IsModelInListEx("X", ",X,", l, m));
  EXPECT_EQ(l, ",X,");
  EXPECT_EQ(m, "X");
}

TEST(Function, ComboSelection) {
  QComboBox c;
  c.addItems({"9600", "USB", "Net"});
  SelectComboItem(&c, "usb");
  EXPECT_EQ(c.currentIndex(), 1);
  // Moves the selection off item 0, so that the fallback after a failed search can be told from no
  // change at all.
  c.setCurrentIndex(2);
  EXPECT_FALSE(TrySelectComboItem(&c, "LPT"));
  EXPECT_EQ(c.currentIndex(), 0) << "not found: item 0";
  EXPECT_TRUE(TrySelectComboItem(&c, "NET"));
  EXPECT_EQ(c.currentIndex(), 2);

  QComboBox colon;
  // The text after the colon is compared without surrounding blanks and without regard to case, so
  // "1 : Gap " is found as "GAP".
  colon.addItems({"0: Off", "1 : Gap ", "2:Mark"});
  SelectComboItemAfterColon(&colon, "GAP");
  EXPECT_EQ(colon.currentIndex(), 1);
  SelectComboItemAfterColon(&colon, "none");
  EXPECT_EQ(colon.currentIndex(), 0);

  QComboBox parens;
  // The code between the parentheses is what counts, in either case; an unknown code selects item
  // 0.
  parens.addItems({"English(en)", "Chinese(ZH)", "Japanese (ja)"});
  SelectComboItemInParens(&parens, "zh");
  EXPECT_EQ(parens.currentIndex(), 1);
  SelectComboItemInParens(&parens, "ja");
  EXPECT_EQ(parens.currentIndex(), 2);
  SelectComboItemInParens(&parens, "fr");
  EXPECT_EQ(parens.currentIndex(), 0);
}

}  // namespace
