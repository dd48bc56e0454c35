// A run sends what it took at its start. While each kind of download runs, every choice the window
// offers (each "..." of every page and frame, answered with a real file, and each combo of the
// download pages) is made in turn; the printer must receive the same bytes (their number and their
// hash) and store what it stores when the run is left alone, and the run must end with the same box
// and the same captions. The choices are taken from the window itself, so a new one is in the table.
//
// The running button's press is its cancel, before anything else: whatever was changed on the page
// since the start, and on a printer that stopped reading too, nothing follows on the wire, the start
// caption comes back, no failure box is shown, and the next press starts.
//
// A choice belongs to its kind: a screen file or logo chosen for one kind is no choice for the other.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TransferWindowFixture.h"
#include "WindowHandlers.h"
#include "common/CaseNames.h"
#include "downloads/DownloadServices.h"
#include "downloads/files/XferController.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fontlib/FrameDownFontLib.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/ota/FrameDownFirmwareOta.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/XferState.h"
#include "mainwindow/ModalDriver.h"
#include "printer/CurrentPpl.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"

namespace xferwin {
namespace runstate {
namespace {

using gem_test::PrintTo;

class RunStateTest;

// ---- What the printer stored ----

std::string LastDownload(vprinter::VirtualPrinter& p) {
  std::string out = "no download";
  p.withDownloads([&](vprinter::Downloads& d) {
    if (d.records().empty()) return;
    const auto& r = d.records().back();
    out = r.kind + " " + r.name + " " + std::to_string(r.data.size()) +
          (r.complete ? " complete " : " cut ") + std::to_string(std::hash<std::string>{}(r.data));
  });
  return out;
}

std::string LastScreenFile(vprinter::VirtualPrinter& p) {
  std::string out = "no screen file";
  p.withScreens([&](vprinter::ScreenFiles& s) {
    if (s.records().empty()) return;
    const auto& r = s.records().back();
    out = r.name + " " + std::to_string(r.data.size()) + (r.complete ? " complete " : " cut ") +
          std::to_string(std::hash<std::string>{}(r.data)) + " " + r.install + " " + r.error;
  });
  return out;
}

// Every byte the printer received since its record was cleared: a run's own blocks, whatever form
// the printer files them in (a DPL font is a stored file, not a download record).
std::string Received(vprinter::VirtualPrinter& p) {
  const std::string bytes = p.received();
  return "received " + std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
}

QPushButton* Named(QWidget* w, const char* name) {
  return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// ---- The runs ----

struct RunRow {
  const char* name;
  const char* model;
  // Chooses the run's file and presses its start.
  std::function<void(RunStateTest&, TfrmSetTool*)> start;
  std::function<bool(TfrmSetTool*)> ended;
  // What the printer stored and the run's captions.
  std::function<std::string(RunStateTest&, TfrmSetTool*)> outcome;
};

class RunStateTest : public TransferWindowTest {
 protected:
  void TearDown() override {
    mwtest::StopModalDrivers();
    TransferWindowTest::TearDown();
    gCurrentPpl = QString();
  }

 public:
  using TransferWindowTest::boxes;
  using TransferWindowTest::Pattern;
  using TransferWindowTest::printer;
  using TransferWindowTest::SetDebugMode;
  using TransferWindowTest::SetDownloadFault;
  using TransferWindowTest::Text;
  using TransferWindowTest::WriteFile;

  // The boxes shown, less the open dialogs, as one text each.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const BoxRequest& b : boxes.boxes())
      if (b.kind != BoxKind::OpenFile) out.push_back(b.text.toStdString());
    return out;
  }
  bool ErrorShown() const {
    for (const BoxRequest& b : boxes.boxes())
      if (b.kind == BoxKind::Error) return true;
    return false;
  }

  // The window on the page that holds the button, as the user has it before a press.
  static void Captions(TfrmSetTool* form, std::string& out) {
    out += " | " + form->Transfer().TestWidgets().btnDLFile->text().toStdString() + " | " +
           form->Fonts().TestWidgets().btnDLFont->text().toStdString() + " | " +
           form->ScreenFiles().TestWidgets().startDownload->text().toStdString();
  }

  // Every choice of the window: each "..." button of every page and frame, answered with a real
  // file, and each combo of the download pages set to another item and back. A run that locks the
  // window is unlocked first where debug mode offers the unlock, so that its choices are made too.
  struct Choice {
    std::string name;
    std::function<void()> make;
  };
  std::vector<Choice> Choices(TfrmSetTool* form) {
    std::vector<Choice> out;
    UniqueNames name;
    if (!form->btnUnlockIFace->isHidden()) {
      QPointer<QPushButton> unlock(form->btnUnlockIFace);
      out.push_back({name(unlock), [unlock] {
                       if (unlock) unlock->click();
                     }});
    }
    const QString file = WriteFile("choice.bin", Pattern(100 * 1024, 9));
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
      if (b->text() != QLatin1String("...")) continue;
      QPointer<QAbstractButton> p(b);
      out.push_back({name(b), [this, p, file] {
                       if (!p || !p->isEnabled()) return;
                       boxes.queueAnswer({BoxOk, file});
                       p->click();
                     }});
    }
    for (const char* page : {"pnlFiles", "pnlFont", "pnlDFU"}) {
      QWidget* panel = form->findChild<QWidget*>(QString::fromLatin1(page));
      if (!panel) continue;
      for (QComboBox* c : panel->findChildren<QComboBox*>()) {
        if (c->objectName().isEmpty() || c->count() < 2) continue;
        QPointer<QComboBox> p(c);
        out.push_back({name(c), [p, choose = ChooseAnotherAndBack(c)] {
                         if (p && p->isEnabled()) choose();
                       }});
      }
    }
    return out;
  }

  // Whatever the choices brought up is answered and closed: they are the choices' own.
  void MakeEach(const std::vector<Choice>& choices, std::vector<std::string>& made) {
    for (const Choice& c : choices) {
      mwtest::WhenModalShown([](QDialog& d) { d.reject(); });
      c.make();
      mwtest::StopModalDrivers();
      boxes.clear();  // the choice's own boxes, and an answer no dialog took
      made.push_back(c.name);
    }
  }
};

// A template whose bytes end just short of a block boundary and of the buffer they are read into
// (a file of 32 to 64 KiB is read into 65,520 bytes): a block cut to another length would read past
// both, which the address sanitizer reports.
const QString& TemplatePath(RunStateTest& t) {
  static QString path;
  path = t.WriteFile("hB8B.prn", RunStateTest::Pattern(65000, 1));
  return path;
}

const RunRow kRuns[] = {
    {"FilesPageTemplate", "hB8B",
     [](RunStateTest& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
       form->Files().TestWidgets().txtFilePath->setText(TemplatePath(t));
       form->Transfer().TestWidgets().btnDLFile->click();
     },
     [](TfrmSetTool* form) { return !form->Transfer().Running() && !PrinterBusy(); },
     [](RunStateTest& t, TfrmSetTool*) { return LastDownload(*t.printer); }},
    {"FilesPageAutoTemplate", "hB8B",
     [](RunStateTest& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeAutoform());
       form->Files().TestWidgets().txtFilePath->setText(
           t.WriteFile("auto.prn", RunStateTest::Pattern(30000, 2)));
       form->Transfer().TestWidgets().btnDLFile->click();
     },
     [](TfrmSetTool* form) { return !form->Transfer().Running() && !PrinterBusy(); },
     [](RunStateTest& t, TfrmSetTool*) { return LastDownload(*t.printer); }},
    {"FontsPage", "hB8B",
     [](RunStateTest& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Fonts().TestWidgets().txtFilePath_F->setText(
           t.WriteFile("FONT.TTF", RunStateTest::Pattern(30000, 3)));
       form->Fonts().TestWidgets().btnDLFont->click();
     },
     [](TfrmSetTool* form) { return !form->Transfer().Running() && !PrinterBusy(); },
     [](RunStateTest& t, TfrmSetTool*) { return LastDownload(*t.printer); }},
    {"DplFont", "rT2D",
     [](RunStateTest& t, TfrmSetTool* form) {
       gCurrentPpl = QStringLiteral("dpl");
       form->Fonts().TestWidgets().btnGetAllFont->click();  // the storage the download is checked against
       t.boxes.clear();
       form->Fonts().TestWidgets().txtFilePath_F->setText(
           t.WriteFile("DPLFONT.TTF", RunStateTest::Pattern(400000, 4)));
       form->Fonts().TestWidgets().btnDLFont->click();
     },
     [](TfrmSetTool* form) { return !form->Fonts().OwnDownloadRunning() && !PrinterBusy(); },
     [](RunStateTest& t, TfrmSetTool*) { return LastDownload(*t.printer); }},
    {"ScreenFile", "hB8B",
     [](RunStateTest& t, TfrmSetTool* form) {
       // The lock's unlock is offered: the choices of the locked window are made too.
       t.SetDebugMode(true);
       form->TBClick(form->btnT_DFU);
       t.printer->withScreens([](vprinter::ScreenFiles& s) { s.setReportGapMs(5); });
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       TScreenFileController& screen = form->ScreenFiles();
       screen.TestWidgets().screenKind->setCurrentIndex(0);
       screen.TestWidgets().cmbDFUType->setCurrentIndex(0);
       // A short last block: a block of another length would read past the file.
       t.boxes.queueAnswer({BoxOk, t.WriteFile("ui.bin", RunStateTest::Pattern(40 * 1024 + 300, 5))});
       screen.TestWidgets().chooseFile->click();
       t.boxes.clear();
       screen.TestWidgets().startDownload->click();
     },
     [](TfrmSetTool* form) { return !form->ScreenFiles().Running() && !PrinterBusy(); },
     [](RunStateTest& t, TfrmSetTool*) { return LastScreenFile(*t.printer); }},
};

class ChoiceTable : public RunStateTest, public ::testing::WithParamInterface<RunRow> {};

TEST_P(ChoiceTable, EveryChoiceDuringTheRunLeavesWhatThePrinterStoresAndTheEndAsAlone) {
  const RunRow& run = GetParam();
  TfrmSetTool* form = StartWith(run.model);
  ASSERT_NE(form, nullptr);

  // Left alone.
  run.start(*this, form);
  ASSERT_TRUE(WaitFor([&] { return PrinterBusy(); }, 10000)) << BoxesText().toStdString();
  ASSERT_TRUE(WaitFor([&] { return run.ended(form) && !Shown().empty(); }, 60000))
      << BoxesText().toStdString();
  std::string alone = run.outcome(*this, form) + " | " + Received(*printer) + " | " + Shown().back();
  Captions(form, alone);

  // Crossed by every choice.
  printer->clearRecord();
  boxes.clear();
  run.start(*this, form);
  ASSERT_TRUE(WaitFor([&] { return PrinterBusy(); }, 10000)) << BoxesText().toStdString();
  std::vector<std::string> made;
  // The logo kind is offered once the printer was seen as generation 2 when the texts were loaded;
  // the test stands in for that order.
  if (form->ScreenFiles().TestWidgets().screenKind->count() < 2)
    form->ScreenFiles().TestWidgets().screenKind->addItem(QStringLiteral("logo"));
  const std::vector<Choice> choices = Choices(form);
  ASSERT_TRUE(PrinterBusy()) << "the run ended before the choices";
  MakeEach(choices, made);
  ASSERT_TRUE(PrinterBusy()) << "the run ended before the last choice: the table needs a slower printer";
  ASSERT_TRUE(WaitFor([&] { return run.ended(form) && !Shown().empty(); }, 60000))
      << BoxesText().toStdString();
  std::string crossed = run.outcome(*this, form) + " | " + Received(*printer) + " | " + Shown().back();
  Captions(form, crossed);

  EXPECT_EQ(crossed, alone) << BoxesText().toStdString();
  // The window's file choices and the download pages' combos were all made.
  const std::set<std::string> names(made.begin(), made.end());
  for (const char* expected :
       {"Button7", "Button2", "Button1", "btnSF", "cmbFileType", "ComboBox1", "cmbFontID"})
    EXPECT_TRUE(names.count(expected)) << expected << " was not among the window's choices";
  // A run that locks the window has its choices made all the same.
  if (std::string(run.name) == "ScreenFile") {
    EXPECT_TRUE(names.count("btnUnlockIFace"));
  }
}

INSTANTIATE_TEST_SUITE_P(EachRun, ChoiceTable, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The running button's press is its cancel ----

enum class Before { Nothing, FileTypeChange, KindChange, PrinterStoppedReading };

// The printer's command language as the window keeps it once read (the form the label-language
// checks take): a picture chosen now would go that language's way.
void UnderLanguage(const char* language) {
  gCurrentPpl = QString::fromLatin1(language);
}

// The files page's template download of a file of n bytes, from a printer that answers slowly.
void ChooseTemplate(RunStateTest& t, TfrmSetTool* form, int n) {
  t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
  form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
  form->Files().TestWidgets().txtFilePath->setText(t.WriteFile("c.prn", RunStateTest::Pattern(n, 1)));
}

struct CancelRun {
  const char* name;
  const char* model;
  int maxBlock;  // the bytes of the largest block, which may be on its way at the press
  std::function<void(RunStateTest&, TfrmSetTool*)> choose;  // the run's file, once
  std::function<QPushButton*(TfrmSetTool*)> button;
  std::function<bool(TfrmSetTool*)> running;
  // Blocks the printer has taken in the current run.
  std::function<int(RunStateTest&)> taken;
  // A run that stands for a label language: only its file-type change is a case (the others are
  // the same run's without the language).
  bool fileTypeOnly = false;
};

int DownloadBlocks(RunStateTest& t) {
  int n = 0;
  t.printer->withDownloads([&](vprinter::Downloads& d) {
    if (!d.records().empty()) n = d.records().back().blocks;
  });
  return n;
}

TfraDownFirmware* Ota(TfrmSetTool* form) {
  return qobject_cast<TfraDownFirmware*>(form->OtaFrame().data());
}
TfraDownFontLib* FontLib(TfrmSetTool* form) {
  return qobject_cast<TfraDownFontLib*>(form->FontLibFrame().data());
}

const CancelRun kCancelRuns[] = {
    {"FilesDownload", "hB8B", 1036,
     [](RunStateTest& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
       form->Files().TestWidgets().txtFilePath->setText(
           t.WriteFile("c.prn", RunStateTest::Pattern(60 * 1024, 1)));
     },
     [](TfrmSetTool* form) { return form->Transfer().TestWidgets().btnDLFile; },
     [](TfrmSetTool* form) { return form->Transfer().Running(); }, DownloadBlocks},
    // The picture hand-off of each label language is reachable from the press: the cancel comes first.
    {"FilesDownloadUnderZpl", "hB8B", 1036,
     [](RunStateTest& t, TfrmSetTool* form) {
       UnderLanguage("zpl");
       ChooseTemplate(t, form, 60 * 1024);
     },
     [](TfrmSetTool* form) { return form->Transfer().TestWidgets().btnDLFile; },
     [](TfrmSetTool* form) { return form->Transfer().Running(); }, DownloadBlocks, true},
    // This printer takes packets of 64,512 bytes: four of them and a short one.
    {"FilesDownloadUnderDpl", "rT2D", 64524,
     [](RunStateTest& t, TfrmSetTool* form) {
       UnderLanguage("dpl");
       ChooseTemplate(t, form, 4 * 64512 + 100);
     },
     [](TfrmSetTool* form) { return form->Transfer().TestWidgets().btnDLFile; },
     [](TfrmSetTool* form) { return form->Transfer().Running(); }, DownloadBlocks, true},
    {"FontsDownload", "hB8B", 1036,
     [](RunStateTest& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Fonts().TestWidgets().txtFilePath_F->setText(
           t.WriteFile("F.TTF", RunStateTest::Pattern(60 * 1024, 2)));
     },
     [](TfrmSetTool* form) { return form->Fonts().TestWidgets().btnDLFont; },
     [](TfrmSetTool* form) { return form->Transfer().Running(); }, DownloadBlocks},
    {"ScreenFile", "hB8B", 1036,
     [](RunStateTest& t, TfrmSetTool* form) {
       form->TBClick(form->btnT_DFU);
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(0);
       t.boxes.queueAnswer({BoxOk, t.WriteFile("ui.bin", RunStateTest::Pattern(60 * 1024, 3))});
       form->ScreenFiles().TestWidgets().chooseFile->click();
     },
     [](TfrmSetTool* form) { return form->ScreenFiles().TestWidgets().startDownload; },
     [](TfrmSetTool* form) { return form->ScreenFiles().Running(); },
     [](RunStateTest& t) {
       int n = 0;
       t.printer->withScreens([&](vprinter::ScreenFiles& s) {
         if (!s.records().empty()) n = s.records().back().blocks;
       });
       return n;
     }},
    {"Ota", "kB8W", 29 + 8192,
     [](RunStateTest& t, TfrmSetTool* form) {
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({vprinter::FirmwareFault::Kind::Slow, vprinter::FirmwareFault::Stage::Block, -1, 60});
       });
       gKotugiVar->FactoryMode = true;
       DownloadServices().FirmwareInitLanguage(*Ota(form));
       t.boxes.queueAnswer({BoxOk, t.WriteFile("fw.bin", RunStateTest::Pattern(120 * 1024, 4))});
       Named(Ota(form), "btnSF")->click();
     },
     [](TfrmSetTool* form) { return Named(Ota(form), "btnDown"); },
     [](TfrmSetTool* form) { return Ota(form)->Running(); },
     [](RunStateTest& t) {
       int n = 0;
       t.printer->withFirmware([&](vprinter::Firmware& f) {
         for (const auto& r : f.records()) n = std::max(n, r.blocks);
       });
       return n;
     }},
    {"FontLibrary", "hN9Z", 4108,
     [](RunStateTest& t, TfrmSetTool* form) {
       t.printer->withFontLibrary([](vprinter::FontLibrary& f) { f.setAckDelay(60); });
       t.boxes.queueAnswer({BoxOk, t.WriteFile("lib.prtf", RunStateTest::Pattern(60 * 4096, 5))});
       Named(FontLib(form), "btnSF")->click();
     },
     [](TfrmSetTool* form) { return Named(FontLib(form), "btnDownload"); },
     [](TfrmSetTool* form) { return FontLib(form)->Busy(); },
     [](RunStateTest& t) {
       int n = 0;
       t.printer->withFontLibrary([&](vprinter::FontLibrary& f) {
         if (!f.records().empty()) n = f.records().back().packets;
       });
       return n;
     }},
};

struct CancelCase {
  CancelRun run;
  Before before;
};

std::string CancelCaseText(const CancelCase& c) {
  static const char* const kBefore[] = {"Plain", "AfterAFileTypeChange", "AfterAKindChange",
                                        "OnAPrinterThatStoppedReading"};
  return std::string(c.run.name) + kBefore[static_cast<int>(c.before)];
}
std::string CancelCaseName(const ::testing::TestParamInfo<CancelCase>& info) {
  return CancelCaseText(info.param);
}
void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << CancelCaseText(c);
}

std::vector<CancelCase> CancelCases() {
  std::vector<CancelCase> out;
  for (const CancelRun& r : kCancelRuns)
    for (Before b :
         {Before::Nothing, Before::FileTypeChange, Before::KindChange, Before::PrinterStoppedReading})
      if (!r.fileTypeOnly || b == Before::FileTypeChange) out.push_back({r, b});
  return out;
}

class CancelTable : public RunStateTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTable, ThePressStopsTheRunSendsNothingShowsNoFailureAndTheNextPressStarts) {
  const CancelRun& run = GetParam().run;
  const bool stalled = GetParam().before == Before::PrinterStoppedReading;
  // Reads that wait long enough for the block's acknowledgement to outlast the press's wait.
  std::optional<mwtest::ScopedEnv> slowReads;
  if (stalled) slowReads.emplace("GEMESOK_PORT_READ_MS", "700");
  TfrmSetTool* form = StartWith(run.model);
  ASSERT_NE(form, nullptr);
  run.choose(*this, form);
  QPushButton* button = run.button(form);
  ASSERT_TRUE(button->isEnabled());
  const QString startCaption = button->text();
  boxes.clear();
  printer->clearRecord();
  button->click();
  ASSERT_TRUE(run.running(form)) << BoxesText().toStdString();
  ASSERT_TRUE(WaitFor([&] { return run.taken(*this) >= 2; }, 20000)) << BoxesText().toStdString();

  switch (GetParam().before) {
    case Before::Nothing:
      break;
    case Before::FileTypeChange: {
      QComboBox* type = form->Files().TestWidgets().cmbFileType;
      type->setCurrentIndex(form->FileTypeBitmaps());
      emit type->activated(form->FileTypeBitmaps());
      break;
    }
    case Before::KindChange: {
      QComboBox* kind = form->ScreenFiles().TestWidgets().screenKind;
      kind->setCurrentIndex(1);
      emit kind->activated(1);
      break;
    }
    case Before::PrinterStoppedReading:
      printer->setFault(vprinter::Fault(vprinter::Fault::Kind::Stall, -1, 6000));
      WaitFor([] { return false; }, 200);  // the block on its way meets the stall
      break;
  }
  ASSERT_TRUE(run.running(form));
  const std::size_t commands = printer->commands().size();
  const std::size_t bytes = printer->received().size();
  button->click();

  EXPECT_EQ(button->text(), startCaption);
  EXPECT_FALSE(run.running(form));
  // A block still on its way keeps the port: nothing is closed under it (the worker of the OTA
  // frame closes its own port at its end; the font library's gives up at its next read pass, and
  // its port is closed after that).
  // The font library goes over the device channel, the others over the shared port.
  const bool deviceChannel = std::string(run.name) == "FontLibrary";
  const auto portOpen = [&] {
    return deviceChannel ? gKotugiVar->DevPrt->PortIsOpen() : gPortOpenFlag.load() != 0;
  };
  if (stalled && std::string(run.name) != "Ota" && !deviceChannel) {
    EXPECT_TRUE(portOpen());
  }
  // Once the printer has read what it was sent, nothing came after the press but the block that
  // was on its way.
  ASSERT_TRUE(WaitFor([&] { return !PrinterBusy(); }, 30000));
  EXPECT_TRUE(WaitFor([&] { return !portOpen(); }));
  WaitFor([] { return false; }, 500);
  EXPECT_LE(printer->received().size(), bytes + static_cast<std::size_t>(run.maxBlock));
  std::vector<std::string> after;
  const auto cmds = printer->commands();
  for (std::size_t i = commands; i < cmds.size(); ++i) after.push_back(vprinter::describe(cmds[i]));
  EXPECT_TRUE(after.empty()) << after.front();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(button->text(), startCaption);

  // The next press starts (with the file chosen again where the change took the choice away), and
  // its own press stops it again.
  printer->clearFaults();
  run.choose(*this, form);
  boxes.clear();
  button->click();
  EXPECT_TRUE(run.running(form)) << BoxesText().toStdString();
  EXPECT_NE(button->text(), startCaption);
  button->click();
  EXPECT_FALSE(run.running(form));
  EXPECT_EQ(button->text(), startCaption);
  EXPECT_TRUE(WaitFor([&] { return !PrinterBusy(); }, 20000));
}

INSTANTIATE_TEST_SUITE_P(EachRun, CancelTable, ::testing::ValuesIn(CancelCases()), CancelCaseName);

// ---- A choice belongs to its kind ----

enum class KindStep { LogoThenPageReentry, LogoThenComboToScreenFile, ScreenFileThenComboToLogo };

class KindTable : public RunStateTest, public ::testing::WithParamInterface<KindStep> {};

TEST_P(KindTable, TheChoiceOfTheOtherKindIsDroppedAndAPressSendsNothing) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  form->TBClick(form->btnT_DFU);
  TScreenFileController& screen = form->ScreenFiles();
  if (screen.TestWidgets().screenKind->count() < 2)
    screen.TestWidgets().screenKind->addItem(QStringLiteral("logo"));
  const bool logoFirst = GetParam() != KindStep::ScreenFileThenComboToLogo;
  screen.TestWidgets().screenKind->setCurrentIndex(logoFirst ? 1 : 0);
  QString path;
  if (logoFirst) {
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    path = temp.filePath("logo.png");
    ASSERT_TRUE(logo.save(path));
    screen.TestWidgets().logoNumber->setText(QStringLiteral("3"));
  } else {
    path = WriteFile("ui.bin", Pattern(2000));
  }
  boxes.queueAnswer({BoxOk, path});
  screen.TestWidgets().chooseFile->click();
  ASSERT_TRUE(screen.TestWidgets().startDownload->isEnabled()) << BoxesText().toStdString();

  switch (GetParam()) {
    case KindStep::LogoThenPageReentry:
      form->TBClick(form->btnT_Files);
      form->TBClick(form->btnT_DFU);
      break;
    case KindStep::LogoThenComboToScreenFile:
      screen.TestWidgets().screenKind->setCurrentIndex(0);
      break;
    case KindStep::ScreenFileThenComboToLogo:
      screen.TestWidgets().screenKind->setCurrentIndex(1);
      break;
  }
  EXPECT_FALSE(screen.TestWidgets().startDownload->isEnabled());
  EXPECT_TRUE(screen.TestWidgets().chosenFile->text().isEmpty());
  // The start itself checks the choice against the kind in force, whoever presses it.
  boxes.clear();
  printer->clearRecord();
  screen.StartDownloadClick();
  EXPECT_FALSE(screen.Running());
  EXPECT_TRUE(printer->commands().empty()) << vprinter::describe(printer->commands().front());
  EXPECT_TRUE(printer->received().empty());
  EXPECT_EQ(screen.TestWidgets().startDownload->text(), TScreenFileController::IdleCaption());
  EXPECT_TRUE(form->tlbUtility->isEnabled());
  // And back to the first kind: the dropped choice does not come back with it.
  screen.TestWidgets().screenKind->setCurrentIndex(logoFirst ? 1 : 0);
  EXPECT_FALSE(screen.TestWidgets().startDownload->isEnabled());
}

const char* KindStepText(KindStep step) {
  static const char* const kNames[] = {"LogoThenPageReentry", "LogoThenComboToScreenFile",
                                       "ScreenFileThenComboToLogo"};
  return kNames[static_cast<int>(step)];
}
std::string KindStepName(const ::testing::TestParamInfo<KindStep>& info) {
  return KindStepText(info.param);
}
void PrintTo(KindStep step, std::ostream* os) {
  *os << KindStepText(step);
}

INSTANTIATE_TEST_SUITE_P(Steps, KindTable,
                         ::testing::Values(KindStep::LogoThenPageReentry, KindStep::LogoThenComboToScreenFile,
                                           KindStep::ScreenFileThenComboToLogo),
                         KindStepName);

// ---- State after the question ----

// The OTA frame's other start pressed while a run goes (its file chosen again): the busy message,
// and nothing of the run changes: the running button stays its cancel, and gets its start caption
// back when the run ends.
TEST_F(RunStateTest, TheOtaFramesOtherStartUnderItsRunChangesNothingOfTheRun) {
  TfrmSetTool* form = StartWith("kB8W");
  ASSERT_NE(form, nullptr);
  TfraDownFirmware* frame = Ota(form);
  printer->withFirmware([](vprinter::Firmware& f) {
    f.setFault({vprinter::FirmwareFault::Kind::Slow, vprinter::FirmwareFault::Stage::Block, -1, 40});
  });
  gKotugiVar->FactoryMode = true;
  DownloadServices().FirmwareInitLanguage(*frame);
  const QString file = WriteFile("fw.bin", Pattern(40 * 1024, 4));
  frame->TakeFile(file);
  boxes.clear();
  Named(frame, "btnDown")->click();
  ASSERT_TRUE(frame->Running());
  ASSERT_EQ(frame->State(), TfraDownFirmware::TState::Download);
  frame->TakeFile(file);
  EXPECT_FALSE(Named(frame, "btnDownload")->isEnabled());
  frame->btnDownloadClick();  // as if the user could reach it
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, PrinterBusyText());
  EXPECT_EQ(frame->State(), TfraDownFirmware::TState::Download);
  EXPECT_EQ(Named(frame, "btnDown")->text(), Text("msgCC"));
  ASSERT_TRUE(WaitFor([&] { return !frame->Running() && !PrinterBusy(); }, 60000));
  EXPECT_TRUE(WaitFor([&] { return Named(frame, "btnDown")->text() == Text("Lang_Word_Download"); }));
  EXPECT_EQ(Named(frame, "btnDownload")->text(), Text("msgDFU"));
  // The next press of the run's own button starts again.
  Named(frame, "btnDown")->click();
  EXPECT_TRUE(frame->Running());
  Named(frame, "btnDown")->click();
  EXPECT_FALSE(frame->Running());
}

}  // namespace
}  // namespace runstate
}  // namespace xferwin
