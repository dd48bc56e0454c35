// The owner of the shared port, end to end against the virtual printer: what a session opens it
// closes on every path, a long run's port and an outer session's port stay open, claims nest, and
// the busy message is the one text.
#include "printer/PortOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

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
  std::optional<TPrinterClaim> claim;
  if (c.claimed) claim.emplace();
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
    TPrinterClaim claim;  // the worker's run
    TPortSession s;       // found open, held by the run: kept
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

TEST_F(PortOwner, AReopenInsideARunLeavesTheRunsConnection) {
  TPrinterClaim claim;
  ASSERT_TRUE(EnsurePortOpen());  // the run's
  ASSERT_TRUE(vp.waitForConnections(1));
  {
    TPortSession s;
    EXPECT_TRUE(s.Reopen());
  }
  EXPECT_EQ(SdkPortWrite(kGetVersion), 0);
  EXPECT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vp.connections().size(), 1u);
  EXPECT_EQ(OpenConnections(vp), 1);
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

TEST_F(PortOwner, ClaimsNestFromAnyThread) {
  EXPECT_FALSE(PrinterBusy());
  std::optional<TPrinterClaim> outer(std::in_place);
  EXPECT_TRUE(PrinterBusy());
  std::thread([] {
    TPrinterClaim inner;
    EXPECT_TRUE(PrinterBusy());
  }).join();
  EXPECT_TRUE(PrinterBusy());  // the inner run's end leaves the outer one's claim
  outer.reset();
  EXPECT_FALSE(PrinterBusy());
}

TEST_F(PortOwner, TheBusyRefusalShowsTheOneMessageOnlyWhileBusy) {
  EXPECT_FALSE(RefuseWhenPrinterBusy());
  EXPECT_TRUE(boxes.boxes().isEmpty());
  {
    TPrinterClaim claim;
    EXPECT_TRUE(RefuseWhenPrinterBusy());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, "[_Err_PrinterBusy]");
    EXPECT_EQ(PrinterBusyText(), "[_Err_PrinterBusy]");
  }
  EXPECT_FALSE(RefuseWhenPrinterBusy());
  EXPECT_EQ(boxes.boxes().size(), 1);
  // Nothing of the refusal touched the port.
  EXPECT_TRUE(vp.connections().empty());
}

}  // namespace
