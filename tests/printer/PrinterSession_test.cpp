// The open/ask/close sequences the main window starts, end to end against the virtual printer.
#include "printer/PrinterSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "common/PortTestKit.h"
#include "common/Wait.h"
#include "printer/DevPrtTestEnv.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/PortTestWords.h"
#include "vprinter/VirtualPrinter.h"
#include "support/RecordingBoxSink.h"
#include "common/CaseNames.h"

namespace {

const QByteArray kGetDpi("\x1b\x1c& V1 getval \"dpi\"\r\n");

// Looks at the printer's end of the sockets, which learns of a close a little later than this side
// does. Checks that follow a close therefore poll through Eventually instead of asking once.
bool AnyOpen(const vprinter::VirtualPrinter& vp) {
  for (const auto& c : vp.connections())
    if (c.open) return true;
  return false;
}

class SharedPortSession : public ::testing::Test {
 protected:
  // The text source echoes each key in brackets, so a test can compare a message with
  // "[_Err_OpenPort]" whatever the language. Listening on port 0 lets the system pick a free one,
  // so the descriptor can be built only after listenTcp has returned.
  void SetUp() override {
    SetLangTextSource([](const QString& key) { return "[" + key + "]"; });
    SetPortOpenFlagForTest(0);
    gLastPortResult = 0;
    ASSERT_EQ(SdkPrinterCreate(QStringLiteral("QJ459")), 0);
    vp.listenTcp(0);
    gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(vp.tcpPort());
  }
  // The port, the printer object and the flags are global and outlive the fixture, so each is put
  // back for the next test. The port is closed while its printer object still exists.
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = QStringLiteral("USB");
    SetLangTextSource({});
  }

  // As members, these are set before SetUp runs and last until after TearDown, so they cover every
  // port call of a test.
  porttest::ScopedEnv read_{"GEMESOK_PORT_READ_MS", "150"};
  porttest::ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", "40"};
  RecordingBoxSink boxes;
  vprinter::VirtualPrinter vp;
};

TEST_F(SharedPortSession, TheQueriesRunOnTheOpenPortWhichIsClosedAfterThem) {
  // Both values are taken inside the callback, because the flag is 0 again once the call returns.
  // A failed ASSERT in the lambda leaves only the lambda; openInside then stays false and fails
  // the check below.
  int32_t flagInside = 0;
  bool openInside = false;
  EXPECT_TRUE(RunWithSharedPortOpen([&] {
    flagInside = gPortOpenFlag;
    ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
    openInside = vp.waitForCommands(1) && AnyOpen(vp);
  }));
  EXPECT_EQ(flagInside, -1);
  EXPECT_TRUE(openInside);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(Eventually([&] { return !AnyOpen(vp); }));
  ASSERT_EQ(vp.connections().size(), 1u);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SharedPortSession, APortThatDoesNotOpenRunsNoQueryAndSaysSoOnce) {
  // The listener is given a port number and releases it at the end of the block, which leaves an
  // address where nobody answers.
  uint16_t gone;
  {
    porttest::LoopbackListener listener;
    gone = listener.port();
  }
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(gone);
  int queries = 0;
  EXPECT_FALSE(RunWithSharedPortOpen([&] { ++queries; }));
  EXPECT_EQ(queries, 0);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes()[0].text.startsWith("[_Err_OpenPort]"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(SharedPortSession, ADebugQueryGetsAFreshConnectionAndLeavesThePortClosed) {
  // An earlier exchange left its reply unread on an open port.
  OpenSharedPort();
  ASSERT_EQ(gLastPortResult.load(), 0);
  ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  // The version query must have arrived on the first connection before the reopen, or there would
  // be no old reply to confuse with the new one.
  ASSERT_TRUE(vp.waitForCommands(1));

  std::string reply;
  RunOnReopenedSharedPort([&] {
    ASSERT_EQ(SdkPortWrite(kGetDpi), 0);
    uint8_t buffer[256];
    uint32_t count = 0;
    SdkPortReadEOF(buffer, 0, 128, 0, sizeof buffer, count);
    reply.assign(reinterpret_cast<char*>(buffer), count);
  });
  EXPECT_EQ(gLastPortResult.load(), 0);
  // The query's own answer, not the version left behind on the first connection.
  EXPECT_EQ(reply.find(vp.profile().firmwareVersion), std::string::npos) << reply;
  // rfind with position 0 matches only at the start, so the reply has to begin with the dpi
  // number.
  EXPECT_EQ(reply.rfind(std::to_string(vp.profile().dpi), 0), 0u) << reply;
  ASSERT_EQ(vp.connections().size(), 2u);
  EXPECT_TRUE(Eventually([&] { return !AnyOpen(vp); }));
  // AnyOpen covers the printer's end; the refused write shows that this end is closed too.
  EXPECT_EQ(SdkPortWrite(kGetVersion), PORTLIB_E_NOT_OPEN);
}

// Opened through the device channel, the old object is replaced: its connection ends, the old handle
// is gone, the open flag reads closed, and each route opens the new object on the next exchange.
TEST_F(SharedPortSession, ANewPrinterObjectLeavesNothingOfTheOldOneOpen) {
  TDevPrt dev;
  ASSERT_TRUE(dev.OpenPort(false));
  ASSERT_EQ(gPortOpenFlag.load(), -1);
  ASSERT_TRUE(OpenPortIfClosed());  // the same library port: nothing more is opened
  ASSERT_TRUE(vp.waitForConnections(1));
  const PrtHandle old = gPrinterHandle.load();

  EXPECT_EQ(ReplacePrinterObject(&dev, QStringLiteral("QJ459")), 0);
  EXPECT_EQ(gLastPortResult.load(), 0);
  EXPECT_NE(gPrinterHandle.load(), 0);
  EXPECT_NE(gPrinterHandle.load(), old);
  EXPECT_EQ(dev.Created, 1);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // Still one connection: the replacement itself opens nothing, and the second comes with the
  // OpenPort below.
  EXPECT_EQ(vp.connections().size(), 1u);
  EXPECT_EQ(PortClose(old), PORTLIB_E_BAD_HANDLE);
  EXPECT_TRUE(Eventually([&] { return !AnyOpen(vp); }));

  ASSERT_TRUE(dev.OpenPort(false));
  int count = 0;
  QString version;
  dev.GetVal(QByteArray("\"version\""), count, version);
  EXPECT_EQ(version.toStdString(), vp.profile().firmwareVersion);
  dev.ClosePort(false);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SharedPortSession, AFailedCreationClearsTheChannelsCreatedFlag) {
  TDevPrt dev;
  // Preset to 1, so that the 0 checked at the end can only come from the failed creation.
  dev.Created = 1;
  PrinterObjectCreator previous = SetPrinterObjectCreator([](const QString&) { return 1001; });
  EXPECT_EQ(ReplacePrinterObject(&dev, QStringLiteral("QJ459")), 1001);
  // The creator is put back before the remaining checks, and the check above is an EXPECT, so a
  // failure there cannot skip this line.
  SetPrinterObjectCreator(previous);
  EXPECT_EQ(gLastPortResult.load(), 1001);
  EXPECT_EQ(dev.Created, 0);
  EXPECT_EQ(gPrinterHandle.load(), 0);
}

using gem_test::PrintTo;  // cases print as their names

struct EthSwitchCase {
  const char* name;
  int32_t generation;  // 1 puts the switch on the key path
  const char* value;
  // In the cases below, 1 means set and restarted, -1 a refused value and 0 nothing to send.
  int32_t result;
  std::vector<std::string> wire;  // what reached the printer, in order
};

class EthSwitchSession : public DevPrtOnVPrinter, public ::testing::WithParamInterface<EthSwitchCase> {};

TEST_P(EthSwitchSession, SetsRestartsOnSuccessOnlyAndClosesThePort) {
  const EthSwitchCase& c = GetParam();
  SetCmdGeneration(c.generation);
  RecordingBoxSink boxes;
  EXPECT_EQ(SetEthSwitchAndRestart(dev_, c.value), c.result);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  if (!c.wire.empty()) {
    ASSERT_TRUE(vp_.waitForCommands(c.wire.size()));
  }
  // The whole list is compared, so a missing restart, or one sent before the setting, fails as
  // well.
  EXPECT_EQ(wire(), c.wire);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// With generation 1 the value must be a number: "1" goes out as 01 and the restart follows, while
// "on" and "1x" give -1 and send neither command. With generation 2 the word "on" is sent as it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Values, EthSwitchSession,
    ::testing::Values(
        EthSwitchCase{"TextPath", 2, "on", 1, {"setval \"ethernet_switch\" \"on\"", "do \"reset_printer\""}},
        EthSwitchCase{"KeyPathNumber", 1, "1", 1, {"setkey 131/1 mode 1 = 01", "do \"reset_printer\""}},
        EthSwitchCase{"KeyPathWordIsRefused", 1, "on", -1, {}},
        EthSwitchCase{"KeyPathNumberOneOff", 1, "1x", -1, {}},
        EthSwitchCase{"BlankSendsNothing", 2, " ", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
