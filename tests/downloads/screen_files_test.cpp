// Screen files and logos from the firmware page against the virtual printer: the bytes that arrive
// on each generation, the printer's installation progress polled to its end, the window locked while
// it runs and unlocked after, the ends that are not a success, and the trace of every tick.
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolBar>

#include "TransferWindowFixture.h"
#include "app/mdlGlobalVar.h"
#include "common/CaseNames.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/LcdScreen.h"
#include "downloads/xfer/XferState.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "printer/PortOwner.h"
#include "printer/PrinterAnswers.h"

namespace {

using mwtest::WaitFor;
using vprinter::ScreenFault;

class ScreenFilesTest : public xferwin::TransferWindowTest {
 protected:
  TfrmSetTool* Open(const std::string& model, xferwin::Link link = xferwin::Link::Tcp) {
    TfrmSetTool* form = StartWith(model, link);
    if (!form) return nullptr;
    form->TBClick(form->btnT_DFU);
    // The logo kind is offered once the printer was seen as generation 2 when the texts were loaded;
    // the test stands in for that order.
    if (form->ScreenFiles().TestWidgets().screenKind->count() < 2)
      form->ScreenFiles().TestWidgets().screenKind->addItem(QStringLiteral("logo"));
    printer->withScreens([](vprinter::ScreenFiles& s) { s.setReportGapMs(5); });
    boxes.clear();
    printer->clearRecord();
    return form;
  }
  // Button1 with the open dialog answered by the path.
  void Choose(TfrmSetTool* form, const QString& path) {
    boxes.queueAnswer(BoxAnswer{BoxOk, path});
    form->ScreenFiles().TestWidgets().chooseFile->click();
  }
  void ChooseScreenFile(TfrmSetTool* form, int dfuItem, const QString& path) {
    form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(0);
    form->ScreenFiles().TestWidgets().cmbDFUType->setCurrentIndex(dfuItem);
    Choose(form, path);
  }
  void ChooseLogo(TfrmSetTool* form, const QString& picture, const QString& number) {
    form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(1);
    form->ScreenFiles().TestWidgets().logoNumber->setText(number);
    Choose(form, picture);
  }
  bool Locked(TfrmSetTool* form) const {
    return !form->tlbUtility->isEnabled() && !form->pnlPrinter->isEnabled() &&
           !form->Firmware().TestWidgets().grpDownDFU->isEnabled() &&
           !form->ScreenFiles().TestWidgets().chooseFile->isEnabled() &&
           form->ScreenFiles().TestWidgets().startDownload->isEnabled();
  }
  bool Unlocked(TfrmSetTool* form) const {
    return form->tlbUtility->isEnabled() && form->pnlPrinter->isEnabled() &&
           form->Firmware().TestWidgets().grpDownDFU->isEnabled() &&
           form->ScreenFiles().TestWidgets().chooseFile->isEnabled() &&
           form->ScreenFiles().TestWidgets().screenKind->isEnabled();
  }
  // Presses Button4 and waits until the download is over (or stopped with a box).
  void RunToEnd(TfrmSetTool* form, int boxCount = 1) {
    form->ScreenFiles().TestWidgets().startDownload->click();
    EXPECT_TRUE(WaitFor(
        [&] { return Shown().size() >= boxCount && !form->ScreenFiles().TestWidgets().tick->isActive(); },
        30000));
  }
  // The boxes shown, less the open dialogs.
  QList<BoxRequest> Shown() const {
    QList<BoxRequest> out;
    for (const BoxRequest& b : boxes.boxes())
      if (b.kind != BoxKind::OpenFile) out.append(b);
    return out;
  }
  QString LastBoxText() const { return Shown().isEmpty() ? QString() : Shown().last().text; }
  vprinter::ScreenRecord LastRecord() {
    vprinter::ScreenRecord out;
    printer->withScreens([&](vprinter::ScreenFiles& s) {
      if (!s.records().empty()) out = s.records().back();
    });
    return out;
  }
  std::optional<std::string> Installed(const std::string& kind) {
    std::optional<std::string> out;
    printer->withScreens([&](vprinter::ScreenFiles& s) { out = s.installed(kind); });
    return out;
  }
  std::optional<std::string> Logo(const std::string& number) {
    std::optional<std::string> out;
    printer->withScreens([&](vprinter::ScreenFiles& s) { out = s.logo(number); });
    return out;
  }
  static std::string Bytes(const QByteArray& b) { return std::string(b.constData(), b.size()); }
};

TEST_F(ScreenFilesTest, SecondGenerationScreenFileArrivesWholeAndTheProgressEndsIt) {
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  const QByteArray file = Pattern(1025);
  ChooseScreenFile(form, 0, WriteFile("ui.bin", file));
  ASSERT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  RunToEnd(form);

  EXPECT_EQ(Installed("lcd_firmware"), Bytes(file));
  const auto r = LastRecord();
  EXPECT_EQ(r.blocks, 2);  // two 1,036-byte packets, the second carrying one byte
  EXPECT_EQ(r.install, "lcd_firmware");
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_EQ(Shown()[0].kind, BoxKind::Info);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_TRUE(Unlocked(form));
  EXPECT_EQ(form->ScreenFiles().TestWidgets().startDownload->text(), Text("msgDL"));
  EXPECT_TRUE(form->ScreenFiles().TestWidgets().installProgress->isHidden());
  const auto cmds = Commands();
  EXPECT_NE(std::find(cmds.begin(), cmds.end(), "do \"download\" \"lcd_firmware\" \"ui.bin\""), cmds.end());
}

TEST_F(ScreenFilesTest, FirstGenerationResourcesInFramesWithPackLengthZeroKeepingTheDefault) {
  TfrmSetTool* form = Open("tQ1V");
  ASSERT_NE(form, nullptr);
  printer->withDownloads([](vprinter::Downloads& d) { d.setPackLengthReply(std::string(4, '\0')); });
  const QByteArray file = Pattern(2049, 7);
  ChooseScreenFile(form, 1, WriteFile("res.img", file));
  // This model shows a hint before the resources go.
  RunToEnd(form, 2);

  EXPECT_EQ(Installed("lcd_resources"), Bytes(file));
  const auto r = LastRecord();
  EXPECT_EQ(r.generation, 1);
  EXPECT_EQ(r.blocks, 3);  // 1,024 + 1,024 + 1
  EXPECT_EQ(r.install, "lcd_update lcd_resources");
  ASSERT_EQ(Shown().size(), 2);
  EXPECT_EQ(Shown()[0].text, Text("Lang_All_00210249_11"));
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_TRUE(Unlocked(form));
  // The printer's progress in KB reached the total: 3 of 3.
  EXPECT_EQ(form->ScreenFiles().TestWidgets().installProgress->maximum(), 3);
  EXPECT_EQ(form->ScreenFiles().TestWidgets().installProgress->value(), 3);
}

TEST_F(ScreenFilesTest, LogoIsConvertedAndArrivesByteForByte) {
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 0, 255));
  const QString path = temp.filePath("logo.bmp");
  ASSERT_TRUE(picture.save(path, "BMP"));
  ChooseLogo(form, path, "3");
  ASSERT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  RunToEnd(form);

  const QByteArray expected =
      QByteArray::fromHex("02000100040010") + QByteArray(25, '\0') + QByteArray::fromHex("00F81F00");
  EXPECT_EQ(Logo("3"), Bytes(expected));
  EXPECT_EQ(LastRecord().install, "update_lcd_logo");
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_TRUE(Unlocked(form));
  EXPECT_FALSE(form->ScreenFiles().TestWidgets().eraseLogo->isHidden());
  const auto cmds = Commands();
  EXPECT_NE(std::find(cmds.begin(), cmds.end(), "do \"lcd_logo_download\" \"3\" \"36\""), cmds.end());
}

// A language switch and the page entered again while a logo goes leave the download its kind, its
// number and its progress: it ends as a logo (the erase offered), and its choice, still a logo's,
// starts the next one.
TEST_F(ScreenFilesTest, ALogoDownloadKeepsItsKindThroughALanguageSwitchAndAPageEntry) {
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  SetDownloadFault({xferwin::DownloadFault::Kind::SlowAck, -1, 100});
  QImage picture(64, 32, QImage::Format_RGB32);
  picture.fill(Qt::green);
  const QString path = temp.filePath("logo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  ChooseLogo(form, path, "3");
  TScreenFileWidgets& w = form->ScreenFiles().TestWidgets();
  w.startDownload->click();
  ASSERT_TRUE(form->ScreenFiles().Running()) << BoxesText().toStdString();

  const int russian = form->LangIdList().indexOf("1049");
  ASSERT_GE(russian, 0);
  {
    const QSignalBlocker quiet(form->cbbLanguageList);
    form->cbbLanguageList->setCurrentIndex(russian);
  }
  emit form->cbbLanguageList->activated(russian);
  form->TBClick(form->btnT_DFU);
  ASSERT_TRUE(form->ScreenFiles().Running()) << "the logo went before the steps: the printer is to be slower";
  ASSERT_EQ(gLangId, "1049");
  EXPECT_EQ(w.screenKind->currentIndex(), 1);
  EXPECT_EQ(w.screenKind->currentText(), Text("FormScreen_pct2"));
  EXPECT_FALSE(w.logoNumber->isHidden());
  EXPECT_FALSE(w.blockProgress->isHidden());

  ASSERT_TRUE(WaitFor([&] { return !form->ScreenFiles().Running() && !Shown().isEmpty(); }, 30000));
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_EQ(Logo("3")->size(), 64u * 32u * 2u + 32u);
  EXPECT_FALSE(w.eraseLogo->isHidden());
  boxes.clear();
  printer->clearRecord();
  w.startDownload->click();
  EXPECT_TRUE(form->ScreenFiles().Running()) << BoxesText().toStdString();
  w.startDownload->click();
  EXPECT_TRUE(WaitFor([] { return !PrinterBusy(); }));
}

TEST_F(ScreenFilesTest, FirstGenerationLogoOnAChineseSystemArrivesByteForByte) {
  // The logo's type word is Chinese: only a Chinese ANSI code page carries it.
  mwtest::ScopedEnv chinese("GEMESOK_ANSI_CP", "936");
  TfrmSetTool* form = Open("tQ1V");
  ASSERT_NE(form, nullptr);
  QImage picture(1, 2, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(0, 255, 0, 128));
  picture.setPixel(0, 1, qRgba(255, 255, 255, 255));
  const QString path = temp.filePath("logo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  ChooseLogo(form, path, "1");
  RunToEnd(form);
  // Opacity in the picture sets byte 24; the colours go as they are.
  QByteArray expected = QByteArray::fromHex("01000200020010") + QByteArray(25, '\0');
  expected[24] = 1;
  expected += QByteArray::fromHex("E007FFFF");
  EXPECT_EQ(Logo("logo.png"), Bytes(expected));
  EXPECT_EQ(LastRecord().generation, 1);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_TRUE(Unlocked(form));
}

TEST_F(ScreenFilesTest, PrinterCountingPastItsTotalEndsThePolling) {
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withScreens([](vprinter::ScreenFiles& s) { s.setFault({ScreenFault::Kind::Overshoot, 0}); });
  ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(100)));
  RunToEnd(form);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_TRUE(Unlocked(form));
}

TEST_F(ScreenFilesTest, PrinterFallingSilentWhileInstallingGivesAMessageAndUnlocks) {
  mwtest::ScopedEnv quickReads("GEMESOK_PORT_READ_MS", "10");
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withScreens([](vprinter::ScreenFiles& s) { s.setFault({ScreenFault::Kind::StopAfter, 2}); });
  ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(100)));
  form->ScreenFiles().TestWidgets().startDownload->click();
  EXPECT_TRUE(Locked(form));
  EXPECT_TRUE(form->ScreenFiles().Running());
  EXPECT_EQ(form->ScreenFiles().TestWidgets().startDownload->text(), Text("msgCC"));
  // The silence is measured by the clock: many silent polls on a quick link are not the limit.
  ASSERT_TRUE(WaitFor([&] { return LastRecord().reports >= 2; }, 30000));
  WaitFor([] { return false; }, 4000);  // some 60 polls and more
  EXPECT_TRUE(Shown().isEmpty()) << BoxesText().toStdString();
  EXPECT_TRUE(form->ScreenFiles().Running());
  // Just below the limit since the last answer the printer may still be installing.
  clock->advance(TScreenFileController::kSilenceLimitMs - 1000);
  WaitFor([] { return false; }, 300);
  EXPECT_TRUE(Shown().isEmpty()) << BoxesText().toStdString();
  clock->advance(1000);
  EXPECT_TRUE(WaitFor([&] { return !Shown().isEmpty(); }, 30000));
  EXPECT_EQ(LastBoxText(), Text("FormDownloadFont_ErrIO"));
  EXPECT_EQ(Shown().last().kind, BoxKind::Error);
  EXPECT_EQ(LastRecord().reports, 2);
  EXPECT_TRUE(Unlocked(form));
  EXPECT_EQ(form->ScreenFiles().TestWidgets().startDownload->text(), Text("msgDL"));
  EXPECT_FALSE(form->ScreenFiles().TestWidgets().tick->isActive());
}

// A failed state reported while installing ends the run with its box: the window unlocked, the
// start caption back, the port closed and the printer free; the next press starts a new run.
TEST_F(ScreenFilesTest, FailedStateEndsTheRunAndGivesThePageBack) {
  TfrmSetTool* form = Open("tQ1V");
  ASSERT_NE(form, nullptr);
  printer->withScreens([](vprinter::ScreenFiles& s) { s.setFault({ScreenFault::Kind::FailState, 2}); });
  const QByteArray file = Pattern(3000);
  ChooseScreenFile(form, 0, WriteFile("ui.bin", file));
  RunToEnd(form);
  ASSERT_EQ(Shown().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Shown()[0].kind, BoxKind::Error);
  EXPECT_EQ(LastBoxText(), Text("FormDownloadFont_ErrIO"));
  EXPECT_TRUE(Unlocked(form));
  EXPECT_FALSE(form->ScreenFiles().Running());
  EXPECT_FALSE(PrinterBusy());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(form->ScreenFiles().TestWidgets().startDownload->text(), Text("msgDL"));
  // The printer is not asked again, however long the window waits.
  const int reports = LastRecord().reports;
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(LastRecord().reports, reports);
  EXPECT_EQ(Shown().size(), 1);

  printer->withScreens([](vprinter::ScreenFiles& s) { s.setFault({}); });
  boxes.clear();
  RunToEnd(form);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_EQ(LastRecord().data, file.toStdString());
  EXPECT_TRUE(Unlocked(form));
}

using gem_test::PrintTo;  // cases print as their names

struct RefusedLogoCase {
  const char* name;
  const char* number;
  uint32_t capacity;
  const char* message;
};
class RefusedLogo : public ScreenFilesTest, public ::testing::WithParamInterface<RefusedLogoCase> {};

TEST_P(RefusedLogo, NothingIsSentAndTheWindowIsUnlocked) {
  const RefusedLogoCase& c = GetParam();
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withScreens([&](vprinter::ScreenFiles& s) { s.setLogoCapacity(c.capacity); });
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QString path = temp.filePath("logo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  ChooseLogo(form, path, c.number);
  ASSERT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  form->ScreenFiles().TestWidgets().startDownload->click();
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_EQ(LastBoxText(), Text(c.message));
  EXPECT_TRUE(Unlocked(form));
  EXPECT_EQ(form->ScreenFiles().TestWidgets().startDownload->text(), Text("msgDL"));
  EXPECT_FALSE(Logo(c.number).has_value());
  for (const auto& cmd : Commands()) EXPECT_EQ(cmd.find("lcd_logo_download"), std::string::npos) << cmd;
}

INSTANTIATE_TEST_SUITE_P(
    Logo, RefusedLogo,
    ::testing::Values(RefusedLogoCase{"letter_in_number", "3a", 1000, "Lang_Screen_LogoNumberDigits"},
                      RefusedLogoCase{"quote_in_number", "3\"", 1000, "Lang_Screen_LogoNumberDigits"},
                      RefusedLogoCase{"no_number", "", 1000, "mNID"},
                      RefusedLogoCase{"one_byte_short", "4", 35, "mNoSP"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFilesTest, LogoAsLargeAsTheCapacityGoes) {
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withScreens([&](vprinter::ScreenFiles& s) { s.setLogoCapacity(36); });
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QString path = temp.filePath("logo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  ChooseLogo(form, path, "4");
  RunToEnd(form);
  EXPECT_EQ(Logo("4"), Bytes(QByteArray::fromHex("02000100040010") + QByteArray(25, '\0') +
                             QByteArray::fromHex("FFFFFFFF")));
}

// In debug mode the logo path asks whether the picture goes unconverted, shows the capacity the
// printer answered and asks whether a capacity too small is ignored.
struct DebugLogoCase {
  const char* name;
  int sendRaw, ignoreCapacity;  // the answers to the two questions
  bool arrives;
  bool raw;  // the picture's own bytes arrive, not the converted logo
};
class DebugLogo : public ScreenFilesTest, public ::testing::WithParamInterface<DebugLogoCase> {};

TEST_P(DebugLogo, QuestionsDecideWhatGoes) {
  const DebugLogoCase& c = GetParam();
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withScreens([&](vprinter::ScreenFiles& s) { s.setLogoCapacity(35); });  // one byte short
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QString path = temp.filePath("logo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  ChooseLogo(form, path, "4");
  ASSERT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  SetDebugMode(true);
  boxes.clear();
  boxes.queueAnswer(BoxAnswer{c.sendRaw, {}});
  if (!c.raw) {
    boxes.queueAnswer(BoxAnswer{BoxOk, {}});  // the capacity shown
    boxes.queueAnswer(BoxAnswer{c.ignoreCapacity, {}});
  }
  if (c.arrives) {
    RunToEnd(form, c.raw ? 2 : 4);
  } else {
    form->ScreenFiles().TestWidgets().startDownload->click();
  }
  SetDebugMode(false);
  QStringList texts;
  for (const BoxRequest& b : Shown()) texts << b.text;
  QStringList want{"test - set pic file type？"};
  if (!c.raw)
    want << "PARA_lcd_logo_capacity:35"
         << "忽略空间大小不足判断吗？";
  want << Text(c.arrives ? "_DownloadSuccess" : "mNoSP");
  EXPECT_EQ(texts, want);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray converted =
      QByteArray::fromHex("02000100040010") + QByteArray(25, '\0') + QByteArray::fromHex("FFFFFFFF");
  if (!c.arrives)
    EXPECT_FALSE(Logo("4").has_value());
  else
    EXPECT_EQ(Logo("4"), Bytes(c.raw ? file.readAll() : converted));
  EXPECT_TRUE(Unlocked(form));
}

INSTANTIATE_TEST_SUITE_P(Logo, DebugLogo,
                         ::testing::Values(DebugLogoCase{"picture_as_it_is", BoxOk, BoxOk, true, true},
                                           DebugLogoCase{"capacity_ignored", BoxCancel, BoxOk, true, false},
                                           DebugLogoCase{"capacity_kept", BoxCancel, BoxCancel, false,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
  const char* name;
  int width, height;
  const char* file;
  const char* message;  // "" when accepted
};
class PictureChoice : public ScreenFilesTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureChoice, SizeAndExtensionDecideWhetherTheStartIsOffered) {
  const PictureCase& c = GetParam();
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  QImage picture(c.width, c.height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QString path = temp.filePath(c.file);
  ASSERT_TRUE(picture.save(path, "PNG"));
  ChooseLogo(form, path, "1");
  if (*c.message == '\0') {
    EXPECT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
    EXPECT_TRUE(Shown().isEmpty());
  } else {
    EXPECT_FALSE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
    EXPECT_EQ(LastBoxText(), Text(c.message));
  }
}

INSTANTIATE_TEST_SUITE_P(Logo, PictureChoice,
                         ::testing::Values(PictureCase{"largest", 320, 240, "a.png", ""},
                                           PictureCase{"too_wide", 321, 240, "a.png", "_E_PTW"},
                                           PictureCase{"too_high", 320, 241, "a.png", "_E_PTH"},
                                           PictureCase{"capital_extension", 2, 2, "a.PNG", "_E_IC"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFilesTest, EraseSendsTheLogoNumber) {
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  form->ScreenFiles().TestWidgets().screenKind->setCurrentIndex(1);
  form->ScreenFiles().TestWidgets().logoNumber->setText(" 7 ");
  form->ScreenFiles().TestWidgets().eraseLogo->click();
  std::vector<std::string> erased;
  // The command is on its way when the click returns.
  EXPECT_TRUE(WaitFor([&] {
    printer->withScreens([&](vprinter::ScreenFiles& s) { erased = s.erasedLogos(); });
    return !erased.empty();
  }));
  EXPECT_EQ(erased, std::vector<std::string>{"7"});
  EXPECT_EQ(LastBoxText(), Text("msgDS"));
}

}  // namespace

namespace {

using gem_test::PrintTo;  // cases print as their names

// The tick's trace in the debug log: each tick's entry (also in the test window's log), the block
// or poll stage, the write and the acknowledgement read around a block, and the way out.
struct TraceCase {
  const char* name;
  const char* model;
  ScreenFault fault;
  const char* blockStage;           // the stage line before a block on that generation
  std::vector<const char*> ending;  // the last lines of the trace
};

class TickTrace : public ScreenFilesTest, public ::testing::WithParamInterface<TraceCase> {
 protected:
  // The trace lines of the tick in the debug log, each without its time stamp.
  QStringList TraceLines() const {
    QFile f(driveRoot + "xx47315926481752/Base_gemesok_20191110_084601/Log/DebugLog/logfile" +
            QDate::currentDate().toString("yyyyMMdd") + ".log");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split("\r\n"))
      if (line.contains("____x")) out << line.mid(24);  // "yyyy-mm-dd hh:nn:ss.zzz:"
    return out;
  }
};

TEST_P(TickTrace, EveryTickLeavesItsStepsAndItsWayOut) {
  const TraceCase& c = GetParam();
  TfrmSetTool* form = Open(c.model);
  ASSERT_NE(form, nullptr);
  gDModeAsked = 1;  // debug logging answered on
  gDModeAnswer = 1;
  TfrmTestMain* test = CreateTestMainWindow();
  ASSERT_NE(test, nullptr);
  test->mmoLog->clear();
  printer->withScreens([&](vprinter::ScreenFiles& s) { s.setFault(c.fault); });
  ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(1025)));
  RunToEnd(form);
  const QString testLog = test->mmoLog->toPlainText();
  FreeTestMainForm();
  gDModeAnswer = 0;

  const QStringList lines = TraceLines();
  const std::string all = lines.join('\n').toStdString();
  ASSERT_GE(lines.size(), 6) << all;
  // The first block's tick.
  EXPECT_EQ(lines.mid(0, 6), (QStringList{"Timer1Timer____x - enter____x", c.blockStage,
                                          "WriteData____x - enter____x", "WriteData____x - leave____x",
                                          "ReadData____x - enter____x", "ReadData____x - leave____x"}))
      << all;
  QStringList ending;
  for (const char* line : c.ending) ending << QString::fromUtf8(line);
  ASSERT_GE(lines.size(), ending.size()) << all;
  EXPECT_EQ(lines.mid(lines.size() - ending.size()), ending) << all;
  // Only the entry goes to the test window, once a tick.
  const QStringList shown = testLog.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(shown.size(), lines.count("Timer1Timer____x - enter____x")) << testLog.toStdString();
  for (const QString& line : shown)
    EXPECT_TRUE(line.endsWith(":Timer1Timer____x - enter____x")) << line.toStdString();
}

constexpr const char* kPollStage = "Timer1Timer____x - 下载 - 阶段-02____x - enter";
constexpr const char* kBlockStage1 = "Timer1Timer____x - 下载 - 阶段-01____x- enter";
constexpr const char* kBlockStage2 = "Timer1Timer____x - 下载 - 阶段-01____x - enter";

INSTANTIATE_TEST_SUITE_P(Screen, TickTrace,
                         ::testing::Values(TraceCase{"SecondGenerationEndedByThePoll",
                                                     "hB8B",
                                                     {},
                                                     kBlockStage2,
                                                     {"exit____x - 02____x", "Timer1Timer____x - enter____x",
                                                      kPollStage, "exit____x - 01____x"}},
                                           TraceCase{"FirstGenerationEndedByThePoll",
                                                     "tQ1V",
                                                     {},
                                                     kBlockStage1,
                                                     {"exit____x - 02____x", "Timer1Timer____x - enter____x",
                                                      kPollStage, "exit____x - 01____x"}},
                                           TraceCase{"FailedState",
                                                     "tQ1V",
                                                     {ScreenFault::Kind::FailState, 2},
                                                     kBlockStage1,
                                                     {"Timer1Timer____x - enter____x", kPollStage,
                                                      "exit____x - 03____x"}},
                                           TraceCase{"ShortAcknowledgement",
                                                     "hB8B",
                                                     {ScreenFault::Kind::ShortAck, 0},
                                                     kBlockStage2,
                                                     {"ReadData____x - leave____x", "exit____x - 04____x"}},
                                           TraceCase{"WrongEcho",
                                                     "hB8B",
                                                     {ScreenFault::Kind::WrongEcho, 1},
                                                     kBlockStage2,
                                                     {"ReadData____x - leave____x", "exit____x - 05____x"}},
                                           TraceCase{"StatusBytesSet",
                                                     "hB8B",
                                                     {ScreenFault::Kind::BadStatus, 0},
                                                     kBlockStage2,
                                                     {"ReadData____x - leave____x", "exit____x - 06____x"}},
                                           TraceCase{"WrongSum",
                                                     "hB8B",
                                                     {ScreenFault::Kind::BadSum, 1},
                                                     kBlockStage2,
                                                     {"ReadData____x - leave____x", "exit____x - 07____x"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using gem_test::PrintTo;  // cases print as their names

// The block phase as the window shows it: the caption and the bar after each block the printer
// took, on either block form and with a block size other than a kilobyte.
struct BlockProgressCase {
  const char* name;
  const char* model;
  std::string packLength;  // the raw answer to "pack_length" (first generation), "" for the default
  int fileSize;
  std::vector<std::pair<int, const char*>> shown;  // each bar value with the caption beside it
  int maximum;
};

class BlockProgress : public ScreenFilesTest, public ::testing::WithParamInterface<BlockProgressCase> {};

TEST_P(BlockProgress, CaptionAndBarFollowEveryBlock) {
  const BlockProgressCase& c = GetParam();
  TfrmSetTool* form = Open(c.model);
  ASSERT_NE(form, nullptr);
  if (!c.packLength.empty())
    printer->withDownloads([&](vprinter::Downloads& d) { d.setPackLengthReply(c.packLength); });
  ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(c.fileSize)));
  std::vector<std::pair<int, QString>> seen;
  QObject::connect(
      form->ScreenFiles().TestWidgets().blockProgress, &QProgressBar::valueChanged, form, [&](int value) {
        if (value > 0)
          seen.emplace_back(value, form->ScreenFiles().TestWidgets().blockCaption->text());  // 0: the start's
      });
  RunToEnd(form);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  std::vector<std::pair<int, QString>> want;
  for (const auto& [value, caption] : c.shown) want.emplace_back(value, QString::fromUtf8(caption));
  EXPECT_EQ(seen, want);
  EXPECT_EQ(form->ScreenFiles().TestWidgets().blockProgress->maximum(), c.maximum);
  EXPECT_EQ(LastRecord().blocks, static_cast<int>(c.shown.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Screen, BlockProgress,
    ::testing::Values(BlockProgressCase{"PacketsOfOneKilobyte",
                                        "hB8B",
                                        "",
                                        3000,
                                        {{1, "1 of 3 KB"}, {2, "2 of 3 KB"}, {3, "3 of 3 KB"}},
                                        3},
                      BlockProgressCase{"FramesOfTwoKilobytes",
                                        "tQ1V",
                                        std::string("\x00\x08\x00\x00", 4),
                                        4097,
                                        {{2, "2 of 6 KB"}, {4, "4 of 6 KB"}, {6, "6 of 6 KB"}},
                                        6}),
    [](const auto& info) { return std::string(info.param.name); });

// The installation progress the printer reports after the last block, captioned by the generation's
// own text: the first generation writes (in kilobytes), the later ones install.
struct InstallCaptionCase {
  const char* name;
  const char* model;
  const char* key;    // the caption's text
  const char* other;  // the other generation's, which must not show
};

class InstallCaption : public ScreenFilesTest, public ::testing::WithParamInterface<InstallCaptionCase> {};

TEST_P(InstallCaption, EachReportIsShownWithTheGenerationsText) {
  const InstallCaptionCase& c = GetParam();
  TfrmSetTool* form = Open(c.model);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(Text(c.key), Text(c.other));
  ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(3000)));
  auto& w = form->ScreenFiles().TestWidgets();
  std::vector<std::pair<int, QString>> seen;
  QObject::connect(w.installProgress, &QProgressBar::valueChanged, form, [&](int value) {
    if (value > 0) seen.emplace_back(value, w.installCaption->text());  // 0: the start's
  });
  RunToEnd(form);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  ASSERT_FALSE(seen.empty());
  const int total = w.installProgress->maximum();
  EXPECT_EQ(seen.back().first, total);
  for (const auto& [value, caption] : seen) {
    EXPECT_EQ(caption, ScreenProgressCaption(Text(c.key), value, total)) << value;
    EXPECT_NE(caption, ScreenProgressCaption(Text(c.other), value, total)) << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, InstallCaption,
                         ::testing::Values(InstallCaptionCase{"FirstGenerationWrites", "tQ1V", "UInfo1", "UInfo"},
                                           InstallCaptionCase{"SecondGenerationInstalls", "hB8B", "UInfo", "UInfo1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A block the printer did not take ends the run: its box, nothing more sent, the window unlocked with
// the start caption and the progress of the blocks before it, the port closed and the printer free;
// a new start goes through whole.
struct BlockFailureCase {
  const char* name;
  ScreenFault fault;
  const char* message;
};

class BlockFailure : public ScreenFilesTest, public ::testing::WithParamInterface<BlockFailureCase> {};

TEST_P(BlockFailure, EndsTheRunWithItsBoxGivesThePageBackAndAFreshStartGoesWhole) {
  const BlockFailureCase& c = GetParam();
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withScreens([&](vprinter::ScreenFiles& s) { s.setFault(c.fault); });
  const QByteArray file = Pattern(3000);
  ChooseScreenFile(form, 0, WriteFile("ui.bin", file));
  RunToEnd(form);
  ASSERT_EQ(Shown().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Shown()[0].kind, BoxKind::Error);
  EXPECT_EQ(LastBoxText(), Text(c.message));
  // Nothing follows the refused block, however long the window waits.
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(Shown().size(), 1);
  EXPECT_EQ(LastRecord().blocks, c.fault.after + 1);
  EXPECT_EQ(LastRecord().install, "");
  EXPECT_TRUE(Unlocked(form));
  EXPECT_FALSE(form->ScreenFiles().Running());
  EXPECT_FALSE(PrinterBusy());
  EXPECT_EQ(form->ScreenFiles().TestWidgets().startDownload->text(), Text("msgDL"));
  EXPECT_FALSE(form->ScreenFiles().TestWidgets().tick->isActive());
  // The progress stays at the blocks taken before the refused one.
  EXPECT_EQ(form->ScreenFiles().TestWidgets().blockProgress->value(), c.fault.after);
  if (c.fault.after > 0) {
    EXPECT_EQ(form->ScreenFiles().TestWidgets().blockCaption->text(),
              QStringLiteral("%1 of 3 KB").arg(c.fault.after));
  }
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  printer->withScreens([](vprinter::ScreenFiles& s) { s.setFault({}); });
  boxes.clear();
  RunToEnd(form);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  EXPECT_EQ(Installed("lcd_firmware"), Bytes(file));
  EXPECT_EQ(LastRecord().blocks, 3);
  EXPECT_TRUE(Unlocked(form));
}

INSTANTIATE_TEST_SUITE_P(
    Screen, BlockFailure,
    ::testing::Values(
        BlockFailureCase{"FirstBlockShort", {ScreenFault::Kind::ShortAck, 0}, "FormDownloadFont_ErrIO"},
        BlockFailureCase{"SecondBlockShort", {ScreenFault::Kind::ShortAck, 1}, "FormDownloadFont_ErrIO"},
        BlockFailureCase{"WrongEcho", {ScreenFault::Kind::WrongEcho, 1}, "FormDownloadFont_ErrIO"},
        BlockFailureCase{"StatusBytesSet", {ScreenFault::Kind::BadStatus, 2}, "FormDownloadFont_ErrIO"},
        BlockFailureCase{"WrongSum", {ScreenFault::Kind::BadSum, 1}, "_Err_CheckSum"}),
    [](const auto& info) { return std::string(info.param.name); });

// The pauses of the block phase, through the clock hook: the announcement's, the download pause
// after each block's write, the acknowledgement waited for in 300 ms steps, and the short pause
// before the install.
struct BlockPauseCase {
  const char* name;
  const char* model;
  xferwin::Link link;
  ScreenFault fault;
  std::vector<uint32_t> sleeps;
};

class BlockPauses : public ScreenFilesTest, public ::testing::WithParamInterface<BlockPauseCase> {};

TEST_P(BlockPauses, AreThoseOfTheLink) {
  const BlockPauseCase& c = GetParam();
  TfrmSetTool* form = Open(c.model, c.link);
  ASSERT_NE(form, nullptr);
  printer->withScreens([&](vprinter::ScreenFiles& s) { s.setFault(c.fault); });
  ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(3000)));
  clock->clear();
  RunToEnd(form);
  EXPECT_EQ(Shown().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(clock->sleeps(), c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, BlockPauses,
    ::testing::Values(
        // The announcement's one pause (this model shows its waiting caption instead of the second),
        // the network's pause after each of the three packets, then the install's.
        BlockPauseCase{"PacketsAllTaken", "hB8B", xferwin::Link::Tcp, {}, {500, 250, 250, 250, 20}},
        BlockPauseCase{"PacketShort",
                       "hB8B",
                       xferwin::Link::Tcp,
                       {ScreenFault::Kind::ShortAck, 1},
                       {500, 250, 250, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}},
        BlockPauseCase{"PacketsOnSerial", "hB8B", xferwin::Link::Serial, {}, {500, 20, 20, 20, 20}},
        // The frames of the first generation take the download pause too: 20 ms on a serial link,
        // where a command's is 50 (file_info and pack_length before them).
        BlockPauseCase{"FramesAllTaken", "tQ1V", xferwin::Link::Tcp, {}, {250, 250, 250, 250, 250, 20}},
        BlockPauseCase{"FramesOnSerial", "tQ1V", xferwin::Link::Serial, {}, {50, 50, 20, 20, 20, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using gem_test::PrintTo;  // cases print as their names

// Another choice or another download may have named a file since this one was chosen: the firmware
// group's browse, the OTA frame's browse, a template downloaded from the files page. A screen file
// started after it still goes under the name of the file the group shows, on either generation.
enum class StaleName { FirmwareBrowse, OtaBrowse, FilesDownload };

struct ShownNameCase {
  const char* name;
  const char* model;
  StaleName stale;
};

class ShownName : public ScreenFilesTest, public ::testing::WithParamInterface<ShownNameCase> {};

TEST_P(ShownName, TheScreenFileGoesUnderItsOwnNameAfterAnotherChoice) {
  const ShownNameCase& c = GetParam();
  TfrmSetTool* form = Open(c.model);
  ASSERT_NE(form, nullptr);
  const QByteArray file = Pattern(100);
  ChooseScreenFile(form, 0, WriteFile("ui.bin", file));
  ASSERT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  switch (c.stale) {
    case StaleName::FirmwareBrowse: {
      const QString firmware = WriteFile("other.bin", Pattern(100, 3));
      boxes.queueAnswer(BoxAnswer{BoxOk, firmware});
      // The firmware group's own browse button (the OTA frame inside the group has one of its own).
      auto* browse = form->Firmware().TestWidgets().grpDownDFU->findChild<QPushButton*>(
          "btnSF", Qt::FindDirectChildrenOnly);
      ASSERT_NE(browse, nullptr);
      browse->click();
      ASSERT_EQ(form->Firmware().TestWidgets().txtFileName->text(), firmware);
      break;
    }
    case StaleName::OtaBrowse: {
      const QString firmware = WriteFile("other.bin", Pattern(100, 3));
      boxes.queueAnswer(BoxAnswer{BoxOk, firmware});
      auto* browse = form->OtaFrame()->findChild<QPushButton*>("btnSF");
      ASSERT_NE(browse, nullptr);
      browse->click();
      ASSERT_EQ(form->OtaFrame()->findChild<QLineEdit*>("txtFileName")->text(), firmware);
      break;
    }
    case StaleName::FilesDownload: {
      Download(form, form->FileTypeLabels(), WriteFile("other.prn", Pattern(300, 5)));
      ASSERT_TRUE(WaitFor([&] { return Shown().size() >= 1; }, 30000));
      ASSERT_EQ(LastBoxText(), Text("_DownloadSuccess"));
      boxes.clear();
      break;
    }
  }
  EXPECT_EQ(form->ScreenFiles().TestWidgets().chosenFile->text(), temp.filePath("ui.bin"));
  printer->clearRecord();
  RunToEnd(form);

  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  const auto r = LastRecord();
  EXPECT_EQ(r.name, "ui.bin");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Installed("lcd_firmware"), Bytes(file));
  const std::string got = printer->received();
  EXPECT_EQ(got.find("other"), std::string::npos);
  if (r.generation == 2) {
    // The request, then the raw name and size.
    EXPECT_NE(got.find("do \"download\" \"lcd_firmware\" \"ui.bin\"\r\nui.bin,100,"), std::string::npos);
  } else {
    const auto cmds = Commands();
    EXPECT_NE(std::find(cmds.begin(), cmds.end(),
                        "setval \"file_info\" \"len:100;type:lcd_firmfile;name:ui.bin;\""),
              cmds.end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screen, ShownName,
    ::testing::Values(ShownNameCase{"hB8BFirmwareBrowse", "hB8B", StaleName::FirmwareBrowse},
                      ShownNameCase{"tQ1VFirmwareBrowse", "tQ1V", StaleName::FirmwareBrowse},
                      ShownNameCase{"hB8BOtaBrowse", "hB8B", StaleName::OtaBrowse},
                      ShownNameCase{"tQ1VOtaBrowse", "tQ1V", StaleName::OtaBrowse},
                      ShownNameCase{"hB8BFilesDownload", "hB8B", StaleName::FilesDownload},
                      ShownNameCase{"tQ1VFilesDownload", "tQ1V", StaleName::FilesDownload}),
    [](const auto& info) { return std::string(info.param.name); });

// A good file chosen first, then one the choice refuses: the refused choice leaves nothing shown and
// nothing to start, so the earlier file cannot go in its place and the refused one goes neither.
struct SecondChoiceCase {
  const char* name;
  bool logo;
  const char* file;   // the refused choice
  int width, height;  // of a refused picture
  int size;           // of a refused screen file
  int64_t capacity;   // the free storage (-1: as the page sets it)
  const char* message;
  const char* title;
};
class RefusedSecondChoice : public ScreenFilesTest, public ::testing::WithParamInterface<SecondChoiceCase> {};

TEST_P(RefusedSecondChoice, ClearsTheShownFileAndDisablesTheStart) {
  const SecondChoiceCase& c = GetParam();
  TfrmSetTool* form = Open("hB8B");
  ASSERT_NE(form, nullptr);
  if (c.capacity >= 0) RecordFreeCapacity(c.capacity);
  QString refused;
  if (c.logo) {
    QImage good(2, 1, QImage::Format_RGB32);
    good.fill(Qt::white);
    ASSERT_TRUE(good.save(temp.filePath("good.png"), "PNG"));
    ChooseLogo(form, temp.filePath("good.png"), "3");
    QImage bad(c.width, c.height, QImage::Format_RGB32);
    bad.fill(Qt::black);
    refused = temp.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(bad.save(refused, "PNG"));
  } else {
    // A file as large as the free storage is taken.
    ChooseScreenFile(form, 0, WriteFile("ui.bin", Pattern(100)));
    refused = WriteFile(QString::fromLatin1(c.file), Pattern(c.size, 1));
  }
  ASSERT_TRUE(Shown().isEmpty()) << BoxesText().toStdString();
  ASSERT_TRUE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  ASSERT_FALSE(form->ScreenFiles().TestWidgets().chosenFile->text().isEmpty());

  Choose(form, refused);
  ASSERT_EQ(Shown().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Shown()[0].kind, BoxKind::Error);
  EXPECT_EQ(Shown()[0].text,
            std::string(c.message) == "Lang_Xfer_BadFileName" ? BadFileNameText(c.file) : Text(c.message));
  EXPECT_EQ(Shown()[0].title, Text(c.title));
  EXPECT_TRUE(form->ScreenFiles().TestWidgets().chosenFile->text().isEmpty());
  EXPECT_FALSE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
  // The start is not offered: a press goes nowhere, and the printer is told nothing.
  form->ScreenFiles().TestWidgets().startDownload->click();
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(Shown().size(), 1) << BoxesText().toStdString();
  printer->withScreens([](vprinter::ScreenFiles& s) { EXPECT_TRUE(s.records().empty()); });
  EXPECT_FALSE(Logo("3").has_value());
  EXPECT_FALSE(Installed("lcd_firmware").has_value());
  EXPECT_TRUE(Unlocked(form));
}

INSTANTIATE_TEST_SUITE_P(Choice, RefusedSecondChoice,
                         ::testing::Values(SecondChoiceCase{"LogoTooWide", true, "wide.png", 400, 10, 0, -1,
                                                            "_E_PTW", "_MSG_Title_Error"},
                                           SecondChoiceCase{"LogoTooHigh", true, "high.png", 10, 300, 0, -1,
                                                            "_E_PTH", "_MSG_Title_Error"},
                                           SecondChoiceCase{"NotAPicture", true, "pic.PNG", 2, 2, 0, -1,
                                                            "_E_IC", "_MSG_Title_Error"},
                                           SecondChoiceCase{"OneByteOverTheFreeStorage", false, "big.bin", 0,
                                                            0, 101, 100, "_E_MRS", "_MSG_Title_Warn"},
                                           SecondChoiceCase{"QuoteInName", false, "u\"i.bin", 0, 0, 10, -1,
                                                            "Lang_Xfer_BadFileName", "_MSG_Title_Error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name goes inside quotes, into the first generation's "file_info" list and into the second
// generation's raw "name,size," after the request: a quote, a semicolon or a comma is refused at
// the choice; a colon or a further dot is no separator there and goes.
struct ScreenNameCase {
  const char* name;
  const char* model;
  const char* file;
  bool taken;
};
class ScreenFileName : public ScreenFilesTest, public ::testing::WithParamInterface<ScreenNameCase> {};

TEST_P(ScreenFileName, RefusedAtTheChoiceOrSentWhole) {
  const ScreenNameCase& c = GetParam();
  TfrmSetTool* form = Open(c.model);
  ASSERT_NE(form, nullptr);
  const QByteArray file = Pattern(100, 2);
  const QString path = WriteFile(QString::fromLatin1(c.file), file);
  ChooseScreenFile(form, 0, path);
  if (!c.taken) {
    ASSERT_EQ(Shown().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Shown()[0].kind, BoxKind::Error);
    EXPECT_EQ(Shown()[0].text, BadFileNameText(c.file));
    EXPECT_TRUE(form->ScreenFiles().TestWidgets().chosenFile->text().isEmpty());
    EXPECT_FALSE(form->ScreenFiles().TestWidgets().startDownload->isEnabled());
    form->ScreenFiles().TestWidgets().startDownload->click();
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(printer->received().empty()) << printer->received();
    return;
  }
  ASSERT_TRUE(Shown().isEmpty()) << BoxesText().toStdString();
  ASSERT_EQ(form->ScreenFiles().TestWidgets().chosenFile->text(), path);
  RunToEnd(form);
  EXPECT_EQ(LastBoxText(), Text("_DownloadSuccess"));
  const auto r = LastRecord();
  EXPECT_EQ(r.name, c.file);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Installed("lcd_firmware"), Bytes(file));
}

INSTANTIATE_TEST_SUITE_P(
    Choice, ScreenFileName,
    ::testing::Values(ScreenNameCase{"SemicolonFirstGeneration", "tQ1V", "ui;1.bin", false},
                      ScreenNameCase{"SemicolonSecondGeneration", "hB8B", "ui;1.bin", false},
                      ScreenNameCase{"CommaSecondGeneration", "hB8B", "ui,1.bin", false},
                      ScreenNameCase{"CommaFirstGeneration", "tQ1V", "ui,1.bin", false},
                      ScreenNameCase{"Quote", "hB8B", "ui\"1.bin", false},
                      ScreenNameCase{"ColonFirstGeneration", "tQ1V", "ui:1.bin", true},
                      ScreenNameCase{"ColonSecondGeneration", "hB8B", "ui:1.bin", true},
                      ScreenNameCase{"TwoDots", "hB8B", "ui.1.bin", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
