// How long the window stops answering while it talks to the printer: a timer on the UI thread ticks
// every 10 ms, and the longest time between two ticks while one handler runs is its stall. The
// handlers are the ones a new user meets first (a tab's read and write, a picture download, the
// page entries, a console send), the start-up's model application included, each pressed as the
// user presses it, offscreen, against a virtual printer on loopback TCP that answers at once and
// one that answers 400 ms late. Real pauses and read time-outs.
// Not a test: run by hand (scripts/bench-live.sh).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "app/UiWaits.h"
#include "downloads/XferServices.h"
#include "downloads/files/FilesPage.h"
#include "downloads/files/XferController.h"
#include "mainwindow/console/ConsolePage.h"
#include "parameters/ParameterPageServices.h"
#include "printer/PortOwner.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

// The longest gap between two ticks of a 10 ms timer on the UI thread since the last Reset.
class TStallMeter {
 public:
  TStallMeter() {
    timer_.setInterval(10);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
    clock_.start();
  }
  void Reset() {
    last_ = clock_.elapsed();
    longest_ = 0;
  }
  qint64 Longest() {
    Tick();
    return longest_;
  }

 private:
  void Tick() {
    const qint64 now = clock_.elapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

QAbstractButton* Button(TfrmSetTool* form, const char* name) {
  return form->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Pressed as a user presses it, and waited for until it has ended (no run holds the printer, and
// what it left to the event loop has run).
qint64 StallOf(TStallMeter& meter, const std::function<void()>& press) {
  bench::WaitFor([] { return false; }, 50);
  meter.Reset();
  press();
  bench::WaitFor([] { return !PrinterBusy(); }, 120000);
  bench::WaitFor([] { return false; }, 50);
  return meter.Longest();
}

struct Row {
  const char* what;
  std::function<void(TfrmSetTool*)> press;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const TResponsiveWaits waits;
  bench::Folders folders;
  RecordingBoxSink boxes;
  TStallMeter meter;

  const QString picture = folders.temp.filePath("logo.png");
  {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(picture, "PNG");
  }
  const std::vector<Row> rows = {
      {"read this page (Button22)", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "Button22"), Qt::LeftButton); }},
      {"write this page (Button23)", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "Button23"), Qt::LeftButton); }},
      {"picture download (btnDLFile)",
       [&picture](TfrmSetTool* f) {
         f->Files().TestWidgets().cmbFileType->setCurrentIndex(f->FileTypeBitmaps());
         f->Files().TestWidgets().txtFilePath->setText(picture);
         QTest::mouseClick(f->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);
       }},
      {"enter the files page", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "btnT_Files"), Qt::LeftButton); }},
      {"enter the fonts page", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "btnT_Fonts"), Qt::LeftButton); }},
      {"enter the firmware page", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "btnT_DFU"), Qt::LeftButton); }},
      {"enter the function tests", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "btnT_Test"), Qt::LeftButton); }},
      {"enter the console", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "btnT_CT"), Qt::LeftButton); }},
      {"console send (btnSend)",
       [](TfrmSetTool* f) {
         f->Console()->TestWidgets().firstEditor->setPlainText("~!T");
         QTest::mouseClick(f->Console()->TestWidgets().btnSend, Qt::LeftButton);
       }},
      {"back to the parameters", [](TfrmSetTool* f) { QTest::mouseClick(Button(f, "btnT_Config"), Qt::LeftButton); }},
  };

  std::printf("Longest stall of the UI thread (ms) while each handler runs, model hB8B, loopback TCP\n");
  std::printf("%-34s %10s %10s\n", "", "answering", "400 ms late");
  std::vector<std::vector<qint64>> stalls(rows.size() + 1);
  for (const int delay : {0, 400}) {
    vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
    printer.store().setTextLineEnd("\r\n");
    if (delay > 0) printer.setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, delay));
    const QString port = QString("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
    plat::WriteProfileString(folders.sysPm, "SysPm", "LastSelPrtName", "hB8B");
    bench::SavePort(folders.sysPm, "hB8B", port);
    SetParameterServices(MakeParameterPageServices());
    meter.Reset();
    TfrmSetTool* form = bench::StartMainWindow(folders.program);
    if (!form) return 1;
    SetDownloadServices(std::make_unique<TXferServices>());
    stalls[0].push_back(meter.Longest());
    for (size_t i = 0; i < rows.size(); ++i) stalls[i + 1].push_back(StallOf(meter, [&] { rows[i].press(form); }));
    delete form;
    FreeGlobalObjects();
    SetParameterServices(nullptr);
    SetDownloadServices(nullptr);
  }
  std::printf("%-34s %10lld %10lld\n", "start-up with its model application", static_cast<long long>(stalls[0][0]),
              static_cast<long long>(stalls[0][1]));
  for (size_t i = 0; i < rows.size(); ++i)
    std::printf("%-34s %10lld %10lld\n", rows[i].what, static_cast<long long>(stalls[i + 1][0]),
                static_cast<long long>(stalls[i + 1][1]));
  std::printf("boxes shown: %d\n", static_cast<int>(boxes.boxes().size()));
  return 0;
}
