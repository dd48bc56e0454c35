// How each sender treats a failed, empty or partial read, played on a scripted device: which texts
// are emptied and which kept, which results become -1, which senders retry once after 2000 ms.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CmdTestUtil.h"
#include "PortState.h"
#include "ScriptedPort.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlTextCmd.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"

namespace {

constexpr int32_t kReadError = 1016;
constexpr uint32_t kUsbPause = 50;

struct TextRow {
  const char* what;
  std::vector<ScriptedRead> reads;
  std::function<QString()> call;
  QString text;
  std::vector<uint32_t> sleeps;
  int readsMade;
};

class ReadFailTest : public ::testing::Test {
 protected:
  PortStateGuard port_{"USB", true};
  plat::RecordingClock clock_;
  RecordingBoxSink boxes_;
};

TEST_F(ReadFailTest, TextQueries) {
  int count = -7;
  QByteArray raw;
  QString rawText;
  const TextRow rows[] = {
      {"GetVal empties the text of a failed read",
       {{kReadError, "ab"}},
       [] { return GetVal(kCmd_version); },
       "",
       {kUsbPause},
       1},
      {"GetVal drops zero bytes",
       {{0, QByteArray("1\0\r\n", 4)}},
       [] { return GetVal(kCmd_version); },
       "1\r\n",
       {kUsbPause},
       1},
      {"GetVal on silence", {}, [] { return GetVal(kCmd_version); }, "", {kUsbPause}, 1},
      {"GetValEx keeps what a failed read brought",
       {{kReadError, "ab"}},
       [&] { return GetValEx(kCmd_version, count); },
       "ab",
       {kUsbPause},
       1},
      {"GetValExTwoReads joins both, a failed second kept",
       {{0, "ab"}, {kReadError, "cd"}},
       [&] { return GetValExTwoReads(kCmd_version, count); },
       "abcd",
       {kUsbPause},
       2},
      {"GetValSized retries once after 2000 ms on nothing",
       {{0, ""}, {0, "x"}},
       [] { return GetValSized(kCmd_wifi_root_ca, 100); },
       "x",
       {kUsbPause, 2000},
       2},
      {"GetValSized retries on a failed read, empties when the retry fails too",
       {{kReadError, "a"}, {kReadError, "y"}},
       [] { return GetValSized(kCmd_wifi_root_ca, 100); },
       "",
       {kUsbPause, 2000},
       2},
      {"GetValSized keeps the retry's text when only the first failed",
       {{kReadError, "a"}, {0, "y"}},
       [] { return GetValSized(kCmd_wifi_root_ca, 100); },
       "y",
       {kUsbPause, 2000},
       2},
      {"GetVal255 does not retry after a reply",
       {{0, "z"}},
       [] { return GetVal255(kCmd_version); },
       "z",
       {kUsbPause},
       1},
      {"GetVal255 on silence: one retry, then empty",
       {},
       [] { return GetVal255(kCmd_version); },
       "",
       {kUsbPause, 2000},
       2},
      {"GetValRaw empties the text of a failed read",
       {{kReadError, "ab"}},
       [&] {
         GetValRaw(kCmd_bt_name, count, raw, rawText);
         return rawText;
       },
       "",
       {kUsbPause},
       1},
      {"GetValRead appends reads up to the first zero byte",
       {{0, "ab"}, {0, QByteArray("c\0d", 3)}, {0, "never"}},
       [] { return GetValRead(kCmd_labels); },
       "abc",
       {},
       2},
      {"GetValRead makes three tries on silence", {}, [] { return GetValRead(kCmd_labels); }, "", {}, 3},
      {"SendLineReadEtx reads until the ETX",
       {{0, "a"}, {0, "b\x03"}, {0, "never"}},
       [] { return SendLineReadEtx("~!T", 7); },
       "ab\x03",
       {7},
       2},
      {"SendLineRead: one read, zero bytes dropped",
       {{0, QByteArray("ok\0", 3)}, {0, "never"}},
       [] { return SendLineRead("~!T", 9); },
       "ok",
       {9},
       1},
      {"SendLineRead: nothing came", {}, [] { return SendLineRead("~!T", 9); }, "", {9}, 1},
      {"SendLineReadEtx gives up after three reads",
       {{0, "a"}},
       [] { return SendLineReadEtx("~!T", 7); },
       "a",
       {7},
       3},
  };
  for (const TextRow& row : rows) {
    ScriptedPort dev;
    for (const ScriptedRead& r : row.reads) dev.read(r.result, r.bytes);
    clock_.clear();
    EXPECT_EQ(row.call(), row.text) << row.what;
    EXPECT_EQ(clock_.sleeps(), row.sleeps) << row.what;
    EXPECT_EQ(dev.wants.size(), row.readsMade) << row.what;
    EXPECT_EQ(dev.writes.size(), 1) << row.what;
  }
  EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(ReadFailTest, ReadSizesAndLimits) {
  struct {
    const char* what;
    std::function<void()> call;
    QList<int> wants;
    QList<bool> eof;
  } rows[] = {
      {"GetVal: limit 128", [] { GetVal(kCmd_version); }, {128}, {true}},
      {"GetValEx: limit 256",
       [] {
         int c;
         GetValEx(kCmd_version, c);
       },
       {256},
       {true}},
      {"GetValExTwoReads: 2 x 128",
       [] {
         int c;
         GetValExTwoReads(kCmd_version, c);
       },
       {128, 128},
       {true, true}},
      {"GetValSized: its size, then 255", [] { GetValSized(kCmd_version, 1000); }, {1000, 255}, {true, true}},
      {"GetValSized: at least 256", [] { GetValSized(kCmd_version, 10); }, {256, 255}, {true, true}},
      {"GetVal255: 255 twice", [] { GetVal255(kCmd_version); }, {255, 255}, {true, true}},
      {"GetValRead: 3 x 512", [] { GetValRead(kCmd_labels); }, {512, 512, 512}, {false, false, false}},
      {"SendLineRead: 512", [] { SendLineRead("x", 1); }, {512}, {false}},
      {"GetValBytes5: 5",
       [] {
         QByteArray b;
         GetValBytes5(kCmd_printer_status, b);
       },
       {5},
       {false}},
      {"GetValArg: the caller's size",
       [] {
         QByteArray b;
         GetValArg(kCmd_lcd_logo_capacity, "1", b, 4);
       },
       {4},
       {true}},
  };
  for (const auto& row : rows) {
    ScriptedPort dev;
    row.call();
    EXPECT_EQ(dev.wants, row.wants) << row.what;
    EXPECT_EQ(dev.eofReads, row.eof) << row.what;
  }
}

TEST_F(ReadFailTest, RawLinesWithAnEmptyTextWriteNothingButStillWaitAndRead) {
  ScriptedPort dev;
  dev.read(0, "\x03");
  EXPECT_EQ(SendLineReadEtx("", 40), "\x03");
  EXPECT_EQ(SendLineRead("", 30), "");
  SendLine("");
  EXPECT_TRUE(dev.writes.isEmpty());
  EXPECT_EQ(clock_.sleeps(), (std::vector<uint32_t>{40, 30}));
  EXPECT_EQ(dev.wants.size(), 2);
  SendLine("^XA^XZ");
  ASSERT_EQ(dev.writes.size(), 1);
  EXPECT_EQ(dev.writes[0], QByteArray("^XA^XZ\r\n"));
}

TEST_F(ReadFailTest, CountsOfTheTextQueries) {
  ScriptedPort dev;
  int count = -7;
  dev.read(kReadError, "abc");
  EXPECT_EQ(GetValEx(kCmd_version, count), "abc");
  EXPECT_EQ(count, 3);
  dev.read(0, "ab");
  dev.read(0, "cde");
  EXPECT_EQ(GetValExTwoReads(kCmd_version, count), "abcde");
  EXPECT_EQ(count, 3);  // the second read's
  EXPECT_EQ(GetValEx(kCmd_version, count), "");
  EXPECT_EQ(count, 0);
}

TEST_F(ReadFailTest, GetValRawKeepsZerosAndDropsTheLastByte) {
  ScriptedPort dev;
  int count = -1;
  QByteArray raw = "stale";
  QString text = "stale";
  dev.read(0, QByteArray("A\0B\r", 4));
  GetValRaw(kCmd_bt_name, count, raw, text);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(raw, QByteArray("A\0B", 3));
  EXPECT_EQ(text, "AB\r");

  GetValRaw(kCmd_bt_name, count, raw, text);  // nothing comes
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(raw.isEmpty());
  EXPECT_TRUE(text.isEmpty());

  dev.read(kReadError, "xy");  // raw stays as it came, the text is emptied
  GetValRaw(kCmd_bt_name, count, raw, text);
  EXPECT_EQ(raw, QByteArray("x"));
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(ReadFailTest, IntegerQueries) {
  struct {
    const char* what;
    std::vector<ScriptedRead> reads;
    int failWrites;
    std::function<int(QByteArray&)> call;
    int result;
    QByteArray buffer;
    bool leftOpen;
  } rows[] = {
      {"GetValArg: failed read",
       {{kReadError, "ab"}},
       0,
       [](QByteArray& b) { return GetValArg(kCmd_lcd_logo_capacity, "1", b, 4); },
       -1,
       {},
       false},
      {"GetValArg: the count",
       {{0, Hex("10 27")}},
       0,
       [](QByteArray& b) { return GetValArg(kCmd_lcd_logo_capacity, "1", b, 4); },
       2,
       Hex("10 27 00 00"),
       false},
      {"GetValBytes5: failed read",
       {{kReadError, ""}},
       0,
       [](QByteArray& b) { return GetValBytes5(kCmd_printer_status, b); },
       -1,
       {},
       true},
      {"GetValBytes5: silence",
       {},
       0,
       [](QByteArray& b) { return GetValBytes5(kCmd_printer_status, b); },
       0,
       QByteArray(5, '\0'),
       true},
      {"GetValBytes: 4 of 4",
       {{0, Hex("00 04 00 00")}},
       0,
       [](QByteArray& b) { return GetValBytes(kCmd_pack_length, b, 4); },
       4,
       Hex("00 04 00 00"),
       true},
      {"SetValAndRead: failed write, nothing read",
       {{0, "OK\x01"}},
       1,
       [](QByteArray& b) { return SetValAndRead(kCmd_file_info, "len:1;", b, 3); },
       -1,
       {},
       true},
      {"SetValAndRead: failed read",
       {{kReadError, "OK"}},
       0,
       [](QByteArray& b) { return SetValAndRead(kCmd_file_info, "len:1;", b, 3); },
       -1,
       {},
       true},
      {"SetValAndRead: the count",
       {{0, "OK\x01"}},
       0,
       [](QByteArray& b) { return SetValAndRead(kCmd_file_info, "len:1;", b, 3); },
       3,
       "OK\x01",
       true},
  };
  for (const auto& row : rows) {
    ScriptedPort dev;
    for (const ScriptedRead& r : row.reads) dev.read(r.result, r.bytes);
    dev.failWrites(row.failWrites);
    SetPortOpenFlagForTest(-1);
    QByteArray buffer;
    EXPECT_EQ(row.call(buffer), row.result) << row.what;
    if (row.result >= 0) {
      EXPECT_EQ(HexOf(buffer), HexOf(row.buffer)) << row.what;
    }
    EXPECT_EQ(gPortOpenFlag != 0, row.leftOpen) << row.what;
  }
}

TEST_F(ReadFailTest, SendersReportTheirWrite) {
  ScriptedPort dev;
  EXPECT_EQ(SetVal(kCmd_speed, "4"), kCmdWritten);
  EXPECT_EQ(SendDoKeepOpen(kCmd_reset_printer), kCmdWritten);
  EXPECT_EQ(SetValTraced(kCmd_serial_no, "SN 1"), kCmdWritten);
  EXPECT_EQ(SetValLower(kCmd_sw_ribbon, "ON"), kCmdWritten);
  ASSERT_EQ(dev.writes.size(), 4);
  EXPECT_EQ(dev.writes[2], BuildSetValCmd(kCmd_serial_no, "SN 1"));
  EXPECT_EQ(dev.writes[3], BuildSetValCmd(kCmd_sw_ribbon, "on"));
  dev.failWrites(4);
  EXPECT_EQ(SetVal(kCmd_speed, "4"), kCmdWriteFailed);
  EXPECT_EQ(SetValLower(kCmd_speed, "4"), kCmdWriteFailed);
  EXPECT_EQ(SendDoArg(kCmd_download, "a"), kCmdWriteFailed);
  EXPECT_EQ(SendDoArgs(kCmd_delete, kCmd_labels, "a"), kCmdWriteFailed);
  EXPECT_EQ(dev.wants.size(), 0);  // none of them reads
}

TEST_F(ReadFailTest, GetValExWritesOnceMoreAfterAFailedWrite) {
  ScriptedPort dev;
  dev.failWrites(1);
  dev.read(0, "v1");
  int count = 0;
  EXPECT_EQ(GetValEx(kCmd_version, count), "v1");
  ASSERT_EQ(dev.writes.size(), 2);
  EXPECT_EQ(dev.writes[0], dev.writes[1]);
  // The plain queries write once and read whatever comes.
  dev.writes.clear();
  dev.failWrites(1);
  dev.read(0, "v2");
  EXPECT_EQ(GetVal(kCmd_version), "v2");
  EXPECT_EQ(dev.writes.size(), 1);
}

// --- key reads -----------------------------------------------------------------------------

TEST_F(ReadFailTest, KeyReadsAndTheirOkRules) {
  struct {
    const char* what;
    std::vector<ScriptedRead> reads;
    std::function<int(uint8_t& ok, uint64_t& value)> call;
    int result;
    uint8_t ok;
    uint64_t value;  // 0xAA..: untouched
  } rows[] = {
      {"byte: one byte",
       {{0, "\x05"}},
       [](uint8_t& ok, uint64_t& v) {
         uint8_t b = 0xAA;
         int r = GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, b);
         v = b;
         return r;
       },
       1,
       1,
       5},
      {"byte: silence leaves the value",
       {},
       [](uint8_t& ok, uint64_t& v) {
         uint8_t b = 0xAA;
         int r = GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, b);
         v = b;
         return r;
       },
       0,
       0,
       0xAA},
      {"byte: failed read",
       {{kReadError, ""}},
       [](uint8_t& ok, uint64_t& v) {
         uint8_t b = 0xAA;
         int r = GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, b);
         v = b;
         return r;
       },
       -1,
       0,
       0xAA},
      {"word: one of two bytes, value written, not ok",
       {{0, "\x34"}},
       [](uint8_t& ok, uint64_t& v) {
         uint16_t w = 0xAAAA;
         int r = GetKeyWord(kKeyTypeWord, ok, false, 1, kKeyId_dpi, w);
         v = w;
         return r;
       },
       1,
       0,
       0x34},
      {"word: both bytes, low first",
       {{0, Hex("2C 01")}},
       [](uint8_t& ok, uint64_t& v) {
         uint16_t w = 0xAAAA;
         int r = GetKeyWord(kKeyTypeWord, ok, false, 1, kKeyId_dpi, w);
         v = w;
         return r;
       },
       2,
       1,
       300},
      {"dword: two of four bytes is ok, the rest zero",
       {{0, Hex("2C 01")}},
       [](uint8_t& ok, uint64_t& v) {
         uint32_t d = 0xAAAAAAAA;
         int r = GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, d);
         v = d;
         return r;
       },
       2,
       1,
       300},
      {"dword: one byte is not ok",
       {{0, Hex("07")}},
       [](uint8_t& ok, uint64_t& v) {
         uint32_t d = 0xAAAAAAAA;
         int r = GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, d);
         v = d;
         return r;
       },
       1,
       0,
       7},
      {"dword: all four, little-endian",
       {{0, Hex("44 33 22 11")}},
       [](uint8_t& ok, uint64_t& v) {
         uint32_t d = 0;
         int r = GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, d);
         v = d;
         return r;
       },
       4,
       1,
       0x11223344},
      {"dword buffer: two bytes",
       {{0, Hex("01 02")}},
       [](uint8_t& ok, uint64_t& v) {
         QByteArray b;
         int r = GetKeyDWordBuf(kKeyTypeDWord, ok, false, 1, kKeyId_eth_dns, b);
         v = b.size() == 4 ? (static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8) : 0xAA;
         return r;
       },
       2,
       1,
       0x0201},
      {"bytes: one missing gives 0",
       {{0, Hex("C0 A8 01")}},
       [](uint8_t& ok, uint64_t& v) {
         QByteArray b;
         int r = GetKeyBytes(kKeyTypeBytes, ok, false, 1, kKeyId_eth_ip, b, 4);
         v = b.size();
         return r;
       },
       0,
       0,
       4},
      {"bytes: all of them",
       {{0, Hex("C0 A8 01 02")}},
       [](uint8_t& ok, uint64_t& v) {
         QByteArray b;
         int r = GetKeyBytes(kKeyTypeBytes, ok, false, 1, kKeyId_eth_ip, b, 4);
         v = b == Hex("C0 A8 01 02") ? 1 : 0;
         return r;
       },
       4,
       1,
       1},
      {"bytes: failed read",
       {{kReadError, ""}},
       [](uint8_t& ok, uint64_t& v) {
         QByteArray b = "keep";
         int r = GetKeyBytes(kKeyTypeBytes, ok, false, 1, kKeyId_eth_ip, b, 4);
         v = b == "keep" ? 0xAA : 0;
         return r;
       },
       -1,
       0,
       0xAA},
      {"text: the non-zero bytes, ok",
       {{0, QByteArray("AB\0C", 4)}},
       [](uint8_t& ok, uint64_t& v) {
         QString t;
         int r = GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_serial_no, 32, t);
         v = t == "ABC" ? 1 : 0;
         return r;
       },
       4,
       1,
       1},
      {"text: silence is an empty text, still ok",
       {},
       [](uint8_t& ok, uint64_t& v) {
         QString t = "stale";
         int r = GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_serial_no, 32, t);
         v = t.isEmpty() ? 1 : 0;
         return r;
       },
       0,
       1,
       1},
  };
  for (const auto& row : rows) {
    ScriptedPort dev;
    for (const ScriptedRead& r : row.reads) dev.read(r.result, r.bytes);
    clock_.clear();
    uint8_t ok = 0xEE;
    uint64_t value = 0;
    EXPECT_EQ(row.call(ok, value), row.result) << row.what;
    EXPECT_EQ(ok, row.ok) << row.what;
    EXPECT_EQ(value, row.value) << row.what;
    EXPECT_EQ(clock_.sleeps(), std::vector<uint32_t>{60}) << row.what;  // 60 ms on every port
    EXPECT_EQ(dev.writes.size(), 1) << row.what;
  }
}

TEST_F(ReadFailTest, KeyReadWantsTheValueSize) {
  ScriptedPort dev;
  uint8_t ok, b;
  uint16_t w;
  uint32_t d;
  QByteArray buf;
  QString t;
  GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, b);
  GetKeyWord(kKeyTypeWord, ok, false, 1, kKeyId_dpi, w);
  GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, d);
  GetKeyBytes(kKeyTypeBytes, ok, false, 1, kKeyId_eth_mac, buf, 6);
  GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_serial_no, 32, t);
  EXPECT_EQ(dev.wants, (QList<int>{1, 2, 4, 6, 128}));
  EXPECT_EQ(dev.eofReads, (QList<bool>{false, false, false, false, true}));
  ASSERT_EQ(dev.writes.size(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(static_cast<uint8_t>(dev.writes[i][18]), QList<int>({1, 2, 4, 6, 32})[i]);
}

TEST_F(ReadFailTest, TypeCodeMismatchSendsNothing) {
  ScriptedPort dev;
  uint8_t ok = 1, b = 0;
  uint16_t w = 0;
  uint32_t d = 0;
  QByteArray buf;
  QString t;
  EXPECT_EQ(GetKeyByte(kKeyTypeWord, ok, false, 1, kKeyId_speed, b), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(GetKeyWord(kKeyTypeByte, ok, false, 1, kKeyId_dpi, w), 0);
  EXPECT_EQ(GetKeyDWord(kKeyTypeWord, ok, false, 1, kKeyId_dpi, d), 0);
  EXPECT_EQ(GetKeyBytes(kKeyTypeText, ok, false, 1, kKeyId_eth_ip, buf, 4), 0);
  EXPECT_EQ(GetKeyText(kKeyTypeBytes, ok, false, 1, kKeyId_serial_no, 32, t), 0);
  ok = 1;
  EXPECT_EQ(SetKeyByte(kKeyTypeWord, ok, false, 1, kKeyId_speed, 1), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(SetKeyDWord(kKeyTypeWord, ok, false, 1, kKeyId_speed, 1), 0);
  EXPECT_EQ(SetKeyText(kKeyTypeBytes, ok, false, 1, kKeyId_bt_name, "a", false, 4), 0);
  EXPECT_EQ(KeyDo(kKeyTypeByte, ok, false, kKeyDo_save_param_zone), 0);
  EXPECT_TRUE(dev.writes.isEmpty());
  EXPECT_TRUE(dev.wants.isEmpty());
}

TEST_F(ReadFailTest, KeyWritesNeitherPauseNorRead) {
  ScriptedPort dev;
  uint8_t ok = 0;
  clock_.clear();
  EXPECT_EQ(SetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, 3), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(KeyDo(kKeyTypeWord, ok, false, kKeyDo_save_param_zone), 0);
  EXPECT_EQ(ok, 1);
  dev.failWrites(2);
  EXPECT_EQ(SetKeyWord(kKeyTypeWord, ok, false, 1, kKeyId_code_page, 1252), -1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(KeyDo(kKeyTypeWord, ok, false, kKeyDo_unlock_para), -1);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(clock_.sleeps().empty());
  EXPECT_TRUE(dev.wants.isEmpty());
  ASSERT_EQ(dev.writes.size(), 4);
  EXPECT_EQ(dev.writes[1],
            Hex("1B 1C 26 20 56 31 20 64 6F 20 22 73 61 76 65 5F 70 61 72 61 6D 5F 7A 6F 6E 65 22 0D 0A"));
}

}  // namespace
