// The window keeps answering while it talks to the printer. Every handler the window offers (its
// buttons, menu items and combos, those of its pages and frames, and the buttons of the dialogs they
// open) is fired in turn, as the user would, against a printer that answers, one that answers slowly
// and one that is silent on some items of the first tab, for a model of the text commands and one of
// the key frames. No wait of any of them holds the UI thread: each pause and each port call made
// there lets the event loop run while it waits. What the printer received and the boxes shown are
// those of the program before its waits let the event loop run (live_window_expected.inc; set
// GEM_LIVE_RECORD to a file name to write them anew: the program then waits in place, as it did).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "TransferWindowFixture.h"
#include "WindowHandlers.h"
#include "common/CaseNames.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/ModalDriver.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"
#include "platform/blocking/Blocking.h"
#include "printer/PortOwner.h"
#include "printer/PrinterAnswers.h"
#include "printer/PrinterSession.h"

namespace xferwin {
namespace {

using gem_test::PrintTo;

// The expectations, recorded with the program whose waits held the UI thread: one block per handler
// of each sweep, "== <sweep> <handler>" and then its lines.
const char* const kExpected =
#include "live_window_expected.inc"
    ;

enum class Printer { Answering, Slow, SilentOnSome };

struct Sweep {
  const char* name;
  const char* model;
  Printer printer;
};

const Sweep kSweeps[] = {
    {"TextAnswering", "hB8B", Printer::Answering},
    {"TextSlow", "hB8B", Printer::Slow},
    {"TextSilentOnSome", "hB8B", Printer::SilentOnSome},
    {"KeyAnswering", "tQ1V", Printer::Answering},
    {"KeySlow", "tQ1V", Printer::Slow},
    {"KeySilentOnSome", "tQ1V", Printer::SilentOnSome},
};

// A slow printer answers each command this late, well inside the read time-out, so that what it
// answers is the same as the answering printer's; the silent one says nothing to three items of
// the first tab, which then wait out the time-out.
constexpr int kSlowReplyMs = 40;

// The port choice says where the printer is, which each sweep keeps: its dialogs only store a
// descriptor (to an address of their own defaults) and reach no printer themselves.
const std::set<std::string> kWherePrinterIs = {"cbbPortType", "btnPortSet"};

std::map<std::string, std::string> ExpectedBlocks() {
  std::map<std::string, std::string> out;
  std::istringstream in(kExpected);
  std::string line, key, body;
  const auto flush = [&] {
    if (!key.empty()) out[key] = body;
    body.clear();
  };
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0) {
      flush();
      key = line.substr(3);
    } else {
      body += line + "\n";
    }
  }
  flush();
  return out;
}

class LiveWindow : public TransferWindowTest, public ::testing::WithParamInterface<Sweep> {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
    recording = std::getenv("GEM_LIVE_RECORD") != nullptr;
    if (recording) previousWaiter = plat::SetBlockingWaiter(nullptr);
    // Pauses are recorded and take no time; each still goes through the blocking seam as a wait of
    // its own, so that a pause made on the UI thread shows how it waited.
    clock.reset();
    clockHooks = plat::SetClockHooks({[this](uint32_t ms) {
                                        {
                                          std::lock_guard<std::mutex> g(lock);
                                          now += ms;
                                        }
                                        plat::RunBlocking([] {});
                                      },
                                      [this] {
                                        std::lock_guard<std::mutex> g(lock);
                                        return now;
                                      }});
    previousObserver = plat::SetBlockingObserver([this](plat::BlockingOutcome outcome) {
      if (QThread::currentThread() != qApp->thread()) return;
      if (outcome == plat::BlockingOutcome::InPlace) ++heldTheUiThread;
      if (outcome == plat::BlockingOutcome::Responsive) ++responsive;
    });
  }
  void TearDown() override {
    mwtest::StopModalDrivers();
    plat::SetBlockingObserver(previousObserver);
    if (recording) plat::SetBlockingWaiter(previousWaiter);
    plat::SetClockHooks(clockHooks);
    TransferWindowTest::TearDown();
  }

  void SetPrinter(Printer kind, bool keyPath) {
    if (kind == Printer::Slow)
      printer->setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, kSlowReplyMs));
    if (kind == Printer::SilentOnSome) {
      vprinter::Fault f(vprinter::Fault::Kind::Silence);
      if (keyPath)
        f.onlyKeys = {203, 208, 202};
      else
        f.onlyNames = {"density", "tear_off", "speed"};
      printer->setFault(f);
    }
  }

  struct Handler {
    std::string name;
    std::function<void()> fire;
    std::function<bool()> offered;
  };

  // Every handler of the window, as the user would fire it; afterwards the control is put back as
  // it was (a combo's item, a check box, a radio choice).
  std::vector<Handler> Handlers(TfrmSetTool* form) {
    std::vector<Handler> out;
    UniqueNames name;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
      const std::string n = b->objectName().toStdString();
      if (n.empty() || b->isHidden() || n.rfind("qt_", 0) == 0 || n.rfind("Scroll", 0) == 0 ||
          kWherePrinterIs.count(n))
        continue;
      QPointer<QAbstractButton> p(b);
      std::function<void()> fire = [p] {
        if (p) p->click();
      };
      if (qobject_cast<QRadioButton*>(b)) {
        fire = [p] {
          if (!p) return;
          QRadioButton* before = nullptr;
          for (QRadioButton* r : p->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (r->isChecked()) before = r;
          p->click();
          if (before && before != p) before->click();
        };
      } else if (qobject_cast<QCheckBox*>(b)) {
        fire = [p] {
          if (p) p->click();
          if (p) p->click();
        };
      }
      out.push_back({name(b), fire, [p] { return p && p->isEnabled(); }});
    }
    for (QAction* a : form->findChildren<QAction*>()) {
      if (a->objectName().isEmpty()) continue;
      QPointer<QAction> p(a);
      out.push_back({name(a),
                     [p] {
                       if (p) p->trigger();
                     },
                     [p] { return p && p->isEnabled(); }});
    }
    for (QComboBox* c : form->findChildren<QComboBox*>()) {
      if (c->objectName().isEmpty() || c->isHidden() || c->count() < 2 ||
          kWherePrinterIs.count(c->objectName().toStdString()))
        continue;
      QPointer<QComboBox> p(c);
      out.push_back({name(c), ChooseAnotherAndBack(c), [p] { return p && p->isEnabled(); }});
    }
    return out;
  }

  // The starts that are offered only once a file is chosen get a real file through their own "...".
  void ChooseStartFiles(TfrmSetTool* form) {
    const QString file = WriteFile("start.bin", Pattern(4096, 7));
    QList<QPushButton*> choosers;
    if (auto* b = form->Firmware().TestWidgets().grpDownDFU->findChild<QPushButton*>(
            "btnSF", Qt::FindDirectChildrenOnly))
      choosers << b;
    if (form->OtaFrame()) choosers << form->OtaFrame()->findChild<QPushButton*>("btnSF");
    if (form->FontLibFrame()) choosers << form->FontLibFrame()->findChild<QPushButton*>("btnSF");
    RecordFreeCapacity(30000000);
    form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(0);
    choosers << form->ScreenFiles().TestWidgets().chooseFile;
    for (QPushButton* b : choosers) {
      if (!b || !b->isEnabled()) continue;
      boxes.queueAnswer({BoxOk, file});
      b->click();
    }
    form->Files().TestWidgets().txtFilePath->setText(WriteFile("label.prn", Pattern(3000, 3)));
    boxes.clear();
  }

  // What one handler did, as far as the user and the printer can tell: the commands the printer
  // took and the boxes shown, in order.
  std::string Outcome(int firstBox) {
    std::string out;
    for (const auto& c : printer->commands()) out += "> " + vprinter::describe(c) + "\n";
    const QList<BoxRequest> all = boxes.boxes();
    for (int i = firstBox; i < all.size(); ++i)
      out += "box " + std::to_string(static_cast<int>(all[i].kind)) + ": " +
             all[i].text.simplified().toStdString() + "\n";
    // The clock's own time goes into some commands (the printer's clock): it is never the same twice.
    static const QRegularExpression stamp(
        QStringLiteral("\\d{4}[-/.]\\d{1,2}[-/.]\\d{1,2}[ T]?\\d{1,2}:\\d{2}(:\\d{2})?"));
    // Nor is the port the printer listens on.
    static const QRegularExpression port(QStringLiteral("127\\.0\\.0\\.1:\\d+"));
    return QString::fromStdString(out)
        .replace(stamp, QStringLiteral("<time>"))
        .replace(port, QStringLiteral("127.0.0.1:<port>"))
        .toStdString();
  }

  // Fires one handler; a dialog it brings up has every button of its own pressed in turn (a dialog
  // those bring up is closed), then it is closed; windows it opens beside the main one are closed.
  // Its end is the end of what it started: no run holds the printer and nothing is held any more.
  void Fire(const Handler& h) {
    const QWidgetList before = QApplication::topLevelWidgets();
    mwtest::WhenModalShown([](QDialog& dialog) {
      QPointer<QDialog> open(&dialog);
      for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        if (!open || !open->isVisible()) break;
        if (b->objectName().isEmpty() || b->isHidden() || !b->isEnabled()) continue;
        mwtest::WhenModalShown([](QDialog& nested) { nested.reject(); });
        b->click();
      }
    });
    h.fire();
    WaitFor([] { return !PrinterBusy(); }, 30000);
    // What the handler left to the event loop (a held press, a queued step) runs now.
    WaitFor([] { return false; }, 30);
    WaitFor([] { return !PrinterBusy(); }, 30000);
    mwtest::StopModalDrivers();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w) && w->isVisible() && !qobject_cast<QDialog*>(w)) w->close();
    // A model chosen and chosen back may leave another model's port: the printer stays where it is.
    if (gCurrentPortText.get() != descriptor) {
      gCurrentPortText = descriptor;
      ResetPortFlagForNewDescriptor();
    }
  }

  QString descriptor;
  std::mutex lock;
  uint32_t now = 1000;
  plat::ClockHooks clockHooks;
  plat::BlockingObserver previousObserver;
  bool recording = false;
  plat::BlockingWaiter previousWaiter;
  int heldTheUiThread = 0;
  int responsive = 0;
};

TEST_P(LiveWindow, NoHandlerHoldsTheUiThreadAndEachSendsAndShowsWhatItDidBefore) {
  const Sweep& sweep = GetParam();
  TfrmSetTool* form = StartWith(sweep.model);
  ASSERT_NE(form, nullptr);
  if (!recording) {
    EXPECT_EQ(heldTheUiThread, 0) << "the start-up and its model application waited " << heldTheUiThread
                                  << " time(s) on the UI thread without letting the event loop run";
  }
  descriptor = gCurrentPortText.get();
  ChooseStartFiles(form);
  SetPrinter(sweep.printer, std::string(sweep.model) == "tQ1V");

  const char* record = std::getenv("GEM_LIVE_RECORD");
  const std::map<std::string, std::string> expected = ExpectedBlocks();
  std::string recorded;
  int reached = 0;
  QElapsedTimer sweepTime;
  sweepTime.start();
  for (const Handler& h : Handlers(form)) {
    if (!h.offered()) continue;
    printer->clearRecord();
    const int firstBox = boxes.boxes().size();
    heldTheUiThread = 0;
    responsive = 0;
    Fire(h);
    const std::string outcome = Outcome(firstBox);
    const std::string key = std::string(sweep.name) + " " + h.name;
    recorded += "== " + key + "\n" + outcome;
    if (outcome.find("> ") != std::string::npos) ++reached;
    if (!recording) {
      EXPECT_EQ(heldTheUiThread, 0) << h.name << " waited " << heldTheUiThread
                                    << " time(s) on the UI thread without letting the event loop run";
    }
    if (record) continue;
    const auto it = expected.find(key);
    if (it == expected.end()) {
      ADD_FAILURE() << h.name << " has no recorded outcome";
      continue;
    }
    EXPECT_EQ(outcome, it->second) << h.name;
  }
  EXPECT_GE(reached, 20) << "the sweep reached the printer through too few handlers";
  std::cout << "[ sweep ] " << sweep.name << ": " << reached << " handlers reached the printer in "
            << sweepTime.elapsed() << " ms\n";
  if (record) {
    QFile f(QString::fromLocal8Bit(record) + "." + sweep.name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(recorded.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(EachModelAndPrinter, LiveWindow, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin
