// The plug-in reaching the printer through the program's port: the test plug-in calls the port
// callbacks from a thread of its own against the virtual printer.
#include <gtest/gtest.h>

#include <thread>

#include "common/PortTestKit.h"
#include "printer/mdlCmdsDll.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/PortTestWords.h"
#include "support/RecordingBoxSink.h"
#include "tests/printer/cmds_plugin_fixture.h"
#include "vprinter/VirtualPrinter.h"

using cmdsplugin::ProgramFolder;

namespace {


// Joins both ends for each test: the plug-in's script calls the callbacks, these use the program's
// port, and the port talks to a virtual printer over local TCP. The port state lives in globals,
// which is why set-up and tear-down both put it in a known state.
class PluginPort : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPortOpenFlagForTest(0);
    gLastPortResult = 0;
    ASSERT_EQ(SdkPrinterCreate(QStringLiteral("QJ459")), 0);
    // Must listen before the port text is built, since the number put into that text is the one
    // the printer listens on.
    vp.listenTcp();
    gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(vp.tcpPort());
    dll.LoadCmdsDll(folder.path());
    ASSERT_TRUE(dll.IsLoaded());
    dll.CmdsRegIoIsPortOpen(&CbIsPortOpen);
    dll.CmdsRegIoOpenPort(&CbOpenPort);
    dll.CmdsRegIoClosePort(&CbClosePort);
    dll.CmdsRegIoWriteData(&CbWriteData);
    dll.CmdsRegIoReadData(&CbReadData);
    // Removes the loading and registration calls from the plug-in's log before a test starts.
    folder.reset();
  }
  // Closes the port while the printer object still exists, then resets the globals by force,
  // because some tests set the flag or the handle to values that do not match the real port.
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = QStringLiteral("USB");
    dll.FreeCmdsDllLib();
  }
  // Runs the steps on the plug-in's own thread; returns what each step answered.
  QStringList Run(const char* script) {
    // Clearing the log first means that the returned lines are the answers of this script alone,
    // one for each step.
    folder.reset();
    folder.fn<void (*)(const char*)>("TP_RunPortScript")(script);
    return folder.log();
  }

  // Short waits keep reads that get too few bytes from slowing the tests. Both variables are
  // declared first, so they are set before the printer and the plug-in exist.
  porttest::ScopedEnv read_{"GEMESOK_PORT_READ_MS", "150"};
  porttest::ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", "40"};
  vprinter::VirtualPrinter vp;
  ProgramFolder folder;
  TCmdsDll dll;
  RecordingBoxSink boxes;
};

TEST_F(PluginPort, OpenWriteReadCloseOverTheProgramsPort) {
  // The first number is success or failure, the code tells how: 1 for done, 2 for failed, 3 for
  // nothing to do because the port was already in that state.
  EXPECT_EQ(Run("isopen;open;isopen"), QStringList({"cb.isopen=0", "cb.open=1 code=1", "cb.isopen=1"}));
  // The flag is -1 for open and 0 for closed, not 1 and 0.
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(gLastPortResult.load(), 0);
  ASSERT_TRUE(vp.waitForConnections(1));

  EXPECT_EQ(Run(("write:" + kGetVersion.toHex(' ')).constData()), QStringList({"cb.write=1"}));
  // The bytes travel over a socket, so a finished write does not mean that the printer has them
  // yet.
  ASSERT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vp.received(), kGetVersion.toStdString());
  const QStringList read = Run("read:9");
  ASSERT_EQ(read.size(), 1);
  // The expected bytes come from what the printer really sent, cut to the 9 that were asked for;
  // the reply may be shorter, but not empty.
  const QByteArray sent = QByteArray::fromStdString(vp.sent()).left(9);
  ASSERT_FALSE(sent.isEmpty());
  EXPECT_EQ(read[0],
            QStringLiteral("cb.read=1 n=%1 data=%2").arg(sent.size()).arg(sent.toHex(' ').toUpper()));

  EXPECT_EQ(Run("close;isopen"), QStringList({"cb.close=1 code=1", "cb.isopen=0"}));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(boxes.boxes().isEmpty());  // the callbacks report by their answers only
}

TEST_F(PluginPort, OpenWhileOpenAndCloseWhileClosedCallNothing) {
  EXPECT_EQ(Run("close"), QStringList({"cb.close=1 code=3"}));
  SetPortOpenFlagForTest(-1);  // the program believes the port open: nothing is opened again
  // A marker value: if it is still there afterwards, the callback went by the flag and never
  // reached the library.
  gLastPortResult = 77;
  EXPECT_EQ(Run("open"), QStringList({"cb.open=1 code=3"}));
  EXPECT_EQ(gLastPortResult.load(), 77);
  EXPECT_FALSE(vp.waitForConnections(1, std::chrono::milliseconds(200)));
}

TEST_F(PluginPort, OpenFailureKeepsTheFlagAndTheCode) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int32_t code;
  };
  const Case cases[] = {
      {"nobody listens",
       [] {
         // Lives only inside this function. It yields a port number that was just in use and that
         // nobody listens on once it is gone.
         vprinter::VirtualPrinter gone;
         const uint16_t port = gone.listenTcp();
         gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(port);
       },
       PORTLIB_E_REFUSED},
      {"no printer object",
       [] {
         // This case has to come last, because it destroys the printer object that the case before
         // it needs.
         SdkPrinterDestroy();
         SetPrinterHandleForTest(0);
       },
       gNoPrinterResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Both failures look the same to the plug-in; only the last port result, checked below, tells
    // them apart.
    EXPECT_EQ(Run("open"), QStringList({"cb.open=0 code=2"}));
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_EQ(gLastPortResult.load(), c.code);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "the plug-in reports to its caller, the program shows nothing";
  }
}

TEST_F(PluginPort, CloseFailureKeepsTheFlag) {
  ASSERT_EQ(Run("open"), QStringList({"cb.open=1 code=1"}));
  const PrtHandle handle = gPrinterHandle.load();
  SetPrinterHandleForTest(handle + 1000);  // no such printer object: the library's close fails
  EXPECT_EQ(Run("close"), QStringList({"cb.close=0 code=2"}));
  // The port is really still open, so the flag has to stay at -1. Were it cleared, the close at
  // the end of this test would answer "nothing to do" and leave the connection open.
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(gLastPortResult.load(), PORTLIB_E_BAD_HANDLE);
  EXPECT_TRUE(boxes.boxes().isEmpty());
  SetPrinterHandleForTest(handle);
  EXPECT_EQ(Run("close"), QStringList({"cb.close=1 code=1"}));
}

TEST_F(PluginPort, WriteAndReadWithoutAnOpenPortFail) {
  // The read reports a count of 0 along with its failure, so the plug-in gets no stale bytes.
  EXPECT_EQ(Run("write:41 42;read:4"), QStringList({"cb.write=0", "cb.read=0 n=0 data="}));
  EXPECT_EQ(gLastPortResult.load(), PORTLIB_E_NOT_OPEN);
}

TEST_F(PluginPort, DebugSelfTestThroughTheWrappers) {
  // The plug-in's own port path (entries 28 to 32) runs on the program's callbacks.
  EXPECT_EQ(dll.CmdsIsPortOpen(), 0);
  // Neither of the values the checks expect, so a state left untouched would be noticed.
  int32_t state = -1;
  EXPECT_EQ(dll.CmdsOpenPort(state), 1);
  EXPECT_EQ(state, PRTCMDS_OPEN_OPENED);
  EXPECT_EQ(folder.log().last(), "Cmds_OpenPort(0)");  // the state went in preset to "none"
  EXPECT_EQ(dll.CmdsIsPortOpen(), 1);
  // The helper's count sizes the buffer before the conversion fills it, since the conversion
  // writes into bytes the caller provides.
  QByteArray bytes(dll.CmnGetHexadecimalStrNum(kGetVersion.toHex(' ')), '\0');
  dll.CmnHexadecimalStrToBytes(kGetVersion.toHex(' '), static_cast<int32_t>(bytes.size()), bytes);
  EXPECT_EQ(bytes, kGetVersion);
  EXPECT_EQ(dll.CmdsWriteData(bytes), 1);
  ASSERT_TRUE(vp.waitForCommands(1));
  QByteArray reply(9, '\0');
  uint32_t received = 0;
  EXPECT_EQ(dll.CmdsReadData(reply, received), 1);
  // Only the first `received` bytes of the 9-byte buffer are data; the rest is still the fill.
  EXPECT_EQ(reply.left(received), QByteArray::fromStdString(vp.sent()).left(9));
  EXPECT_EQ(dll.CmdsClosePort(state), 1);
  EXPECT_EQ(state, PRTCMDS_CLOSE_CLOSED);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

}  // namespace
