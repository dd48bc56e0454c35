// The fonts page against the virtual printer: a font downloaded on each generation and as DPL
// chunks arrives byte for byte, is listed under its storage, test-prints (the label recorded by the
// printer) and deletes; a DPL run whose link is lost ends with the I/O error and the port closed;
// a delete of all fonts names the refused ones once, from the last row up; the ZPL test label
// follows the character set and the model's font-path feature.
#include <QTreeWidget>

#include "TransferWindowFixture.h"
#include "app/mdlGlobalVar.h"
#include "common/CaseNames.h"
#include "downloads/fonts/FontsPage.h"
#include "parameters/ParamPageShell.h"
#include "printer/CurrentPpl.h"
#include "printer/FtnCatalogue.h"
#include "printer/mdlPort.h"

namespace xferwin {
namespace {

// Drives the fonts page through its own widgets and checks each step from both ends: what the
// window shows and what the virtual printer stored, received or printed. A test starts the window
// for one model, then downloads a font or plants files straight in the printer's storage and reads
// the list again. It selects a row before pressing the test or delete button. Message boxes are
// answered from a queue, so an answer must be queued before the click that raises its box. The
// helpers here are shared by the DPL, ZPL label and file choice fixtures further down.
class FontsPageTest : public TransferWindowTest {
 protected:
  void TearDown() override {
    // The printer language is a global that the DPL tests set; left in place, it would carry over
    // into the next test.
    gCurrentPpl = QString();
    TransferWindowTest::TearDown();
  }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  QPushButton* Button(TfrmSetTool* form, const char* name) {
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  // Takes the list as (storage, font name) pairs in row order, so one comparison covers content,
  // order and row count.
  static QList<QPair<QString, QString>> Rows(const QTreeWidget* list) {
    QList<QPair<QString, QString>> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      out.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return out;
  }
  // Qt keeps the current item and the selected state apart, so both are set. The row must exist:
  // topLevelItem() gives null for one out of range.
  static void Select(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
  }
  // Copies the records out inside the callback, so the caller checks a snapshot; a later print
  // shows up only in a new call.
  std::vector<vprinter::FontPrintRecord> FontPrints() {
    std::vector<vprinter::FontPrintRecord> out;
    printer->withFiles([&](vprinter::Files& f, vprinter::Downloads&) { out = f.fonts().prints(); });
    return out;
  }
  bool WaitForFontPrints(std::size_t n) {
    return WaitFor([&] { return FontPrints().size() >= n; });
  }
  // Runs a whole download and returns once its success box is up. The storage must be a text of
  // the combo, since findText() gives -1 for an unknown one and that clears the choice. A failed
  // ASSERT leaves only this helper, so the calling test goes on to its own checks.
  void DownloadFont(TfrmSetTool* form, const QString& path, const QString& store) {
    form->Fonts().TestWidgets().txtFilePath_F->setText(path);
    form->Fonts().TestWidgets().cmbFontID->setCurrentIndex(
        form->Fonts().TestWidgets().cmbFontID->findText(store));
    // Boxes shown earlier stay in the record; waiting for one more than this count keeps an old
    // box from passing as this download's result.
    const int before = boxes.boxes().size();
    Click(form->Fonts().TestWidgets().btnDLFont);
    ASSERT_TRUE(WaitForBox(before + 1));
    ASSERT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  }
};

TEST_F(FontsPageTest, SecondGenerationFontIsStoredWithItsPrefixListedTestPrintedAndDeleted) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const QByteArray font = Pattern(2500, 3);
  DownloadFont(form, WriteFile("ARIAL.TTF", font), Text("cmbLakeBoart2"));
  // The same font has two names: the printer's storage holds it as "E_ARIAL.TTF", while the list
  // shows "ARIAL.TTF" and puts the storage in its first column.
  EXPECT_EQ(Stored("fonts", "E_ARIAL.TTF"), font.toStdString());
  EXPECT_EQ(Rows(form->Fonts().TestWidgets().lvFonts),
            (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "ARIAL.TTF"}}));

  QPushButton* test = Button(form, "btnTestFont");
  // The test button depends on a selected row: the download alone adds the row but leaves the
  // button disabled.
  EXPECT_FALSE(test->isEnabled());
  Select(form->Fonts().TestWidgets().lvFonts, 0);
  EXPECT_TRUE(test->isEnabled());
  form->Fonts().TestWidgets().rtTestText->setText("Hello");
  Click(test);
  ASSERT_TRUE(WaitForFontPrints(1));
  EXPECT_EQ(FontPrints()[0].language, "zpl");
  EXPECT_EQ(FontPrints()[0].font, "E:ARIAL.TTF");  // the model names the drive, not the prefix
  EXPECT_EQ(FontPrints()[0].text, "Hello");
  EXPECT_TRUE(FontPrints()[0].found);
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  // The question is answered Cancel first: nothing is deleted and nothing sent.
  printer->clearRecord();
  // Drops the download's success box, so that the count of two at the end covers just the delete
  // questions.
  boxes.clear();
  boxes.queueAnswer({BoxCancel, {}});
  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_TRUE(Stored("fonts", "E_ARIAL.TTF"));
  boxes.queueAnswer({BoxOk, {}});
  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_FALSE(Stored("fonts", "E_ARIAL.TTF"));
  EXPECT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItemCount(), 0);
  EXPECT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();  // the two questions only
}

TEST_F(FontsPageTest, FirstGenerationFontGoesUnderItsBareName) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  const QByteArray font = Pattern(1500, 9);
  // The lower-case name must come through unchanged: storage and list both show "arial.ttf", with
  // no prefix added.
  DownloadFont(form, WriteFile("arial.ttf", font), Text("cmbLakeBoart1"));
  EXPECT_EQ(Stored("fonts", "arial.ttf"), font.toStdString());
  ASSERT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItemCount(), 1);
  EXPECT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItem(0)->text(1), "arial.ttf");
  Select(form->Fonts().TestWidgets().lvFonts, 0);
  boxes.queueAnswer({BoxOk, {}});
  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_FALSE(Stored("fonts", "arial.ttf"));
}

TEST_F(FontsPageTest, DeleteAllNamesTheRefusedFontsOnceFromTheLastRowUp) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // The fonts are planted in the printer directly, so the list knows nothing of them until the
  // query button is pressed.
  printer->withDownloads([](vprinter::Downloads& d) {
    for (const char* n : {"E_A.TTF", "E_B.TTF", "E_C.TTF", "E_D.TTF", "E_F.TTF"})
      d.storeFile("fonts", n, "x");
  });
  Click(Button(form, "btnGetAllFont"));
  ASSERT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItemCount(), 5);
  // The second and the fifth went away behind the list's back: the printer refuses their deletes.
  printer->withDownloads([](vprinter::Downloads& d) {
    d.removeFile("fonts", "E_B.TTF");
    d.removeFile("fonts", "E_F.TTF");
  });
  boxes.clear();
  boxes.queueAnswer({BoxOk, {}});
  Click(Button(form, "btnDeleteAllFont"));
  // One box is the question and the other the failure report: two refused fonts still give a
  // single report.
  ASSERT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();
  // The rows are A, B, C, D, F. Working upwards, F is refused, D and C go, B is refused and A
  // goes, hence "F.TTF,B.TTF".
  EXPECT_EQ(boxes.boxes()[1].text, Text("DeleteFontFail").replace("%s", "F.TTF,B.TTF"));
  // Refused rows stay, in their old list order (B before F), although the report names them the
  // other way round.
  EXPECT_EQ(
      Rows(form->Fonts().TestWidgets().lvFonts),
      (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "B.TTF"}, {Text("cmbLakeBoart2"), "F.TTF"}}));
  printer->withDownloads([](vprinter::Downloads& d) { EXPECT_TRUE(d.files("fonts").empty()); });
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

class DplFontsTest : public FontsPageTest {
 protected:
  // Returns null when the window does not start, so callers must assert on the result. The
  // language is set before the storage query, and boxes and record are cleared last, so a test
  // counts from zero.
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
  // The explicit length is needed: the data begins with a zero byte, and without a length
  // QByteArray would stop there and be empty.
  QByteArray font("\x00\x01\x00\x00", 4);
  font += Pattern(69996, 5);  // 70,000 bytes in all
  DownloadFont(form, WriteFile("ARIAL.TTF", font), Text("cmbLakeBoart2"));
  // On this path the font is stored under its ID, 51, and not its file name; the list row then
  // reads "51.TTF".
  EXPECT_EQ(Stored("fonts", "51"), font.toStdString());
  const std::string received = printer->received();
  // The header carries the ID, the name without its extension and the size as eight hex digits:
  // 0x11170 = 65,536 + 4,464 = 70,000. The literal is split after \x01 because the D that follows
  // is a hex digit and would be read into the escape.
  EXPECT_NE(received.find("\x01"
                          "D\x02iET51ARIAL\r00011170"),
            std::string::npos);
  // The bar has two steps for each of the 35 chunks, 70 in all.
  EXPECT_EQ(form->Fonts().TestWidgets().proDLFont->maximum(), 2 * 35);
  const std::vector<uint32_t> sleeps = clock->sleeps();
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 200u), 35);  // one pause after each chunk
  // A finished run must leave its timer stopped and its progress bar hidden.
  EXPECT_FALSE(form->Fonts().TestWidgets().blockTimer->isActive());
  EXPECT_TRUE(form->Fonts().TestWidgets().proDLFont->isHidden());
  EXPECT_EQ(Rows(form->Fonts().TestWidgets().lvFonts),
            (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "51.TTF"}}));

  Select(form->Fonts().TestWidgets().lvFonts, 0);
  form->Fonts().TestWidgets().rtTestText->setText("Hello");
  Click(Button(form, "btnTestFont"));
  ASSERT_TRUE(WaitForFontPrints(1));
  EXPECT_EQ(FontPrints()[0].language, "dpl");
  EXPECT_EQ(FontPrints()[0].font, "S51");
  EXPECT_TRUE(FontPrints()[0].found);

  Click(Button(form, "btnDeleteCurFont"));
  EXPECT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItemCount(), 0);
  // The row is gone as soon as the click returns, but the printer may drop the file a little
  // later, so this check waits.
  EXPECT_TRUE(WaitFor([&] { return !Stored("fonts", "51"); }));
}

TEST_F(DplFontsTest, LostLinkMidRunStopsTheTimerShowsTheErrorAndClosesThePort) {
  TfrmSetTool* form = StartDpl();
  ASSERT_NE(form, nullptr);
  form->Fonts().TestWidgets().txtFilePath_F->setText(WriteFile("BIG.TTF", Pattern(60000, 1)));
  Click(form->Fonts().TestWidgets().btnDLFont);
  // More than 8,000 of the 60,000 bytes have arrived, so the run is under way and far from its end
  // when the fault sets in.
  ASSERT_TRUE(WaitFor([&] { return printer->received().size() > 8000; }));
  printer->setFault(vprinter::Fault(vprinter::Fault::Kind::RefuseWrite));
  ASSERT_TRUE(WaitForBox());
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, Text("FormDownloadFont_ErrIO"));
  EXPECT_FALSE(form->Fonts().TestWidgets().blockTimer->isActive());
  EXPECT_FALSE(form->Fonts().OwnDownloadRunning());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // The button must offer a download again, or the user could not retry after the failure.
  EXPECT_EQ(form->Fonts().TestWidgets().btnDLFont->text(), Text("FormDownloadFont_btnDownload"));
  // The part that did arrive must not be kept as a font.
  EXPECT_FALSE(Stored("fonts", "51"));
  // Nothing more comes: no success box after the failure.
  QTest::qWait(100);
  // qWait() runs the event loop, so a timer tick or queued step left over from the run would have
  // had its chance to show a box.
  EXPECT_EQ(boxes.boxes().size(), 1);
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

using gem_test::PrintTo;  // cases print as their names

// A model in this list gets drive and prefix, "E:E_ARIAL.TTF". One in the second list alone gets
// "E:ARIAL.TTF", and one in neither gets "E_ARIAL.TTF". When both lists name the model, this one
// wins.
constexpr const char* kPathWithPrefix = "FTNNo_DownloadFonts_0_PrtTestTxt1";
constexpr const char* kPathWithDrive = "FTNNo_DownloadFonts_0_PrtTestTxt2";

struct ZplTestCase {
  const char* name;
  int charSetItem;         // -1: a text that names no set
  // Names stand between commas and match whole: ",hB8," and ",hB8C," both leave hB8B out, and ","
  // is a list without names.
  const char* withPrefix;  // the model lists standing in for the two features
  const char* withDrive;
  const char* charSetLine;
  // Tells how the text's bytes are expected, apart from the character set line: with no set chosen
  // the label says ^CI28 yet the text goes out in the ANSI code page.
  bool utf8;
  const char* fontPath;
};

class ZplTestLabel : public FontsPageTest, public ::testing::WithParamInterface<ZplTestCase> {
 protected:
  // The lists outlive the window, so both are emptied here before another test can see them.
  void TearDown() override {
    SetFtnModelListForTest(kPathWithPrefix, {});
    SetFtnModelListForTest(kPathWithDrive, {});
    FontsPageTest::TearDown();
  }
};

TEST_P(ZplTestLabel, CharacterSetAndFontPathAsTheModelWants) {
  const ZplTestCase& c = GetParam();
  // Pins the ANSI code page for this scope, so that the expected single bytes do not depend on the
  // machine running the test.
  mwtest::ScopedEnv westernCodePage("GEMESOK_ANSI_CP", "1252");
  SetFtnModelListForTest(kPathWithPrefix, c.withPrefix);
  SetFtnModelListForTest(kPathWithDrive, c.withDrive);
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withDownloads([](vprinter::Downloads& d) { d.storeFile("fonts", "E_ARIAL.TTF", "font"); });
  Click(Button(form, "btnGetAllFont"));
  ASSERT_EQ(Rows(form->Fonts().TestWidgets().lvFonts),
            (QList<QPair<QString, QString>>{{Text("cmbLakeBoart2"), "ARIAL.TTF"}}));
  Select(form->Fonts().TestWidgets().lvFonts, 0);
  // Items 0 and 1 must both exist for the cases to mean what they say; index -1 clears the combo's
  // choice.
  ASSERT_GE(form->ParamShell()->TestWidgets().cmbCharSet->count(), 2);
  form->ParamShell()->TestWidgets().cmbCharSet->setCurrentIndex(c.charSetItem);
  form->Fonts().TestWidgets().rtTestText->setText(QString::fromUtf8("Grüße"));
  printer->clearRecord();
  boxes.clear();
  Click(Button(form, "btnTestFont"));
  // Waits for the label's closing command, since comparing earlier could catch only part of the
  // stream.
  ASSERT_TRUE(WaitFor([&] { return printer->received().find("^XZ\r\n") != std::string::npos; }));
  // "ü" and "ß" are two bytes each in UTF-8 (C3 BC, C3 9F) and one each in 1252 (FC, DF). The
  // final "e" is a literal of its own because it would otherwise extend the hex escape before it.
  const std::string text = c.utf8 ? "Gr\xC3\xBC\xC3\x9F"
                                    "e"
                                  : "Gr\xFC\xDF"
                                    "e";
  // Compares everything received since the record was cleared, so an extra command before or after
  // the label fails too.
  EXPECT_EQ(printer->received(), std::string("^XA\r\n") + c.charSetLine + "\r\n^A@N,50,50," + c.fontPath +
                                     "\r\n^FO100,100\r\n^FD" + text + "^FS\r\n^XZ\r\n");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

// hB8B's row is "ARIAL.TTF" in the download storage (prefix "E_", drive "E:"); the lists name the
// model, or a model one letter off, or none.
INSTANTIATE_TEST_SUITE_P(
    Fonts, ZplTestLabel,
    ::testing::Values(
        ZplTestCase{"DoubleByteWithDriveAndPrefix", 0, ",hB8B,", ",hB8B,", "^CI14", false, "E:E_ARIAL.TTF"},
        ZplTestCase{"Utf8WithDriveAndPrefix", 1, ",hB8B,", ",", "^CI28", true, "E:E_ARIAL.TTF"},
        ZplTestCase{"NoSetWithDriveAndPrefix", -1, ",hB8B,", ",", "^CI28", false, "E:E_ARIAL.TTF"},
        ZplTestCase{"DoubleByteWithDrive", 0, ",hB8C,", ",hB8B,", "^CI14", false, "E:ARIAL.TTF"},
        ZplTestCase{"Utf8WithDrive", 1, ",", ",hB8B,", "^CI28", true, "E:ARIAL.TTF"},
        ZplTestCase{"NoSetWithDrive", -1, ",", ",hB8B,", "^CI28", false, "E:ARIAL.TTF"},
        ZplTestCase{"DoubleByteWithPrefix", 0, ",", ",hB8C,", "^CI14", false, "E_ARIAL.TTF"},
        ZplTestCase{"Utf8WithPrefix", 1, ",hB8,", ",", "^CI28", true, "E_ARIAL.TTF"},
        ZplTestCase{"NoSetWithPrefix", -1, ",", ",", "^CI28", false, "E_ARIAL.TTF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

using gem_test::PrintTo;  // cases print as their names

// The font's name goes into the quoted request (and, on the first generation, the "file_info"
// list): a quote, a semicolon or a comma is refused at the choice; a colon is no separator there.
struct FontChoiceCase {
  const char* name;
  const char* file;
  bool taken;
};
class FontChoice : public FontsPageTest, public ::testing::WithParamInterface<FontChoiceCase> {};

TEST_P(FontChoice, TakenOrRefusedWithTheBadNameText) {
  const FontChoiceCase& c = GetParam();
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Starts from an empty field, so that a refused choice can be told by the field still being
  // empty.
  form->Fonts().TestWidgets().txtFilePath_F->clear();
  // The file really exists and has content, which leaves its name as the reason for a refusal.
  const QString path = WriteFile(QString::fromLatin1(c.file), Pattern(10));
  boxes.queueAnswer(BoxAnswer{BoxOk, path});
  Click(Button(form, "Button2"));
  // Guards the index below; the first box is the file dialog itself, in both outcomes.
  ASSERT_GE(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::OpenFile);
  if (c.taken) {
    EXPECT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(form->Fonts().TestWidgets().txtFilePath_F->text(), path);
    return;
  }
  // A refusal adds exactly one error box after the file dialog, and the chosen path does not reach
  // the field.
  ASSERT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[1].kind, BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[1].text, BadFileNameText(c.file));
  EXPECT_TRUE(form->Fonts().TestWidgets().txtFilePath_F->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, FontChoice,
                         ::testing::Values(FontChoiceCase{"Semicolon", "ab;c.ttf", false},
                                           FontChoiceCase{"Comma", "ab,c.ttf", false},
                                           FontChoiceCase{"Quote", "ab\"c.ttf", false},
                                           FontChoiceCase{"Colon", "ab:c.ttf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin
