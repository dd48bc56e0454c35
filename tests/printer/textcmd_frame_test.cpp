/*
 * Pins down the printer's text commands at byte level, from the frame that is sent to the reply
 * that is read. The builders are compared with complete expected frames, and the piece check and
 * the vocabulary test cover what goes into those frames. Reply bytes are then turned into text
 * without any code page. The last test feeds frames from the text builders and the key builder to
 * the hex dump and searches the result for the secret value. The tests share no state and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include "CmdTestUtil.h"
#include "printer/mdlKeyCmdFrame.h"
#include "printer/mdlTextCmdFrame.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

// One built frame and its expected bytes as blank-separated hex. The builder has already run when
// the table is filled, so the loop only compares.
struct FrameCase {
  const char* what;
  QByteArray frame;
  const char* hex;
};

// Apart from the raw lines, each frame is the prefix 1B 1C 26 20 56 31 20, a verb, a blank, the
// arguments and 0D 0A. Values get their quotes from the builder even when empty (22 22), while the
// list form quotes nothing and puts a comma after each piece, the last included. A raw line has no
// prefix, and an empty one yields no bytes at all, not even the line end.
TEST(TextCmdFrame, FramesByteForByte) {
  const FrameCase cases[] = {
      {"getval version", BuildGetValCmd(kCmd_version),
       "1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 76 65 72 73 69 6F 6E 22 0D 0A"},
      {"setval speed 4", BuildSetValCmd(kCmd_speed, "4"),
       "1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 73 70 65 65 64 22 20 22 34 22 0D 0A"},
      {"setval with empty value", BuildSetValCmd(kCmd_speed, ""),
       "1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 73 70 65 65 64 22 20 22 22 0D 0A"},
      // A double quote inside a value goes out as it stands, between the value's own quotes.
      {"setval with a quote inside", BuildSetValCmd(kCmd_bt_name, "a\"b"),
       "1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 62 74 5F 6E 61 6D 65 22 20 22 61 22 62 22 0D 0A"},
      {"do reset_printer", BuildDoCmd(kCmd_reset_printer),
       "1B 1C 26 20 56 31 20 64 6F 20 22 72 65 73 65 74 5F 70 72 69 6E 74 65 72 22 0D 0A"},
      {"do name arg", BuildDoArgCmd(kCmd_download, "x.bin"),
       "1B 1C 26 20 56 31 20 64 6F 20 22 64 6F 77 6E 6C 6F 61 64 22 20 22 78 2E 62 69 6E 22 0D 0A"},
      {"do print labels name", BuildDoArgsCmd(kCmd_print, kCmd_labels, "L1"),
       "1B 1C 26 20 56 31 20 64 6F 20 22 70 72 69 6E 74 22 20 22 6C 61 62 65 6C 73 22 20 22 4C 31 22 0D 0A"},
      {"do list a,b,c,", BuildDoList("a", "b", "c"), "1B 1C 26 20 56 31 20 64 6F 20 61 2C 62 2C 63 2C 0D 0A"},
      {"do list with empty pieces", BuildDoList("", "", ""), "1B 1C 26 20 56 31 20 64 6F 20 2C 2C 2C 0D 0A"},
      {"getval a Q(b)", BuildGetValArgCmd(kCmd_lcd_logo_capacity, "2"),
       "1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 6C 63 64 5F 6C 6F 67 6F 5F 63 61 70 61 63 69 74 79 22 "
       "20 22 "
       "32 22 0D 0A"},
      {"template print, three quoted words", BuildDoCmd(kCmd_print_template_QW5),
       "1B 1C 26 20 56 31 20 64 6F 20 22 70 72 69 6E 74 22 20 22 74 65 6D 70 6C 61 74 65 22 20 22 51 57 35 "
       "2E 70 "
       "72 6E 22 0D 0A"},
      // Bytes above 7F (an ANSI value) pass through untouched.
      {"setval high bytes", BuildSetValCmd(kCmd_bt_name, QByteArray("\xC4\xE3", 2)),
       "1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 62 74 5F 6E 61 6D 65 22 20 22 C4 E3 22 0D 0A"},
      {"raw line", BuildRawLine("~!T"), "7E 21 54 0D 0A"},
      {"raw line empty", BuildRawLine(""), ""},
  };
  // Both sides pass through HexOf, so the spacing of the literals does not matter and a failure
  // prints readable hex.
  for (const auto& c : cases) {
    EXPECT_EQ(HexOf(c.frame), HexOf(Hex(c.hex))) << c.what;
  }
}

// The characters @ and [ sit directly before A and directly after Z, so a range that is off by one
// would change them.
TEST(TextCmdFrame, LowerAsciiLowersOnlyAsciiCapitals) {
  EXPECT_EQ(LowerAsciiText("ON"), QString("on"));
  EXPECT_EQ(LowerAsciiText("Len:12;Type:Labels;Name:AB.PRN;"), QString("len:12;type:labels;name:ab.prn;"));
  // Other capitals (here U+00C4 and a full-width A) and symbols stay as they are.
  EXPECT_EQ(LowerAsciiText(QString::fromUtf16(u"\u00C4Z@[`\uFF21")), QString::fromUtf16(u"\u00C4z@[`\uFF21"));
}

// CR LF ends a frame, so a line end inside a piece would cut the command short and let the rest
// start a line of its own, as the reset_printer piece shows. A double quote is accepted.
TEST(TextCmdFrame, PiecesWithLineEndsOrZerosAreNotClean) {
  EXPECT_TRUE(IsCmdPieceClean(""));
  EXPECT_TRUE(IsCmdPieceClean("192.168.1.2"));
  EXPECT_TRUE(IsCmdPieceClean("a\"b"));
  EXPECT_FALSE(IsCmdPieceClean("1\r"));
  EXPECT_FALSE(IsCmdPieceClean("1\n\"reset_printer\""));
  // The explicit length is needed: without it the array would stop at the zero byte and hold only
  // the accepted text ab.
  EXPECT_FALSE(IsCmdPieceClean(QByteArray("ab\0c", 4)));
}

// Each byte becomes the character with the same code, so 80 stays U+0080 where Windows-1252 would
// give another character.
TEST(TextCmdFrame, ReplyBytesMapOneToOneAndDropZeros) {
  // The example reply: 31 00 0D 0A gives "1" CR LF.
  EXPECT_EQ(ReplyBytesToText(Hex("31 00 0D 0A")), QString("1\r\n"));
  EXPECT_EQ(ReplyBytesToText(Hex("00 00")), QString());
  const QString high = ReplyBytesToText(Hex("41 80 9F A0 FF 00 42"));
  // Seven bytes with one zero leave six characters. The assertion stops the test before the
  // indexes below could run past a shorter text.
  ASSERT_EQ(high.size(), 6);
  EXPECT_EQ(high[0].unicode(), 0x41);
  EXPECT_EQ(high[1].unicode(), 0x80);
  EXPECT_EQ(high[2].unicode(), 0x9F);
  EXPECT_EQ(high[3].unicode(), 0xA0);
  EXPECT_EQ(high[4].unicode(), 0xFF);
  EXPECT_EQ(high[5].unicode(), 0x42);
  // Only the first count bytes count.
  EXPECT_EQ(ReplyBytesToText("abc", 2), QString("ab"));
  EXPECT_EQ(ReplyBytesToText("abc", 0), QString());
}

TEST(TextCmdVocabulary, HoldsTheWholeTableInOrder) {
  const auto& v = TextCmdVocabulary();
  // Asserted, not just expected, because the lines below index into the table.
  ASSERT_EQ(v.size(), 188);
  EXPECT_EQ(v.front(), QByteArray("\r\n"));
  EXPECT_EQ(v[1], Hex("1B 1C 26 20 56 31 20"));
  EXPECT_EQ(v.back(), QByteArray("\"template\""));
  // Second copies are separate entries of the table.
  EXPECT_EQ(v.count(QByteArray("\"lcd_firmware\"")), 2);
  EXPECT_EQ(v.count(QByteArray("\"column_offset\"")), 2);
  EXPECT_EQ(v.count(QByteArray("\"media_sensor\"")), 2);
  // Every entry other than the frame pieces and the unquoted "~!F" is quoted.
  for (qsizetype i = 6; i < v.size(); ++i) {
    if (v[i] == "~!F") continue;
    // Names are handed to the builders with their quotes already on, as in the wlan_key_require
    // call further down, so an entry lacking one would go out unquoted.
    EXPECT_TRUE(v[i].startsWith('"') && v[i].endsWith('"')) << v[i].toStdString();
    EXPECT_TRUE(IsCmdPieceClean(v[i])) << v[i].toStdString();
  }
}

TEST(TextCmdFrame, HexDumpsNeverShowASecretValue) {
  // Plain frames dump every byte.
  EXPECT_EQ(HexDumpCmd(BuildSetValCmd(kCmd_speed, "4")),
            " 1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 73 70 65 65 64 22 20 22 34 22 0D 0A");
  // Must have the dump's own form, upper case with blanks between the bytes ("31 39 37 33");
  // otherwise the search could never match and the checks below would prove nothing.
  const QString pin = Hex("31 39 37 33").toHex(' ').toUpper();  // "1973" as the dump would show it
  struct {
    const char* what;
    QByteArray frame;
  } secrets[] = {
      {"Bluetooth PIN", BuildSetValCmd(kCmd_bt_pwd, "1973")},
      {"Wi-Fi key", BuildSetValCmd(kCmd_wlan_key, "x1973x")},
      {"display password", BuildSetValCmd(kCmd_lcd_pwd, "1973")},
      {"client key", BuildSetValCmd(kCmd_wifi_client_key, "1973")},
      {"PIN by key", BuildSetKeyFrame(1, kKeyId_bt_pwd, 4, "1973")},
      {"Wi-Fi key by key (AP)", BuildSetKeyFrame(1, kKeyId_wlan_key_ap, 8, "1973")},
      {"Wi-Fi key by key (STA)", BuildSetKeyFrame(1, kKeyId_wlan_key_sta, 8, "1973")},
  };
  // The value must be hidden in both command forms, by name and by key number.
  for (const auto& s : secrets) {
    const QString dump = HexDumpCmd(s.frame);
    EXPECT_FALSE(dump.contains(pin)) << s.what << ": " << dump.toStdString();
    // The prefix must still be there, so an empty dump does not count as hiding the secret.
    EXPECT_TRUE(dump.startsWith(" 1B 1C 26 20 56 31 20")) << s.what;
  }
  // The name of a secret stays readable, and so does a harmless neighbour such as wlan_key_require.
  EXPECT_TRUE(HexDumpCmd(BuildSetValCmd(kCmd_bt_pwd, "1973"))
                  .contains(QByteArray("\"bt_pwd\"").toHex(' ').toUpper()));
  EXPECT_TRUE(HexDumpCmd(BuildSetValCmd("\"wlan_key_require\"", "1973")).contains(pin));
}

}  // namespace
