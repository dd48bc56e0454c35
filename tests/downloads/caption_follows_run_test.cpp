// A running button's caption is its run's state, not the language step's. During each kind of run
// the user switches the language, the model is applied again and the run's page is entered again:
// after each of these the running button offers its cancel in the new language; its press stops
// the run without a box (the block upgrade's cancel tells its failure, in the new language), the
// start caption comes back in that language, and the next press starts a run with the cancel
// caption of that language.
//
// The font windows and the reduced window's auto-template frame are modal: while they run, the main
// window's model and pages cannot be reached, and their own language step follows the switch.
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TransferWindowFixture.h"
#include "app/LangRoutines.h"
#include "app/mdlFunction.h"
#include "common/CaseNames.h"
#include "downloads/DownloadServices.h"
#include "downloads/autotemplates/AutoTempFrame.h"
#include "downloads/files/XferController.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fontlib/FrameDownFontLib.h"
#include "downloads/fonts/FontDownloadWindows.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/ota/FrameDownFirmwareOta.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "printer/CurrentPpl.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"

namespace xferwin {
namespace captions {
namespace {

using gem_test::PrintTo;
using vprinter::FirmwareFault;

// The language switched to: its cancel and start captions differ from the English ones.
constexpr const char* kNewLanguage = "1049";

class CaptionTable;

struct CaptionRun {
  const char* name;
  const char* model;
  // The toolbar button of the run's page, entered again during the run; null for a window of its
  // own.
  QToolButton* TfrmSetTool::*page;
  const char* cancelKey;
  const char* startKey;
  // The run's file chosen and its printer made slow enough; the button that starts and cancels it.
  std::function<QPushButton*(CaptionTable&, TfrmSetTool*)> prepare;
  std::function<bool(CaptionTable&, TfrmSetTool*)> running;
  // The boxes the cancel shows, in the language of the moment; none unless given.
  std::function<QStringList()> cancelBoxes = nullptr;
};

QPushButton* Named(QWidget* w, const char* name) {
  return w->findChild<QPushButton*>(QString::fromLatin1(name));
}
TfraDownFirmware* Ota(TfrmSetTool* form) {
  return qobject_cast<TfraDownFirmware*>(form->OtaFrame().data());
}
TfraDownFontLib* FontLib(TfrmSetTool* form) {
  return qobject_cast<TfraDownFontLib*>(form->FontLibFrame().data());
}

class CaptionTable : public TransferWindowTest, public ::testing::WithParamInterface<CaptionRun> {
 protected:
  void TearDown() override {
    // The windows of their own go while the window they lean on still stands.
    fontWindow.reset();
    compactWindow.reset();
    autoTemplates.reset();
    TransferWindowTest::TearDown();
  }

 public:
  using TransferWindowTest::boxes;
  using TransferWindowTest::Pattern;
  using TransferWindowTest::printer;
  using TransferWindowTest::SetDownloadFault;
  using TransferWindowTest::Text;
  using TransferWindowTest::WriteFile;

  QString PathOf(const char* name) const { return temp.filePath(QString::fromLatin1(name)); }
  static QByteArray FirmwareImage(int n) {
    QByteArray out = QByteArrayLiteral("FWVERSION=NEW\n");
    return out + Pattern(n - static_cast<int>(out.size()), 8);
  }

  // As the user chooses another language on the system page (a locked window's choice is reached
  // through the debug unlock).
  static void SwitchLanguage(TfrmSetTool* form, const QString& id) {
    const int target = form->LangIdList().indexOf(id);
    ASSERT_GE(target, 0) << id.toStdString() << " " << form->LangIdList().join(",").toStdString();
    {
      const QSignalBlocker quiet(form->cbbLanguageList);
      form->cbbLanguageList->setCurrentIndex(target);
    }
    emit form->cbbLanguageList->activated(target);
  }
  // The model chosen again: the window applies it once more.
  static void ApplyModelAgain(TfrmSetTool* form) {
    const int index = form->ComboBox5->currentIndex();
    emit form->ComboBox5->activated(index);
  }

  void ChooseScreenFile(TfrmSetTool* form, int kind, const QString& path) {
    TScreenFileController& screen = form->ScreenFiles();
    if (screen.TestWidgets().screenKind->count() < 2)
      screen.TestWidgets().screenKind->addItem(QStringLiteral("logo"));
    screen.TestWidgets().screenKind->setCurrentIndex(kind);
    screen.TestWidgets().cmbDFUType->setCurrentIndex(0);
    screen.TestWidgets().logoNumber->setText(QStringLiteral("3"));
    boxes.queueAnswer({BoxOk, path});
    screen.TestWidgets().chooseFile->click();
  }

  std::unique_ptr<TfrmDownFonts> fontWindow;
  std::unique_ptr<TfrmDownFontsCompact> compactWindow;
  std::unique_ptr<TfraDownAutoTempFile> autoTemplates;
  // The language step of the run's window of its own; none for the main window's runs.
  std::function<void()> windowLanguageStep;
};

const CaptionRun kRuns[] = {
    {"FilesDownload", "hB8B", &TfrmSetTool::btnT_Files, "FormDownloadFont_btnDownloadCancel",
     "FormDownloadFont_btnDownload",
     [](CaptionTable& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
       form->Files().TestWidgets().txtFilePath->setText(
           t.WriteFile("c.prn", CaptionTable::Pattern(60 * 1024, 1)));
       return form->Transfer().TestWidgets().btnDLFile;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->Transfer().Running(); }},
    {"FontsDownload", "hB8B", &TfrmSetTool::btnT_Fonts, "FormDownloadFont_btnDownloadCancel",
     "FormDownloadFont_btnDownload",
     [](CaptionTable& t, TfrmSetTool* form) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       form->Fonts().TestWidgets().txtFilePath_F->setText(
           t.WriteFile("F.TTF", CaptionTable::Pattern(60 * 1024, 2)));
       return form->Fonts().TestWidgets().btnDLFont;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->Transfer().Running(); }},
    {"DplFont", "rT2D", &TfrmSetTool::btnT_Fonts, "FormDownloadFont_btnDownloadCancel",
     "FormDownloadFont_btnDownload",
     [](CaptionTable& t, TfrmSetTool* form) {
       gCurrentPpl = QStringLiteral("dpl");
       form->Fonts().TestWidgets().btnGetAllFont->click();  // the storage the download is checked against
       t.boxes.clear();
       form->Fonts().TestWidgets().txtFilePath_F->setText(
           t.WriteFile("DPLFONT.TTF", CaptionTable::Pattern(1000000, 3)));
       return form->Fonts().TestWidgets().btnDLFont;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->Fonts().OwnDownloadRunning(); }},
    {"ScreenFile", "hB8B", &TfrmSetTool::btnT_DFU, "msgCC", "msgDL",
     [](CaptionTable& t, TfrmSetTool* form) {
       form->TBClick(form->btnT_DFU);
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       t.ChooseScreenFile(form, 0, t.WriteFile("ui.bin", CaptionTable::Pattern(60 * 1024, 4)));
       return form->ScreenFiles().TestWidgets().startDownload;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->ScreenFiles().Running(); }},
    {"Logo", "hB8B", &TfrmSetTool::btnT_DFU, "msgCC", "msgDL",
     [](CaptionTable& t, TfrmSetTool* form) {
       form->TBClick(form->btnT_DFU);
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       QImage picture(320, 240, QImage::Format_RGB32);
       picture.fill(Qt::blue);
       const QString path = t.PathOf("logo.png");
       EXPECT_TRUE(picture.save(path, "PNG"));
       t.ChooseScreenFile(form, 1, path);
       return form->ScreenFiles().TestWidgets().startDownload;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->ScreenFiles().Running(); }},
    {"AutoTemplate", "hB8B", nullptr, "FormDownloadFont_btnDownloadCancel", "FormDownloadFont_btnDownload",
     [](CaptionTable& t, TfrmSetTool*) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       if (!t.autoTemplates) {
         t.autoTemplates = std::make_unique<TfraDownAutoTempFile>();
         t.windowLanguageStep = [&t] { t.autoTemplates->ApplyLanguage(); };
       }
       EXPECT_TRUE(t.autoTemplates->TakeFile(t.WriteFile("AUTO.PRN", CaptionTable::Pattern(60 * 1024, 5))));
       return t.autoTemplates->btnDLFile;
     },
     [](CaptionTable& t, TfrmSetTool*) { return t.autoTemplates->Transferring(); }},
    {"FontWindow", "hB8B", nullptr, "FormDownloadFont_btnDownloadCancel", "FormDownloadFont_btnDownload",
     [](CaptionTable& t, TfrmSetTool*) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       if (!t.fontWindow) {
         t.fontWindow = std::make_unique<TfrmDownFonts>();
         t.windowLanguageStep = [&t] { t.fontWindow->FFontsFrame->ApplyLanguage(); };
       }
       t.fontWindow->FFontsFrame->TestWidgets().txtFilePath_F->setText(
           t.WriteFile("W.TTF", CaptionTable::Pattern(60 * 1024, 6)));
       return t.fontWindow->FFontsFrame->TestWidgets().btnDLFont;
     },
     [](CaptionTable& t, TfrmSetTool*) { return t.fontWindow->FFontsFrame->OwnDownloadRunning(); }},
    {"CompactFontWindow", "hB8B", nullptr, "FormDownloadFont_btnDownloadCancel",
     "FormDownloadFont_btnDownload",
     [](CaptionTable& t, TfrmSetTool*) {
       t.SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 60});
       if (!t.compactWindow) {
         t.compactWindow = std::make_unique<TfrmDownFontsCompact>();
         t.compactWindow->SetDownloadType(1);
         t.windowLanguageStep = [&t] { t.compactWindow->FFontsFrame->ApplyLanguage(); };
       }
       t.compactWindow->FFontsFrame->TestWidgets().txtFilePath_F->setText(
           t.WriteFile("C.TTF", CaptionTable::Pattern(60 * 1024, 7)));
       return t.compactWindow->FFontsFrame->TestWidgets().btnDLFont;
     },
     [](CaptionTable& t, TfrmSetTool*) { return t.compactWindow->FFontsFrame->OwnDownloadRunning(); }},
    {"FontLibrary", "hN9Z", &TfrmSetTool::btnT_DownFontLib, "msgCC", "msgDL",
     [](CaptionTable& t, TfrmSetTool* form) {
       t.printer->withFontLibrary([](vprinter::FontLibrary& f) { f.setAckDelay(60); });
       t.boxes.queueAnswer({BoxOk, t.WriteFile("lib.prtf", CaptionTable::Pattern(60 * 4096, 8))});
       Named(FontLib(form), "btnSF")->click();
       return Named(FontLib(form), "btnDownload");
     },
     [](CaptionTable&, TfrmSetTool* form) { return FontLib(form)->Busy(); }},
    {"FirmwareUpgrade", "tQ1V", &TfrmSetTool::btnT_DFU, "msgCC", "msgDFU",
     [](CaptionTable& t, TfrmSetTool* form) {
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, -1, 150});
       });
       form->Firmware().TestWidgets().txtFileName->setText(
           t.WriteFile("fw.bin", CaptionTable::FirmwareImage(20 * 8192)));
       form->Firmware().TestWidgets().btnDownload->setEnabled(true);
       return form->Firmware().TestWidgets().btnDownload;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->Firmware().Running(); },
     [] { return QStringList{CaptionTable::Text("msgUF") + "\r\n" + CaptionTable::Text("msgRP")}; }},
    {"Type1Firmware", "hN9Z", &TfrmSetTool::btnT_DFU, "msgCC", "msgDFU",
     [](CaptionTable& t, TfrmSetTool* form) {
       // The result never comes: the worker waits in its tries until the cancel.
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result});
       });
       const QByteArray body = CaptionTable::FirmwareImage(3000);
       const uint32_t crc =
           Crc32Update(0, reinterpret_cast<const uint8_t*>(body.constData()), static_cast<int>(body.size()));
       form->Firmware().TestWidgets().txtFileName->setText(
           t.WriteFile("fw.bin", BuildDfuHead(crc, static_cast<uint32_t>(body.size()), 1) + body));
       form->Firmware().TestWidgets().btnDownload->setEnabled(true);
       return form->Firmware().TestWidgets().btnDownload;
     },
     [](CaptionTable&, TfrmSetTool* form) { return form->Firmware().Running(); }},
    {"OtaDownload", "kB8W", &TfrmSetTool::btnT_DFU, "msgCC", "Lang_Word_Download",
     [](CaptionTable& t, TfrmSetTool* form) {
       t.printer->withFirmware([](vprinter::Firmware& f) {
         f.setFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, -1, 60});
       });
       gKotugiVar->FactoryMode = true;
       DownloadServices().FirmwareInitLanguage(*Ota(form));
       t.boxes.queueAnswer({BoxOk, t.WriteFile("fw.bin", CaptionTable::Pattern(120 * 1024, 9))});
       Named(Ota(form), "btnSF")->click();
       return Named(Ota(form), "btnDown");
     },
     [](CaptionTable&, TfrmSetTool* form) { return Ota(form)->Running(); }},
};

TEST_P(CaptionTable, TheRunningButtonKeepsItsCancelInTheNewLanguageAndItsPressStops) {
  const CaptionRun& run = GetParam();
  TfrmSetTool* form = StartWith(run.model);
  ASSERT_NE(form, nullptr);
  QPushButton* button = run.prepare(*this, form);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << BoxesText().toStdString();
  const QString oldCancel = Text(run.cancelKey);
  boxes.clear();
  button->click();
  ASSERT_TRUE(run.running(*this, form)) << BoxesText().toStdString();
  ASSERT_EQ(button->text(), oldCancel);

  std::vector<std::pair<std::string, std::function<void()>>> steps;
  steps.emplace_back("language switch", [&] {
    SwitchLanguage(form, QString::fromLatin1(kNewLanguage));
    if (windowLanguageStep) windowLanguageStep();
  });
  if (run.page) {
    steps.emplace_back("model applied again", [&] { ApplyModelAgain(form); });
    steps.emplace_back("page entered again", [&] { form->TBClick(form->*run.page); });
  }
  for (const auto& [name, step] : steps) {
    step();
    ASSERT_TRUE(run.running(*this, form))
        << "the run ended before the " << name << ": the printer is to be slower";
    EXPECT_EQ(button->text(), Text(run.cancelKey)) << "after the " << name;
  }
  // The check above tells the two languages apart.
  ASSERT_EQ(gLangId, QString::fromLatin1(kNewLanguage));
  ASSERT_NE(Text(run.cancelKey), oldCancel);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();

  // Its press is the cancel.
  button->click();
  EXPECT_FALSE(run.running(*this, form));
  EXPECT_EQ(button->text(), Text(run.startKey));
  EXPECT_TRUE(WaitFor([] { return !PrinterBusy(); }, 20000));
  QCoreApplication::processEvents();
  QStringList shown;
  for (const BoxRequest& b : boxes.boxes()) shown << b.text;
  EXPECT_EQ(shown, run.cancelBoxes ? run.cancelBoxes() : QStringList());
  EXPECT_EQ(button->text(), Text(run.startKey));

  // The next press starts, its cancel in the new language; its own press stops it again.
  QPushButton* again = run.prepare(*this, form);
  ASSERT_EQ(again, button);
  boxes.clear();
  button->click();
  EXPECT_TRUE(run.running(*this, form)) << BoxesText().toStdString();
  EXPECT_EQ(button->text(), Text(run.cancelKey));
  button->click();
  EXPECT_FALSE(run.running(*this, form));
  EXPECT_EQ(button->text(), Text(run.startKey));
  EXPECT_TRUE(WaitFor([] { return !PrinterBusy(); }, 20000));
}

INSTANTIATE_TEST_SUITE_P(EachRun, CaptionTable, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace captions
}  // namespace xferwin
