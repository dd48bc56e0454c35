// The port layer end to end against the virtual printer (loopback TCP and its pseudo-terminal),
// with pauses recorded through the clock hook and boxes through the recording sink.
#include "printer/mdlPort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "app/LangSeam.h"
#include "common/PortTestKit.h"
#include "common/Wait.h"
#include "printer/PortOwner.h"
#include "printer/PortTestWords.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"
#include "vprinter/VirtualPrinter.h"

using namespace porttest;

namespace {

constexpr int kReadMs = 150;
constexpr int kQuietMs = 40;

QString Net(const vprinter::VirtualPrinter& vp) {
  return QStringLiteral("NET,127.0.0.1,%1").arg(vp.tcpPort());
}

// Waits (bounded) until the condition holds; for effects on the printer's own thread.
bool ConnectionOpen(const vprinter::VirtualPrinter& vp, size_t index) {
  auto c = vp.connections();
  return index < c.size() && c[index].open;
}

std::string ReadReply(int32_t* result = nullptr, int32_t bufferSize = 256) {
  uint8_t buf[256];
  uint32_t n = 0;
  int32_t r = SdkPortReadEOF(buf, 0, 128, 0, bufferSize, n);
  if (result) *result = r;
  return std::string(reinterpret_cast<char*>(buf), n);
}

class PortLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLangTextSource([](const QString& key) { return "[" + key + "]"; });
    SetPortOpenFlagForTest(0);
    gLastPortResult = 0;
    ASSERT_EQ(SdkPrinterCreate(QStringLiteral("QJ459")), 0);
  }
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = QStringLiteral("USB");
    SetLangTextSource({});
  }
  QStringList BoxTexts() const {
    QStringList out;
    for (const BoxRequest& b : boxes.boxes()) {
      EXPECT_EQ(b.kind, BoxKind::Error);
      EXPECT_EQ(b.title, "[_MSG_Title_Error]");
      out << b.text;
    }
    return out;
  }

  ScopedEnv read_{"GEMESOK_PORT_READ_MS", std::to_string(kReadMs)};
  ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", std::to_string(kQuietMs)};
  RecordingBoxSink boxes;
  plat::RecordingClock clock;  // every pause is recorded, none is waited
};

// ---- open, write, read the reply, close: over TCP and over the serial line ----

struct Transport {
  const char* name;
  std::function<QString(vprinter::VirtualPrinter&, std::optional<ScopedEnv>&)> attach;
  int pause;  // WaitAfterWrite with an empty tag
};

void PrintTo(const Transport& t, std::ostream* os) {
  *os << t.name;
}

class PortLayerRoundTrip : public PortLayer, public ::testing::WithParamInterface<Transport> {};

TEST_P(PortLayerRoundTrip, CommandReplyCloseAndReopenAfterAFlagReset) {
  vprinter::VirtualPrinter vp;
  std::optional<ScopedEnv> map;
  gCurrentPortText = GetParam().attach(vp, map);
  ASSERT_TRUE(EnsurePortOpen()) << BoxTexts().join("|").toStdString();
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(gLastPortResult.load(), 0);
  ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_EQ(WaitAfterWrite(QString()), GetParam().pause);
  EXPECT_EQ(ReadReply(), vp.profile().firmwareVersion);

  // A port dialog confirmed: the flag is reset without a close, and the next guarded open works.
  SetPortOpenFlagForTest(0);
  ASSERT_TRUE(EnsurePortOpen());
  ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_EQ(ReadReply(), vp.profile().firmwareVersion);
  ASSERT_TRUE(vp.waitForCommands(2));
  EXPECT_EQ(vp.commands()[1].name, "version");

  ClosePortIfOpen();
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(gLastPortResult.load(), 0);
  EXPECT_EQ(SdkPortWrite(kGetVersion), PORTLIB_E_NOT_OPEN);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ports, PortLayerRoundTrip,
    ::testing::Values(Transport{"Tcp",
                                [](vprinter::VirtualPrinter& vp, std::optional<ScopedEnv>&) {
                                  vp.listenTcp(0);
                                  return Net(vp);
                                },
                                250},
                      Transport{"Serial",
                                [](vprinter::VirtualPrinter& vp, std::optional<ScopedEnv>& map) {
                                  map.emplace("GEMESOK_COM_MAP", "COM1=" + vp.listenPty(115200));
                                  return QStringLiteral("COM1,115200,n,8,1,n");
                                },
                                50}),
    [](const ::testing::TestParamInfo<Transport>& i) { return std::string(i.param.name); });

// ---- failures of the open ----

TEST_F(PortLayer, RefusedAndMissingPortsGiveDistinctCodesAndTheOpenPortBox) {
  uint16_t closedPort;
  {
    LoopbackListener gone;
    closedPort = gone.port();
  }
  ScopedEnv map("GEMESOK_COM_MAP", "COM7=/nonexistent/gemesok-test-tty");
  struct Case {
    QString descriptor;
    int32_t code;
    const char* reason;  // the language's text of the library's code, shown under the text
  } cases[] = {
      {QStringLiteral("NET,127.0.0.1,%1").arg(closedPort), PORTLIB_E_REFUSED, "\n\n[_Err_Port_Refused]"},
      {QStringLiteral("COM7,9600"), PORTLIB_E_NO_DEVICE, "\n\n[_Err_Port_NoDevice]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor.toStdString());
    boxes.clear();
    gCurrentPortText = c.descriptor;
    EXPECT_FALSE(EnsurePortOpen());
    EXPECT_EQ(gLastPortResult.load(), c.code);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    QStringList texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("[_Err_OpenPort]")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(c.reason)) << texts[0].toStdString();

    // The quiet form gives the text instead of the box.
    QString error;
    EXPECT_FALSE(EnsurePortOpenEx(error, false));
    EXPECT_EQ(error, "[_Err_OpenPort]");
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_FALSE(OpenPortMsg());
    EXPECT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
  EXPECT_NE(cases[0].code, cases[1].code);
}

TEST_F(PortLayer, AChangedDescriptorReachesTheNewPort) {
  vprinter::VirtualPrinter first, second(*vprinter::findProfile("tQ1V"));
  first.listenTcp(0);
  second.listenTcp(0);
  gCurrentPortText = Net(first);
  ASSERT_TRUE(EnsurePortOpen());
  ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_EQ(ReadReply(), first.profile().firmwareVersion);
  // The TCP/IP dialog confirmed another printer: new descriptor, flag reset, nothing closed.
  gCurrentPortText = Net(second);
  SetPortOpenFlagForTest(0);
  ASSERT_TRUE(EnsurePortOpen());
  ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_EQ(ReadReply(), second.profile().firmwareVersion);
  EXPECT_TRUE(Eventually([&] { return !ConnectionOpen(first, 0); }));  // the old port was closed
  EXPECT_EQ(first.commands().size(), 1u);
}

// Re-creating the printer object (USB port chooser, a download dialog) closes the old object's port.
TEST_F(PortLayer, RecreatingThePrinterObjectClosesTheOldPort) {
  vprinter::VirtualPrinter vp;
  vp.listenTcp(0);
  gCurrentPortText = Net(vp);
  ASSERT_TRUE(EnsurePortOpen());
  ASSERT_TRUE(vp.waitForConnections(1));
  PrtHandle old = gPrinterHandle.load();
  ASSERT_EQ(SdkPrinterCreate(QStringLiteral("QJ459")), 0);
  EXPECT_NE(gPrinterHandle.load(), old);
  EXPECT_TRUE(Eventually([&] { return !ConnectionOpen(vp, 0); }));
  // The old object itself is not destroyed: only KeyClosePort does that.
  EXPECT_EQ(PortClose(old), 0);
  PrinterDestroy(&old);
}

// ---- the edge cases, one table ----

struct EdgeCase {
  const char* name;
  std::function<void(PortLayer&, plat::RecordingClock&, RecordingBoxSink&)> run;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class PortLayerEdge : public PortLayer, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PortLayerEdge, Holds) {
  GetParam().run(*this, clock, boxes);
}

const EdgeCase kEdgeCases[] = {
    {"OpenWithoutAPrinterObject",
     [](PortLayer&, plat::RecordingClock&, RecordingBoxSink& boxes) {
       ASSERT_EQ(SdkPrinterDestroy(), 0);
       EXPECT_EQ(gPrinterHandle.load(), 0);
       gCurrentPortText = QStringLiteral("NET,127.0.0.1,9");
       EXPECT_EQ(SdkPortOpen(gCurrentPortText), gNoPrinterResult);
       EXPECT_FALSE(EnsurePortOpen());
       EXPECT_EQ(gLastPortResult.load(), -6);
       EXPECT_EQ(gPortOpenFlag.load(), 0);
       ASSERT_EQ(boxes.boxes().size(), 1);
       EXPECT_EQ(boxes.boxes()[0].text, "[_Err_OpenPort]");
     }},
    {"EnsurePortOpenTwiceOpensOnce",
     [](PortLayer&, plat::RecordingClock&, RecordingBoxSink&) {
       vprinter::VirtualPrinter first, second;
       first.listenTcp(0);
       second.listenTcp(0);
       gCurrentPortText = Net(first);
       ASSERT_TRUE(EnsurePortOpen());
       // Without a flag reset the second call must not open anything, not even a new descriptor.
       gCurrentPortText = Net(second);
       gLastPortResult = 12345;
       EXPECT_TRUE(EnsurePortOpen());
       EXPECT_EQ(gLastPortResult.load(), 12345);
       EXPECT_FALSE(second.waitForConnections(1, std::chrono::milliseconds(200)));
       ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
       EXPECT_TRUE(first.waitForCommands(1));
     }},
    {"ClosePortIfOpenWithTheFlagClearDoesNothing",
     [](PortLayer&, plat::RecordingClock&, RecordingBoxSink& boxes) {
       vprinter::VirtualPrinter vp;
       vp.listenTcp(0);
       gCurrentPortText = Net(vp);
       ASSERT_TRUE(OpenPortMsg());  // unguarded: the flag stays clear
       EXPECT_EQ(gPortOpenFlag.load(), 0);
       gLastPortResult = 77;
       ClosePortIfOpen();
       EXPECT_EQ(gLastPortResult.load(), 77);
       EXPECT_TRUE(boxes.boxes().isEmpty());
       ASSERT_EQ(SdkPortWrite(kGetVersion), 0);  // still open
       EXPECT_TRUE(vp.waitForCommands(1));
     }},
    {"AFailedCloseKeepsTheFlagSet",
     [](PortLayer&, plat::RecordingClock&, RecordingBoxSink& boxes) {
       PrtHandle real = gPrinterHandle.load();
       SetPrinterHandleForTest(real + 1000000);  // an object the library does not know: its close fails
       SetPortOpenFlagForTest(-1);
       ClosePortIfOpen();
       EXPECT_EQ(gPortOpenFlag.load(), -1);
       EXPECT_EQ(gLastPortResult.load(), PORTLIB_E_BAD_HANDLE);
       ASSERT_EQ(boxes.boxes().size(), 1);
       EXPECT_EQ(boxes.boxes()[0].text, "close error");
       EXPECT_FALSE(ClosePortMsg());
       EXPECT_EQ(boxes.boxes().size(), 2);
       SetPrinterHandleForTest(real);
       ClosePortIfOpen();  // the later close tries again and succeeds
       EXPECT_EQ(gPortOpenFlag.load(), 0);
       EXPECT_EQ(boxes.boxes().size(), 2);
     }},
    {"TimedReadStopsAfterTriesTimesInterval",
     [](PortLayer&, plat::RecordingClock&, RecordingBoxSink&) {
       ScopedEnv slowRead("GEMESOK_PORT_READ_MS", "200");
       vprinter::VirtualPrinter vp;
       vp.listenTcp(0);
       gCurrentPortText = Net(vp);
       ASSERT_TRUE(EnsurePortOpen());
       // Reads really block (the silent printer's time-out); pauses are recorded and only
       // advance the tick count. 5 tries of 150 ms allow 750 ms: after the third read (3 x 200 ms
       // of reading + 2 pauses) the time is up, so two of the five tries are never made.
       std::vector<uint32_t> sleeps;
       uint32_t virtualMs = 0;
       int64_t t0 = NowMs();
       plat::ClockHooks previous =
           plat::SetClockHooks({[&](uint32_t ms) {
                                  sleeps.push_back(ms);
                                  virtualMs += ms;
                                },
                                [&] { return static_cast<uint32_t>(NowMs() - t0) + virtualMs + 5000; }});
       uint8_t buf[16];
       std::memset(buf, 0xEE, sizeof buf);
       uint32_t n = 99;
       EXPECT_EQ(SdkPortReadTimed(buf, 8, n, 5, 150), 0);
       EXPECT_EQ(n, 0u);
       EXPECT_EQ(sleeps, (std::vector<uint32_t>{150, 150}));

       // A first read that brings the full length ends the loop at once.
       sleeps.clear();
       ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
       ASSERT_TRUE(vp.waitForCommands(1));
       EXPECT_EQ(SdkPortReadTimed(buf, 4, n, 5, 150), 0);
       EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), vp.profile().firmwareVersion.substr(0, 4));
       EXPECT_TRUE(sleeps.empty());
       for (int i = 4; i < 16; ++i) EXPECT_EQ(buf[i], 0xEE);  // never past the length
       plat::SetClockHooks(previous);
     }},
    {"TimedReadJoinsAReplyThatArrivesOverSeveralTries",
     [](PortLayer&, plat::RecordingClock& clock, RecordingBoxSink&) {
       LoopbackListener printer;
       gCurrentPortText = QString::fromStdString(printer.descriptor());
       ASSERT_TRUE(EnsurePortOpen());
       int peer = printer.accept();
       ASSERT_GE(peer, 0);
       WriteAll(peer, "\x1b\x1c&");
       // The rest comes during the pause after the first try, which has taken what was there.
       bool restSent = false;
       plat::ClockHooks recording = plat::SetClockHooks({});
       plat::SetClockHooks({[&](uint32_t ms) {
                              recording.sleep(ms);
                              if (!std::exchange(restSent, true))
                                WriteAll(peer,
                                         std::string("\x05\x00\x00\x00\x00\x00\x99", 7));  // one too many
                            },
                            recording.tick});
       uint8_t buf[12];
       std::memset(buf, 0xEE, sizeof buf);
       uint32_t n = 0;
       EXPECT_EQ(SdkPortReadTimed(buf, 8, n, 10, 300), 0);
       plat::SetClockHooks(recording);
       EXPECT_TRUE(restSent);
       EXPECT_EQ(n, 8u);
       EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 8),
                 std::string("\x1b\x1c&\x05\x00\x00\x00\x00", 8));
       for (int i = 8; i < 12; ++i) EXPECT_EQ(buf[i], 0xEE);
       EXPECT_GE(clock.sleeps().size(), 1u);
       ::close(peer);
     }},
    {"DrainTakesWhatHasArrivedWithoutAReadTimeOut",
     [](PortLayer&, plat::RecordingClock&, RecordingBoxSink&) {
       vprinter::VirtualPrinter vp;
       const std::string longReply(300, 'S');  // more than the drain's scratch buffer
       vp.store().set("serial_no", longReply);
       vp.listenTcp(0);
       gCurrentPortText = Net(vp);
       ASSERT_TRUE(EnsurePortOpen());
       QString text = QStringLiteral("left over");
       int64_t t0 = NowMs();
       DrainInput(text);
       EXPECT_TRUE(text.isEmpty());
       EXPECT_LT(NowMs() - t0, kQuietMs) << "an idle line costs no read time-out";
       // A late reply that is on the line is drained whole, then the line is quiet.
       ASSERT_EQ(SdkPortWrite(QByteArray("\x1b\x1c& V1 getval \"serial_no\"\r\n")), 0);
       ASSERT_TRUE(Eventually([&] { return vp.sent().size() >= longReply.size(); }));
       DrainInput(text);
       uint8_t buf[8];
       uint32_t n = 9;
       EXPECT_EQ(SdkPortRead(buf, 8, n), 0);
       EXPECT_EQ(n, 0u);
     }},
    {"ClosePortQuietWaitsOneSecondOnNetOnly",
     [](PortLayer&, plat::RecordingClock& clock, RecordingBoxSink& boxes) {
       vprinter::VirtualPrinter vp;
       vp.listenTcp(0);
       gCurrentPortText = Net(vp);
       ASSERT_TRUE(EnsurePortOpen());
       gLastPortResult = 77;
       clock.clear();
       ClosePortQuiet();
       EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{1000});
       EXPECT_EQ(gPortOpenFlag.load(), 0);
       EXPECT_EQ(gLastPortResult.load(), 77);  // not stored
       EXPECT_TRUE(Eventually([&] { return !ConnectionOpen(vp, 0); }));
       clock.clear();
       ClosePortQuiet();  // flag clear: nothing, not even the pause
       EXPECT_TRUE(clock.sleeps().empty());
       for (const char* other : {"USB", "COM1,9600", "LPT1"}) {
         gCurrentPortText = QString::fromLatin1(other);
         SetPortOpenFlagForTest(-1);
         ClosePortQuiet();
         EXPECT_TRUE(clock.sleeps().empty()) << other;
         EXPECT_EQ(gPortOpenFlag.load(), 0);
       }
       // A failing close is not reported and clears the flag all the same.
       PrtHandle real = gPrinterHandle.load();
       SetPrinterHandleForTest(real + 1000000);
       SetPortOpenFlagForTest(-1);
       ClosePortQuiet();
       EXPECT_EQ(gPortOpenFlag.load(), 0);
       EXPECT_TRUE(boxes.boxes().isEmpty());
       SetPrinterHandleForTest(real);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, PortLayerEdge, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) {
                           return std::string(i.param.name);
                         });

// ---- replies, limits, big writes ----

TEST_F(PortLayer, AReplyInPiecesArrivesWhole) {
  // The pauses between pieces are a tenth of the quiet gap, so that a piece held up on a busy
  // machine still belongs to the reply.
  constexpr int kWideQuietMs = 150;
  ScopedEnv quiet("GEMESOK_PORT_QUIET_MS", std::to_string(kWideQuietMs));
  vprinter::VirtualPrinter vp;
  vp.listenTcp(0);
  vprinter::Fault pieces;
  pieces.kind = vprinter::Fault::Kind::Pieces;
  pieces.count = 3;
  pieces.ms = kWideQuietMs / 10;
  vp.setFault(pieces);
  gCurrentPortText = Net(vp);
  ASSERT_TRUE(EnsurePortOpen());
  ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  WaitAfterWrite(QString());
  EXPECT_EQ(ReadReply(), vp.profile().firmwareVersion);
}

TEST_F(PortLayer, AReplyNeverRunsPastTheCallersBuffer) {
  vprinter::VirtualPrinter vp;
  vp.listenTcp(0);
  const std::string serial = "SN-0123456789-ABCDEFGHIJKLMNOP";
  vp.store().set("serial_no", serial);
  gCurrentPortText = Net(vp);
  ASSERT_TRUE(EnsurePortOpen());
  ASSERT_EQ(SdkPortWrite(QByteArray("\x1b\x1c& V1 getval \"serial_no\"\r\n")), 0);
  uint8_t buf[16 + 8];
  std::memset(buf, 0xEE, sizeof buf);
  uint32_t n = 0;
  // A 16-byte buffer with the usual limit of 128: the reply is cut at the buffer's end.
  ASSERT_EQ(SdkPortReadEOF(buf, 0, 128, 0, 16, n), 0);
  EXPECT_EQ(n, 16u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), serial.substr(0, 16));
  for (int i = 16; i < 24; ++i) EXPECT_EQ(buf[i], 0xEE) << i;
}

TEST_F(PortLayer, OneMebibyteWriteCompletes) {
  vprinter::VirtualPrinter vp;
  vp.listenTcp(0);
  gCurrentPortText = Net(vp);
  ASSERT_TRUE(EnsurePortOpen());
  QByteArray data(1 << 20, '\0');
  for (int i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 23);
  EXPECT_EQ(SdkPortWrite(data), 0);
  EXPECT_TRUE(Eventually([&] { return vp.received().size() >= static_cast<size_t>(data.size()); }, 10000));
  EXPECT_TRUE(vp.received() == data.toStdString());
}

// Two threads drive the layer at once (as a worker and the plug-in's thread could): no data race on
// the shared state, and every call returns a result of the library.
TEST_F(PortLayer, TwoThreadsAtOnce) {
  vprinter::VirtualPrinter a, b;
  a.listenTcp(0);
  b.listenTcp(0);
  const QString ports[2] = {Net(a), Net(b)};
  std::atomic<int> unexpected{0};
  auto worker = [&](int id) {
    for (int i = 0; i < 30; ++i) {
      gCurrentPortText = ports[(id + i) % 2];
      QString error;  // no box from a worker here: the UI thread is busy joining
      if (EnsurePortOpenEx(error, false)) {
        int32_t w = SdkPortWrite(kGetVersion);
        WaitAfterWrite(QString());
        int32_t r = 0;
        ReadReply(&r);
        for (int32_t code : {w, r})
          if (code != 0 && code != PORTLIB_E_NOT_OPEN && code != PORTLIB_E_DISCONNECTED) ++unexpected;
      }
      QString text;
      if (i % 7 == 0) DrainInput(text);
      if (i % 2)
        ClosePortQuiet();
      else
        ClosePortIfOpen();
      QString seen = gCurrentPortText;
      if (seen != ports[0] && seen != ports[1]) ++unexpected;  // a torn text
    }
  };
  std::thread t1(worker, 0), t2(worker, 1);
  t1.join();
  t2.join();
  EXPECT_EQ(unexpected.load(), 0);
  EXPECT_GT(a.commands().size() + b.commands().size(), 0u);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
