// Time from choosing a model in the model combo to the end of its model application and port probe,
// offscreen, against two virtual printers on loopback TCP (a text-command printer and a key-frame
// printer, each the saved port of its model). The program starts as it does for a user; the two
// models are then chosen in turn. Real pauses and read time-outs. The floor of a choice is what the
// conversation itself must take: the pauses the protocol makes (measured through the clock hook)
// plus the wait that tells each text reply's end: the short gap after its line end (the printers
// end their answers with CR LF), or with the argument "bare" (answers without a line end) the quiet
// gap. Not a test: run by hand (scripts/bench-model-select.sh).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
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
#include "platform/Clock.h"
#include "platform/ProfileIni.h"
#include "platform/portlib/PortConfig.h"
#include "platform/portlib/Transport.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

// Milliseconds the protocol paused, summed by the clock hook (the pauses are still really slept).
std::atomic<uint64_t> gPausedMs{0};

size_t TextQueries(const vprinter::VirtualPrinter& vp) {
  size_t n = 0;
  for (const vprinter::Command& c : vp.commands())
    if (c.kind == vprinter::Command::Kind::GetVal) ++n;
  return n;
}

struct Choice {
  double ms;
  double floorMs;
};

// Chooses a model as a user does: the item above it is current, a Down key activates it.
Choice Choose(TfrmSetTool* form, const QString& model, const std::vector<vprinter::VirtualPrinter*>& printers,
              int replyEndMs) {
  const int target = form->ComboBox5->findText(model);
  form->ComboBox5->setCurrentIndex(target - 1);
  form->ComboBox5->setFocus();
  size_t queriesBefore = 0;
  for (const auto* vp : printers) queriesBefore += TextQueries(*vp);
  const uint64_t pausedBefore = gPausedMs.load();
  QElapsedTimer t;
  t.start();
  QTest::keyClick(form->ComboBox5, Qt::Key_Down);
  const double ms = t.nsecsElapsed() / 1e6;
  size_t queries = 0;
  for (const auto* vp : printers) queries += TextQueries(*vp);
  const double floorMs = static_cast<double>(gPausedMs.load() - pausedBefore) +
                         static_cast<double>(queries - queriesBefore) * replyEndMs;
  return {ms, floorMs};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Report(const char* what, const std::vector<Choice>& choices) {
  std::vector<double> ms, floors, ratios;
  for (const Choice& c : choices) {
    ms.push_back(c.ms);
    floors.push_back(c.floorMs);
    ratios.push_back(c.floorMs > 0 ? c.ms / c.floorMs : 0);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s runs %2zu  min %7.1f  median %7.1f  max %7.1f ms  floor %6.1f ms  ratio %.2f\n", what,
              ms.size(), ms.front(), ms[ms.size() / 2], ms.back(), Median(floors), Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const bench::Answers answers(argc, argv);
  QApplication app(argc, argv);
  const TResponsiveWaits waits;  // the program's waits, as in the program
  bench::Folders folders;
  const QString& sysPm = folders.sysPm;
  RecordingBoxSink boxes;  // any box is answered at once, as a user's quickest click would
  plat::SetClockHooks({[](uint32_t ms) {
                         gPausedMs += ms;
                         std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                       },
                       {}});
  const portlib::Timeouts timeouts = portlib::LoadTimeouts();
  // On TCP the line-end gap is the link's own unless the environment sets one.
  const int lineEndMs = timeouts.lineEndMs >= 0 ? timeouts.lineEndMs : portlib::Transport::kLinkLineEndGapMs;
  const int replyEndMs = answers.bare ? timeouts.quietGapMs : lineEndMs;

  vprinter::VirtualPrinter textPrinter(*vprinter::findProfile("hB8B"));
  vprinter::VirtualPrinter keyPrinter(*vprinter::findProfile("tQ1V"));
  textPrinter.store().setTextLineEnd(answers.lineEnd());
  keyPrinter.store().setTextLineEnd(answers.lineEnd());
  const QString textPort = QString("NET,127.0.0.1,%1").arg(textPrinter.listenTcp(0));
  const QString keyPort = QString("NET,127.0.0.1,%1").arg(keyPrinter.listenTcp(0));
  plat::WriteProfileString(sysPm, "SysPm", "LastSelPrtName", "hB8B");
  bench::SavePort(sysPm, "hB8B", textPort);
  bench::SavePort(sysPm, "tQ1V", keyPort);

  TfrmSetTool* form = bench::StartMainWindow(folders.program);
  if (!form) return 1;
  if (form->ComboBox5->findText("hB8B") < 1 || form->ComboBox5->findText("tQ1V") < 1) {
    std::fprintf(stderr, "the edition offers no hB8B or tQ1V past its first item\n");
    return 1;
  }

  const std::vector<vprinter::VirtualPrinter*> printers{&textPrinter, &keyPrinter};
  std::vector<Choice> text, key;
  for (int i = 0; i < runs; ++i) {
    key.push_back(Choose(form, "tQ1V", printers, replyEndMs));
    if (gCmdGeneration != 1 || gDpiText != "203") std::fprintf(stderr, "tQ1V not detected\n");
    text.push_back(Choose(form, "hB8B", printers, replyEndMs));
    if (gCmdGeneration != 2 || gDpiText != "300") std::fprintf(stderr, "hB8B not detected\n");
  }
  std::printf("Choosing a model in ComboBox5 (apply + probe), offscreen, loopback TCP, %s\n", answers.what());
  Report("hB8B (text commands, getval dpi)", text);
  Report("tQ1V (key frames, key 253)", key);
  std::printf(
      "floor: the protocol's pauses plus %d ms per text reply (%s); target: ratio within 1.05.\n"
      "The settings files beside the program and under LOCALAPPDATA (here: %s) are written one synced\n"
      "value at a time by the probe, so a slow disk adds to the time but not to the floor.\n",
      replyEndMs, answers.bare ? "the quiet gap" : "the gap after its line end",
      qPrintable(QDir::tempPath()));
  delete form;
  FreeGlobalObjects();
  return 0;
}
