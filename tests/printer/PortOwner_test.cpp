// The owner of the shared port, end to end against the virtual printer: what a session opens it
// closes on every path, a long run's port and an outer session's port stay open, claims nest, and
// the busy message is the one text.
#include "printer/PortOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "common/CaseNames.h"
#include "common/PortTestKit.h"
#include "common/Wait.h"
#include "printer/mdlPort.h"
#include "printer/PortTestWords.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

using gem_test::PrintTo;  // cases print as their names


int OpenConnections(const vprinter::VirtualPrinter& vp) {
  int open = 0;
  for (const auto& c : vp.connections())
    if (c.open) ++open;
  return open;
}

QString GonePort() {
  porttest::LoopbackListener listener;
  return QStringLiteral("NET,127.0.0.1,%1").arg(listener.port());
}

class PortOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLangTextSource([](const QString& key) { return "[" + key + "]"; });
    SetPortOpenFlagForTest(0);
    gLastPortResult = 0;
    ASSERT_EQ(SdkPrinterCreate(QStringLiteral("QJ459")), 0);
    vp.listenTcp(0);
    port = QStringLiteral("NET,127.0.0.1,%1").arg(vp.tcpPort());
    gCurrentPortText = port;
  }
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = QStringLiteral("USB");
    SetLangTextSource({});
  }

  // The port is closed at the printer's end and in the flag.
  void ExpectClosed() {
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_TRUE(Eventually([&] { return OpenConnections(vp) == 0; }));
    EXPECT_EQ(SdkPortWrite(kGetVersion), PORTLIB_E_NOT_OPEN);
  }

  porttest::ScopedEnv read_{"GEMESOK_PORT_READ_MS", "150"};
  porttest::ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", "40"};
  RecordingBoxSink boxes;
  vprinter::VirtualPrinter vp;
  QString port;
};

// ---- What a session opens it closes, on every way out ----

// The holder writes one command through the lent port, then leaves its own way.
int WriteOnce(bool& wrote) {
  wrote = SdkPortWrite(kGetVersion) == 0;
  return wrote ? 0 : 1;
}

struct ExitCase {
  const char* name;
  std::function<int(bool& wrote)> holder;
};

class SessionExit : public PortOwner, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SessionExit, ThePortItOpenedIsClosedAfterwards) {
  bool wrote = false;
  try {
    GetParam().holder(wrote);
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(wrote);
  ASSERT_TRUE(vp.waitForCommands(1));
  ASSERT_EQ(vp.connections().size(), 1u);
  ExpectClosed();
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, SessionExit,
                         ::testing::Values(ExitCase{"Normal",
                                                    [](bool& wrote) {
                                                      TPortSession s;
                                                      if (!s) return -1;
                                                      return WriteOnce(wrote);
                                                    }},
                                           ExitCase{"EarlyReturn",
                                                    [](bool& wrote) {
                                                      TPortSession s;
                                                      for (int i = 0; i < 3; ++i) {
                                                        if (s.ok() && WriteOnce(wrote) == 0) return i;
                                                      }
                                                      s.Close();
                                                      return -1;
                                                    }},
                                           ExitCase{"Exception",
                                                    [](bool& wrote) -> int {
                                                      TPortSession s;
                                                      if (s.ok()) WriteOnce(wrote);
                                                      throw std::runtime_error("conversion");
                                                    }},
                                           ExitCase{"CloseQuiet",
                                                    [](bool& wrote) {
                                                      TPortSession s;
                                                      if (s.ok()) WriteOnce(wrote);
                                                      s.CloseQuiet();
                                                      return 0;
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortOwner, AnExplicitCloseClosesOnceAndTheEndDoesNothingMore) {
  {
    TPortSession s;
    ASSERT_TRUE(s.ok());
    s.Close();
    ExpectClosed();
    // Another exchange opens the port anew: the finished session's end must not close it.
    ASSERT_TRUE(EnsurePortOpen());
  }
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(OpenConnections(vp), 1);
  ClosePortIfOpen();
}

struct FailedOpenCase {
  const char* name;
  PortBox box;
  int boxesShown;
};

class SessionFailedOpen : public PortOwner, public ::testing::WithParamInterface<FailedOpenCase> {};

TEST_P(SessionFailedOpen, SaysWhyOnlyWhenAskedAndClosesNothing) {
  gCurrentPortText = GonePort();
  {
    TPortSession s(GetParam().box);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(static_cast<bool>(s));
    EXPECT_EQ(s.error(), "[_Err_OpenPort]");
  }
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  ASSERT_EQ(boxes.boxes().size(), GetParam().boxesShown);
  if (GetParam().boxesShown) {
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("[_Err_OpenPort]"));
  }
  // The next session, on the right port, opens it.
  gCurrentPortText = port;
  TPortSession next(PortBox::Quiet);
  EXPECT_TRUE(next.ok());
  EXPECT_TRUE(next.error().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, SessionFailedOpen,
                         ::testing::Values(FailedOpenCase{"Show", PortBox::Show, 1},
                                           FailedOpenCase{"Quiet", PortBox::Quiet, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Whose port stays open ----

struct HolderCase {
  const char* name;
  bool claimed;       // a long run holds the printer
  bool outerSession;  // an outer session on this thread opened the port
  bool leftOpen;      // the port was open before the session (a leftover, or the run's)
  bool staysOpen;     // after the inner session ended
};

class SessionHolder : public PortOwner, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(SessionHolder, ClosesOnlyAPortNobodyElseHolds) {
  const HolderCase& c = GetParam();
  // The sessions below are the run's own steps.
  PrinterClaim claim;
  if (c.claimed) claim = TPrinterClaim::Try();
  const TRunScope scope(claim);
  std::optional<TPortSession> outer;
  if (c.outerSession) {
    outer.emplace();
    ASSERT_TRUE(outer->ok());
  } else if (c.leftOpen) {
    ASSERT_TRUE(EnsurePortOpen());
  }
  ASSERT_TRUE(vp.waitForConnections(c.leftOpen || c.outerSession ? 1 : 0));
  {
    TPortSession inner;
    ASSERT_TRUE(inner.ok());
    ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
    ASSERT_TRUE(vp.waitForCommands(1));
  }
  if (c.staysOpen) {
    // The holder goes on over the same connection.
    EXPECT_EQ(gPortOpenFlag.load(), -1);
    EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
    EXPECT_TRUE(vp.waitForCommands(2));
    EXPECT_EQ(vp.connections().size(), 1u);
    EXPECT_EQ(OpenConnections(vp), 1);
    outer.reset();
    if (!c.outerSession) ClosePortIfOpen();
  } else {
    ExpectClosed();
  }
  claim.reset();
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Holders, SessionHolder,
    ::testing::Values(HolderCase{"RunsOpenPortStays", true, false, true, true},
                      HolderCase{"LeftoverWithoutRunIsClosed", false, false, true, false},
                      HolderCase{"PortItOpenedInsideRunIsClosed", true, false, false, false},
                      HolderCase{"OuterSessionsPortStays", false, true, true, true},
                      HolderCase{"OuterSessionInsideRunStays", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortOwner, AnOuterSessionStillClosesItsPortAfterAnInnerOne) {
  {
    TPortSession outer;
    ASSERT_TRUE(outer.ok());
    { TPortSession inner; }
    ASSERT_TRUE(vp.waitForConnections(1));
    EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
    EXPECT_TRUE(vp.waitForCommands(1));
    EXPECT_EQ(OpenConnections(vp), 1);
  }
  ExpectClosed();
  // The count of live sessions is back to none: a later leftover is closed again.
  ASSERT_TRUE(EnsurePortOpen());
  { TPortSession s; }
  ExpectClosed();
}

TEST_F(PortOwner, ASessionOnAnotherThreadDoesNotCountAsOuter) {
  TPortSession mine;
  ASSERT_TRUE(mine.ok());
  ASSERT_TRUE(vp.waitForConnections(1));
  std::thread([] {
    const PrinterClaim claim = TPrinterClaim::Try();  // the worker's run
    ASSERT_NE(claim, nullptr);
    const TRunScope scope(claim);
    TPortSession s;  // found open, held by the run: kept
    EXPECT_TRUE(s.ok());
  }).join();
  EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(OpenConnections(vp), 1);
  std::thread([] { TPortSession s; }).join();  // no run, no outer session on its thread
  ExpectClosed();
}

// ---- A clean start after a reset ----

TEST_F(PortOwner, AReopenGivesAFreshConnectionThatTheEndCloses) {
  {
    TPortSession s;
    ASSERT_TRUE(s.ok());
    ASSERT_TRUE(vp.waitForConnections(1));
    EXPECT_TRUE(s.Reopen());
    EXPECT_TRUE(s.ok());
    ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
    ASSERT_TRUE(vp.waitForCommands(1));
    EXPECT_EQ(vp.connections().size(), 2u);
    EXPECT_TRUE(vp.commands(1).empty());
    EXPECT_EQ(vp.commands(2).size(), 1u);
  }
  ExpectClosed();
}

TEST_F(PortOwner, AFailedReopenLeavesThePortClosedForTheNextOpen) {
  {
    TPortSession s;
    ASSERT_TRUE(s.ok());
    gCurrentPortText = GonePort();  // the printer went away while it restarted
    EXPECT_FALSE(s.Reopen());
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "[_Err_OpenPort]");
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
  gCurrentPortText = port;
  TPortSession next;
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_TRUE(vp.waitForCommands(1));
}

// Inside the run's own step a reopen is the run's decision: a fresh connection that stays open for
// the run; inside an outer session it leaves that session's connection alone.
TEST_F(PortOwner, AReopenInsideARunGivesTheRunAFreshConnection) {
  const PrinterClaim claim = TPrinterClaim::Try();
  const TRunScope scope(claim);
  ASSERT_TRUE(EnsurePortOpen());  // the run's
  ASSERT_TRUE(vp.waitForConnections(1));
  {
    TPortSession s;
    EXPECT_TRUE(s.Reopen());
    s.Keep();
  }
  EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vp.connections().size(), 2u);
  EXPECT_EQ(OpenConnections(vp), 1);
  EXPECT_EQ(vp.commands(2).size(), 1u);
  {
    TPortSession outer;
    TPortSession inner;
    EXPECT_TRUE(inner.Reopen());
  }
  EXPECT_EQ(vp.connections().size(), 2u);
  EXPECT_EQ(OpenConnections(vp), 1) << "the run's port stays open for the run";
  ClosePortIfOpen();
}

// The port layer's own reopen: the flag follows the port, so the guarded close after it closes.
TEST_F(PortOwner, AReopenOfAnUnflaggedPortIsClosedByTheGuardedClose) {
  ASSERT_EQ(SdkPortOpen(port), 0);  // a debug open, which keeps no flag
  ASSERT_TRUE(ReopenPort());
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  ClosePortIfOpen();
  ExpectClosed();
}

// ---- One operation at a time ----

TEST_F(PortOwner, AClaimNestsOnlyInsideItsRunAndTheLastOneFreesThePrinter) {
  EXPECT_FALSE(PrinterBusy());
  PrinterClaim outer = TPrinterClaim::Try();
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(PrinterBusy());
  // Outside the run (this thread not working for it, or another thread) a second claim is refused.
  EXPECT_EQ(TPrinterClaim::Try(ClaimBox::Quiet), nullptr);
  std::thread([] { EXPECT_EQ(TPrinterClaim::Try(ClaimBox::Quiet), nullptr); }).join();
  PrinterClaim inner;
  {
    // The run's worker nests a claim of its own in it.
    std::thread([&] {
      const TRunScope scope(outer);
      inner = TPrinterClaim::Try(ClaimBox::Quiet);
    }).join();
  }
  ASSERT_NE(inner, nullptr);
  outer.reset();
  EXPECT_TRUE(PrinterBusy()) << "the worker's nested claim still holds the printer";
  inner.reset();
  EXPECT_FALSE(PrinterBusy());
  EXPECT_NE(TPrinterClaim::Try(ClaimBox::Quiet), nullptr) << "free again";
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(PortOwner, TheBusyRefusalShowsTheOneMessageOnlyWhileBusy) {
  EXPECT_FALSE(RefuseWhenPrinterBusy());
  EXPECT_TRUE(boxes.boxes().isEmpty());
  {
    const PrinterClaim claim = TPrinterClaim::Try();
    EXPECT_TRUE(RefuseWhenPrinterBusy());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, "[_Err_PrinterBusy]");
    EXPECT_EQ(PrinterBusyText(), "[_Err_PrinterBusy]");
    // The run's own step is not refused.
    const TRunScope scope(claim);
    EXPECT_FALSE(RefuseWhenPrinterBusy());
  }
  EXPECT_FALSE(RefuseWhenPrinterBusy());
  EXPECT_EQ(boxes.boxes().size(), 1);
  // Nothing of the refusal touched the port.
  EXPECT_TRUE(vp.connections().empty());
}

// What another run's claim excludes: every route to the port, each refused before it touches the
// port (no byte sent, nothing drained, no connection closed) and without changing the port's state.
struct RefusedCall {
  const char* name;
  std::function<void()> call;
  int boxes = 1;  // the plug-in's calls report to the plug-in, not in a box
};

class RefusedUnderAnotherRun : public PortOwner, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(RefusedUnderAnotherRun, TouchesNothingAndSaysBusyOnceForTheHandler) {
  const PrinterClaim claim = TPrinterClaim::Try();
  ASSERT_NE(claim, nullptr);
  {
    const TRunScope scope(claim);
    ASSERT_TRUE(EnsurePortOpen());  // the run's port
    ASSERT_EQ(SdkPortWrite(kGetVersion), 0);
  }
  ASSERT_TRUE(vp.waitForCommands(1));
  ASSERT_TRUE(Eventually([&] { return !vp.sent().empty(); }));
  // The reply has left the printer; a moment more and it waits at this end for the run.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gLastPortResult = 42;
  {
    // One handler of the window's: it calls twice, and hears the busy message once.
    const THandlerScope handler;
    GetParam().call();
    GetParam().call();
  }
  ASSERT_EQ(boxes.boxes().size(), GetParam().boxes);
  for (const BoxRequest& b : boxes.boxes()) EXPECT_EQ(b.text, "[_Err_PrinterBusy]");
  EXPECT_EQ(gLastPortResult.load(), 42);
  EXPECT_EQ(gPortOpenFlag.load(), -1);
  EXPECT_EQ(vp.connections().size(), 1u);
  EXPECT_EQ(OpenConnections(vp), 1);
  EXPECT_EQ(vp.commands().size(), 1u);
  // The run's reply is still there for the run: nobody drained it.
  const TRunScope scope(claim);
  char reply[64] = {};
  uint32_t count = 0;
  EXPECT_EQ(SdkPortReadPending(reply, sizeof reply, count), 0);
  EXPECT_EQ(count, vp.sent().size());
  ClosePortIfOpen();
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RefusedUnderAnotherRun,
    ::testing::Values(
        RefusedCall{"Session", [] { TPortSession s; EXPECT_FALSE(s.ok()); EXPECT_TRUE(s.refused()); }},
        RefusedCall{"ChannelSession",
                    [] {
                      TPortSession s(PortBox::Show, PortRoute::Channel);
                      EXPECT_EQ(s.error(), "[_Err_PrinterBusy]");
                    }},
        RefusedCall{"QuietSessionThenWrite",
                    [] {
                      TPortSession s(PortBox::Quiet);
                      EXPECT_FALSE(s.ok());
                      EXPECT_EQ(SdkPortWrite(kGetVersion), kPortHeldByRun);
                    }},
        RefusedCall{"GuardedOpen", [] { EXPECT_FALSE(EnsurePortOpen()); }},
        RefusedCall{"Write", [] { EXPECT_EQ(SdkPortWrite(kGetVersion), kPortHeldByRun); }},
        RefusedCall{"Read",
                    [] {
                      char b[8];
                      uint32_t n = 0;
                      EXPECT_EQ(SdkPortRead(b, sizeof b, n), kPortHeldByRun);
                    }},
        RefusedCall{"Drain",
                    [] {
                      QString t;
                      DrainInput(t);
                      DrainPrinterReplyOnPort();
                    }},
        RefusedCall{"Close", [] { ClosePortIfOpen(); }},
        RefusedCall{"QuietClose", [] { ClosePortQuiet(); }},
        RefusedCall{"Reopen", [] { EXPECT_FALSE(ReopenPort()); }},
        RefusedCall{"PlugInWithoutLoan",
                    [] {
                      // On the plug-in's own thread, as it calls back.
                      std::thread([] {
                        const TPlugInPortCall call;
                        EXPECT_EQ(ClosePortForPlugIn(), PortStep::Failed);
                        EXPECT_EQ(SdkPortWrite(kGetVersion), kPortHeldByRun);
                      }).join();
                    },
                    0},
        RefusedCall{"NewPrinterObject", [] { EXPECT_EQ(SdkPrinterCreate("QJ459"), kPortHeldByRun); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A modal box inside one of the run's own steps runs other handlers in its loop: they are not the run's.
TEST_F(PortOwner, AHandlerInsideARunStepsNestedLoopIsNotTheRun) {
  const PrinterClaim claim = TPrinterClaim::Try();
  const THandlerScope step;
  const TRunScope scope(claim);
  ASSERT_TRUE(EnsurePortOpen());
  {
    const THandlerScope pressDuringTheBox;
    EXPECT_TRUE(PortHeldByAnotherRun());
    EXPECT_EQ(SdkPortWrite(kGetVersion), kPortHeldByRun);
  }
  EXPECT_FALSE(PortHeldByAnotherRun()) << "back in the run's step";
  EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
  ASSERT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vp.commands().size(), 1u);
  EXPECT_EQ(boxes.boxes().size(), 1);
  ClosePortIfOpen();
}

// The run's worker uses the port while the window's handler is refused; the printer is free only
// once the worker's own hold has ended, whatever the owner let go of before.
TEST_F(PortOwner, TheRunsWorkerKeepsThePrinterUntilItHasEnded) {
  PrinterClaim claim = TPrinterClaim::Try();
  std::atomic<bool> go{false};
  std::atomic<int> written{-1};
  std::thread worker([held = claim, &go, &written] {
    const TRunScope scope(held);
    TPortSession port;
    while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    written = SdkPortWrite(kGetVersion);
    port.CloseNow();
  });
  claim.reset();  // the window gave up waiting
  EXPECT_TRUE(PrinterBusy());
  {
    const THandlerScope handler;
    TPortSession mine;
    EXPECT_TRUE(mine.refused());
  }
  go = true;
  worker.join();
  EXPECT_EQ(written.load(), 0);
  EXPECT_FALSE(PrinterBusy());
  EXPECT_TRUE(vp.waitForCommands(1));
  ExpectClosed();
  EXPECT_EQ(boxes.boxes().size(), 1);
}

// The command plug-in reaches the printer from its own thread for the run that lent it the port.
TEST_F(PortOwner, APlugInCallActsForTheRunThatLentThePort) {
  PrinterClaim claim = TPrinterClaim::Try();
  claim->LendToPlugIn();
  std::thread([] {
    const TPlugInPortCall call;
    EXPECT_EQ(OpenPortForPlugIn(), PortStep::Done);
    EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
    EXPECT_EQ(ClosePortForPlugIn(), PortStep::Done);
  }).join();
  EXPECT_TRUE(vp.waitForCommands(1));
  claim.reset();
  ExpectClosed();
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
