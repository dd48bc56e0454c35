// The text and key senders end to end: the real port layer and port library over a TCP socket to the
// virtual printer, frames checked byte for byte in the printer's record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CmdTestUtil.h"
#include "PortState.h"
#include "common/ScopedEnv.h"
#include "printer/mdlKeyCmd.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"
#include "vprinter/VirtualPrinter.h"

namespace {

using vprinter::Fault;

constexpr uint32_t kNetPause = 250;

QByteArray Bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// A port on 127.0.0.1 that nothing listens on.
uint16_t ClosedPort() {
  vprinter::VirtualPrinter probe;
  return probe.listenTcp(0);  // closed again when probe goes
}

class CmdOverSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short library time-outs keep the silent cases quick; the quiet gap stays at its default.
    readMs_.emplace("GEMESOK_PORT_READ_MS", "300");
    descriptor_ = QString("NET,127.0.0.1,%1").arg(vp_.listenTcp(0));
    guard_ = std::make_unique<PortStateGuard>(descriptor_, false);
    ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
    ASSERT_TRUE(EnsurePortOpen());
    ASSERT_TRUE(vp_.waitForConnections(1));
  }
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    readMs_.reset();
  }
  // Waits until the printer has recorded n commands, then gives every byte it received.
  QByteArray ReceivedAfter(std::size_t n) {
    EXPECT_TRUE(vp_.waitForCommands(n));
    return Bytes(vp_.received());
  }

  std::optional<ScopedEnv> readMs_;
  plat::RecordingClock clock_;
  RecordingBoxSink boxes_;
  vprinter::VirtualPrinter vp_;
  QString descriptor_;
  std::unique_ptr<PortStateGuard> guard_;
};

TEST_F(CmdOverSocket, TextPathWriteReadsBackOnBothPaths) {
  vp_.store().set("speed", "2");
  EXPECT_EQ(SetVal(kCmd_speed, "4"), kCmdWritten);
  EXPECT_EQ(ReceivedAfter(1),
            Hex("1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 73 70 65 65 64 22 20 22 34 22 0D 0A"));
  EXPECT_EQ(vp_.store().value("speed"), "4");
  vp_.clearRecord();

  EXPECT_EQ(GetVal(kCmd_speed), "4");
  uint8_t ok = 0, speed = 0;
  EXPECT_EQ(GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, speed), 1);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(speed, 4);
  EXPECT_EQ(ReceivedAfter(2), Hex("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 73 70 65 65 64 22 0D 0A"
                                  "1B 1C 26 20 56 31 20 67 65 74 6B 65 79 0D 0A 01 CA 00 01"));

  // A text value, lowered on its way out.
  EXPECT_EQ(SetValLower(kCmd_bt_name, "Shop ON"), kCmdWritten);
  EXPECT_EQ(GetVal(kCmd_bt_name), "shop on");
  QString name;
  EXPECT_EQ(GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_bt_name, 32, name), 32);  // zero-padded to 32
  EXPECT_EQ(name, "shop on");
  EXPECT_EQ(ok, 1);
  // Setting something on the port waits the NET pause after each query, 60 ms after each key read.
  EXPECT_EQ(clock_.sleeps(), (std::vector<uint32_t>{kNetPause, 60, kNetPause, 60}));
}

TEST_F(CmdOverSocket, KeyPathWriteReadsBackOnBothPaths) {
  uint8_t ok = 0;
  EXPECT_EQ(SetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, 7), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(SetKeyText(kKeyTypeText, ok, false, 1, kKeyId_bt_name, "AB", false, 4), 0);
  EXPECT_EQ(SetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, 300), 0);
  EXPECT_EQ(SetKeyWord(kKeyTypeWord, ok, false, 0, kKeyId_code_page, 1252), 0);  // factory mode
  EXPECT_EQ(ReceivedAfter(4), Hex("1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A 01 CA 00 01 07"
                                  "1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A 01 68 00 04 41 42 00 00"
                                  "1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A 01 F5 01 04 2C 01 00 00"
                                  "1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A 00 42 01 02 E4 04"));
  EXPECT_TRUE(clock_.sleeps().empty());  // no pause after a key write

  uint8_t speed = 0;
  EXPECT_EQ(GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, speed), 1);
  EXPECT_EQ(speed, 7);
  EXPECT_EQ(GetVal(kCmd_speed), "7");
  QString name;
  GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_bt_name, 32, name);
  EXPECT_EQ(name, "AB");
  EXPECT_EQ(GetVal(kCmd_bt_name), "AB");
  uint32_t switches = 0;
  EXPECT_EQ(GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, switches), 4);
  EXPECT_EQ(switches, 300u);
  uint16_t cp = 0;
  EXPECT_EQ(GetKeyWord(kKeyTypeWord, ok, false, 1, kKeyId_code_page, cp), 2);
  EXPECT_EQ(cp, 1252);
  EXPECT_EQ(GetVal(kCmd_code_page), "1252");
}

TEST_F(CmdOverSocket, ParameterZoneActionsAroundKeyWrites) {
  uint8_t ok = 0;
  EXPECT_EQ(KeyDo(kKeyTypeWord, ok, false, kKeyDo_unlock_para), 0);
  EXPECT_EQ(SetKeySmallInt(kKeyTypeWord, ok, false, 0, kKeyId_code_page, -2), 0);
  EXPECT_EQ(KeyDo(kKeyTypeWord, ok, false, kKeyDo_save_param_zone), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(ReceivedAfter(3), Hex("1B 1C 26 20 56 31 20 64 6F 20 22 75 6E 6C 6F 63 6B 5F 70 61 72 61 22 0D 0A"
                                  "1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A 00 42 01 02 FE FF"
                                  "1B 1C 26 20 56 31 20 64 6F 20 22 73 61 76 65 5F 70 61 72 61 6D 5F 7A 6F "
                                  "6E 65 22 0D 0A"));
}

TEST_F(CmdOverSocket, DoSendersOpenAndCloseAsTheirRowSays) {
  EXPECT_EQ(SendDoKeepOpen(kCmd_print_template_QW5), kCmdWritten);
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(SendDoArgs(kCmd_delete, kCmd_labels, "L1"), kCmdWritten);
  EXPECT_EQ(SendDoArg(kCmd_download, "f.bin"), kCmdWritten);
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  clock_.clear();
  EXPECT_EQ(SendDo(kCmd_reset_printer), kCmdWritten);
  EXPECT_EQ(gPortOpenFlag.load(), 0);                       // closed quietly after the write
  EXPECT_EQ(clock_.sleeps(), std::vector<uint32_t>{1000});  // the NET close delay, nothing read
  EXPECT_EQ(ReceivedAfter(4), BuildDoCmd(kCmd_print_template_QW5) +
                                  BuildDoArgsCmd(kCmd_delete, kCmd_labels, "L1") +
                                  BuildDoArgCmd(kCmd_download, "f.bin") + BuildDoCmd(kCmd_reset_printer));
  // SendDo opens the port again on its own.
  EXPECT_EQ(SendDo(kCmd_buzzer_test), kCmdWritten);
  ASSERT_TRUE(vp_.waitForCommands(5));
  EXPECT_EQ(vp_.commands().back().name, "buzzer_test");
}

TEST_F(CmdOverSocket, IntegerQueries) {
  QByteArray buf;
  vp_.setStatus(std::string("\xFD\xFF\xFF\xFF\xFF", 5));
  EXPECT_EQ(GetValBytes5(kCmd_printer_status, buf), 5);
  EXPECT_EQ(buf, Hex("FD FF FF FF FF"));
  vp_.store().set("lcd_logo_capacity 1", std::string("\x00\x10\x00\x00", 4));
  EXPECT_EQ(GetValArg(kCmd_lcd_logo_capacity, "1", buf, 4), 4);
  EXPECT_EQ(buf, Hex("00 10 00 00"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);  // GetValArg closes after its read
  ASSERT_TRUE(vp_.waitForCommands(2));
  EXPECT_EQ(Bytes(vp_.commands()[1].raw), BuildGetValArgCmd(kCmd_lcd_logo_capacity, "1"));
}

TEST_F(CmdOverSocket, Silence) {
  vp_.setFault(Fault{Fault::Kind::Silence});
  int count = 7;
  EXPECT_EQ(GetVal(kCmd_version), "");
  EXPECT_EQ(GetValEx(kCmd_version, count), "");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(clock_.sleeps(), (std::vector<uint32_t>{kNetPause, kNetPause}));
  clock_.clear();
  EXPECT_EQ(GetVal255(kCmd_version), "");
  EXPECT_EQ(GetValSized(kCmd_version, 1024), "");
  EXPECT_EQ(clock_.sleeps(), (std::vector<uint32_t>{kNetPause, 2000, kNetPause, 2000}));
  uint8_t ok = 1, b = 0xAA;
  EXPECT_EQ(GetKeyByte(kKeyTypeByte, ok, false, 1, kKeyId_speed, b), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(b, 0xAA);
  QString text = "x";
  EXPECT_EQ(GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_serial_no, 32, text), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(text.isEmpty());
  QByteArray buf;
  EXPECT_EQ(GetValBytes5(kCmd_printer_status, buf), 0);
  EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(CmdOverSocket, ShortReplies) {
  uint8_t ok = 0;
  Fault two{Fault::Kind::ShortReply};
  two.count = 2;
  two.onlyKey = kKeyId_interface_switches;
  vp_.setFault(two);
  vp_.store().set("#501", "300000");  // 0x000493E0
  uint32_t d = 0xFFFFFFFF;
  EXPECT_EQ(GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, d), 2);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(d, 0x93E0u);  // the two missing bytes read as zero

  Fault lastMissing{Fault::Kind::ShortReply};
  lastMissing.onlyKey = kKeyId_eth_ip;  // count < 0: all but the last byte
  vp_.setFault(lastMissing);
  QByteArray ip = "keep";
  EXPECT_EQ(GetKeyBytes(kKeyTypeBytes, ok, false, 1, kKeyId_eth_ip, ip, 4), 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(ip.size(), 4);  // what came is in the buffer all the same

  Fault three{Fault::Kind::ShortReply};
  three.count = 3;
  three.onlyName = "version";
  vp_.setFault(three);
  EXPECT_EQ(GetVal(kCmd_version), "hB8");
}

TEST_F(CmdOverSocket, RepliesInPieces) {
  {
    // Pieces closer together than the library's quiet gap make one reply. The gap is widened (the
    // port opened again with it) so that a piece held up on a busy machine still belongs to it.
    ScopedEnv wideGap("GEMESOK_PORT_QUIET_MS", "200");
    ASSERT_TRUE(ReopenPort());
    Fault close{Fault::Kind::Pieces};
    close.count = 1;
    close.ms = 10;
    vp_.setFault(close);
    EXPECT_EQ(GetVal(kCmd_version), "hB8B V10.2.0");
    uint8_t ok = 0;
    uint32_t d = 0;
    vp_.store().set("#501", "16909060");  // 01 02 03 04
    EXPECT_EQ(GetKeyDWord(kKeyTypeDWord, ok, false, 1, kKeyId_interface_switches, d), 4);
    EXPECT_EQ(d, 0x01020304u);
  }
  ASSERT_TRUE(ReopenPort());  // the default gap again

  // Farther apart, each read ends with a piece: GetValExTwoReads joins the first two. A read held
  // up on a busy machine may find two pieces waiting; the text is then longer, but still whole
  // pieces from the reply's start, with a piece or more from each read.
  Fault apart{Fault::Kind::Pieces};
  apart.count = 4;
  apart.ms = 250;
  vp_.setFault(apart);
  int count = 0;
  const QString text = GetValExTwoReads(kCmd_version, count);
  const QString whole = "hB8B V10.2.0";
  EXPECT_TRUE(whole.startsWith(text) && text.size() % 4 == 0) << text.toStdString();
  EXPECT_GE(text.size(), 8) << "two reads: " << text.toStdString();
  EXPECT_GE(count, 4) << "the second read's bytes";
  EXPECT_EQ(count % 4, 0);
  EXPECT_LE(count, text.size() - 4) << "the first read took a piece before them";
}

TEST_F(CmdOverSocket, ZeroBytesInReplies) {
  Fault zeros{Fault::Kind::Garbage};
  zeros.bytes = std::string(
      "1\0"
      "2\r\n",
      5);
  vp_.setFault(zeros);
  EXPECT_EQ(GetValRead(kCmd_version), "1");   // the first zero byte ends the reading
  EXPECT_EQ(GetVal(kCmd_version), "12\r\n");  // elsewhere zero bytes are dropped
  int count = 0;
  QByteArray raw;
  QString text;
  GetValRaw(kCmd_bt_name, count, raw, text);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(raw, QByteArray("1\0"
                            "2\r",
                            4));
  EXPECT_EQ(text, "12\r\n");
}

TEST_F(CmdOverSocket, GetValExOpensAgainAndWritesOnceMore) {
  // The caller opened the port without the guarded open, so the flag is clear; the printer drops
  // the connection at once, so the first write fails.
  ClosePortQuiet();
  ASSERT_EQ(SdkPortOpen(descriptor_), 0);
  ASSERT_TRUE(vp_.waitForConnections(2));
  vp_.setFault(2, Fault{Fault::Kind::RefuseWrite});
  int count = 0;
  EXPECT_EQ(GetValEx(kCmd_version, count), "hB8B V10.2.0");
  EXPECT_EQ(count, 12);
  EXPECT_EQ(gPortOpenFlag.load(), -1);  // the reopen was a guarded open
  ASSERT_TRUE(vp_.waitForCommands(1));
  ASSERT_EQ(vp_.commands().size(), 1u);
  EXPECT_EQ(vp_.commands()[0].connection, 3);
  EXPECT_EQ(Bytes(vp_.commands()[0].raw), BuildGetValCmd(kCmd_version));
  EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(CmdOverSocket, GetKeyWordOpenOpensItselfAndKeyClosePortDestroys) {
  ClosePortQuiet();
  SdkPortClose();
  uint8_t ok = 0;
  uint16_t dpi = 0;
  EXPECT_EQ(GetKeyWordOpen(kKeyTypeWord, ok, false, 1, kKeyId_dpi, dpi), 2);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(dpi, 300);
  EXPECT_EQ(gPortOpenFlag.load(), 0);  // the key layer's open leaves the flag alone
  ASSERT_TRUE(vp_.waitForCommands(1));
  EXPECT_EQ(vp_.commands()[0].size, 2);  // a 16-bit read asks for 2 bytes
  // With the open flag set the read closes and destroys the printer object at the end.
  EXPECT_EQ(GetKeyWordOpen(kKeyTypeWord, ok, true, 1, kKeyId_dpi, dpi), 2);
  EXPECT_EQ(gPrinterHandle.load(), 0);
  // Now even the key layer's open fails: one box with the text, a colon and the code.
  uint8_t speed = 0;
  EXPECT_EQ(GetKeyByte(kKeyTypeByte, ok, true, 1, kKeyId_speed, speed), kCmdPortNotOpen);
  ASSERT_EQ(boxes_.boxes().size(), 1);
  EXPECT_TRUE(boxes_.boxes()[0].text.endsWith(":-6")) << boxes_.boxes()[0].text.toStdString();
}

TEST_F(CmdOverSocket, APortThatCannotBeOpenedGivesOneBoxAndAFailureCode) {
  ClosePortQuiet();
  gCurrentPortText = QString("NET,127.0.0.1,%1").arg(ClosedPort());
  vp_.clearRecord();
  QByteArray buf;
  int count = 9;
  uint8_t ok = 1, b = 0;
  struct {
    const char* what;
    std::function<int()> call;
  } rows[] = {
      {"SendDo", [] { return SendDo(kCmd_reset_printer); }},
      {"SendDoKeepOpen", [] { return SendDoKeepOpen(kCmd_reset_printer); }},
      {"SendDoArg", [] { return SendDoArg(kCmd_download, "a"); }},
      {"SendDoArgs", [] { return SendDoArgs(kCmd_delete, kCmd_labels, "a"); }},
      {"GetValArg", [&] { return GetValArg(kCmd_lcd_logo_capacity, "1", buf, 4); }},
      {"GetValBytes5", [&] { return GetValBytes5(kCmd_printer_status, buf); }},
      {"GetValBytes", [&] { return GetValBytes(kCmd_pack_length, buf, 4); }},
      {"GetValEx (write fails, then the open)",
       [&] { return GetValEx(kCmd_version, count).isEmpty() && count == 0 ? kCmdPortNotOpen : 0; }},
      {"GetKeyByte with the open flag",
       [&] { return GetKeyByte(kKeyTypeByte, ok, true, 1, kKeyId_speed, b); }},
      {"KeyDo with the open flag", [&] { return KeyDo(kKeyTypeWord, ok, true, kKeyDo_save_param_zone); }},
  };
  for (const auto& row : rows) {
    boxes_.clear();
    EXPECT_EQ(row.call(), kCmdPortNotOpen) << row.what;
    EXPECT_EQ(boxes_.boxes().size(), 1) << row.what;
    EXPECT_EQ(gPortOpenFlag.load(), 0) << row.what;
  }
  EXPECT_EQ(vp_.received(), "");
}

}  // namespace
