// The device channel against the virtual printer: port operations, text commands, named actions and
// the text path of the switch settings.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstring>

#include "app/BoxSink.h"
#include "common/PortTestKit.h"
#include "platform/Clock.h"
#include "printer/DevPrtTestEnv.h"
#include "printer/FTNClass.h"
#include "printer/PortState.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"

namespace {

using Lines = std::vector<std::string>;

// The channel's open and close are the port's: one flag and one result for both routes, so the
// shared port sees the channel's open and a close through either route closes the one connection.
TEST_F(DevPrtOnVPrinter, OpenAndCloseKeepTheOnePortState) {
  EXPECT_TRUE(dev_.OpenPort(true));
  // The shared flag is -1 for an open port and 0 for a closed one.
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(gLastPortResult.load(), 0);
  EXPECT_TRUE(dev_.PortIsOpen());
  ASSERT_TRUE(vp_.waitForConnections(1));
  EXPECT_TRUE(dev_.OpenPort(true));  // already open: no second connection
  EXPECT_TRUE(EnsurePortOpen());     // nor through the shared route
  // The channel opened this connection and the shared route closes it; the next lines check that
  // the channel notices.
  ClosePortIfOpen();
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_FALSE(dev_.PortIsOpen());
  EXPECT_EQ(dev_.WriteData(QByteArray("x"), false), PORTLIB_E_NOT_OPEN) << "the one connection is closed";
  ASSERT_TRUE(EnsurePortOpen());
  EXPECT_TRUE(dev_.PortIsOpen());
  dev_.ClosePort(true);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // A marker value that a real close would overwrite, so finding it again shows that the second
  // close did not touch the result.
  gLastPortResult = 77;
  dev_.ClosePort(true);  // not open: nothing happens
  EXPECT_EQ(gLastPortResult.load(), 77);
  EXPECT_TRUE(vp_.waitForConnections(2));
  // One connection comes from the first open and one from the reopening after the close. A
  // needless open while the port was already open would make it three.
  EXPECT_EQ(vp_.connections().size(), 2u);
}

TEST_F(DevPrtOnVPrinter, WithoutAPrinterObjectEveryOpenFailsWithMinusSix) {
  RecordingBoxSink boxes;
  // Handle 0 means there is no printer object. The descriptor is still good, so the failure comes
  // from the missing object.
  SetPrinterHandleForTest(0);
  EXPECT_FALSE(dev_.OpenPort(false));
  EXPECT_EQ(gLastPortResult.load(), -6);
  // The flag passed to OpenPort decides whether a failure is shown in a box; with false the result
  // code is the one trace of it.
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_FALSE(dev_.OpenPort(true));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].title, "<_MSG_Title_Error>");
  EXPECT_EQ(boxes.boxes()[0].text, "<_Err_OpenPort>");
  QString err;
  // This variant hands the message to the caller, and with false it does so without a box.
  EXPECT_FALSE(dev_.OpenPortErrText(err, false));
  EXPECT_EQ(err, "<_Err_OpenPort>");
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  SetPrinterHandleForTest(handle_);
  EXPECT_TRUE(dev_.OpenPortErrText(err, false));
  // The text still held the earlier failure, so this shows that a successful open clears it.
  EXPECT_EQ(err, "");
}

// The channel shares the port's guarded open and close but keeps its own texts: the plain open-port
// text (no library reason under it) and its own close text.
TEST_F(DevPrtOnVPrinter, FailedOpenAndCloseUseTheChannelsTexts) {
  PortStateGuard state(QStringLiteral("USB"), false);
  RecordingBoxSink boxes;
  uint16_t closedPort;
  {
    // The listener takes a free port number and gives it up at the end of the block. Connecting to
    // that number afterwards is refused, which makes the failure repeatable without a fixed port.
    porttest::LoopbackListener gone;
    closedPort = gone.port();
  }
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(closedPort);
  EXPECT_FALSE(dev_.OpenPort(true));
  EXPECT_EQ(gLastPortResult.load(), PORTLIB_E_REFUSED);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].title, "<_MSG_Title_Error>");
  EXPECT_EQ(boxes.boxes()[0].text, "<_Err_OpenPort>");
  QString err = "stale";
  EXPECT_FALSE(dev_.OpenPortErrText(err, false));
  EXPECT_EQ(err, "<_Err_OpenPort>");
  EXPECT_EQ(boxes.boxes().size(), 1);

  // The good descriptor is needed so that there is a real open connection for the failing close
  // below.
  gCurrentPortText = descriptor();
  ASSERT_TRUE(dev_.OpenPortErrText(err, false));
  EXPECT_EQ(err, "");
  SetPrinterHandleForTest(handle_ + 1000000);  // an object the library does not know: its close fails
  err = "stale";
  dev_.ClosePortErrText(err, false);
  EXPECT_EQ(err, "<Lang_Word_ClosePortFail>");
  EXPECT_EQ(gLastPortResult.load(), PORTLIB_E_BAD_HANDLE);
  EXPECT_EQ(gPortOpenFlag.load(), -1) << "a failed close keeps the flag, so a later close tries again";
  EXPECT_EQ(boxes.boxes().size(), 1);
  // The same failure with the flag set: the close is tried again because the port still counts as
  // open, and this time it shows the second box.
  dev_.ClosePort(true);
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_EQ(boxes.boxes()[1].text, "<Lang_Word_ClosePortFail>");
  // With the real object back, the close that was kept pending can succeed. Without this step the
  // connection would stay open beyond the test.
  SetPrinterHandleForTest(handle_);
  dev_.ClosePortErrText(err, true);
  EXPECT_EQ(err, "");
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(boxes.boxes().size(), 2);
}

// The reply read keeps to the caller's buffer whatever limit is asked; a negative limit reads nothing.
TEST_F(DevPrtOnVPrinter, ReadDataEOFNeverRunsPastTheBuffer) {
  // The value has 30 characters, more than the 16 offered to the first read, so the buffer size is
  // what has to stop it.
  const std::string serial = "SN-0123456789-ABCDEFGHIJKLMNOP";
  vp_.store().set("serial_no", serial);
  ASSERT_TRUE(dev_.OpenPort(false));
  ASSERT_EQ(dev_.WriteData(QByteArray("\x1B\x1C& V1 getval \"serial_no\"\r\n"), false), 0);
  ASSERT_TRUE(vp_.waitForCommands(1));
  // The reader is told of 16 bytes; the other 8 lie behind them to catch an overrun.
  uint8_t buf[16 + 8];
  // The fill byte does not occur in the serial number, so a stray write into the last 8 bytes is
  // visible.
  std::memset(buf, 0xEE, sizeof buf);
  uint32_t count = 0;
  // The limit asked for is 128 and the room is 16, so the smaller of the two wins and the count is
  // 16.
  EXPECT_EQ(dev_.ReadDataEOF(buf, 0, 128, 0, 16, count), 0);
  EXPECT_EQ(count, 16u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), count), serial.substr(0, 16));
  for (int i = 16; i < 24; ++i) EXPECT_EQ(buf[i], 0xEE) << i;
  // A wrong starting count makes sure that the zero below is written by the call and not left
  // over.
  count = 9;
  dev_.ReadDataEOF(buf + 16, 0, -1, 0, 8, count);
  EXPECT_EQ(count, 0u);
  for (int i = 16; i < 24; ++i) EXPECT_EQ(buf[i], 0xEE) << i;
}

TEST_F(DevPrtOnVPrinter, GetValReadsOneReplyAndPausesByThePortsDescriptor) {
  // GetVal takes no open flag, so the port has to be open before it is called.
  ASSERT_TRUE(dev_.OpenPort(false));
  vp_.store().set("paper_width", "104");
  // Sleeps are recorded by this clock, so the pause can be compared as a number.
  plat::RecordingClock clock;
  int count = -1;
  QString text;
  dev_.GetVal(dev_.Cmd_paper_width, count, text);
  EXPECT_EQ(text, "104");
  EXPECT_EQ(count, 3);
  // Exactly one entry is expected, so a second pause in the same read would fail the test as well.
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{250});  // "NET..."
  EXPECT_EQ(wire(), Lines{"getval \"paper_width\""});
}

TEST_F(DevPrtOnVPrinter, SetValWritesTheValueUnchangedAndRefusesLineBreaks) {
  ASSERT_TRUE(dev_.OpenPort(false));
  EXPECT_EQ(dev_.SetVal(dev_.Cmd_display_language, "Deutsch"), 0);
  // Written unchanged, this value would close its own quote, end the line and start a second
  // command that resets the printer. It is therefore refused as a whole, with -1.
  EXPECT_EQ(dev_.SetVal(dev_.Cmd_display_language, "x\"\r\n\x1B\x1C& V1 do \"reset_printer\""), -1);
  // The length 3 keeps the zero character inside the string; it is refused like the line breaks.
  EXPECT_EQ(dev_.SetVal(dev_.Cmd_display_language, QString::fromUtf16(u"a\0b", 3)), -1);
  ASSERT_TRUE(vp_.waitForCommands(1));
  dev_.ClosePort(false);
  // One command in the record shows that the two refused values were not sent even in part.
  EXPECT_EQ(wire(), Lines{"setval \"display_language\" \"Deutsch\""});
}

TEST_F(DevPrtOnVPrinter, WriteDataLogsEveryByteWithItsIndex) {
  QStringList log;
  // A channel of its own with a log callback and no model callback. It still uses the same port,
  // since handle, descriptor and flag are shared.
  TDevPrt dev({}, [&](const QString& line) { log << line; });
  ASSERT_TRUE(dev.OpenPort(false));
  EXPECT_EQ(dev.WriteData(QByteArray("\x1B\x0A\xFF", 3), true), 0);
  EXPECT_EQ(dev.WriteData(QByteArray("x"), false), 0);
  // Two writes but one line: the flag on WriteData decides whether a write is logged.
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith("  Action:"));
  // Each byte appears as index, colon and two capital hex digits, so 0x0A at position 1 becomes
  // 1:0A.
  EXPECT_TRUE(log[0].endsWith(",Res:0,Data:,0:1B,1:0A,2:FF")) << log[0].toStdString();
}

TEST_F(DevPrtOnVPrinter, DrainInputSwallowsWhatIsPending) {
  ASSERT_TRUE(dev_.OpenPort(false));
  ASSERT_EQ(dev_.WriteData(QByteArray("\x1B\x1C& V1 getval \"bt_svcmask\"\r\n"), false), 0);
  // The printer must have received the query before draining starts, or the drain could finish
  // before there is a reply to swallow.
  ASSERT_TRUE(vp_.waitForCommands(1));
  dev_.DrainInput(100);
  uint8_t byte = 0;
  uint32_t count = 9;
  dev_.ReadData(&byte, 1, count);
  EXPECT_EQ(count, 0u);
}

TEST_F(DevPrtOnVPrinter, NamedActionsOpenSendAndCloseWhenAsked) {
  // These actions return a port result, so 0 means success; DoDfu below returns a bool instead.
  EXPECT_EQ(dev_.DoResetPrinter(true), 0);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(dev_.DoFormatDisk(true), 0);
  EXPECT_EQ(dev_.DoBtEnterOta(true), 0);
  EXPECT_EQ(dev_.DoBtResetParams(true), 0);
  // The four calls above closed the port after themselves, and DoDfu needs it open.
  ASSERT_TRUE(dev_.OpenPort(false));
  EXPECT_TRUE(dev_.DoDfu(false));
  EXPECT_EQ(gLastPortResult.load(), 0);
  ASSERT_TRUE(vp_.waitForCommands(5));
  EXPECT_EQ(wire(), (Lines{"do \"reset_printer\"", "do \"fs_fatfs_format_disk\"", "do \"bt_enter_ota\"",
                           "do \"bt_para_reset\"", "do \"dfu\""}));
  EXPECT_EQ(gPortOpenFlag.load(), -1);  // DoDfu neither opens nor closes
}

// ---- Switch settings on the text path ----

struct TextRoundTrip {
  const char* what;
  int32_t (TDevPrt::*set)(bool, const QString&);
  int32_t (TDevPrt::*get)(bool, QString&);
  const char* name;
  const char* written;
  // Differs from the written text just for the Bluetooth mask, where "00ab" comes back as "00AB".
  const char* readBack;
};

// The fixture's generation 2, permission 0 and model hB8B select the text path. Each setting is
// written and read in two separate openings of the port, so the value has to come back from the
// printer.
TEST_F(DevPrtOnVPrinter, EachSwitchSettingRoundTripsOnTheTextPath) {
  const TextRoundTrip cases[] = {
      {"eth", &TDevPrt::SetEthSwitch, &TDevPrt::GetEthSwitch, "ethernet_switch", "off", "off"},
      {"wlan", &TDevPrt::SetWlanSwitch, &TDevPrt::GetWlanSwitch, "wlan_switch", "off", "off"},
      {"wlan key", &TDevPrt::SetWlanKeyRequire, &TDevPrt::GetWlanKeyRequire, "wlan_key_require", "NO", "NO"},
      {"bt", &TDevPrt::SetBtSwitch, &TDevPrt::GetBtSwitch, "bt_switch", "on", "on"},
      {"bt mask", &TDevPrt::SetBtSvcMask, &TDevPrt::GetBtSvcMask, "bt_svcmask", "00ab", "00AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vp_.clearRecord();
    EXPECT_EQ((dev_.*c.set)(true, c.written), 1);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    QString text;
    EXPECT_EQ((dev_.*c.get)(true, text), 1);
    EXPECT_EQ(text, c.readBack);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    // The command carries the mask as "00ab", just as it was passed, so the capitals in the answer
    // do not come from the setter.
    EXPECT_EQ(wire(), (Lines{std::string("setval \"") + c.name + "\" \"" + c.written + "\"",
                             std::string("getval \"") + c.name + "\""}));
  }
}

TEST_F(DevPrtOnVPrinter, TheEthernetSwitchNameFollowsTheModelsFeature) {
  QString list;
  // The question is asked for the list alone; the answer for the empty model is not used.
  IsFtnSupportedByModel(FTNNo_eth_Switch_CmdType2, QString(), list);
  // The list starts with a comma, so section 0 is empty and section 1 is the first model:
  // ",hN9Z,tZ4K," would give hN9Z.
  const QString withFeature = list.section(',', 1, 1);
  ASSERT_FALSE(withFeature.isEmpty());
  // On the key path no setting name would be sent, so the test would have nothing to compare.
  ASSERT_FALSE(IsKeyPathRule(2, withFeature, 0)) << "pick a text-path model";
  model_ = withFeature;
  EXPECT_EQ(dev_.SetEthSwitch(true, "on"), 1);
  QString text;
  EXPECT_EQ(dev_.GetEthSwitch(true, text), 1);
  // The same two calls send "ethernet_switch" for the fixture's own model hB8B.
  EXPECT_EQ(wire(), (Lines{"setval \"eth_switch\" \"on\"", "getval \"eth_switch\""}));
}

TEST_F(DevPrtOnVPrinter, TextOnlyReadsAndTheDisplayLanguage) {
  vp_.store().set("paper_width", "72");
  QString text;
  EXPECT_EQ(dev_.GetPaperWidth(true, text), 1);
  EXPECT_EQ(text, "72");
  EXPECT_EQ(dev_.GetBtVersion(true, text), 1);
  EXPECT_EQ(text, "BT5.0");
  EXPECT_EQ(dev_.SetDisplayLanguage(true, "2"), 1);
  // A blank text returns 0, nothing sent, as against 1 for sent and -1 for failed.
  EXPECT_EQ(dev_.SetDisplayLanguage(true, "  "), 0);
  // The three are two reads and one write; the blank language adds none.
  ASSERT_TRUE(vp_.waitForCommands(3));
  EXPECT_EQ(vp_.store().value("display_language"), "2");
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(DevPrtOnVPrinter, SimplePairingHasNoTextCommand) {
  QString text = "stale";
  // The read counts as done, with 1 and an empty text, although nothing was asked of the printer.
  // A caller must look at the text to tell that there is no value.
  EXPECT_EQ(dev_.GetBtSimplePairing(true, text), 1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(dev_.SetBtSimplePairing(true, "1"), 0);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(wire().empty());
}

TEST_F(DevPrtOnVPrinter, ABlankTextSendsNothingButStillOpensAndCloses) {
  EXPECT_EQ(dev_.SetBtSvcMask(true, " \t "), 0);
  // A connection with no command on it shows that the port is opened before the text is found to
  // be blank.
  EXPECT_TRUE(vp_.waitForConnections(1));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(dev_.SetWlanSwitch(false, ""), 0);
  EXPECT_TRUE(wire().empty());
}

TEST_F(DevPrtOnVPrinter, AGetterThatOpenedThePortClosesItAlsoWithoutAReply) {
  vp_.setFault(vprinter::Fault::Kind::Silence);
  QString text = "stale";
  EXPECT_EQ(dev_.GetWlanSwitch(true, text), -1);
  // The value from before the call must not survive a failed read.
  EXPECT_EQ(text, "");
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // Without the open flag the caller's open port stays open.
  ASSERT_TRUE(dev_.OpenPort(false));
  // With the flag false the port belongs to the caller, so even a failed read must leave it open.
  EXPECT_EQ(dev_.GetBtSvcMask(false, text), -1);
  EXPECT_EQ(gPortOpenFlag.load(), -1);
}

TEST_F(DevPrtOnVPrinter, ASetterWhoseWriteFailedReportsFailure) {
  ASSERT_TRUE(dev_.OpenPort(false));
  // Without this wait the fault could be set before the connection exists, and a different failure
  // would be tested.
  ASSERT_TRUE(vp_.waitForConnections(1));
  vp_.setFault(vprinter::Fault::Kind::RefuseWrite);  // the open connection is reset
  EXPECT_EQ(dev_.SetWlanSwitch(false, "on"), -1);
  EXPECT_EQ(dev_.SetBtSvcMask(true, "0F"), -1);
  EXPECT_EQ(dev_.SetDisplayLanguage(false, "1"), -1);
  // Without a printer object the open fails (one box) and so does the write.
  RecordingBoxSink boxes;
  // The port must count as closed here, or the next setter would find it open and not try the open
  // that is meant to fail.
  dev_.ClosePort(false);
  SetPrinterHandleForTest(0);
  EXPECT_EQ(dev_.SetBtSwitch(true, "on"), -1);
  EXPECT_EQ(boxes.boxes().size(), 1);
}

}  // namespace
