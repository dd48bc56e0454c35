// A window closed in the middle of each kind of long run, against a slow printer: it closes within
// two seconds, no worker of ours is left running, and the printer sees its connection closed.
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "TransferWindowFixture.h"
#include "app/WorkerStop.h"
#include "common/CaseNames.h"
#include "downloads/DownloadServices.h"
#include "downloads/autotemplates/AutoTempFrame.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fontlib/FrameDownFontLib.h"
#include "downloads/ota/FrameDownFirmwareOta.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/console/TestPageForms.h"
#include "mainwindow/frm_SetTool2.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"

namespace xferwin {
namespace {

using gem_test::PrintTo;

// The threads of this process named after one of our worker classes ("T" and a capital).
QStringList OurThreads() {
  QStringList out;
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (!comm.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    const QString name = QString::fromUtf8(comm.readAll()).trimmed();
    if (name.size() > 1 && name[0] == 'T' && name[1].isUpper()) out << name;
  }
  return out;
}

int OpenConnections(const vprinter::VirtualPrinter& printer) {
  int n = 0;
  for (const vprinter::ConnectionInfo& c : printer.connections())
    if (c.open) ++n;
  return n;
}

// What a window closed mid-run leaves: it went within two seconds, no worker of ours runs on, and
// the printer sees no connection open.
void ExpectWentClean(qint64 took, const vprinter::VirtualPrinter& printer, int detachedBefore) {
  EXPECT_LT(took, 2000);
  // A worker held up past the stop's deadline (a loaded machine) may end just after the window;
  // none runs on.
  EXPECT_TRUE(testwait::WaitServingEvents(
      [&] { return OurThreads().isEmpty() && DetachedWorkersRunning() == detachedBefore; }, 3000))
      << OurThreads().join(", ").toStdString();
  EXPECT_TRUE(testwait::WaitUntil([&] { return OpenConnections(printer) == 0; }, 1500))
      << OpenConnections(printer) << " connection(s) still open";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

class WindowClose;

struct CloseCase {
  const char* name;
  const char* model;
  bool worker;  // the run goes on a worker thread (else on the window's own timers)
  // Sets the printer slow and starts the run; the window to close comes back.
  std::function<QWidget*(WindowClose&, TfrmSetTool*)> start;
  // True once the run is well under way.
  std::function<bool(WindowClose&, TfrmSetTool*)> underWay;
};

class WindowClose : public TransferWindowTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void TearDown() override {
    dialog.reset();
    TransferWindowTest::TearDown();
  }

 public:
  using TransferWindowTest::boxes;
  using TransferWindowTest::Pattern;
  using TransferWindowTest::printer;
  using TransferWindowTest::SetDownloadFault;
  using TransferWindowTest::WriteFile;

  void Slow(int ms) { printer->setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, ms)); }
  // The file answered to the open dialog that the button brings up.
  void ChooseThrough(QPushButton* button, const QString& path) {
    boxes.queueAnswer({BoxOk, path});
    button->click();
    boxes.clear();
  }
  std::unique_ptr<QWidget> dialog;  // a run's own window (batch print, capture)
};

QPushButton* Named(QWidget* w, const char* name) {
  return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

const CloseCase kCases[] = {
    {"ReadAll", "hB8B", true,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       t.Slow(150);
       Named(form, "btnGet")->click();
       return form;
     },
     [](WindowClose&, TfrmSetTool*) { return gReadAllProgress.load() >= 3; }},
    {"BlockDownload", "hB8B", true,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 150});
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
       form->Files().TestWidgets().txtFilePath->setText(
           t.WriteFile("w.prn", WindowClose::Pattern(30 * 1024)));
       form->Transfer().TestWidgets().btnDLFile->click();
       return form;
     },
     [](WindowClose&, TfrmSetTool* form) {
       return form->Transfer().TestWidgets().progressBar->value() >= 1;
     }},
    {"Firmware", "tQ1V", true,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({vprinter::FirmwareFault::Kind::Slow, vprinter::FirmwareFault::Stage::Block, -1, 150});
       });
       form->Firmware().TestWidgets().txtFileName->setText(
           t.WriteFile("fw.bin", QByteArray("FWVERSION=NEW\n") + WindowClose::Pattern(30 * 8192)));
       form->Firmware().TestWidgets().btnDownload->setEnabled(true);
       form->Firmware().TestWidgets().btnDownload->click();
       return form;
     },
     [](WindowClose&, TfrmSetTool* form) { return form->Firmware().TestWidgets().proDFU->value() >= 8; }},
    {"Ota", "kB8W", true,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       QWidget* frame = form->OtaFrame().data();
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({vprinter::FirmwareFault::Kind::Slow, vprinter::FirmwareFault::Stage::Block, -1, 100});
       });
       gKotugiVar->FactoryMode = true;
       DownloadServices().FirmwareInitLanguage(*frame);
       t.ChooseThrough(Named(frame, "btnSF"), t.WriteFile("fw.bin", WindowClose::Pattern(60 * 1024)));
       Named(frame, "btnDown")->click();
       return form;
     },
     [](WindowClose&, TfrmSetTool* form) {
       return form->OtaFrame()->findChild<QProgressBar*>("proDFU")->value() >= 3;
     }},
    {"FontLibrary", "hN9Z", true,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       QWidget* page = form->FontLibFrame().data();
       t.printer->withFontLibrary([](vprinter::FontLibrary& f) { f.setAckDelay(150); });
       t.ChooseThrough(Named(page, "btnSF"), t.WriteFile("lib.prtf", WindowClose::Pattern(40 * 4096, 2)));
       Named(page, "btnDownload")->click();
       return form;
     },
     [](WindowClose& t, TfrmSetTool*) {
       int packets = 0;
       t.printer->withFontLibrary([&](vprinter::FontLibrary& f) {
         if (!f.records().empty()) packets = f.records().back().packets;
       });
       return packets >= 2;
     }},
    {"ScreenFile", "hB8B", true,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       form->TBClick(form->btnT_DFU);
       t.Slow(100);
       form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(0);
       form->ScreenFiles().TestWidgets().cmbDFUType->setCurrentIndex(0);
       t.boxes.queueAnswer(BoxAnswer{BoxOk, t.WriteFile("ui.bin", WindowClose::Pattern(40 * 1024))});
       form->ScreenFiles().TestWidgets().chooseFile->click();
       form->ScreenFiles().TestWidgets().startDownload->click();
       return form;
     },
     [](WindowClose& t, TfrmSetTool*) {
       int blocks = 0;
       t.printer->withScreens([&](vprinter::ScreenFiles& s) {
         if (!s.records().empty()) blocks = s.records().back().blocks;
       });
       return blocks >= 2;
     }},
    {"ConsoleLoop", "hB8B", false,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       t.Slow(100);
       TConsolePage* page = form->Console();
       form->Console()->TestWidgets().tabCommandPages->setCurrentIndex(0);
       form->findChild<QRadioButton*>("rb11")->setChecked(true);
       form->Console()->TestWidgets().firstEditor->setPlainText("~!T");
       page->TestWidgets().chkRecycle->click();
       page->TestWidgets().txtSleepTime->setText("100");
       page->TestWidgets().btnSend->click();
       return form;
     },
     [](WindowClose&, TfrmSetTool* form) { return form->Console()->SentCount() >= 2; }},
    {"BatchPrint", "hB8B", false,
     [](WindowClose& t, TfrmSetTool*) -> QWidget* {
       t.Slow(100);
       auto* batch = new TForm24;
       t.dialog.reset(batch);
       batch->cmbCodepage->addItems({"1 : A : A", "2 : B : B"});
       batch->cmbCodepage->setCurrentIndex(0);
       batch->txtPrintTime->setText("100");
       batch->show();
       batch->Button1->click();
       return batch;
     },
     [](WindowClose& t, TfrmSetTool*) { return t.printer->commands().size() >= 2; }},
    {"Capture", "hB8B", false,
     [](WindowClose& t, TfrmSetTool* form) -> QWidget* {
       auto* capture = new TForm23(form);
       t.dialog.reset(capture);
       capture->rdoHex->setChecked(true);
       capture->show();
       capture->btnStart->click();
       return capture;
     },
     [](WindowClose& t, TfrmSetTool*) {
       if (t.printer->commands().empty()) return false;
       t.printer->dumpOutput("ABCDEF");
       return true;
     }},
};

TEST_P(WindowClose, MidRunItClosesWithinTwoSecondsWithNoWorkerLeftAndThePortClosed) {
  const CloseCase& c = GetParam();
  SetParameterServices(MakeParameterPageServices());
  TfrmSetTool* form = StartWith(c.model);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(OurThreads(), QStringList());
  const int detachedBefore = DetachedWorkersRunning();
  QWidget* window = c.start(*this, form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitFor([&] { return c.underWay(*this, form); }, 20000)) << BoxesText().toStdString();
  if (c.worker) {
    ASSERT_FALSE(OurThreads().isEmpty()) << "the run is on a worker";
  }
  ASSERT_GE(OpenConnections(*printer), 1);

  QElapsedTimer timer;
  timer.start();
  window->close();
  if (window == dialog.get())
    dialog.reset();
  else
    delete form;
  ExpectWentClean(timer.elapsed(), *printer, detachedBefore);
}

// The printer stops reading for six seconds under the run: a worker blocked in its write or read
// runs past every stop's deadline. The window still goes within two seconds; the worker left behind
// ends once the printer reads again, touching nothing the window freed (the address sanitizer run
// checks that), and the port is closed at the end.
TEST_P(WindowClose, WithThePrinterStalledItStillClosesWithinTwoSecondsAndThePortIsClosedAtTheEnd) {
  const CloseCase& c = GetParam();
  SetParameterServices(MakeParameterPageServices());
  TfrmSetTool* form = StartWith(c.model);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(OurThreads(), QStringList());
  const int detachedBefore = DetachedWorkersRunning();
  // A slow link's reads, from the run's open on: a worker waiting for the stalled printer is still
  // waiting when the window's stops give up on it.
  const mwtest::ScopedEnv slowLink("GEMESOK_PORT_READ_MS", "4000");
  QWidget* window = c.start(*this, form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitFor([&] { return c.underWay(*this, form); }, 20000)) << BoxesText().toStdString();
  ASSERT_GE(OpenConnections(*printer), 1);
  printer->setFault(vprinter::Fault(vprinter::Fault::Kind::Stall, -1, 6000));
  // The run meets the stall: its next exchange waits on the printer.
  WaitFor([] { return false; }, 300);

  boxes.clear();
  QElapsedTimer timer;
  timer.start();
  window->close();
  if (window == dialog.get())
    dialog.reset();
  else
    delete form;
  EXPECT_LT(timer.elapsed(), 2000);
  // Whatever was left behind ends, and the printer is free again.
  EXPECT_TRUE(testwait::WaitServingEvents(
      [&] { return OurThreads().isEmpty() && DetachedWorkersRunning() == detachedBefore && !PrinterBusy(); },
      12000))
      << OurThreads().join(", ").toStdString() << (PrinterBusy() ? " (the printer is still claimed)" : "");
  EXPECT_TRUE(testwait::WaitUntil([&] { return OpenConnections(*printer) == 0; }, 3000))
      << OpenConnections(*printer) << " connection(s) still open";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // A worker left behind says nothing: no box is asked for once its window has gone.
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachLongRun, WindowClose, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The auto-template frame runs in the reduced window of its edition.
class AutoTemplateWindowClose : public TransferWindowTest {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    gStartUpDone = false;  // a program of its own
  }
  void TearDown() override {
    delete reduced.data();
    FreeGlobalObjects();  // the reduced window leaves them to the program's end
    TransferWindowTest::TearDown();
  }
  QPointer<TfrmSetTool2> reduced;
};

TEST_F(AutoTemplateWindowClose, MidTransferItClosesWithinTwoSecondsWithNoWorkerLeftAndThePortClosed) {
  printer = std::make_unique<vprinter::VirtualPrinter>(*vprinter::findProfile("NP-G537"));
  const uint16_t tcp = printer->listenTcp(0);
  InstallProgramHooks(QStringLiteral("gemesok_Mukonur"));
  QWidget* main = RunStartUpSteps({QStringLiteral("gemesok-utility")});
  reduced = qobject_cast<TfrmSetTool2*>(main);
  ASSERT_NE(reduced, nullptr);
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(tcp);
  TfraDownAutoTempFile* frame = reduced->AutoTempFrame();
  ASSERT_NE(frame, nullptr);
  boxes.clear();
  ASSERT_EQ(OurThreads(), QStringList());
  const int detachedBefore = DetachedWorkersRunning();

  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 150});
  ASSERT_TRUE(frame->TakeFile(WriteFile("t.prn", Pattern(30 * 1024, 3))));
  frame->btnDLFile->click();
  ASSERT_TRUE(WaitFor([&] { return frame->ProgressBar2->value() >= 2; }, 20000)) << BoxesText().toStdString();
  ASSERT_FALSE(OurThreads().isEmpty()) << "the packets go on a worker";
  ASSERT_GE(OpenConnections(*printer), 1);

  QElapsedTimer timer;
  timer.start();
  reduced->close();
  delete reduced.data();
  ExpectWentClean(timer.elapsed(), *printer, detachedBefore);
}

}  // namespace
}  // namespace xferwin
