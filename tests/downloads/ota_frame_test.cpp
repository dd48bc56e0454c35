// The OTA firmware frame of the main window against the virtual printer: the image arrives
// byte-identical after the printer's restart (upgrade) or at once (factory download), success only
// when every frame was acknowledged, the failures and early ends in the status line with the port
// closed, the stop while the printer is gone, and the window's close mid-run.
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QToolBar>
#include <algorithm>
#include <atomic>
#include <mutex>

#include "TransferWindowFixture.h"
#include "common/CaseNames.h"
#include "common/Wait.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/ota/FrameDownFirmwareOta.h"
#include "downloads/screens/ScreenFiles.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"

namespace xferwin {
namespace {

using vprinter::FirmwareFault;

// The clock of an upgrade: pauses are recorded and pass at once. The printer's restart is
// awaited before the worker's waiting time counts (the printer must really be gone before the
// worker tries to reopen), and the printer is back after the worker's `upAfter`-th reopen pause
// (never when negative).
class RestartClock {
 public:
  RestartClock(vprinter::VirtualPrinter& printer, int upAfter) : printer_(printer), upAfter_(upAfter) {
    previous_ = plat::SetClockHooks({[this](uint32_t ms) { Sleep(ms); }, [this] { return now_.load(); }});
  }
  ~RestartClock() { plat::SetClockHooks(previous_); }
  int Count(uint32_t ms) const {
    std::lock_guard<std::mutex> g(lock_);
    return static_cast<int>(std::count(sleeps_.begin(), sleeps_.end(), ms));
  }
  int ReopenPauses() const { return reopenPauses_; }

 private:
  void Sleep(uint32_t ms) {
    {
      std::lock_guard<std::mutex> g(lock_);
      sleeps_.push_back(ms);
    }
    now_ += ms;
    if (ms == 50 && !restartSeen_)
      restartSeen_ = testwait::WaitUntil([&] { return printer_.restarts() > 0; });
    if (ms == 500 && printer_.restarting() && ++reopenPauses_ == upAfter_) printer_.endRestart();
  }

  vprinter::VirtualPrinter& printer_;
  int upAfter_;
  mutable std::mutex lock_;
  std::vector<uint32_t> sleeps_;
  std::atomic<uint32_t> now_{1000};
  bool restartSeen_ = false;
  int reopenPauses_ = 0;
  plat::ClockHooks previous_;
};

class OtaFrameTest : public TransferWindowTest {
 protected:
  TfrmSetTool* StartOta() {
    TfrmSetTool* form = StartWith("kB8W");
    if (!form) return nullptr;
    frame = qobject_cast<TfraDownFirmware*>(form->OtaFrame().data());
    EXPECT_NE(frame, nullptr);
    return frame ? form : nullptr;
  }
  QPushButton* Button(const char* name) const { return frame->findChild<QPushButton*>(name); }
  QLabel* Status() const { return frame->findChild<QLabel*>("lblProgressInfo"); }
  QProgressBar* Bar() const { return frame->findChild<QProgressBar*>("proDFU"); }
  // The file chosen through the frame's own dialog.
  void Choose(const QString& path) {
    boxes.queueAnswer({BoxOk, path});
    QTest::mouseClick(Button("btnSF"), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::OpenFile);
    EXPECT_EQ(boxes.boxes()[0].filter, "Binary files|*.bin|All files|*.*");
    boxes.clear();
  }
  void Factory() {
    gKotugiVar->FactoryMode = true;
    DownloadServices().FirmwareInitLanguage(*frame);
  }
  // Presses the button of the mode: 2 upgrade, 1 download.
  void Press(int mode) { QTest::mouseClick(Button(mode == 2 ? "btnDownload" : "btnDown"), Qt::LeftButton); }
  bool WaitIdle(int ms = 30000) {
    return WaitFor(
        [&] {
          return !frame->Running() && Button("btnDownload")->text() == Text("msgDFU") &&
                 Button("btnDown")->text() == Text("Lang_Word_Download");
        },
        ms);
  }
  std::vector<vprinter::FirmwareRecord> Records() {
    std::vector<vprinter::FirmwareRecord> out;
    printer->withFirmware([&](vprinter::Firmware& f) { out = f.records(); });
    return out;
  }
  // The record that holds the image's frames (the restart's request holds none).
  std::optional<vprinter::FirmwareRecord> Image() {
    for (const auto& r : Records())
      if (r.path == "ota" && r.blocks > 0) return r;
    return std::nullopt;
  }
  static QString Success() {
    return Text("Lang_Word_Download") + Text("Lang_Word_Success") + Text("Lang_Word_Exclamation");
  }
  static QString Failure() {
    return Text("Lang_Word_Download") + Text("Lang_Word_fail") + Text("Lang_Word_Exclamation") +
           Text("Lang_Word_Space") + Text("msgRP");
  }
  void ExpectEndedAndClosed(TfrmSetTool* form) {
    EXPECT_FALSE(frame->Running());
    EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
    // The finished event gave the window back.
    const QList<QWidget*> window{
        form->tlbUtility, form->pnlPrinter, form->Firmware().TestWidgets().grpDownloadEnvVar,
        form->ScreenFiles().TestWidgets().grpDownScreenFile, form->Firmware().TestWidgets().btnSwtToTstPgm};
    for (QWidget* w : window) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }

  TfraDownFirmware* frame = nullptr;
};

// ---- Whole images ----

using gem_test::PrintTo;  // cases print as their names

struct OtaWholeCase {
  const char* name;
  int mode;
  int size;
};

class OtaWholeImage : public OtaFrameTest, public ::testing::WithParamInterface<OtaWholeCase> {};

TEST_P(OtaWholeImage, ArrivesByteIdenticalAndOnlyThenSucceeds) {
  const OtaWholeCase c = GetParam();
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  printer->setOtaRestart(c.mode == 2);
  RestartClock restart(*printer, 2);
  if (c.mode == 1) Factory();
  const QByteArray image = Pattern(c.size, 7);
  Choose(WriteFile("fw.bin", image));
  Press(c.mode);
  // The run locks the window while it lasts.
  EXPECT_FALSE(form->tlbUtility->isEnabled());
  ASSERT_TRUE(WaitIdle());
  const auto got = Image();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->data, image.toStdString());
  EXPECT_EQ(got->blocks, (c.size + 1023) / 1024);  // no empty frame, no resend
  EXPECT_EQ(Status()->text(), Success());
  EXPECT_TRUE(Bar()->isHidden());
  EXPECT_EQ(printer->restarts(), c.mode == 2 ? 1 : 0);
  ExpectEndedAndClosed(form);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // The other start button stays disabled until a file is chosen again.
  QPushButton* other = Button(c.mode == 2 ? "btnDown" : "btnDownload");
  EXPECT_FALSE(other->isEnabled());
  Choose(WriteFile("fw2.bin", image));
  EXPECT_EQ(other->isEnabled(), c.mode == 1);  // the download button is the factory's only
}

INSTANTIATE_TEST_SUITE_P(Runs, OtaWholeImage,
                         ::testing::Values(OtaWholeCase{"UpgradeOneByte", 2, 1},
                                           OtaWholeCase{"UpgradeExactMultiple", 2, 3 * 1024},
                                           OtaWholeCase{"UpgradeWithRemainder", 2, 5000},
                                           OtaWholeCase{"FactoryDownloadAtOnce", 1, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtaFrameTest, UpgradeSendsTheImageOnlyOnTheLinkOpenedAfterTheRestart) {
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  printer->setOtaRestart(true);
  RestartClock restart(*printer, 3);
  Choose(WriteFile("fw.bin", Pattern(3000)));
  Press(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Status()->text(), Success());
  // Three reopen attempts failed while the printer was away; the fourth found it.
  EXPECT_EQ(restart.ReopenPauses(), 3);
  int notifyLink = 0;
  for (const auto& cmd : printer->commands())
    if (cmd.kind == vprinter::Command::Kind::Do && cmd.name == "ota") {
      notifyLink = cmd.connection;
      break;
    }
  const auto connections = printer->connections();
  ASSERT_GE(connections.size(), 2u);
  EXPECT_GT(connections.back().id, notifyLink);
  const auto frames = printer->commands(connections.back().id);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front().name, "pack_length");  // asked again after the restart
  ASSERT_TRUE(Image().has_value());
  EXPECT_EQ(Image()->data.size(), 3000u);
  ExpectEndedAndClosed(form);
}

// The waiting time: twice 6000 ms by default, in 50 ms steps; in debug mode a whole number of 0 or
// more from the printer-information store replaces it.
struct WaitCase {
  const char* name;
  bool debug;
  const char* setting;
  int steps;
};

class OtaWaitingTime : public OtaFrameTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(OtaWaitingTime, TwiceTheWaitBeforeTheReopen) {
  const WaitCase c = GetParam();
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  SetDebugMode(c.debug);
  if (c.setting) gKotugiVar->WritePrtInfoValue("T1", "DownFirmwareOtaDelay", c.setting);
  printer->setOtaRestart(true);
  RestartClock restart(*printer, 1);
  Choose(WriteFile("fw.bin", Pattern(2048)));
  Press(2);
  ASSERT_TRUE(WaitIdle());
  SetDebugMode(false);
  EXPECT_EQ(Status()->text(), Success());
  EXPECT_EQ(restart.Count(50), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Settings, OtaWaitingTime,
                         ::testing::Values(WaitCase{"Default", false, nullptr, 240},
                                           WaitCase{"SettingIgnoredOutsideDebugMode", false, "1000", 240},
                                           WaitCase{"DebugSetting", true, "1000", 40},
                                           WaitCase{"NegativeKeepsTheDefault", true, "-1000", 240},
                                           WaitCase{"NotANumberKeepsTheDefault", true, "1OOO", 240}),
                         [](const auto& info) { return std::string(info.param.name); });

// The packet size the printer asks for: its low 10 bits cleared; below 1024 it is 1024.
struct OtaPackCase {
  const char* name;
  std::string reply;
  int frames;  // of a 16 KiB image
};

class OtaPacketSize : public OtaFrameTest, public ::testing::WithParamInterface<OtaPackCase> {};

TEST_P(OtaPacketSize, FramesOfTheReportedSize) {
  const OtaPackCase c = GetParam();
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  printer->withDownloads([&](vprinter::Downloads& d) { d.setPackLengthReply(c.reply); });
  RestartClock restart(*printer, 1);
  Factory();
  const QByteArray image = Pattern(16 * 1024, 3);
  Choose(WriteFile("fw.bin", image));
  Press(1);
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(Image().has_value());
  EXPECT_EQ(Image()->blocks, c.frames);
  EXPECT_EQ(Image()->data, image.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Replies, OtaPacketSize,
                         ::testing::Values(OtaPackCase{"Eight", std::string("\x00\x20\x00\x00", 4), 2},
                                           OtaPackCase{"JustUnderFiveIsFour", std::string("\xFF\x13\x00\x00", 4),
                                                    4},
                                           OtaPackCase{"UnderOneIsOne", std::string("\xFF\x03\x00\x00", 4), 16},
                                           OtaPackCase{"NoReplyIsOne", std::string(), 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Failures ----

struct OtaFaultCase {
  const char* name;
  uint32_t refusedOffset;
  int refusals;
  std::optional<FirmwareFault> fault;
  bool succeeds;
  int frames;  // frames the printer received (resends counted)
};

class OtaFaults : public OtaFrameTest, public ::testing::WithParamInterface<OtaFaultCase> {};

TEST_P(OtaFaults, SuccessOnlyWhenEveryFrameWasAcknowledged) {
  const OtaFaultCase c = GetParam();
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  printer->withFirmware([&](vprinter::Firmware& f) {
    if (c.refusals) f.refuseOtaAt(c.refusedOffset, c.refusals);
    if (c.fault) f.setFault(*c.fault);
  });
  RestartClock restart(*printer, 1);
  Factory();
  Choose(WriteFile("fw.bin", Pattern(5000)));  // frames at 0, 1024, 2048, 3072, 4096
  Press(1);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Status()->text(), c.succeeds ? Success() : Failure());
  ASSERT_TRUE(Image().has_value());
  EXPECT_EQ(Image()->blocks, c.frames);
  ExpectEndedAndClosed(form);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Acks, OtaFaults,
    ::testing::Values(OtaFaultCase{"RefusedAfterEveryResendEndsTheRun", 1024, 4, std::nullopt, false, 1 + 4},
                      OtaFaultCase{"TakenOnTheLastResend", 1024, 3, std::nullopt, true, 5 + 3},
                      OtaFaultCase{"LastFrameOnlyRefused", 4096, 4, std::nullopt, false, 4 + 4},
                      OtaFaultCase{"LastFrameTakenOnTheLastResend", 4096, 3, std::nullopt, true, 5 + 3},
                      // The third frame's acknowledgement in two reads (3 bytes, then 5): assembled.
                      OtaFaultCase{"SplitAcknowledgementIsAssembled", 0, 0,
                                FirmwareFault{FirmwareFault::Kind::Split, FirmwareFault::Stage::Block, 2, 150},
                                true, 5},
                      // A head one byte off is no acknowledgement: the same frame once more.
                      OtaFaultCase{"WrongHeadResendsTheFrame", 0, 0,
                                FirmwareFault{FirmwareFault::Kind::WrongEcho, FirmwareFault::Stage::Block, 2},
                                true, 5 + 1},
                      OtaFaultCase{"NoAcknowledgementEndsTheRun", 0, 0,
                                FirmwareFault{FirmwareFault::Kind::Silence, FirmwareFault::Stage::Block, 1},
                                false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtaFrameTest, PrinterNeverBackAfterTheRestartFailsWithTheOpenError) {
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  printer->setOtaRestart(true);
  RestartClock restart(*printer, -1);
  Choose(WriteFile("fw.bin", Pattern(2048)));
  Press(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Status()->text(), Failure() + Text("Lang_Word_Space") + Text("_Err_OpenPort"));
  EXPECT_EQ(restart.ReopenPauses(), 10);  // eleven attempts, 500 ms apart
  EXPECT_FALSE(Image().has_value());
  ExpectEndedAndClosed(form);
}

// Ends before anything is sent: the status says why, the bar and the label are shown.
struct EarlyCase {
  const char* name;
  bool fileExists;
  bool portOpens;
  const char* status;
};

class OtaEarlyEnds : public OtaFrameTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(OtaEarlyEnds, StatusSaysWhyAndNothingIsSent) {
  const EarlyCase c = GetParam();
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  const QString path = WriteFile("fw.bin", Pattern(2048));
  Choose(path);
  if (!c.fileExists) QFile::remove(path);
  // The printer gone: nothing listens at its port any more.
  if (!c.portOpens) printer.reset();
  Press(2);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Status()->text(), Text(c.status));
  EXPECT_FALSE(Status()->isHidden());
  EXPECT_FALSE(Bar()->isHidden());
  ExpectEndedAndClosed(form);
  if (printer) {
    EXPECT_TRUE(printer->commands().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, OtaEarlyEnds,
                         ::testing::Values(EarlyCase{"FileGone", false, true, "_Err_FileNotExist"},
                                           EarlyCase{"PortDoesNotOpen", true, false, "_Err_OpenPort"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An image that cannot be read, at the start or midway, is a failed upgrade: the failure status,
// not the last progress text, and the window given back.
class OtaUnreadable : public OtaFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OtaUnreadable, EndsWithTheFailureStatus) {
  const bool midway = GetParam();
  {
    TfrmSetTool* form = StartOta();
    ASSERT_NE(form, nullptr);
    Factory();
    // Larger than what a file reads ahead, so that the lost tail is met by a read.
    const int size = 64 * 1024;
    const QString path = WriteFile(midway ? "mid.bin" : "gone.bin", Pattern(size, 3));
    Choose(path);
    if (!midway) {
      // Still there by name, but no file to open.
      ASSERT_TRUE(QFile::remove(path));
      ASSERT_TRUE(QDir().mkdir(path));
    } else {
      // The second frame's answer comes late; meanwhile the image loses all but its first 2 KiB,
      // which the reads meet further on.
      printer->withFirmware([&](vprinter::Firmware& f) {
        f.setFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, 1, 600});
      });
    }
    Press(1);
    if (midway) {
      ASSERT_TRUE(WaitFor([&] {
        const auto got = Image();
        return (got && got->blocks >= 1) || !frame->Running();
      }));
      ASSERT_TRUE(frame->Running());
      QFile file(path);
      ASSERT_TRUE(file.resize(2 * 1024 + 10));
    }
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status()->text(), Failure());
    ExpectEndedAndClosed(form);
    EXPECT_FALSE(PrinterBusy());
    const auto got = Image();
    if (midway) {
      ASSERT_TRUE(got.has_value());
      EXPECT_GE(got->blocks, 2);
      EXPECT_LT(got->blocks, size / 1024);
    } else {
      EXPECT_FALSE(got.has_value());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Image, OtaUnreadable, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "ReadFailsMidway" : "CannotBeOpened"); });

// ---- Stops ----

TEST_F(OtaFrameTest, StopWhileThePrinterIsGoneReturnsWithinTwoSeconds) {
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  // The printer falls silent at the last frame: each of the 30 read passes for its answer fails
  // after the read time-out (200 ms here), 6 s in all unless the stop ends them. (A dropped link
  // fails the run at once, so that the press could meet a run already ended.)
  printer->withFirmware([](vprinter::Firmware& f) {
    f.setFault({FirmwareFault::Kind::Silence, FirmwareFault::Stage::Block, 1});
  });
  Factory();
  Choose(WriteFile("fw.bin", Pattern(2000)));
  Press(1);
  ASSERT_TRUE(WaitFor([&] { return Image().has_value() && Image()->blocks == 2; }, 10000));
  ASSERT_TRUE(frame->Running());
  QElapsedTimer timer;
  timer.start();
  Press(1);  // the cancel
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_FALSE(frame->Running());
  EXPECT_EQ(Status()->text(),
            Text("Lang_All_00210080_55").replace("{0}", Text("Lang_All_00210080_11")) + Text("msgRP"));
  EXPECT_EQ(Button("btnDown")->text(), Text("Lang_Word_Download"));
  ExpectEndedAndClosed(form);
}

TEST_F(OtaFrameTest, ClosingTheWindowMidRunStopsTheWorker) {
  TfrmSetTool* form = StartOta();
  ASSERT_NE(form, nullptr);
  printer->withFirmware([](vprinter::Firmware& f) {
    f.setFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, -1, 100});
  });
  Factory();
  Choose(WriteFile("fw.bin", Pattern(60 * 1024)));
  Press(1);
  ASSERT_TRUE(WaitFor([&] { return Bar()->value() >= 3; }));
  QElapsedTimer timer;
  timer.start();
  delete form;
  EXPECT_LT(timer.elapsed(), 2000);
  const std::size_t received = printer->received().size();
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(printer->received().size(), received);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

}  // namespace
}  // namespace xferwin
