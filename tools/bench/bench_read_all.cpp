// Time of the parameter page's read-all, from the press of btnGet to the end of both workers,
// offscreen, against two virtual printers on loopback TCP (a text-command printer and a key-frame
// printer, each the saved port of its model), compared with its floor: the pauses the protocol
// prescribes for the commands the printer received (the pause by port kind after each text
// command, 60 ms after each key frame, the retry pause of a repeated read) and the worker's fixed
// pause at its end. The program starts as it does for a user. Real pauses and read time-outs. The
// printers end their text answers with CR LF, so each reply is over at its line end (a key frame's
// text at the size asked); the argument "bare" plays printers whose text answers have no line end
// and so end only after the quiet gap.
// Not a test: run by hand (scripts/bench-read-all.sh).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "BenchWindow.h"
#include "app/BoxSink.h"
#include "app/StartupHooks.h"
#include "app/UiWaits.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/ui/ProgramMain.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParamPage.h"
#include "parameters/ParamWorkers.h"
#include "parameters/ParameterPageServices.h"
#include "platform/Clock.h"
#include "platform/ProfileIni.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

// What the protocol prescribes on TCP: the pause after a text command, after a key frame, and the
// reader's pause at its end (the progress thread's own pause runs beside it).
constexpr double kTextPauseMs = 250;
constexpr double kKeyPauseMs = 60;
constexpr double kWorkerEndPauseMs = 1000;

void Choose(TfrmSetTool* form, const QString& model) {
  form->ComboBox5->setCurrentIndex(form->ComboBox5->findText(model) - 1);
  form->ComboBox5->setFocus();
  QTest::keyClick(form->ComboBox5, Qt::Key_Down);
}

// Every pause taken through the clock hook on the reader's way (the progress thread's own pause runs
// beside the reader's and is left out), still slept.
std::atomic<uint64_t> gPausedMs{0};

struct Run {
  double ms = 0;
  double floor = 0;
  double paused = 0;
  size_t texts = 0, keys = 0;
};

Run ReadAll(TfrmSetTool* form, vprinter::VirtualPrinter& printer) {
  printer.clearRecord();
  gPausedMs = 0;
  TParamPage* page = TParamPage::Of(*form);
  QElapsedTimer t;
  t.start();
  QTest::mouseClick(form->ParamShell()->TestWidgets().btnGet, Qt::LeftButton);
  bench::WaitFor([&] { return !page->ReadAllRunning(); }, 60000);
  Run r;
  r.ms = t.nsecsElapsed() / 1e6;
  r.paused = static_cast<double>(gPausedMs.load());
  for (const vprinter::Command& c : printer.commands()) {
    if (c.kind == vprinter::Command::Kind::GetVal) ++r.texts;
    if (c.kind == vprinter::Command::Kind::GetKey) ++r.keys;
  }
  r.floor = r.texts * kTextPauseMs + r.keys * kKeyPauseMs + kWorkerEndPauseMs;
  return r;
}

void Report(const char* what, std::vector<Run> runs) {
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
  const Run& m = runs[runs.size() / 2];
  std::printf("%-30s runs %zu  median %7.0f ms  floor %6.0f ms  ratio %.2f\n", what, runs.size(), m.ms,
              m.floor, m.ms / m.floor);
  std::printf("%-30s %zu text commands, %zu key frames; pauses slept %6.0f ms (the floor's and the port\n",
              "", m.texts, m.keys, m.paused);
  std::printf("%-30s layer's own, some side by side), the rest %5.0f ms: replies, their ends, drains\n", "",
              m.ms - m.paused);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const bench::Answers answers(argc, argv);
  QApplication app(argc, argv);
  const TResponsiveWaits waits;  // the program's waits, as in the program
  bench::Folders folders;
  const QString& sysPm = folders.sysPm;
  RecordingBoxSink boxes;

  vprinter::VirtualPrinter textPrinter(*vprinter::findProfile("hB8B"));
  vprinter::VirtualPrinter keyPrinter(*vprinter::findProfile("tQ1V"));
  textPrinter.store().setTextLineEnd(answers.lineEnd());
  keyPrinter.store().setTextLineEnd(answers.lineEnd());
  const QString textPort = QString("NET,127.0.0.1,%1").arg(textPrinter.listenTcp(0));
  const QString keyPort = QString("NET,127.0.0.1,%1").arg(keyPrinter.listenTcp(0));
  plat::WriteProfileString(sysPm, "SysPm", "LastSelPrtName", "hB8B");
  bench::SavePort(sysPm, "hB8B", textPort);
  bench::SavePort(sysPm, "tQ1V", keyPort);

  SetParameterServices(MakeParameterPageServices());
  TfrmSetTool* form = bench::StartMainWindow(folders.program);
  if (!form) return 1;
  plat::SetClockHooks({[](uint32_t ms) {
                         if (!qobject_cast<TPBThread*>(QThread::currentThread())) gPausedMs += ms;
                         std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                       },
                       {}});

  std::vector<Run> text, key;
  for (int i = 0; i < runs; ++i) {
    Choose(form, "hB8B");
    text.push_back(ReadAll(form, textPrinter));
    Choose(form, "tQ1V");
    key.push_back(ReadAll(form, keyPrinter));
  }
  if (!boxes.boxes().isEmpty())
    std::fprintf(stderr, "a box was shown: %s\n", qPrintable(boxes.boxes()[0].text));
  std::printf("Read all from btnGet to the end of both workers, offscreen, loopback TCP, %s\n",
              answers.what());
  Report("hB8B (text commands)", text);
  Report("tQ1V (key frames)", key);
  std::printf(
      "floor: 250 ms per text command and 60 ms per key frame on TCP (the model application and probe\n"
      "included), plus the reader's 1000 ms at its end; target: ratio within 1.10 on both\n");
  plat::SetClockHooks({});
  delete form;
  FreeGlobalObjects();
  return 0;
}
