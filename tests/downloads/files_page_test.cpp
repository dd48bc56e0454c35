// The files page against the virtual printer: what is downloaded is listed, printed, deleted one
// by one and all at once, with the free storage shown following; the same in the printer's ZPL and
// DPL languages with their image downloads byte for byte; templates shown without their language
// and sent with it; the auto-templates and the auto-label switch; the selection notes and a failed
// switch write; the order Tab visits the page's controls in.
#include <QImage>
#include <QListWidget>
#include <QToolButton>

#include "TransferWindowFixture.h"
#include "app/mdlGlobalVar.h"
#include "downloads/files/FilesPage.h"
#include "downloads/xfer/FilesSnippets.h"
#include "parameters/ParameterPageServices.h"
#include "printer/mdlPort.h"
#include "common/CaseNames.h"
#include "common/TabStops.h"

namespace xferwin {
namespace {

// Helpers for the page's tests. What the page shows is read from its widgets, and what the printer
// holds from the virtual printer itself, so a check compares two independent sides. The
// parameterized classes further down derive from this one for the same helpers and the same
// teardown.
class FilesPageTest : public TransferWindowTest {
 protected:
  // gCurrentPpl is a global that several tests assign directly. It is emptied before the base
  // teardown, or the next test in the process would begin in the last one's printer language.
  void TearDown() override {
    gCurrentPpl = QString();
    TransferWindowTest::TearDown();
  }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The texts come top to bottom, so comparing the result with a literal list also checks the
  // order of the rows.
  static QStringList Shown(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // The row must exist, since item() returns null outside the list and is dereferenced here. The
  // selection is set explicitly because, depending on the list's selection mode, making a row
  // current need not select it.
  static void Select(QListWidget* list, int row) {
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
  }
  // The printer files what a raw write brought when it reads it: wait for it.
  bool WaitForPrints(std::size_t n) {
    // Waits for at least n records, not exactly n. A test that must rule out an extra print checks
    // the size afterwards.
    return WaitFor([&] { return Prints().size() >= n; });
  }
  // For deletes that go out as raw writes: the page's list may already be empty while the printer
  // still has the command to read.
  bool WaitUntilGone(const std::string& kind, const std::string& name) {
    return WaitFor([&] { return !Stored(kind, name); });
  }
  // The records are copied out inside the callback, so the caller can examine them after withFiles
  // has returned.
  std::vector<vprinter::PrintRecord> Prints() {
    std::vector<vprinter::PrintRecord> out;
    printer->withFiles([&](vprinter::Files& f, vprinter::Downloads&) { out = f.prints(); });
    return out;
  }
  int64_t FreeBytes() {
    int64_t free = 0;
    printer->withDownloads([&](vprinter::Downloads& d) { free = d.capacity() - d.usedBytes(); });
    return free;
  }
  // The caption the page shows for the printer's storage now.
  QString SpaceCaption() {
    // The used figure is 8 MiB less the free bytes: with 8388000 bytes free it is 8388608 -
    // 8388000 = 608. Both numbers come from the printer's state at the moment of the call, so call
    // this after the change being checked has reached the printer.
    QString used = QString::number(8 * 1024 * 1024 - FreeBytes());
    QString caption = Text("SpaceInfo");
    auto grouped = [](QString n) {
      // Commas go in from the right, so an insertion does not shift the places still to come. For
      // "8388608" the size is 7: at 4 gives "8388,608", at 1 gives "8,388,608", and -2 ends the
      // loop. Three digits or fewer start at 0 or below and stay as they are.
      for (qsizetype at = n.size() - 3; at > 0; at -= 3) n.insert(at, QLatin1Char(','));
      return n;
    };
    caption.replace(caption.indexOf("{0}"), 3, grouped(QString::number(FreeBytes())));
    caption.replace(caption.indexOf("{1}"), 3, grouped(used));
    return caption;
  }
  // A 10 x 2 picture: the first row black at both ends, the second all black.
  QString TenWidePicture(const QString& name) {
    // Ten pixels are deliberately not a multiple of eight: a row packed one bit per pixel takes
    // two bytes, the last six bits being padding, so the tests see how a partly filled byte is
    // sent.
    QImage picture(10, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(9, 0, qRgb(0, 0, 0));
    for (int x = 0; x < 10; ++x) picture.setPixel(x, 1, qRgb(0, 0, 0));
    const QString path = temp.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }
  void DownloadAndWait(TfrmSetTool* form, int type, const QString& path) {
    // The wait is for one box more than there were, so several downloads can follow one another
    // without clearing the recorder and an earlier success is not mistaken for this one. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    const int before = boxes.boxes().size();
    Download(form, type, path);
    ASSERT_TRUE(WaitForBox(before + 1));
    ASSERT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  }
};

TEST_F(FilesPageTest, OwnCommandsListPrintDeleteOneAndAllWithTheStorageFollowing) {
  TfrmSetTool* form = StartWith("hB8B");  // second generation, the printer's own commands
  ASSERT_NE(form, nullptr);
  DownloadAndWait(form, form->FileTypeBitmaps(), TenWidePicture("logo.png"));
  DownloadAndWait(form, form->FileTypeBitmaps(), TenWidePicture("sign.png"));
  DownloadAndWait(form, form->FileTypeLabels(), WriteFile("label.prn", Pattern(300)));
  // Drops the three success boxes, so that the check at the end of the test speaks for listing,
  // printing and deleting alone.
  boxes.clear();

  // Entering the page asks the storage.
  QTest::mouseClick(form->btnT_Files, Qt::LeftButton);
  EXPECT_EQ(form->Files().TestWidgets().lblSpace_File->text(), SpaceCaption());
  const QString fullCaption = form->Files().TestWidgets().lblSpace_File->text();

  Click(form->Files().TestWidgets().btnGetAllImage);
  // The pictures were chosen as PNG files but are kept and listed as BMP: logo.png became
  // logo.bmp.
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), (QStringList{"logo.bmp", "sign.bmp"}));
  Click(form->Files().TestWidgets().btnGetAllTmp);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbTemplate), QStringList{"label.prn"});

  // The template is printed under the name the printer keeps.
  printer->clearRecord();
  Select(form->Files().TestWidgets().lsbTemplate, 0);
  Click(form->Files().TestWidgets().btnPrintTmp);
  Select(form->Files().TestWidgets().lsbImage, 1);
  Click(form->Files().TestWidgets().btnPrintImage);
  ASSERT_TRUE(WaitForPrints(2));
  // The row showed label.prn, yet the request carries label.zpl.prn: the language part left out of
  // the list has to be put back before the name is sent. The picture's name goes out as listed.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"do \"print\" \"labels\" \"label.zpl.prn\"",
                                                  "do \"print\" \"bitmaps\" \"sign.bmp\""}));
  const auto prints = Prints();
  // WaitForPrints proves two or more. The exact size rules out a repeated print and guards the
  // indexing below.
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[1].language, "own");
  EXPECT_EQ(prints[1].name, "sign.bmp");
  EXPECT_TRUE(prints[0].found && prints[1].found);

  // Delete one: gone from the list and from the printer; the next listing agrees.
  Select(form->Files().TestWidgets().lsbImage, 0);
  Click(form->Files().TestWidgets().btnDelCurImage);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), QStringList{"sign.bmp"});
  EXPECT_FALSE(Stored("bitmaps", "logo.bmp"));
  Click(form->Files().TestWidgets().btnGetAllImage);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), QStringList{"sign.bmp"});

  // Delete all: the list empties, the storage shown grows.
  Click(form->Files().TestWidgets().btnDelAllImage);
  EXPECT_TRUE(form->Files().TestWidgets().lsbImage->count() == 0);
  EXPECT_FALSE(Stored("bitmaps", "sign.bmp"));
  EXPECT_EQ(form->Files().TestWidgets().lblSpace_File->text(), SpaceCaption());
  // The equality above would also hold if the deletes had freed nothing. Differing from the
  // caption taken with the files stored shows that the figures moved.
  EXPECT_NE(form->Files().TestWidgets().lblSpace_File->text(), fullCaption);

  Select(form->Files().TestWidgets().lsbTemplate, 0);
  Click(form->Files().TestWidgets().btnDelCurTmp);
  EXPECT_EQ(form->Files().TestWidgets().lsbTemplate->count(), 0);
  EXPECT_FALSE(Stored("labels", "label.zpl.prn"));
  // Listing, printing and deleting with a selection succeed without a box, so any box here tells
  // of a failure.
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // The port is opened for the page's requests and has to be closed again after them; a flag other
  // than 0 means that one of the steps left it open.
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(FilesPageTest, ZplImageDownloadListPrintDeleteByteForByte) {
  TfrmSetTool* form = StartWith("hB8B");  // ZPL list, second generation: GRF names only
  ASSERT_NE(form, nullptr);
  // Assigned directly instead of through the page's language combo, so that the test starts in ZPL
  // without running the combo's handler.
  gCurrentPpl = QStringLiteral("zpl");
  Download(form, form->FileTypeBitmaps(), TenWidePicture("logo.png"));
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  const std::string received = printer->received();
  // The numbers are the total bytes and the bytes per row: two rows of two bytes make 4,2. In the
  // first row pixels 0 and 9 are black, 10000000 01000000, which is 8040; the second has ten black
  // pixels, 11111111 11000000, which is FFC0.
  EXPECT_NE(received.find("^XA\r\n~DGE:LOGO.GRF,4,2,8040FFC0^XZ\r\n"), std::string::npos);
  // The page asks for the listing by itself after the download, which is why the list checked
  // below is filled without a click on its button.
  EXPECT_NE(received.find("^XA\r\n^HWE:*.GRF\r\n^XZ\r\n"), std::string::npos);
  // The printer stores the four decoded bytes, not the eight hex digits that carried them.
  EXPECT_EQ(Stored("bitmaps", "LOGO.GRF"), std::string("\x80\x40\xff\xc0", 4));
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), QStringList{"LOGO.GRF"});
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_EQ(form->Files().TestWidgets().lblSpace_File->text(), SpaceCaption());

  printer->clearRecord();
  Select(form->Files().TestWidgets().lsbImage, 0);
  Click(form->Files().TestWidgets().btnPrintImage);
  ASSERT_TRUE(WaitForPrints(1));
  const auto prints = Prints();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].language, "zpl");
  EXPECT_EQ(prints[0].name, "LOGO.GRF");
  EXPECT_TRUE(prints[0].found);
  // Everything received since the record was cleared is compared, the trailing empty lines
  // included, so one additional command sent along with the print would fail here.
  EXPECT_EQ(printer->received(), "^XA^PW1000^LL480^PON^FO100,100^XGE:LOGO.GRF^FS^XZ\r\n\r\n\r\n\r\n");

  const QString before = form->Files().TestWidgets().lblSpace_File->text();
  Select(form->Files().TestWidgets().lsbImage, 0);
  Click(form->Files().TestWidgets().btnDelCurImage);
  EXPECT_EQ(form->Files().TestWidgets().lsbImage->count(), 0);
  // This wait has to stand before the caption check: SpaceCaption reads the printer's free bytes
  // at once, and they change only when the delete has been carried out.
  EXPECT_TRUE(WaitUntilGone("bitmaps", "LOGO.GRF"));
  EXPECT_EQ(form->Files().TestWidgets().lblSpace_File->text(), SpaceCaption());
  EXPECT_NE(form->Files().TestWidgets().lblSpace_File->text(), before);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(FilesPageTest, DplImageDownloadSendsTheBitmapFileAndTheDirectoryListsIt) {
  TfrmSetTool* form = StartWith("rT2D");  // in the DPL list
  ASSERT_NE(form, nullptr);
  gCurrentPpl = QStringLiteral("dpl");
  Download(form, form->FileTypeBitmaps(), TenWidePicture("logo.png"));
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  // The page converts the picture into this scratch file. Reading it back gives the exact bytes
  // that the download must have carried, with no need to build a bitmap in the test.
  QFile bmp(XferScratchBitmapPath());
  ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
  const QByteArray file = bmp.readAll();
  const std::string received = printer->received();
  // The literal is split after the first byte because a hex escape takes in all hex digits that
  // follow it: joined, the 01 and the letter D would become the single character 1D. The file
  // follows the carriage return directly.
  EXPECT_NE(received.find((QByteArray("\x01"
                                      "D\x02IEBLOGO.PNG\r") +
                           file)
                              .toStdString()),
            std::string::npos);
  // The name keeps the ending of the chosen file, in capitals, although the content stored under
  // it is the converted bitmap.
  EXPECT_EQ(Stored("bitmaps", "LOGO.PNG"), file.toStdString());
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), QStringList{"LOGO.PNG"});

  printer->clearRecord();
  Select(form->Files().TestWidgets().lsbImage, 0);
  Click(form->Files().TestWidgets().btnPrintImage);
  // The DPL traffic contains control bytes, so a failure shows it in hex.
  ASSERT_TRUE(WaitForPrints(1)) << QByteArray::fromStdString(printer->received()).toHex().toStdString();
  EXPECT_EQ(Prints()[0].language, "dpl");
  EXPECT_EQ(Prints()[0].name, "LOGO.PNG");

  Click(form->Files().TestWidgets().btnDelAllImage);
  EXPECT_EQ(form->Files().TestWidgets().lsbImage->count(), 0);
  EXPECT_TRUE(WaitUntilGone("bitmaps", "LOGO.PNG"));
  Click(form->Files().TestWidgets().btnGetAllImage);
  EXPECT_EQ(form->Files().TestWidgets().lsbImage->count(), 0);
  EXPECT_EQ(form->findChild<TFilesPage*>("FilesPage")->FImagesListed, -1);  // answered, with no image
}

TEST_F(FilesPageTest, FirstGenerationAutoTemplatesPrintTheSelectedNameAndTheSwitchGoesByKey) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  // The files are put straight into the printer's storage, so this test does not depend on the
  // download path.
  printer->withDownloads([](vprinter::Downloads& d) {
    d.storeFile("autoform", "a.prn", "A");
    d.storeFile("autoform", "b.prn", "B");
  });
  Click(form->Files().TestWidgets().btnGetAutoTmp);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbAutoTmp), (QStringList{"a.prn", "b.prn"}));
  EXPECT_EQ(form->Files().TestWidgets().btnSwitchAutoform->text(),
            Text("btnSwitchAutoform1"));  // the mode is off

  printer->clearRecord();
  Select(form->Files().TestWidgets().lsbAutoTmp, 1);
  Click(form->Files().TestWidgets().btnPrintAutoTmp);
  ASSERT_TRUE(WaitForPrints(1));
  // The first generation prints the selected row by its own name, sent as it is listed: row 1 is
  // b.prn.
  EXPECT_EQ(Commands(), std::vector<std::string>{"do \"print\" \"autoform\" \"b.prn\""});

  printer->clearRecord();
  Click(form->Files().TestWidgets().btnSwitchAutoform);
  EXPECT_EQ(form->Files().TestWidgets().btnSwitchAutoform->text(), Text("btnSwitchAutoform2"));
  // Looks for a write of key 436 whose value is the single byte 1, not the character "1". It is
  // polled because the new caption can appear before the printer has read the write.
  const auto keyWritten = [&] {
    for (const auto& c : printer->commands())
      if (c.kind == vprinter::Command::Kind::SetKey && c.keyId == 436 && c.value == std::string(1, '\x01'))
        return true;
    return false;
  };
  EXPECT_TRUE(WaitFor(keyWritten));
  // The printer keeps the mode: a new listing reads it back.
  form->Files().TestWidgets().btnSwitchAutoform->setText(QString());
  // The caption was blanked just before, so the expected text can only have come back through this
  // listing.
  Click(form->Files().TestWidgets().btnGetAutoTmp);
  EXPECT_EQ(form->Files().TestWidgets().btnSwitchAutoform->text(), Text("btnSwitchAutoform2"));

  Select(form->Files().TestWidgets().lsbAutoTmp, 0);
  Click(form->Files().TestWidgets().btnDeleteAutoTmp);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbAutoTmp), QStringList{"b.prn"});
  EXPECT_FALSE(Stored("autoform", "a.prn"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(FilesPageTest, SecondGenerationAutoTemplateIsOneEntrySentAsTheWholeAnswer) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withDownloads([](vprinter::Downloads& d) { d.storeFile("autoform", "auto.zpl.prn", "A"); });
  Click(form->Files().TestWidgets().btnGetAutoTmp);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbAutoTmp), QStringList{"auto.prn"});
  printer->clearRecord();
  Select(form->Files().TestWidgets().lsbAutoTmp, 0);
  Click(form->Files().TestWidgets().btnPrintAutoTmp);
  ASSERT_TRUE(WaitForPrints(1));
  // The list showed auto.prn, but the request names auto.zpl.prn, as the printer gave it. Sending
  // the shown text would name a file that the printer does not hold.
  EXPECT_EQ(Commands(), std::vector<std::string>{"do \"print\" \"autoform\" \"auto.zpl.prn\""});
}

TEST_F(FilesPageTest, PrintOrDeleteWithoutSelectionSaysSoAndLeavesThePortClosed) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  struct Row {
    QPushButton* button;
    const char* text;
  };
  // Pictures have one text, while templates and auto-templates share the other. Nothing is
  // selected in this test, so the buttons have to stop at their warning.
  for (const Row& r : {Row{form->Files().TestWidgets().btnPrintImage, "msgSI"},
                       Row{form->Files().TestWidgets().btnDelCurImage, "msgSI"},
                       Row{form->Files().TestWidgets().btnPrintTmp, "msgSM"},
                       Row{form->Files().TestWidgets().btnDeleteAutoTmp, "msgSM"}}) {
    // Cleared for each row, so the count of one below belongs to this button alone.
    boxes.clear();
    Click(r.button);
    ASSERT_EQ(boxes.boxes().size(), 1) << r.text;
    EXPECT_EQ(boxes.boxes()[0].text, Text(r.text));
    EXPECT_EQ(boxes.boxes()[0].title, Text("_MSG_Title_Warn"));
    EXPECT_EQ(gPortOpenFlag.load(), 0) << r.text;
  }
}

TEST_F(FilesPageTest, FailedSwitchWriteRestoresTheCaptionAndSaysSo) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const QString shown = form->Files().TestWidgets().btnSwitchAutoform->text();
  // The port is open and then reset by the printer: the switch's write is the next one.
  const std::size_t before = printer->connections().size();
  ASSERT_TRUE(OpenPortIfClosed());
  // The printer's side accepts the connection a moment after the open. Without this wait, back()
  // could be an older link, and the fault would be set on the wrong one.
  ASSERT_TRUE(printer->waitForConnections(before + 1));
  const int link = printer->connections().back().id;
  printer->setFault(link, vprinter::Fault::Kind::RefuseWrite);
  // The switch is pressed only when the printer has dropped the link; pressed earlier, its write
  // might still get through and the test would see a success.
  ASSERT_TRUE(WaitFor([&] { return !printer->connections().back().open; }));
  Click(form->Files().TestWidgets().btnSwitchAutoform);
  // The caption must not run ahead of the printer: as the write failed, the button still offers
  // what it offered before.
  EXPECT_EQ(form->Files().TestWidgets().btnSwitchAutoform->text(), shown);
  ASSERT_FALSE(boxes.boxes().isEmpty());
  EXPECT_EQ(boxes.boxes().last().text, Text("_Err_WriteData")) << BoxesText().toStdString();
}

TEST_F(FilesPageTest, TabGoesFromTheFileChoiceToTheDownloadAndOnToTheLists) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // The download button is the transfer's, made after the page's own controls.
  QWidget* panel = form->Files().TestWidgets().pnlFiles;
  // Qt's default focus order is the order of construction, which would put btnDLFile last. Its
  // place directly after the file choice has to be set explicitly, and a control added to the
  // panel has to be added here as well.
  EXPECT_EQ(gem_test::TabStopsOf(panel).join(' ').toStdString(),
            "cmbImageTimes cmbPPL cmbFileType txtFilePath Button7 btnDLFile lsbImage lsbTemplate lsbAutoTmp "
            "ComboBox2 btnGetAllImage btnPrintImage btnDelCurImage btnDelAllImage btnGetAllTmp btnPrintTmp "
            "btnDelCurTmp btnDelAllTmp btnGetAutoTmp btnPrintAutoTmp btnDeleteAutoTmp btnSwitchAutoform");
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

using gem_test::PrintTo;  // cases print as their names

// One file name put through the choice under one language and file type. The name field becomes
// the test's suffix, so it may hold only letters, digits and underscores.
struct ChoiceCase {
  const char* name;
  const char* ppl;  // the language in use
  int fileType;     // 0 pictures, 1 templates, 2 auto-templates
  const char* file;
  const char* errorKey;  // null: taken
};

// Each row assigns gCurrentPpl; the inherited teardown empties it again between the rows.
class FileChoice : public FilesPageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FileChoice, TakenOrRefusedWithItsText) {
  const ChoiceCase& c = GetParam();
  TfrmSetTool* form = StartWith("hB8B");  // in the ZPL list
  ASSERT_NE(form, nullptr);
  gCurrentPpl = QString::fromLatin1(c.ppl);
  form->Files().TestWidgets().cmbFileType->setCurrentIndex(c.fileType);
  form->Files().TestWidgets().txtFilePath->clear();
  // No file is created at this path: the rows that are taken show that the choice goes by the
  // name, not by the content.
  const QString path = temp.filePath(QString::fromLatin1(c.file));
  // Queued before the click, because the open dialog takes its answer from this queue while the
  // click is being handled.
  boxes.queueAnswer(BoxAnswer{BoxOk, path});
  QTest::mouseClick(form->Files().TestWidgets().chooseFile, Qt::LeftButton);
  ASSERT_GE(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::OpenFile);
  // The open dialog itself is recorded as the first box. A name that is taken therefore leaves one
  // box, and a refused one leaves two, the second being the error.
  if (!c.errorKey) {
    EXPECT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(form->Files().TestWidgets().txtFilePath->text(), path);
    return;
  }
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_EQ(boxes.boxes()[1].kind, BoxKind::Error);
  QString expected = Text(c.errorKey);
  // The text has a place for the limit, which depends on the file type: 31 for auto-templates, 28
  // for the pictures.
  if (std::string(c.errorKey) == "Lang_Word_FileNameLenMax")
    expected.replace("%s", c.fileType == 2 ? "31" : "28");
  if (std::string(c.errorKey) == "Lang_Xfer_BadFileName") expected = BadFileNameText(c.file);
  EXPECT_EQ(boxes.boxes()[1].text, expected);
  EXPECT_TRUE(form->Files().TestWidgets().txtFilePath->text().isEmpty());
}

// The limits are tested on both sides and count differently. For a ZPL picture the ending is left
// out: 26 letters and "12" make 28, taken, and one more is refused. For an auto-template it is
// included: 27 characters and ".prn" make 31, taken, and 32 are refused. The printer's own
// commands take the 29-character picture name.
INSTANTIATE_TEST_SUITE_P(
    Rules, FileChoice,
    ::testing::Values(
        ChoiceCase{"PlainPicture", "zpl", 0, "logo.png", nullptr},
        ChoiceCase{"BlankInName", "", 1, "my label.prn", "msgASCIIFileName"},
        ChoiceCase{"ZplPicture28", "zpl", 0, "abcdefghijklmnopqrstuvwxyz12.png", nullptr},
        ChoiceCase{"ZplPicture29", "zpl", 0, "abcdefghijklmnopqrstuvwxyz123.png", "Lang_Word_FileNameLenMax"},
        ChoiceCase{"Picture29OwnCommands", "", 0, "abcdefghijklmnopqrstuvwxyz123.png", nullptr},
        ChoiceCase{"ZplPictureTwoDots", "zpl", 0, "logo.v2.png", "msgASCIIFileName"},
        ChoiceCase{"AutoTemplate31", "", 2, "abcdefghijklmnopqrstuvwxyz1.prn", nullptr},
        ChoiceCase{"AutoTemplate32", "", 2, "abcdefghijklmnopqrstuvwxyz12.prn", "Lang_Word_FileNameLenMax"},
        // The name goes into the quoted request and the "file_info" list.
        ChoiceCase{"SemicolonInName", "", 1, "la;bel.prn", "Lang_Xfer_BadFileName"},
        ChoiceCase{"CommaInName", "", 2, "la,bel.prn", "Lang_Xfer_BadFileName"},
        ChoiceCase{"QuoteInName", "", 1, "la\"bel.prn", "Lang_Xfer_BadFileName"},
        ChoiceCase{"CommaInPicture", "", 0, "lo,go.png", "Lang_Xfer_BadFileName"},
        ChoiceCase{"ColonInName", "", 1, "la:bel.prn", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct DplCodesCase {
  const char* set;
  char stx;    // the start byte the listing must carry
  char other;  // the one of the other set, never sent
};

// gtest finds this by the argument's namespace, so it has to stay beside the struct. Without it a
// row would be printed as raw bytes, pointer included.
void PrintTo(const DplCodesCase& c, std::ostream* os) { *os << c.set; }

class DplCodesOnEntry : public FilesPageTest, public ::testing::WithParamInterface<DplCodesCase> {};

TEST_P(DplCodesOnEntry, EnteringThePageTakesTheControlCodesOfThePrinter) {
  const DplCodesCase& c = GetParam();
  // Installed before the window starts, since GetPPl below relies on these services to read the
  // language from the printer.
  SetParameterServices(MakeParameterPageServices());  // the language read is the parameter page's
  TfrmSetTool* form = StartWith("rT2D");
  ASSERT_NE(form, nullptr);
  // Language and control codes are changed on the printer's side only, after the window has
  // started, so the page can learn them only by asking.
  printer->store().set("ppl", "DPL");
  printer->store().set("control_codes", c.set);
  form->Files().GetPPl();
  // The printer holds "DPL" in capitals; the comparison has to hold whatever the case of the
  // reply.
  EXPECT_TRUE(gCurrentPpl.is("dpl")) << gCurrentPpl.value().toStdString();
  printer->clearRecord();
  boxes.clear();
  Click(form->Files().TestWidgets().btnGetAllImage);
  const std::string received = printer->received();
  // The listing request must begin with the start byte of the printer's set, 7E for the alternate
  // one and 02 for the standard one. The next check makes sure that it was not sent in the other
  // form too.
  EXPECT_NE(received.find(std::string(1, c.stx) + "WG"), std::string::npos) << received;
  EXPECT_EQ(received.find(std::string(1, c.other) + "WG"), std::string::npos) << received;
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, DplCodesOnEntry,
                         ::testing::Values(DplCodesCase{"alternate", '\x7E', '\x02'},
                                           DplCodesCase{"standard", '\x02', '\x7E'}),
                         [](const auto& info) { return std::string(info.param.set); });

TEST_F(FilesPageTest, ChangingTheLanguageEmptiesTheListsAndTheListingsSpeakIt) {
  SetParameterServices(MakeParameterPageServices());  // the language write is the parameter page's
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  printer->withDownloads([](vprinter::Downloads& d) { d.storeFile("bitmaps", "A.GRF", "x"); });
  Click(form->Files().TestWidgets().btnGetAllImage);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), QStringList{"A.GRF"});
  // Placeholder rows, never sent to the printer: they are there so that the emptying of these two
  // lists can be seen.
  form->Files().TestWidgets().lsbTemplate->addItem("t");
  form->Files().TestWidgets().lsbAutoTmp->addItem("a");
  form->Files().TestWidgets().printerLanguage->setCurrentIndex(
      form->Files().TestWidgets().printerLanguage->findText("ZPL"));
  printer->clearRecord();
  boxes.clear();
  // Setting the index from code does not make a combo box emit activated, which stands for a
  // user's choice, so the signal is emitted by hand.
  form->Files().TestWidgets().printerLanguage->activated(
      form->Files().TestWidgets().printerLanguage->currentIndex());
  EXPECT_EQ(form->Files().TestWidgets().lsbImage->count() + form->Files().TestWidgets().lsbTemplate->count() +
                form->Files().TestWidgets().lsbAutoTmp->count(),
            0);
  // The choice is written to the printer, which speaks it from now on.
  EXPECT_TRUE(WaitFor([&] {
    // The combo shows ZPL, but the value written is in small letters.
    for (const vprinter::Command& c : printer->commands())
      if (c.kind == vprinter::Command::Kind::SetVal && c.name == "ppl" && c.value == "zpl") return true;
    return false;
  }));
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text,
            LangText("Lang_Word_Set") + LangText("Lang_Word_Success") + LangText("Lang_Word_Exclamation"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  printer->clearRecord();
  // The same stored file comes back, but the request below proves that it was now asked for in
  // ZPL.
  Click(form->Files().TestWidgets().btnGetAllImage);
  EXPECT_EQ(Shown(form->Files().TestWidgets().lsbImage), QStringList{"A.GRF"});
  EXPECT_NE(printer->received().find("^HWE:*.GRF"), std::string::npos);
}

// After a language choice three places have to agree: the combo, gCurrentPpl and the printer. Each
// has its own column because the spelling may differ between them.
struct LanguageWriteCase {
  const char* name;
  bool refused;        // the printer resets the link, so the language write fails
  const char* shown;   // the combo afterwards
  const char* inUse;   // gCurrentPpl afterwards
  const char* stored;  // the printer's own language afterwards
};

class LanguageWrite : public FilesPageTest, public ::testing::WithParamInterface<LanguageWriteCase> {};

TEST_P(LanguageWrite, TheComboShowsTheLanguageThePrinterSpeaks) {
  const LanguageWriteCase& c = GetParam();
  SetParameterServices(MakeParameterPageServices());
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(form->btnT_Files, Qt::LeftButton);
  // Both rows need this starting point: the refused one must return to ZPL, and the taken one must
  // really leave it.
  ASSERT_EQ(form->Files().TestWidgets().printerLanguage->currentText(), QStringLiteral("ZPL"));
  ASSERT_EQ(gCurrentPpl.value(), "ZPL");  // the printer's reply as it came
  // The link is opened and reset before the choice is made, so the write runs into a dead
  // connection. The fault is set on that link's id alone.
  if (c.refused) {
    const std::size_t before = printer->connections().size();
    ASSERT_TRUE(OpenPortIfClosed());
    ASSERT_TRUE(printer->waitForConnections(before + 1));
    printer->setFault(printer->connections().back().id, vprinter::Fault::Kind::RefuseWrite);
    ASSERT_TRUE(WaitFor([&] { return !printer->connections().back().open; }));
  }
  printer->clearRecord();
  boxes.clear();
  form->Files().TestWidgets().printerLanguage->setCurrentIndex(
      form->Files().TestWidgets().printerLanguage->findText("EPL"));
  form->Files().TestWidgets().printerLanguage->activated(
      form->Files().TestWidgets().printerLanguage->currentIndex());
  EXPECT_EQ(form->Files().TestWidgets().printerLanguage->currentText().toStdString(), c.shown);
  EXPECT_EQ(gCurrentPpl.value().toStdString(), c.inUse);
  // The printer files a write that wants no answer when it has read it: a moment on, when loaded.
  EXPECT_TRUE(WaitFor([&] { return printer->store().value("ppl") == c.stored; }))
      << printer->store().value("ppl").value_or("(none)");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  const QString told = boxes.boxes()[0].text;
  if (c.refused) {
    // Only a part of the text is checked here, whereas the success text below is compared whole.
    EXPECT_TRUE(told.contains(Text("_Err_WriteData"))) << told.toStdString();
  } else {
    EXPECT_EQ(told, Text("Lang_Word_Set") + Text("Lang_Word_Success") + Text("Lang_Word_Exclamation"));
    EXPECT_EQ(gPortOpenFlag.load(), 0);  // (the refused row's port is the test's own)
  }
}

// Refused leaves ZPL in all three places, in the capitals of the printer's reply. Taken shows EPL
// in the combo, while the language in use and the value stored are the "epl" that was written.
INSTANTIATE_TEST_SUITE_P(Outcomes, LanguageWrite,
                         ::testing::Values(LanguageWriteCase{"Refused", true, "ZPL", "ZPL", "ZPL"},
                                           LanguageWriteCase{"Taken", false, "EPL", "epl", "epl"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

struct ControlsCase {
  const char* name;
  const char* model;
  int fileType;
  bool languageShown;
  bool scaleShown;
};

class FileTypeControls : public FilesPageTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(FileTypeControls, LanguageForZplModelsScaleForPicturesPathCleared) {
  const ControlsCase& c = GetParam();
  TfrmSetTool* form = StartWith(c.model);
  ASSERT_NE(form, nullptr);
  // Needed for the checks below: isVisible is false for every child of a window that has not been
  // shown, so the rows expecting a visible control would fail.
  form->show();
  gCurrentPpl = QStringLiteral("zpl");
  form->Files().TestWidgets().cmbFileType->setCurrentIndex(c.fileType);
  // Some text has to be there first, or the check that the path was cleared would prove nothing.
  form->Files().TestWidgets().txtFilePath->setText("x.prn");
  form->Files().UpdateFileTypeControls();
  EXPECT_EQ(form->Files().TestWidgets().printerLanguage->isVisible(), c.languageShown);
  EXPECT_EQ(form->Files().TestWidgets().lblPPL_File->isVisible(), c.languageShown);
  // Stays hidden in all the rows, whatever the model: the language is offered through
  // printerLanguage instead.
  EXPECT_FALSE(form->Files().TestWidgets().cmbPPL->isVisible());
  EXPECT_EQ(form->Files().TestWidgets().cmbImageTimes->isVisible(), c.scaleShown);
  EXPECT_EQ(form->Files().TestWidgets().lblImageTimes->isVisible(), c.scaleShown);
  EXPECT_TRUE(form->Files().TestWidgets().txtFilePath->text().isEmpty());
  // Entering the page shows the language in use for the models that have the combo.
  QTest::mouseClick(form->btnT_Files, Qt::LeftButton);
  // For a model without the combo the text stays empty, even though gCurrentPpl was set to zpl
  // above.
  EXPECT_EQ(form->Files().TestWidgets().printerLanguage->currentText(),
            c.languageShown ? QStringLiteral("ZPL") : QString());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

// The two columns vary independently: the language goes by the model, whatever the file type, and
// the scale goes by the file type, shown for pictures on both models.
INSTANTIATE_TEST_SUITE_P(Models, FileTypeControls,
                         ::testing::Values(ControlsCase{"ZplModelPictures", "hB8B", 0, true, true},
                                           ControlsCase{"ZplModelTemplates", "hB8B", 1, true, false},
                                           ControlsCase{"OtherModelPictures", "VK306R", 0, false, true},
                                           ControlsCase{"OtherModelAutoTemplates", "VK306R", 2, false,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin
