// One printer operation at a time, whatever the user presses: while each kind of long run holds the
// printer, every handler the window offers (its buttons, menu items and combos, those of its pages
// and frames, and the buttons of the dialogs they open) is fired in turn. A handler that would reach
// the printer says once that it is busy; none sends a byte, drains a reply or closes a connection,
// none reports a port failure in place of the busy message, and the run ends exactly as it ends
// when left alone. The handlers are taken from the window itself, so a new one is in the table.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>

#include "TransferWindowFixture.h"
#include "WindowHandlers.h"
#include "common/CaseNames.h"
#include "downloads/DownloadServices.h"
#include "downloads/files/FilesPage.h"
#include "downloads/files/XferController.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/ota/FrameDownFirmwareOta.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/XferState.h"
#include "mainwindow/ModalDriver.h"
#include "mainwindow/console/ConsolePage.h"
#include "parameters/ParamPage.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"
#include "printer/CurrentPpl.h"
#include "printer/PortOwner.h"
#include "printer/PrinterAnswers.h"
#include "printer/PrinterSession.h"

namespace xferwin {
namespace {

using gem_test::PrintTo;

class BusyTable;

struct RunKind {
  const char* name;
  const char* model;
  // Starts the run (with the printer as it is to be for the run left alone too).
  std::function<void(BusyTable&, TfrmSetTool*)> start;
  std::function<bool(BusyTable&, TfrmSetTool*)> ended;
  // What the run left, as far as the user and the printer can tell.
  std::function<std::string(BusyTable&, TfrmSetTool*)> outcome;
  // The run's own controls (its cancel): pressing them is the run's business, not the table's.
  std::set<std::string> own;
  // While the table fires its handlers, the printer holds each of the run's answers back this long
  // (as long as the run still waits for one) and lets them go once the table is through, so that
  // the run outlasts the table however slow the build. 0: the run's own pace holds it (a loop the
  // program times).
  int holdMs = 0;
  // The starts (as Starts names them) whose press is the run's own cancel.
  std::set<std::string> ownStarts = {};
};

// What one handler did while the run held the printer.
struct Fired {
  std::string name;
  bool offered = true;                    // the user could fire it (its control enabled)
  int busy = 0;                           // busy messages
  std::vector<std::string> portFailures;  // boxes that report a port failure instead
};

class BusyTable : public TransferWindowTest, public ::testing::WithParamInterface<RunKind> {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
  void TearDown() override {
    mwtest::StopModalDrivers();
    TransferWindowTest::TearDown();
    gCurrentPpl = QString();
  }

 public:
  using TransferWindowTest::boxes;
  using TransferWindowTest::Pattern;
  using TransferWindowTest::printer;
  using TransferWindowTest::SetDownloadFault;
  using TransferWindowTest::WriteFile;

  void Slow(int ms) { printer->setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, ms)); }
  QString PathOf(const char* name) const { return temp.filePath(QString::fromLatin1(name)); }

  // The texts a handler shows when it met the port instead of the busy message.
  QStringList PortFailureTexts() const {
    QStringList out;
    for (const char* key : {"_Err_OpenPort", "FormDownloadFont_ErrIO", "_Err_ReadData", "_Err_WriteData",
                            "Lang_Xfer_SpaceUnknown", "Lang_OpenPortFail", "Lang_OpenPortFail1"})
      out << Text(key);
    return out;
  }

  // The run's outcome shared by every kind: the commands the printer took, in order.
  std::string PrinterSide() const {
    std::string out;
    for (const auto& c : printer->commands()) out += vprinter::describe(c) + "\n";
    return out;
  }

  // Every handler of the window, each as the user would fire it; afterwards the control is put
  // back as it was (a combo's item, a check box, a radio choice), so that the run's outcome is not
  // a display setting's.
  struct Handler {
    std::string name;
    std::function<void()> fire;
    std::function<bool()> offered;
  };
  std::vector<Handler> Handlers(TfrmSetTool* form, const std::set<std::string>& own) {
    std::vector<Handler> out;
    UniqueNames name;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
      const std::string n = b->objectName().toStdString();
      // Explicitly hidden ones belong to another model; the toolbar's own scroll arrows are Qt's.
      if (n.empty() || b->isHidden() || own.count(n) || n.rfind("qt_", 0) == 0 || n.rfind("Scroll", 0) == 0)
        continue;
      QPointer<QAbstractButton> p(b);
      const auto enabled = [p] { return p && p->isEnabled(); };
      if (qobject_cast<QRadioButton*>(b)) {
        out.push_back({name(b),
                       [p] {
                         if (!p) return;
                         QRadioButton* before = nullptr;
                         for (QRadioButton* r :
                              p->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                           if (r->isChecked()) before = r;
                         p->click();
                         if (before && before != p) before->click();
                       },
                       enabled});
      } else if (qobject_cast<QCheckBox*>(b)) {
        out.push_back({name(b),
                       [p] {
                         if (!p) return;
                         p->click();
                         if (p) p->click();
                       },
                       enabled});
      } else {
        out.push_back({name(b),
                       [p] {
                         if (p) p->click();
                       },
                       enabled});
      }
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
      if (c->objectName().isEmpty() || c->isHidden() || c->count() < 2) continue;
      QPointer<QComboBox> p(c);
      out.push_back({name(c), ChooseAnotherAndBack(c), [p] { return p && p->isEnabled(); }});
    }
    return out;
  }

  // Fires one handler; a dialog it brings up has every button of its own pressed in turn (a dialog
  // those bring up is closed), then it is closed. Windows it opens beside the main one are closed.
  void Fire(const Handler& h, std::vector<Fired>& log) {
    const std::string& name = h.name;
    const QWidgetList before = QApplication::topLevelWidgets();
    // The boxes a dialog's own button brought up are that button's, not the opening handler's.
    std::vector<std::pair<int, int>> inner;
    const auto count = [&](Fired& f, int from, int to, bool skipInner) {
      const QString busy = PrinterBusyText();
      const QStringList failures = PortFailureTexts();
      const QList<BoxRequest> all = boxes.boxes();
      for (int i = from; i < to; ++i) {
        if (skipInner &&
            std::any_of(inner.begin(), inner.end(), [&](auto r) { return i >= r.first && i < r.second; }))
          continue;
        const QString& t = all[i].text;
        if (t == busy) ++f.busy;
        for (const QString& fail : failures)
          if (t.startsWith(fail)) f.portFailures.push_back(t.toStdString());
      }
    };
    mwtest::WhenModalShown([&](QDialog& dialog) {
      QPointer<QDialog> open(&dialog);
      for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        if (!open || !open->isVisible()) break;
        if (b->objectName().isEmpty() || b->isHidden() || !b->isEnabled()) continue;
        Fired pressed;
        pressed.name = name + " > " + b->objectName().toStdString();
        const int from = boxes.boxes().size();
        mwtest::WhenModalShown([](QDialog& nested) { nested.reject(); });
        b->click();
        const int to = boxes.boxes().size();
        inner.emplace_back(from, to);
        count(pressed, from, to, false);
        log.push_back(pressed);
      }
    });
    Fired f;
    f.name = name;
    f.offered = h.offered();
    const int from = boxes.boxes().size();
    h.fire();
    mwtest::StopModalDrivers();
    count(f, from, boxes.boxes().size(), true);
    log.push_back(f);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w) && w->isVisible() && !qobject_cast<QDialog*>(w)) w->close();
  }
};

QPushButton* Named(QWidget* w, const char* name) {
  return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// What the parameter page's edits show after a read, by name. (Its combos and write ticks are the
// table's own inputs too: firing them changes what they show, and the items that depend on them.)
std::string Shown(TfrmSetTool* form) {
  std::string out;
  QWidget* config = form->findChild<QWidget*>("pnlConfig");
  for (QLineEdit* e : config->findChildren<QLineEdit*>())
    if (!e->objectName().isEmpty() && !qobject_cast<QComboBox*>(e->parent()))
      out += e->objectName().toStdString() + "=" + e->text().toStdString() + "\n";
  return out;
}

std::string LastBox(const RecordingBoxSink& boxes) {
  const QList<BoxRequest> all = boxes.boxes();
  for (int i = all.size() - 1; i >= 0; --i)
    if (all[i].text != PrinterBusyText()) return all[i].text.toStdString();
  return {};
}

// The last firmware the printer took: its way, its size, whether it was whole and installed.
std::string FirmwareSide(vprinter::VirtualPrinter& p) {
  std::string out = "no firmware";
  p.withFirmware([&](vprinter::Firmware& f) {
    if (f.records().empty()) return;
    const auto& r = f.records().back();
    out = r.path + " " + std::to_string(r.data.size()) + (r.verified ? " verified " : " refused ") +
          r.installedVersion + "\n";
  });
  return out;
}

// The last download the printer took.
std::string DownloadSide(vprinter::VirtualPrinter& p) {
  std::string out = "no download";
  p.withDownloads([&](vprinter::Downloads& d) {
    if (d.records().empty()) return;
    const auto& r = d.records().back();
    out = r.kind + " " + r.name + " " + std::to_string(r.data.size()) + (r.complete ? " complete" : " cut") +
          "\n";
  });
  return out;
}

// The console's loop: the same three bytes 40 times, 100 ms apart, to a printer that answers slowly.
void StartConsoleLoop(BusyTable& t, TfrmSetTool* form) {
  t.Slow(20);
  TConsolePage* page = form->Console();
  form->Console()->TestWidgets().tabCommandPages->setCurrentIndex(0);
  form->findChild<QRadioButton*>("rb11")->setChecked(true);
  form->Console()->TestWidgets().firstEditor->setPlainText("~!T");
  if (!page->TestWidgets().chkRecycle->isChecked()) page->TestWidgets().chkRecycle->click();
  page->TestWidgets().txtSleepTime->setText("100");
  page->TestWidgets().loopLimit->setText("40");
  page->TestWidgets().btnSend->click();
}
// Ended once the printer has taken every byte the loop sent.
bool ConsoleLoopEnded(BusyTable& t, TfrmSetTool* form) {
  return !form->Console()->LoopRunning() && !PrinterBusy() &&
         t.printer->received().size() == 3u * static_cast<size_t>(form->Console()->SentCount());
}
// The loop's bytes, as they came (no command of their own: the printer takes them as raw data).
std::string ConsoleLoopOutcome(BusyTable& t, TfrmSetTool* form) {
  return std::to_string(form->Console()->SentCount()) + " sent\n" + t.printer->received() + "\n";
}

const RunKind kRuns[] = {
    {"ReadAll",
     "hB8B",
     [](BusyTable& t, TfrmSetTool* form) {
       t.Slow(30);
       Named(form, "btnGet")->click();
     },
     [](BusyTable&, TfrmSetTool* form) {
       return !TParamPage::Of(*form)->ReadAllRunning() && Named(form, "btnGet")->isEnabled() &&
              !PrinterBusy();
     },
     [](BusyTable& t, TfrmSetTool* form) { return Shown(form) + t.PrinterSide(); },
     {"btnGet"}},
    {"BlockDownload",
     "hB8B",
     [](BusyTable& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 100});
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
       form->Files().TestWidgets().txtFilePath->setText(t.WriteFile("w.prn", BusyTable::Pattern(40 * 1024)));
       form->Transfer().TestWidgets().btnDLFile->click();
     },
     [](BusyTable&, TfrmSetTool* form) {
       return form->Transfer().TestWidgets().btnDLFile->text() == TXferController::StartCaption() &&
              !PrinterBusy();
     },
     [](BusyTable& t, TfrmSetTool*) {
       return DownloadSide(*t.printer) + LastBox(t.boxes) + "\n" + t.PrinterSide();
     },
     {"btnDLFile"},
     0,
     {"FilesDownload"}},
    {"ConsoleLoop",
     "hB8B",
     StartConsoleLoop,
     ConsoleLoopEnded,
     ConsoleLoopOutcome,
     {"btnSend", "chkRecycle"}},
    // A printer whose window holds DPL: the fonts page's download is the DPL one.
    {"ConsoleLoopOnADplPrinter",
     "rT2D",
     [](BusyTable& t, TfrmSetTool* form) {
       gCurrentPpl = QStringLiteral("dpl");
       StartConsoleLoop(t, form);
     },
     ConsoleLoopEnded,
     ConsoleLoopOutcome,
     {"btnSend", "chkRecycle"}},
    // A printer that takes its firmware in OTA frames, in factory mode: both of the OTA frame's
    // starts are offered.
    {"ConsoleLoopOnAnOtaPrinter",
     "kB8W",
     [](BusyTable& t, TfrmSetTool* form) {
       gKotugiVar->FactoryMode = true;
       DownloadServices().FirmwareInitLanguage(*form->OtaFrame().data());
       StartConsoleLoop(t, form);
     },
     ConsoleLoopEnded,
     ConsoleLoopOutcome,
     {"btnSend", "chkRecycle"}},
    {"Ota",
     "kB8W",
     [](BusyTable& t, TfrmSetTool* form) {
       QWidget* frame = form->OtaFrame().data();
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({vprinter::FirmwareFault::Kind::Slow, vprinter::FirmwareFault::Stage::Block, -1, 60});
       });
       gKotugiVar->FactoryMode = true;
       DownloadServices().FirmwareInitLanguage(*frame);
       t.boxes.queueAnswer({BoxOk, t.WriteFile("fw.bin", BusyTable::Pattern(60 * 1024))});
       Named(frame, "btnSF")->click();
       t.boxes.clear();
       Named(frame, "btnDown")->click();
     },
     // Ended once the frame's done event has given the window back too (it follows the worker's end).
     [](BusyTable&, TfrmSetTool* form) {
       return !qobject_cast<TfraDownFirmware*>(form->OtaFrame().data())->Running() && !PrinterBusy() &&
              form->pnlPrinter->isEnabled();
     },
     [](BusyTable& t, TfrmSetTool* form) {
       return form->OtaFrame()->findChild<QLabel*>("lblProgressInfo")->text().toStdString() + "\n" +
              FirmwareSide(*t.printer) + t.PrinterSide();
     },
     {"btnDown", "btnDownload", "btnSF"},
     0,
     {"OtaDownload"}},
    {"FirmwareUpgrade",
     "tQ1V",
     [](BusyTable& t, TfrmSetTool* form) {
       form->Firmware().TestWidgets().txtFileName->setText(
           t.WriteFile("fw.bin", QByteArray("FWVERSION=tQ1V V20.9\n") + BusyTable::Pattern(8 * 8192)));
       form->Firmware().TestWidgets().btnDownload->setEnabled(true);
       form->Firmware().TestWidgets().btnDownload->click();
     },
     [](BusyTable&, TfrmSetTool* form) { return !form->Firmware().Running() && !PrinterBusy(); },
     [](BusyTable& t, TfrmSetTool*) {
       return LastBox(t.boxes) + "\n" + FirmwareSide(*t.printer) + t.PrinterSide();
     },
     {"btnDownload"},
     // The sender waits about a second for each block's acknowledgement.
     600,
     {"FirmwareUpgrade"}},
    {"ScreenFile",
     "hB8B",
     [](BusyTable& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       t.printer->withScreens([](vprinter::ScreenFiles& s) { s.setReportGapMs(5); });
       RecordFreeCapacity(30000000);
       // A screen file's end leaves the port open for the next start: each run opens its own.
       EndRunPortQuiet();
       TScreenFileController& screen = form->ScreenFiles();
       screen.TestWidgets().screenKind->setCurrentIndex(0);
       screen.TestWidgets().cmbDFUType->setCurrentIndex(0);
       t.boxes.queueAnswer({BoxOk, t.WriteFile("ui.bin", BusyTable::Pattern(30 * 1024, 5))});
       screen.TestWidgets().chooseFile->click();
       t.boxes.clear();
       screen.TestWidgets().startDownload->click();
     },
     [](BusyTable&, TfrmSetTool* form) { return !form->ScreenFiles().Running() && !PrinterBusy(); },
     [](BusyTable& t, TfrmSetTool*) {
       std::string screen = "no screen file";
       t.printer->withScreens([&](vprinter::ScreenFiles& s) {
         if (s.records().empty()) return;
         const auto& r = s.records().back();
         screen =
             r.name + " " + std::to_string(r.data.size()) + (r.complete ? " complete " : " cut ") + r.install;
       });
       return screen + "\n" + LastBox(t.boxes) + "\n" + t.PrinterSide();
     },
     {"Button4"},
     0,
     {"ScreenFile", "Logo"}},
    {"FontLibrary",
     "hN9Z",
     [](BusyTable& t, TfrmSetTool* form) {
       QWidget* page = form->FontLibFrame().data();
       t.printer->withFontLibrary([](vprinter::FontLibrary& f) { f.setAckDelay(40); });
       t.boxes.queueAnswer({BoxOk, t.WriteFile("lib.prtf", BusyTable::Pattern(40 * 4096, 6))});
       Named(page, "btnSF")->click();
       t.boxes.clear();
       Named(page, "btnDownload")->click();
     },
     [](BusyTable&, TfrmSetTool* form) {
       QWidget* page = form->FontLibFrame().data();
       return Named(page, "btnDownload")->text() == LangText(QStringLiteral("msgDL")) && !PrinterBusy();
     },
     [](BusyTable& t, TfrmSetTool* form) {
       std::string lib;
       t.printer->withFontLibrary([&](vprinter::FontLibrary& f) {
         if (!f.records().empty()) lib = std::to_string(f.records().back().data.size());
         lib += " " + std::to_string(std::hash<std::string>{}(f.library()));
       });
       return lib + "\n" + form->FontLibFrame()->findChild<QLabel*>("lblProgressInfo")->text().toStdString() +
              "\n" + t.PrinterSide();
     },
     {"btnDownload"},
     0,
     {"FontLibrary"}},
};

// Every start of a run the window offers, each with what it needs to be pressed (its file, its kind,
// its number), as the user makes it ready; the same button is two starts where it starts two kinds.
// Under another run each must say once that the printer is busy.
struct StartButton {
  std::string name;
  QPointer<QPushButton> button;
  std::function<void()> prepare;
  // Whether the model offers it: its frame or group shown for the model, or its page's button.
  std::function<bool()> offered = [] { return true; };
};

std::vector<StartButton> Starts(BusyTable& t, TfrmSetTool* form) {
  std::vector<StartButton> out;
  const QString file = t.WriteFile("start.bin", BusyTable::Pattern(4096, 7));
  const auto choose = [&t, file](QPushButton* chooser) {
    return [&t, file, c = QPointer<QPushButton>(chooser)] {
      if (!c || !c->isEnabled()) return;
      t.boxes.queueAnswer({BoxOk, file});
      c->click();
    };
  };
  TFirmwareWidgets& fw = form->Firmware().TestWidgets();
  out.push_back({"FirmwareUpgrade", fw.btnDownload,
                 choose(fw.grpDownDFU->findChild<QPushButton*>("btnSF", Qt::FindDirectChildrenOnly))});
  if (QWidget* ota = form->OtaFrame().data()) {
    const auto shown = [frame = QPointer<QWidget>(ota)] { return frame && !frame->isHidden(); };
    out.push_back({"OtaUpgrade", Named(ota, "btnDownload"), choose(Named(ota, "btnSF")), shown});
    out.push_back({"OtaDownload", Named(ota, "btnDown"), choose(Named(ota, "btnSF")), shown});
  }
  if (QWidget* lib = form->FontLibFrame().data())
    out.push_back({"FontLibrary", Named(lib, "btnDownload"), choose(Named(lib, "btnSF")),
                   [form] { return !form->btnT_DownFontLib->isHidden(); }});
  TScreenFileWidgets& screen = form->ScreenFiles().TestWidgets();
  const auto screens = [&screen] { return !screen.grpDownScreenFile->isHidden(); };
  const auto screenKind = [&t, &screen](int kind, QString path) {
    return [&t, &screen, kind, path] {
      // The logo kind is offered once the printer was seen as generation 2 when the texts were
      // loaded; the table stands in for that order.
      if (screen.screenKind->count() < 2) screen.screenKind->addItem(QStringLiteral("logo"));
      if (!screen.screenKind->isEnabled()) return;
      RecordFreeCapacity(30000000);  // the room the firmware page's entry gives
      screen.screenKind->setCurrentIndex(kind);
      screen.logoNumber->setText(QStringLiteral("3"));
      t.boxes.queueAnswer({BoxOk, path});
      screen.chooseFile->click();
    };
  };
  QImage logo(8, 4, QImage::Format_RGB32);
  logo.fill(Qt::red);
  const QString logoPath = t.PathOf("start.png");
  EXPECT_TRUE(logo.save(logoPath, "PNG"));
  out.push_back({"ScreenFile", screen.startDownload, screenKind(0, file), screens});
  out.push_back({"Logo", screen.startDownload, screenKind(1, logoPath), screens});
  const QString font = t.WriteFile("START.TTF", BusyTable::Pattern(4096, 8));
  out.push_back({"FontDownload", form->Fonts().TestWidgets().btnDLFont,
                 [form, font] { form->Fonts().TestWidgets().txtFilePath_F->setText(font); }});
  const QString templ = t.WriteFile("start.prn", BusyTable::Pattern(4096, 9));
  out.push_back({"FilesDownload", form->Transfer().TestWidgets().btnDLFile, [form, templ] {
                   form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
                   form->Files().TestWidgets().txtFilePath->setText(templ);
                 }});
  return out;
}

// Handlers that reach the printer on every model here: each must have said that it is busy. The
// screen-file start (Button4) is among them: the table chooses its file before the run.
const char* const kReachThePrinter[] = {
    "btnGetState",       "btnGetPrinterInfo", "btnGetAllImage", "btnGetAllTmp",
    "btnConfigPage",     "btnPrintTestPage",  "btnReadData",    "mitemPaperWidth",
    "mitemNetSwitchGet", "mitemResetPrinter", "Button4"};

// The starts that are offered only once a file is chosen (the firmware upgrade, the OTA frame, the
// font library, the screen file): each gets a real file through its own "..." before the run, so
// that the table presses them under it too.
void ChooseStartFiles(BusyTable& t, TfrmSetTool* form) {
  const QString file = t.WriteFile("start.bin", BusyTable::Pattern(4096, 7));
  QList<QPushButton*> choosers;
  if (auto* b = form->Firmware().TestWidgets().grpDownDFU->findChild<QPushButton*>(
          "btnSF", Qt::FindDirectChildrenOnly))
    choosers << b;
  if (form->OtaFrame()) choosers << Named(form->OtaFrame().data(), "btnSF");
  if (form->FontLibFrame()) choosers << Named(form->FontLibFrame().data(), "btnSF");
  // The room the firmware page's entry gives a screen file, without entering the page.
  RecordFreeCapacity(30000000);
  form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(0);
  choosers << form->ScreenFiles().TestWidgets().chooseFile;
  for (QPushButton* b : choosers) {
    if (!b || !b->isEnabled()) continue;
    t.boxes.queueAnswer({BoxOk, file});
    b->click();
    t.boxes.clear();
  }
}

TEST_P(BusyTable, EveryHandlerDuringTheRunSaysBusyOnceSendsNothingAndTheRunEndsAsAlone) {
  const RunKind& run = GetParam();
  TfrmSetTool* form = StartWith(run.model);
  ASSERT_NE(form, nullptr);

  // The run's end may close its port a moment after the run has given the window back: its
  // connections are counted once none is open, and a start made before that would find the port
  // open and the count would be one short.
  const auto settledConnections = [&] {
    WaitFor(
        [&] {
          const auto all = printer->connections();
          return std::none_of(all.begin(), all.end(),
                              [](const vprinter::ConnectionInfo& c) { return c.open; });
        },
        10000);
    return printer->connections().size();
  };

  // Left alone.
  size_t connections = printer->connections().size();
  run.start(*this, form);
  ASSERT_TRUE(WaitFor([&] { return PrinterBusy(); }, 10000)) << BoxesText().toStdString();
  ASSERT_TRUE(WaitFor([&] { return run.ended(*this, form); }, 60000)) << BoxesText().toStdString();
  const std::string alone = run.outcome(*this, form);
  const size_t aloneConnections = settledConnections() - connections;
  ASSERT_FALSE(alone.empty());

  // Crossed by every handler, the starts that need a file with one chosen.
  ChooseStartFiles(*this, form);
  EXPECT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled()) << BoxesText().toStdString();
  printer->clearRecord();
  boxes.clear();
  connections = printer->connections().size();
  run.start(*this, form);
  if (run.holdMs > 0) printer->holdAnswers(std::chrono::milliseconds(run.holdMs));
  ASSERT_TRUE(WaitFor([&] { return PrinterBusy(); }, 10000)) << BoxesText().toStdString();
  std::vector<Fired> log;
  for (const Handler& h : Handlers(form, run.own)) {
    ASSERT_TRUE(PrinterBusy()) << "the run ended before " << h.name << ": the printer is to hold it longer";
    Fire(h, log);
  }
  // Every start the window offers, made ready and pressed.
  struct Pressed {
    std::string name;
    int busy = 0;
    std::vector<std::string> portFailures;
  };
  std::vector<Pressed> starts;
  for (const StartButton& st : Starts(*this, form)) {
    if (run.ownStarts.count(st.name) || !st.offered()) continue;
    ASSERT_TRUE(PrinterBusy()) << "the run ended before the start " << st.name;
    st.prepare();
    boxes.clear();  // the preparation's own
    // Explicitly hidden ones belong to another model; a disabled one is not offered under this run.
    if (!st.button || st.button->isHidden() || !st.button->isEnabled()) continue;
    st.button->click();
    Pressed p;
    p.name = st.name;
    for (const BoxRequest& b : boxes.boxes()) {
      if (b.text == PrinterBusyText()) ++p.busy;
      for (const QString& fail : PortFailureTexts())
        if (b.text.startsWith(fail)) p.portFailures.push_back(b.text.toStdString());
    }
    starts.push_back(p);
    boxes.clear();
  }
  ASSERT_TRUE(PrinterBusy()) << "the run ended before the last handler";
  printer->releaseAnswers();
  ASSERT_TRUE(WaitFor([&] { return run.ended(*this, form); }, 60000)) << BoxesText().toStdString();

  EXPECT_EQ(run.outcome(*this, form), alone) << BoxesText().toStdString();
  // No handler opened a connection of its own, nor closed the run's (which it would then open anew).
  EXPECT_EQ(settledConnections() - connections, aloneConnections);
  std::map<std::string, int> busyOf;
  for (const Fired& f : log) {
    EXPECT_LE(f.busy, 1) << f.name << " said more than once that the printer is busy";
    EXPECT_TRUE(f.portFailures.empty()) << f.name << " reported a port failure: " << f.portFailures.front();
    if (f.offered) busyOf[f.name] += f.busy;
  }
  for (const char* name : kReachThePrinter) {
    if (!busyOf.count(name)) continue;  // not offered while this run holds the printer (the run locks it)
    EXPECT_EQ(busyOf[name], 1) << name;
  }
  int saidBusy = 0;
  for (const auto& [name, n] : busyOf) saidBusy += n;
  EXPECT_GE(saidBusy, 10) << "the table fired too few handlers that reach the printer";
  EXPECT_FALSE(starts.empty()) << "no start was offered under the run";
  for (const Pressed& p : starts) {
    EXPECT_EQ(p.busy, 1) << "the start " << p.name << " under the run";
    EXPECT_TRUE(p.portFailures.empty()) << p.name << " reported a port failure: " << p.portFailures.front();
  }
}

INSTANTIATE_TEST_SUITE_P(EachRun, BusyTable, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin
