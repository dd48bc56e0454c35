// The fonts page against the virtual printer: a font downloaded on each generation and as DPL
// chunks arrives byte for byte, is listed under its storage, test-prints (the label recorded by the
// printer) and deletes; a DPL run whose link is lost ends with the I/O error and the port closed;
// a delete of all fonts names the refused ones once, from the last row up.
#include <QTreeWidget>

#include "TransferWindowFixture.h"
#include "app/mdlGlobalVar.h"
#include "downloads/FontsPage.h"
#include "printer/CurrentPpl.h"
#include "printer/mdlPort.h"

namespace xferwin {
namespace {

class FontsPageTest : public TransferWindowTest {
 protected:
  void TearDown() override {
    gCurrentPpl = QString();
    TransferWindowTest::TearDown();
  }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  QPushButton* Button(TfrmSetTool* form, const char* name) {
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  static QList<QPair<QString, QString>> Rows(const QTreeWidget* list) {
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      out.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return out;
  }
  static void Select(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
  }
  std::vector<vprinter::FontPrintRecord> FontPrints() {
    std::vector<vprinter::FontPrintRecord> out;
    printer->withFiles([&](vprinter::Files& f, vprinter::Downloads&) { out = f.fonts().prints(); });
    return out;
  }
  bool WaitForFontPrints(std::size_t n) {
    return WaitFor([&] { return FontPrints().size() >= n; });
  }
  void DownloadFont(TfrmSetTool* form, const QString& path, const QString& store) {
    form->txtFilePath_F->setText(path);
    form->cmbFontID->setCurrentIndex(form->cmbFontID->findText(store));
    const int before = boxes.boxes().size();
    Click(form->btnDLFont);
    ASSERT_TRUE(WaitForBox(before + 1));
    ASSERT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  }
};

TEST_F(FontsPageTest, SecondGenerationFontIsStoredWithItsPrefixListedTestPrintedAndDeleted) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const QByteArray font = Pattern(2500, 3);
  DownloadFont(form, WriteFile("ARIAL.TTF", font), Text("cmbLakeBoart2"));
  EXPECT_EQ(Stored("fonts", "E_ARIAL.TTF"), font.toStdString());
  EXPECT_EQ(Rows(form->lvFonts), (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "ARIAL.TTF"}}));

  QPushButton* test = Button(form, "btnTestFont");
  EXPECT_FALSE(test->isEnabled());
  Select(form->lvFonts, 0);
  EXPECT_TRUE(test->isEnabled());
  form->rtTestText->setText("Hello");
  Click(test);
  ASSERT_TRUE(WaitForFontPrints(1));
  EXPECT_EQ(FontPrints()[0].language, "zpl");
  EXPECT_EQ(FontPrints()[0].font, "E:ARIAL.TTF");  // the model names the drive, not the prefix
  EXPECT_EQ(FontPrints()[0].text, "Hello");
  EXPECT_TRUE(FontPrints()[0].found);
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  // The question is answered Cancel first: nothing is deleted and nothing sent.
  printer->clearRecord();
  boxes.clear();
  boxes.queueAnswer({BoxCancel, {}});
  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_TRUE(Stored("fonts", "E_ARIAL.TTF"));
  boxes.queueAnswer({BoxOk, {}});
  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_FALSE(Stored("fonts", "E_ARIAL.TTF"));
  EXPECT_EQ(form->lvFonts->topLevelItemCount(), 0);
  EXPECT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();  // the two questions only
}

TEST_F(FontsPageTest, FirstGenerationFontGoesUnderItsBareName) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  const QByteArray font = Pattern(1500, 9);
  DownloadFont(form, WriteFile("arial.ttf", font), Text("cmbLakeBoart1"));
  EXPECT_EQ(Stored("fonts", "arial.ttf"), font.toStdString());
  ASSERT_EQ(form->lvFonts->topLevelItemCount(), 1);
  EXPECT_EQ(form->lvFonts->topLevelItem(0)->text(1), "arial.ttf");
  Select(form->lvFonts, 0);
  boxes.queueAnswer({BoxOk, {}});
  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_FALSE(Stored("fonts", "arial.ttf"));
}

TEST_F(FontsPageTest, DeleteAllNamesTheRefusedFontsOnceFromTheLastRowUp) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withDownloads([](vprinter::Downloads& d) {
    for (const char* n : {"E_A.TTF", "E_B.TTF", "E_C.TTF", "E_D.TTF", "E_F.TTF"})
      d.storeFile("fonts", n, "x");
  });
  Click(Button(form, "btnGetAllFont"));
  ASSERT_EQ(form->lvFonts->topLevelItemCount(), 5);
  // The second and the fifth went away behind the list's back: the printer refuses their deletes.
  printer->withDownloads([](vprinter::Downloads& d) {
    d.removeFile("fonts", "E_B.TTF");
    d.removeFile("fonts", "E_F.TTF");
  });
  boxes.clear();
  boxes.queueAnswer({BoxOk, {}});
  Click(Button(form, "btnDeleteAllFont"));
  ASSERT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[1].text, Text("DeleteFontFail").replace("%s", "F.TTF,B.TTF"));
  EXPECT_EQ(Rows(form->lvFonts), (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "B.TTF"},
                                                                 {Text("cmbLakeBoart2"), "F.TTF"}}));
  printer->withDownloads([](vprinter::Downloads& d) { EXPECT_TRUE(d.files("fonts").empty()); });
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

class DplFontsTest : public FontsPageTest {
 protected:
  TfrmSetTool* StartDpl() {
    TfrmSetTool* form = StartWith("rT2D");  // in the DPL list
    if (!form) return nullptr;
    gCurrentPpl = QStringLiteral("dpl");
    Click(Button(form, "btnGetAllFont"));  // the storage query the download checks against
    boxes.clear();
    printer->clearRecord();
    return form;
  }
};

TEST_F(DplFontsTest, FontGoesInChunksArrivesWholeIsListedTestPrintedAndDeleted) {
  TfrmSetTool* form = StartDpl();
  ASSERT_NE(form, nullptr);
  QByteArray font("\x00\x01\x00\x00", 4);
  font += Pattern(69996, 5);  // 70,000 bytes in all
  DownloadFont(form, WriteFile("ARIAL.TTF", font), Text("cmbLakeBoart2"));
  EXPECT_EQ(Stored("fonts", "51"), font.toStdString());
  const std::string received = printer->received();
  EXPECT_NE(received.find("\x01"
                          "D\x02iET51ARIAL\r00011170"),
            std::string::npos);
  EXPECT_EQ(form->proDLFont->maximum(), 2 * 35);
  const std::vector<uint32_t> sleeps = clock->sleeps();
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 200u), 35);  // one pause after each chunk
  EXPECT_FALSE(form->Timer3->isActive());
  EXPECT_TRUE(form->proDLFont->isHidden());
  EXPECT_EQ(Rows(form->lvFonts), (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "51.TTF"}}));

  Select(form->lvFonts, 0);
  form->rtTestText->setText("Hello");
  Click(Button(form, "btnTestFont"));
  ASSERT_TRUE(WaitForFontPrints(1));
  EXPECT_EQ(FontPrints()[0].language, "dpl");
  EXPECT_EQ(FontPrints()[0].font, "S51");
  EXPECT_TRUE(FontPrints()[0].found);

  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_EQ(form->lvFonts->topLevelItemCount(), 0);
  EXPECT_TRUE(WaitFor([&] { return !Stored("fonts", "51"); }));
}

TEST_F(DplFontsTest, LostLinkMidRunStopsTheTimerShowsTheErrorAndClosesThePort) {
  TfrmSetTool* form = StartDpl();
  ASSERT_NE(form, nullptr);
  form->txtFilePath_F->setText(WriteFile("BIG.TTF", Pattern(60000, 1)));
  Click(form->btnDLFont);
  ASSERT_TRUE(WaitFor([&] { return printer->received().size() > 8000; }));
  printer->setFault(vprinter::Fault(vprinter::Fault::Kind::RefuseWrite));
  ASSERT_TRUE(WaitForBox());
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, Text("FormDownloadFont_ErrIO"));
  EXPECT_FALSE(form->Timer3->isActive());
  EXPECT_FALSE(FontsPageOf(*form)->DplRunning());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(form->btnDLFont->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_FALSE(Stored("fonts", "51"));
  // Nothing more comes: no success box after the failure.
  QTest::qWait(100);
  EXPECT_EQ(boxes.boxes().size(), 1);
}

}  // namespace
}  // namespace xferwin
