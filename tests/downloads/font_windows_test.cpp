// The two font windows of the menus against the virtual printer: the storage prefix of the
// announced name, a font arriving byte for byte in 1,024-byte packets (a whole number of packets
// ends with an empty one), the list, the ZPL test label and the delete; free storage above
// 2,147,483,647 bytes in both windows; a window closed during a transfer; a storage answer that is
// no number told once in each window; the compact window's two heights.
#include <QTreeWidget>

#include "TransferWindowFixture.h"
#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"
#include "common/CaseNames.h"
#include "downloads/fonts/FontDownloadWindows.h"
#include "downloads/fonts/FontsPage.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlPort.h"

namespace xferwin {
namespace {

class FontWindowsTest : public TransferWindowTest {
 protected:
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  std::vector<vprinter::DownloadRecord> Records() {
    std::vector<vprinter::DownloadRecord> out;
    printer->withDownloads([&](vprinter::Downloads& d) { out = d.records(); });
    return out;
  }
  void Press(TFontsPage* frame, const QString& path, int store) {
    frame->TestWidgets().txtFilePath_F->setText(path);
    frame->TestWidgets().cmbFontID->setCurrentIndex(store);
    Click(frame->TestWidgets().btnDLFont);
  }
  static QString Grouped(QString n) {
    for (qsizetype at = n.size() - 3; at > 0; at -= 3) n.insert(at, QLatin1Char(','));
    return n;
  }
};

TEST_F(FontWindowsTest, FontFrameDownloadsListsTestPrintsAndDeletes) {
  ASSERT_NE(StartWith("hB8B"), nullptr);
  TfrmDownFonts window;
  TFontsPage* frame = window.FFontsFrame;
  EXPECT_EQ(window.windowTitle(), Text("btnT_Fonts"));
  EXPECT_EQ(frame->TestWidgets().cmbFontID->currentText(),
            Text("cmbLakeBoart2"));  // the download storage first
  const QByteArray font = Pattern(1024, 4);
  Press(frame, WriteFile("abc.ttf", font), 0);  // the resident storage
  ASSERT_TRUE(WaitForBox());
  ASSERT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_EQ(Stored("fonts", "R_abc.ttf"), font.toStdString());
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].blocks, 2);  // the second packet empty
  ASSERT_EQ(frame->TestWidgets().lvFonts->topLevelItemCount(), 1);
  EXPECT_EQ(frame->TestWidgets().lvFonts->topLevelItem(0)->text(0), Text("cmbLakeBoart1"));
  EXPECT_EQ(frame->TestWidgets().lvFonts->topLevelItem(0)->text(1), "abc.ttf");
  EXPECT_EQ(frame->TestWidgets().btnDLFont->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_FALSE(frame->TestWidgets().lblSpace_Font->isHidden());

  frame->TestWidgets().lvFonts->setCurrentItem(frame->TestWidgets().lvFonts->topLevelItem(0));
  EXPECT_TRUE(frame->TestWidgets().btnTestFont->isEnabled());
  frame->TestWidgets().rtTestText->setText("a^FSb");  // sent as it stands
  Click(frame->TestWidgets().btnTestFont);
  ASSERT_TRUE(WaitFor([&] { return printer->received().find("^XZ\r\n") != std::string::npos; }));
  EXPECT_NE(printer->received().find("^A@N,50,50,R:abc.ttf\r\n^FO100,100\r\n^FDa^FSb^FS\r\n"),
            std::string::npos);

  Click(frame->TestWidgets().btnDeleteCurFont);
  EXPECT_FALSE(Stored("fonts", "R_abc.ttf"));
  EXPECT_EQ(frame->TestWidgets().lvFonts->topLevelItemCount(), 0);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

// The window's language step renames the storages: the one chosen stays chosen, under its new
// name, and the next font goes to it.
TEST_F(FontWindowsTest, ALanguageStepKeepsTheStorageChosen) {
  ASSERT_NE(StartWith("hB8B"), nullptr);
  TfrmDownFonts window;
  TFontsPage* frame = window.FFontsFrame;
  frame->TestWidgets().cmbFontID->setCurrentIndex(0);  // the resident storage
  const QString residentBefore = Text("cmbLakeBoart1");
  // The switch in the window's order.
  gLangId = QStringLiteral("1049");
  gConstLangV->SetLanguageId(gLangId);
  gConstLangV->LoadAllTexts();
  frame->ApplyLanguage();
  ASSERT_NE(Text("cmbLakeBoart1"), residentBefore);
  EXPECT_EQ(frame->TestWidgets().cmbFontID->currentIndex(), 0);
  EXPECT_EQ(frame->TestWidgets().cmbFontID->currentText(), Text("cmbLakeBoart1"));
  EXPECT_EQ(frame->TestWidgets().btnDLFont->text(), Text("msgDL"));
  const QByteArray font = Pattern(1500, 3);
  frame->TestWidgets().txtFilePath_F->setText(WriteFile("ru.ttf", font));
  Click(frame->TestWidgets().btnDLFont);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_EQ(Stored("fonts", "R_ru.ttf"), font.toStdString());
  EXPECT_FALSE(Stored("fonts", "E_ru.ttf"));
}

TEST_F(FontWindowsTest, FreeStorageAboveTwoGigabytesParsesInBothWindows) {
  ASSERT_NE(StartWith("hB8B"), nullptr);
  const int64_t capacity = 5'000'000'000LL;
  printer->withDownloads([&](vprinter::Downloads& d) { d.setCapacity(capacity); });
  const QString path = WriteFile("big.ttf", Pattern(3000, 2));
  {
    TfrmDownFontsCompact window;
    window.SetDownloadType(1);
    Press(window.FFontsFrame, path, 1);
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();
    EXPECT_EQ(gFreeCapacity.load(), capacity - 3000);
    EXPECT_NE(window.FFontsFrame->TestWidgets().lblSpace_Font->text().indexOf(
                  Grouped(QString::number(capacity - 3000))),
              -1);
  }
  RecordFreeCapacity(0);
  TfrmDownFonts window;
  boxes.queueAnswer({BoxOk, path});
  Click(window.FFontsFrame->TestWidgets().chooseFile);  // the choice asks the storage
  EXPECT_EQ(window.FFontsFrame->TestWidgets().txtFilePath_F->text(), path);
  EXPECT_EQ(gFreeCapacity.load(), capacity - 3000);
}

TEST_F(FontWindowsTest, ClosingAWindowDuringATransferStopsItClosesThePortAndSaysSo) {
  ASSERT_NE(StartWith("hB8B"), nullptr);
  DownloadFault slow;
  slow.kind = DownloadFault::Kind::SlowAck;
  slow.block = 1;
  slow.ms = 150;
  SetDownloadFault(slow);
  auto window = std::make_unique<TfrmDownFonts>();
  TFontsPage* frame = window->FFontsFrame;
  Press(frame, WriteFile("slow.ttf", Pattern(10 * 1024, 6)), 1);
  ASSERT_TRUE(frame->OwnDownloadRunning()) << BoxesText().toStdString();
  ASSERT_TRUE(WaitFor([&] { return !Records().empty() && Records()[0].blocks >= 1; }));
  window->reject();
  EXPECT_FALSE(frame->OwnDownloadRunning());
  EXPECT_FALSE(frame->TestWidgets().blockTimer->isActive());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_FontDownloadStopped"));
  window.reset();
  EXPECT_EQ(boxes.boxes().size(), 1);  // said once
  EXPECT_FALSE(Stored("fonts", "E_slow.ttf"));
}

// The compact window shows its download part inside its frame: the font list and its buttons, which
// lie below the compact height, are hidden there and come back with the frame's full height (the
// debug mode's height switch); the storage caption and choice beside the download button lie over no
// other control and leave no side panel behind.
TEST_F(FontWindowsTest, TheCompactWindowShowsTheListAndItsButtonsOnlyAtFullHeight) {
  ASSERT_NE(StartWith("hB8B"), nullptr);
  SetDebugMode(true);
  TfrmDownFontsCompact window;
  window.SetDownloadType(1);
  window.show();
  const TFontsWidgets& w = window.FFontsFrame->TestWidgets();
  QWidget* frame = w.pnlFont->parentWidget();
  const std::vector<QWidget*> below = {w.lvFonts, w.btnGetAllFont, w.btnDeleteCurFont, w.btnDeleteAllFont};
  const auto expectHeight = [&](bool full) {
    SCOPED_TRACE(full ? "full" : "compact");
    EXPECT_TRUE(frame->rect().contains(w.pnlFont->geometry()));
    EXPECT_EQ(frame->height() > 200, full);
    for (QWidget* control : below) {
      EXPECT_EQ(control->isVisible(), full) << control->objectName().toStdString();
      EXPECT_EQ(w.pnlFont->rect().contains(control->geometry()), full) << control->objectName().toStdString();
    }
    for (QWidget* control : std::vector<QWidget*>{w.txtFilePath_F, w.btnDLFont, w.cmbFontID, w.lblFontID}) {
      EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
      EXPECT_TRUE(w.pnlFont->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    // The storage caption at the panel's foot, when the printer told its space.
    EXPECT_TRUE(w.pnlFont->rect().contains(w.lblSpace_Font->geometry()));
  };
  expectHeight(false);
  EXPECT_TRUE(w.pnlSide->isHidden());
  // The file line, the download button and the storage caption and choice lie apart.
  const std::vector<QWidget*> line = {w.txtFilePath_F, w.chooseFile, w.btnDLFont, w.lblFontID, w.cmbFontID};
  for (size_t i = 0; i < line.size(); ++i)
    for (size_t j = i + 1; j < line.size(); ++j)
      EXPECT_FALSE(line[i]->geometry().intersects(line[j]->geometry()))
          << line[i]->objectName().toStdString() << " over " << line[j]->objectName().toStdString();
  EXPECT_LT(w.lblFontID->x(), w.cmbFontID->x());  // the caption before its choice
  ASSERT_TRUE(w.heightSwitch->isVisible());
  Click(w.heightSwitch);
  expectHeight(true);
  EXPECT_EQ(window.height(), frame->height() + 10);
  Click(w.heightSwitch);
  expectHeight(false);
  SetDebugMode(false);
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

using gem_test::PrintTo;  // cases print as their names

struct SpaceBoxCase {
  const char* name;
  bool compact;
  const char* query;   // the answer that is no number
  const char* answer;
  const char* tag;     // the formatting box's tag; "" for the unknown-storage box
  bool downloads;      // the font goes all the same
  int usedQueries;     // how often the used storage is asked from the press to the end
};

class SpaceAnswerBoxes : public FontWindowsTest, public ::testing::WithParamInterface<SpaceBoxCase> {};

TEST_P(SpaceAnswerBoxes, TheStartTellsItOnce) {
  const SpaceBoxCase& c = GetParam();
  ASSERT_NE(StartWith("hB8B"), nullptr);
  vprinter::Fault reply(vprinter::Fault::Kind::Garbage, -1, -1, c.answer);
  reply.onlyName = c.query;
  printer->setFault(reply);
  const QString path = WriteFile("abc.ttf", Pattern(100, 5));
  std::unique_ptr<TfrmDownFontsCompact> compact;
  std::unique_ptr<TfrmDownFonts> full;
  TFontsPage* frame = nullptr;
  if (c.compact) {
    compact = std::make_unique<TfrmDownFontsCompact>();
    compact->SetDownloadType(1);
    frame = compact->FFontsFrame;
  } else {
    full = std::make_unique<TfrmDownFonts>();
    frame = full->FFontsFrame;
  }
  printer->clearRecord();
  boxes.clear();
  Press(frame, path, 1);
  // The start has asked by now; the storage query at the end gets good answers again.
  printer->setFault(vprinter::Fault{});
  if (c.downloads) {
    ASSERT_TRUE(WaitForBox(2)) << BoxesText().toStdString();
  }
  const std::string all = BoxesText().toStdString();
  ASSERT_EQ(boxes.boxes().size(), c.downloads ? 2 : 1) << all;
  const QString told = boxes.boxes()[0].text;
  if (*c.tag) {
    EXPECT_TRUE(told.startsWith(Text("Lang_Word_BreakDown") + " ")) << all;
    EXPECT_TRUE(told.endsWith(QString::fromLatin1(c.tag))) << all;
  } else {
    EXPECT_EQ(told, Text("Lang_Xfer_SpaceUnknown")) << all;
  }
  if (c.downloads) {
    EXPECT_EQ(boxes.boxes()[1].text, Text("_DownloadSuccess")) << all;
  }
  EXPECT_EQ(Stored("fonts", "E_abc.ttf").has_value(), c.downloads);
  const auto cmds = Commands();
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "getval \"use_capacity\""), c.usedQueries);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SpaceAnswerBoxes,
    ::testing::Values(
        // The compact press asks before the start asks again; the end's refresh asks once more.
        SpaceBoxCase{"CompactUsedNoNumber", true, "use_capacity", "9y", " (ERRNO:20200525_181507)", true, 3},
        SpaceBoxCase{"CompactFreeNoNumber", true, "remain_capacity", "12x4", "", false, 1},
        SpaceBoxCase{"FrameUsedNoNumber", false, "use_capacity", "9y", " (ERRNO:20200525_181509)", true, 2},
        SpaceBoxCase{"FrameFreeNoNumber", false, "remain_capacity", "12x4", "", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

using gem_test::PrintTo;  // cases print as their names

// The font's name goes into the quoted download request: a quote, a semicolon or a comma is
// refused at the choice in both windows; a colon or a further dot is no separator and goes.
struct FontNameCase {
  const char* name;
  bool compact;
  const char* file;
  bool taken;
};

class FontFileName : public FontWindowsTest, public ::testing::WithParamInterface<FontNameCase> {};

TEST_P(FontFileName, RefusedAtTheChoiceOrStoredUnderIt) {
  const FontNameCase& c = GetParam();
  ASSERT_NE(StartWith("hB8B"), nullptr);
  std::unique_ptr<TfrmDownFontsCompact> compact;
  std::unique_ptr<TfrmDownFonts> full;
  TFontsPage* frame = nullptr;
  if (c.compact) {
    compact = std::make_unique<TfrmDownFontsCompact>();
    compact->SetDownloadType(1);
    frame = compact->FFontsFrame;
  } else {
    full = std::make_unique<TfrmDownFonts>();
    frame = full->FFontsFrame;
  }
  const QByteArray font = Pattern(100, 8);
  const QString path = WriteFile(QString::fromLatin1(c.file), font);
  printer->clearRecord();
  boxes.clear();
  boxes.queueAnswer({BoxOk, path});
  Click(frame->TestWidgets().chooseFile);
  QList<BoxRequest> shown;
  for (const BoxRequest& b : boxes.boxes())
    if (b.kind != BoxKind::OpenFile) shown.append(b);
  if (!c.taken) {
    ASSERT_EQ(shown.size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(shown[0].kind, BoxKind::Error);
    EXPECT_EQ(shown[0].text, BadFileNameText(c.file));
    EXPECT_TRUE(frame->TestWidgets().txtFilePath_F->text().isEmpty());
    // Nothing is left to send.
    Click(frame->TestWidgets().btnDLFont);
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(printer->received().find(c.file), std::string::npos);
    return;
  }
  ASSERT_TRUE(shown.isEmpty()) << BoxesText().toStdString();
  ASSERT_EQ(frame->TestWidgets().txtFilePath_F->text(), path);
  frame->TestWidgets().cmbFontID->setCurrentIndex(1);
  boxes.clear();
  Click(frame->TestWidgets().btnDLFont);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_EQ(Stored("fonts", std::string("E_") + c.file), font.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows, FontFileName,
                         ::testing::Values(FontNameCase{"FrameSemicolon", false, "ab;c.ttf", false},
                                           FontNameCase{"FrameComma", false, "ab,c.ttf", false},
                                           FontNameCase{"FrameQuote", false, "ab\"c.ttf", false},
                                           FontNameCase{"FrameColon", false, "ab:c.ttf", true},
                                           FontNameCase{"CompactSemicolon", true, "ab;c.ttf", false},
                                           FontNameCase{"CompactComma", true, "ab,c.ttf", false},
                                           FontNameCase{"CompactQuote", true, "ab\"c.ttf", false},
                                           FontNameCase{"CompactTwoDots", true, "ab.c.ttf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin
