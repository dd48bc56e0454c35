// Downloads from the main window against the virtual printer: a whole file on each generation over
// TCP and a pseudo-terminal, the progress per block, a window that answers during a transfer, every
// download fault, cancel, the free-space check, the refused names, pictures, the label-language
// hand-off and the UI-lock list.
#include <QImage>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "TransferWindowFixture.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "common/CaseNames.h"
#include "downloads/StorageSpace.h"
#include "downloads/files/FilesPage.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/XferState.h"
#include "printer/PortOwner.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlModelDetect.h"

namespace xferwin {
namespace {

// The checksum of a local file by the application's own Crc32Update, begun from 0. The printer's
// copy goes through vprinter::standardCrc instead, so the two ends are compared by separate
// functions. The size is narrowed to int, which is ample for files of about 200 KB.
uint32_t StandardCrc(const QByteArray& b) {
  return Crc32Update(0, reinterpret_cast<const uint8_t*>(b.constData()), static_cast<int>(b.size()));
}

using gem_test::PrintTo;  // cases print as their names

// One row of the whole-file table: a printer model, the link it is reached over and the name its
// copy must be found under. The hB8B rows expect ".zpl" put in before ".prn"; the tQ1V rows keep
// the name as sent.
struct TransferWholeCase {
  const char* name;
  const char* model;
  Link link;
  const char* storedName;  // the template as the printer keeps it
};

class WholeFileWindow : public TransferWindowTest, public ::testing::WithParamInterface<TransferWholeCase> {};

TEST_P(WholeFileWindow, ArrivesByteIdenticalAndTheListingShowsIt) {
  const TransferWholeCase& c = GetParam();
  TfrmSetTool* form = StartWith(c.model, c.link);
  ASSERT_NE(form, nullptr);
  // 204,805 bytes is no multiple of 1,024, so a transfer in 1 KB blocks ends on a short block of
  // five bytes. A length rounded to whole blocks, up or down, would change the checksum compared
  // below.
  const QByteArray file = Pattern(200 * 1024 + 5);
  Download(form, form->FileTypeLabels(), WriteFile("label.prn", file));
  ASSERT_TRUE(WaitForBox());

  // The count is asserted before the first box is read, so a missing box ends the test instead of
  // indexing an empty list, and a second box after the success one is caught as well.
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess"));
  // Stored gives an empty result when the printer has no such file, so it is asserted before it is
  // dereferenced.
  const auto stored = Stored("labels", c.storedName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(vprinter::standardCrc(*stored), StandardCrc(file));
  // The list shows the user's own name on both models: "label.prn", even where the printer stores
  // "label.zpl.prn".
  ASSERT_EQ(form->Files().TestWidgets().lsbTemplate->count(), 1);
  EXPECT_EQ(form->Files().TestWidgets().lsbTemplate->item(0)->text(), "label.prn");
  // From here on the window must look idle again. The same button starts and cancels a download,
  // so its caption tells which of the two the next press would do.
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_TRUE(form->Transfer().TestWidgets().progressCaption->isHidden());
  EXPECT_TRUE(form->Transfer().TestWidgets().progressBar->isHidden());
  EXPECT_FALSE(form->Transfer().TestWidgets().blockTimer->isActive());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // The end step waited its second before it listed.
  const auto sleeps = clock->sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1000u), sleeps.end());
}

// The row's name becomes the test's name. GoogleTest takes only letters, digits and underscores
// there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Links, WholeFileWindow,
                         ::testing::Values(TransferWholeCase{"Gen1Tcp", "tQ1V", Link::Tcp, "label.prn"},
                                           TransferWholeCase{"Gen2Tcp", "hB8B", Link::Tcp, "label.zpl.prn"},
                                           TransferWholeCase{"Gen1Serial", "tQ1V", Link::Serial, "label.prn"},
                                           TransferWholeCase{"Gen2Serial", "hB8B", Link::Serial,
                                                             "label.zpl.prn"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferWindowTest, ProgressAdvancesPerBlockAndTheWindowAnswersMeanwhile) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // The captions expected at the end are written out in English, "1 of 4 KB" and so on. With
  // another template loaded they would all differ, so the template is checked first, where the
  // cause is plain.
  ASSERT_EQ(Text("ProgressInfo"), "{0} of {1} KB");
  // Each acknowledgement takes 300 ms of real time: long enough to click while a block is out.
  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 300});
  std::vector<std::pair<int, QString>> steps;
  // The caption is read inside the bar's own signal, so the transfer must set the caption before
  // it moves the bar; the other way round, step 2 would be recorded with "1 of 4 KB". The v > 0
  // test leaves out a reset of the bar to zero.
  QObject::connect(form->Transfer().TestWidgets().progressBar, &QProgressBar::valueChanged, form, [&](int v) {
    if (v > 0) steps.emplace_back(v, form->Transfer().TestWidgets().progressCaption->text());
  });
  Download(form, form->FileTypeAutoform(), WriteFile("auto.prn", Pattern(4 * 1024)));
  // The bar counts kilobytes: 4 * 1,024 bytes give a maximum of 4, and each block moves it by one.
  EXPECT_EQ(form->Transfer().TestWidgets().progressBar->maximum(), 4);

  // While the first block waits for its acknowledgement the window switches pages at a click.
  ASSERT_TRUE(form->Transfer().Running());
  QTest::mouseClick(form->btnT_System, Qt::LeftButton);
  EXPECT_EQ(form->CurrentPage(), form->pnlSystem);
  QElapsedTimer gap;
  gap.start();
  // The longest single turn of the event loop. The 5 ms passed to processEvents only stops it from
  // taking up further events; a handler that waited for an acknowledgement on this thread would
  // stretch one turn to about 300 ms and show up here.
  qint64 longest = 0;
  // Until the last block is in; the end step's listing then runs on the UI thread, as it should.
  while (form->Transfer().TestWidgets().progressBar->value() < 4) {
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The turn that takes the last block may run the end step's listing too.
    if (form->Transfer().TestWidgets().progressBar->value() < 4) longest = std::max(longest, turn.elapsed());
    // Ends the loop when a transfer stalls, since the bar would then never reach 4. The checks on
    // the box and the steps afterwards report the failure.
    if (gap.elapsed() > 20000) break;
  }
  // Below the 300 ms an acknowledgement takes, with room for a loaded machine's scheduling.
  EXPECT_LT(longest, 250) << "the event loop was held while blocks were out";
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess"));
  // The whole sequence is compared, so a skipped block, a step back or a caption that lags behind
  // its value fails, not just a wrong final value.
  const std::vector<std::pair<int, QString>> expected{
      {1, "1 of 4 KB"}, {2, "2 of 4 KB"}, {3, "3 of 4 KB"}, {4, "4 of 4 KB"}};
  EXPECT_EQ(steps, expected);
}

TEST_F(TransferWindowTest, ListingsPressedWhileABlockIsOutSayBusyAndTheTransferCompletes) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Each acknowledgement takes 300 ms: the presses below meet a block on its way.
  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 300});
  const QByteArray data = Pattern(4 * 1024, 5);
  Download(form, form->FileTypeLabels(), WriteFile("busy.prn", data));
  ASSERT_TRUE(form->Transfer().Running());
  EXPECT_TRUE(PrinterBusy());
  // Taken with a block out and compared right after the presses. Any query sent by a listing would
  // raise it, while four blocks at 300 ms each keep the transfer going for at least 1.2 seconds.
  const std::size_t commandsBefore = printer->commands().size();
  // The files page's and the fonts page's listings, each by its button.
  QPushButton* presses[] = {
      form->Files().TestWidgets().btnGetAllImage, form->Files().TestWidgets().btnGetAllTmp,
      form->Files().TestWidgets().btnGetAutoTmp, form->findChild<QPushButton*>("btnGetAllFont")};
  for (QPushButton* b : presses) {
    ASSERT_NE(b, nullptr);
    b->click();
  }
  ASSERT_EQ(boxes.boxes().size(), 4) << BoxesText().toStdString();
  for (const auto& b : boxes.boxes()) EXPECT_EQ(b.text, Text("_Err_PrinterBusy"));
  EXPECT_EQ(printer->commands().size(), commandsBefore) << "a query went out while a block was";
  // The four busy boxes are already there, so waiting for just any box would return at once. The
  // fifth one is the transfer's own result, and it is read as the last in the list.
  ASSERT_TRUE(WaitFor([&] { return boxes.boxes().size() > 4; }, 30000));
  EXPECT_EQ(boxes.boxes().last().text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_EQ(Stored("labels", "busy.zpl.prn"), data.toStdString());
  EXPECT_FALSE(PrinterBusy());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // The printer free again: the same press lists.
  boxes.clear();
  // The finished transfer has already listed the labels by itself. Without clearing the record,
  // that earlier query would satisfy the search below even if this press had sent nothing.
  printer->clearRecord();
  form->Files().TestWidgets().btnGetAllTmp->click();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  bool listed = false;
  for (const std::string& cmd : Commands()) listed |= cmd == "getval \"labels\"";
  EXPECT_TRUE(listed);
}

// A page switch mid-transfer: the page shows, asks the printer nothing while the blocks go (its
// storage and language queries would close and reopen the port under them), and the file arrives
// whole. Once the printer is free the same entry asks as it always does.
TEST_F(TransferWindowTest, APageSwitchToFontsMidTransferAsksNothingAndTheFileArrivesWhole) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // At 20 ms for each of 200 blocks the transfer lasts at least four seconds, so a switch made
  // once two blocks are in falls well inside it.
  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 20});
  const QByteArray file = Pattern(200 * 1024, 7);
  Download(form, form->FileTypeLabels(), WriteFile("switch.prn", file));
  ASSERT_TRUE(WaitFor([&] { return form->Transfer().TestWidgets().progressBar->value() >= 2; }, 20000))
      << BoxesText().toStdString();
  ASSERT_TRUE(form->Transfer().Running());
  // A position in the printer's command list, used further down as an index into Commands(). The
  // two lists must therefore match entry by entry, or the loop would start at the wrong command.
  const std::size_t atSwitch = printer->commands().size();
  QTest::mouseClick(form->btnT_Fonts, Qt::LeftButton);
  EXPECT_EQ(form->CurrentPage(), form->Fonts().TestWidgets().pnlFont);
  EXPECT_TRUE(form->Transfer().Running());
  ASSERT_TRUE(WaitForBox());
  // The result box can appear before the run has been wound up, so both are waited for before the
  // end state is checked.
  ASSERT_TRUE(WaitFor([&] { return !form->Transfer().Running(); }));
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess"));
  EXPECT_EQ(Stored("labels", "switch.zpl.prn"), file.toStdString());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  const std::vector<std::string> during = Commands();

  // What the entry asks when nothing runs.
  QTest::mouseClick(form->btnT_System, Qt::LeftButton);
  printer->clearRecord();
  QTest::mouseClick(form->btnT_Fonts, Qt::LeftButton);
  const std::vector<std::string> entry = Commands();
  // With an empty list the loop below would find no forbidden query whatever had been sent, and
  // the test would pass without testing anything.
  ASSERT_FALSE(entry.empty()) << "the fonts page asks the printer on entry";
  for (std::size_t i = atSwitch; i < during.size(); ++i) {
    // The end step lists what the printer now stores; the rest are the transfer's own.
    if (during[i] == "getval \"labels\"") continue;
    EXPECT_EQ(std::find(entry.begin(), entry.end(), during[i]), entry.end())
        << "the entry's " << during[i] << " went out mid-transfer";
  }
}

// One row of the fault table. The fault is set on a fixed block by the test itself; ms is the
// delay of a slow acknowledgement and 0 for the other kinds, and messageKey is the text key of the
// one box expected.
struct TransferFaultCase {
  const char* name;
  const char* model;
  DownloadFault::Kind kind;
  int ms;
  const char* messageKey;
};

class FaultWindow : public TransferWindowTest, public ::testing::WithParamInterface<TransferFaultCase> {};

TEST_P(FaultWindow, OneMessageTimerOffPortClosedAndTheNextDownloadWorks) {
  const TransferFaultCase& c = GetParam();
  TfrmSetTool* form = StartWith(c.model);
  ASSERT_NE(form, nullptr);
  // The 2 is the block the fault strikes, counted from 0: blocks 0 and 1 pass, the third fails,
  // and the bar stops at 2. The -1 used in other tests applies the fault to every block.
  SetDownloadFault({c.kind, 2, c.ms});
  // 5,121 bytes make six blocks of 1 KB, the last holding one byte, so a fault on the third comes
  // in mid-file with more still to send.
  const QByteArray file = Pattern(5 * 1024 + 1);
  const QString path = WriteFile("f.prn", file);
  Download(form, form->FileTypeLabels(), path);
  ASSERT_TRUE(WaitForBox());
  ASSERT_TRUE(WaitFor([&] { return !form->Transfer().Running(); }));
  // Lets events already queued run before the boxes are counted, so a second message for the same
  // fault would be seen.
  QCoreApplication::processEvents();

  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].text, Text(c.messageKey));
  EXPECT_FALSE(form->Transfer().TestWidgets().blockTimer->isActive());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(form->Transfer().TestWidgets().btnDLFile->isEnabled());
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_EQ(form->Transfer().TestWidgets().progressBar->value(), 2);  // two blocks went through
  // A transfer broken off part-way must leave no file under the final name. That name depends on
  // the generation: the tQ1V model keeps "f.prn", the other stores "f.zpl.prn".
  EXPECT_FALSE(Stored("labels", std::string(c.model) == "tQ1V" ? "f.prn" : "f.zpl.prn"));

  SetDownloadFault({});
  boxes.clear();
  // Pressed again without choosing the file or its type anew: the failed run must have left both
  // in place, and the button must start a download, not cancel one.
  QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  EXPECT_EQ(Stored("labels", std::string(c.model) == "tQ1V" ? "f.prn" : "f.zpl.prn"),
            std::string(file.constData(), file.size()));
}

// A slow acknowledgement of 1,500 ms is an error on both models, while the 300 ms used in the
// tests above passes on hB8B. A wrong checksum has a message of its own; the other faults share
// the general one.
INSTANTIATE_TEST_SUITE_P(
    Table, FaultWindow,
    ::testing::Values(
        TransferFaultCase{"Gen1BadAck", "tQ1V", DownloadFault::Kind::BadAck, 0, "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen1NoAck", "tQ1V", DownloadFault::Kind::NoAck, 0, "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen1Drop", "tQ1V", DownloadFault::Kind::Drop, 0, "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen1SlowAck", "tQ1V", DownloadFault::Kind::SlowAck, 1500,
                          "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen2BadAck", "hB8B", DownloadFault::Kind::BadAck, 0, "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen2OtherNumber", "hB8B", DownloadFault::Kind::WrongEcho, 0,
                          "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen2WrongSum", "hB8B", DownloadFault::Kind::BadChecksum, 0, "_Err_CheckSum"},
        TransferFaultCase{"Gen2ShortAck", "hB8B", DownloadFault::Kind::ShortAck, 0, "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen2Drop", "hB8B", DownloadFault::Kind::Drop, 0, "FormDownloadFont_ErrIO"},
        TransferFaultCase{"Gen2SlowAck", "hB8B", DownloadFault::Kind::SlowAck, 1500,
                          "FormDownloadFont_ErrIO"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferWindowTest, CancelAsksNothingSendsNothingToAbortAndTheNextDownloadWorks) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // 20,487 bytes make 21 blocks, at 100 ms each over two seconds in all, so a press after the
  // second block meets a running transfer.
  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 100});
  const QByteArray file = Pattern(20 * 1024 + 7);
  const QString path = WriteFile("c.prn", file);
  Download(form, form->FileTypeLabels(), path);
  ASSERT_TRUE(WaitFor([&] { return form->Transfer().TestWidgets().progressBar->value() >= 2; }));
  // Asserted because the next click depends on it: if the transfer had already ended, the press
  // would start a second download instead of cancelling this one.
  ASSERT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownloadCancel"));
  const std::size_t before = printer->commands().size();
  const std::size_t bytesBefore = printer->received().size();
  QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);

  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_TRUE(form->Transfer().TestWidgets().progressCaption->isHidden());
  EXPECT_TRUE(form->Transfer().TestWidgets().progressBar->isHidden());
  EXPECT_FALSE(form->Transfer().TestWidgets().blockTimer->isActive());
  // The port closes once the block on its way is back.
  EXPECT_TRUE(WaitFor([] { return gPortOpenFlag.load() == 0; }));
  // After the cancel press: nothing, no query and no block.
  WaitFor([] { return false; }, 400);
  const auto cmds = printer->commands();
  std::vector<std::string> after;
  for (std::size_t i = before; i < cmds.size(); ++i) after.push_back(vprinter::describe(cmds[i]));
  EXPECT_EQ(after, std::vector<std::string>{});
  // The raw bytes since the press are searched as well as the commands, so a data packet that is
  // not recorded as a command would still be found.
  const std::string tail = printer->received().substr(bytesBefore);
  EXPECT_EQ(tail.find("\xDD\xCC\xBB\xAA"), std::string::npos) << "a packet after the cancel press";
  // The printer never got the rest of the file.
  std::vector<vprinter::DownloadRecord> records;
  // The records are copied out inside the callback and checked after it, so an assertion that
  // leaves the test early does not do so from within the printer's access function.
  printer->withDownloads([&](vprinter::Downloads& d) { records = d.records(); });
  ASSERT_EQ(records.size(), 1u);
  EXPECT_LT(records[0].data.size(), static_cast<std::size_t>(file.size()));

  SetDownloadFault({});
  QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess"));
  EXPECT_EQ(Stored("labels", "c.zpl.prn"), std::string(file.constData(), file.size()));
}

TEST_F(TransferWindowTest, APrinterSilentToQueriesDoesNotKeepTheCancelFromStopping) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 100});
  Download(form, form->FileTypeLabels(), WriteFile("s.prn", Pattern(20 * 1024)));
  ASSERT_TRUE(WaitFor([&] { return form->Transfer().TestWidgets().progressBar->value() >= 1; }));
  vprinter::Fault silence(vprinter::Fault::Kind::Silence);
  silence.onlyName = "printer_version";
  // The silence is set only once a block is through, because the start of a download asks for
  // printer_version itself and needs the answer. From here on, a cancel that asked for it would
  // get none.
  printer->setFault(silence);
  QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);
  // The cancel asks nothing, so the silence has nothing to answer: no box, the run stopped.
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_FALSE(form->Transfer().TestWidgets().blockTimer->isActive());
  // The run counts as stopped straight after the press, although the port may stay open a little
  // longer for the block on its way.
  EXPECT_FALSE(form->Transfer().Running());
  EXPECT_TRUE(WaitFor([] { return gPortOpenFlag.load() == 0; }));
  const int shown = form->Transfer().TestWidgets().progressBar->value();
  WaitFor([] { return false; }, 400);
  EXPECT_EQ(form->Transfer().TestWidgets().progressBar->value(), shown);  // no block after it
}

TEST_F(TransferWindowTest, FreeSpaceExactlyFitsAndOneByteMoreIsRefusedBeforeAnyAnnouncement) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  // The capacity equals the file's size, so the free space is 3,000 against 3,000 bytes: the limit
  // itself must still be accepted.
  printer->withDownloads([](vprinter::Downloads& d) { d.setCapacity(3000); });
  Download(form, form->FileTypeLabels(), WriteFile("fits.prn", Pattern(3000)));
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  // The global keeps the 3,000 read before the transfer, while the label is already up to date:
  // 3,000 used and 0 free, with a comma between the thousands.
  EXPECT_EQ(gFreeCapacity.load(), 3000);  // asked before the download
  EXPECT_EQ(form->Files().TestWidgets().lblSpace_File->text(),
            Text("SpaceInfo").replace("{0}", "3,000").replace("{1}", "0"));

  // The first file still takes up 3,000 of the 6,000, so the next one, at 3,001 bytes, is a single
  // byte too large.
  printer->withDownloads([](vprinter::Downloads& d) { d.setCapacity(6000); });  // 3,000 free again
  boxes.clear();
  printer->clearRecord();
  Download(form, form->FileTypeLabels(), WriteFile("big.prn", Pattern(3001)));
  ASSERT_TRUE(WaitForBox());
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].title, Text("_MSG_Title_Warn"));
  EXPECT_EQ(boxes.boxes()[0].text, Text("_E_MRS"));
  for (const std::string& cmd : Commands()) EXPECT_EQ(cmd.find("file_info"), std::string::npos) << cmd;
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
}

TEST_F(TransferWindowTest, UnansweredSpaceQueryIsReportedAndNothingIsAnnounced) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  vprinter::Fault silence(vprinter::Fault::Kind::Silence);
  silence.onlyName = "remain_capacity";
  printer->setFault(silence);
  Download(form, form->FileTypeLabels(), WriteFile("q.prn", Pattern(100)));
  // No wait is needed: the space query and its refusal happen within the press, so the box is
  // there when Download returns.
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_Xfer_SpaceUnknown"));
  // The word searched for differs by model: an announcement is looked for as "download" here on
  // hB8B and as "file_info" in the tQ1V tests.
  for (const std::string& cmd : Commands()) EXPECT_EQ(cmd.find("download"), std::string::npos) << cmd;
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

// The storage query's answers that are no number: each has its box, and only the free one stops it.
struct SpaceCase {
  const char* name;
  const char* query;  // the answer replaced
  const char* answer;
  const char* tag;  // the box's tag; "" for no box
  bool known;       // the query gives the free storage
};

class SpaceAnswers : public TransferWindowTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceAnswers, ABoxForWhatIsNoNumber) {
  const SpaceCase& c = GetParam();
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  vprinter::Fault reply(vprinter::Fault::Kind::Garbage, -1, -1, c.answer);
  reply.onlyName = c.query;
  printer->setFault(reply);
  // A value no printer would report as free space, so whether the query has written the global can
  // be told afterwards.
  RecordFreeCapacity(-7);
  EXPECT_EQ(AskStorageSpace(), c.known);
  const std::string tag = c.tag;
  if (tag.empty()) {
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  } else {
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(Text("Lang_Word_BreakDown") + " "))
        << BoxesText().toStdString();
    EXPECT_TRUE(boxes.boxes()[0].text.endsWith(QString::fromLatin1(c.tag))) << BoxesText().toStdString();
    // The box quotes the printer's raw answer between the opening words and the tag, so "12x4"
    // appears as it came and not as a 12 read from its front.
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QString::fromLatin1(c.answer))) << BoxesText().toStdString();
  }
  // Only a change is checked, not a number: in the UsedNoNumber row the free space is the
  // printer's own value, which the table does not give. In FreeNoNumber the -7 must survive, so no
  // part of "12x4" may be stored.
  if (c.known)
    EXPECT_NE(gFreeCapacity.load(), -7);
  else
    EXPECT_EQ(gFreeCapacity.load(), -7);
  // Both storage answers were asked.
  bool usedAsked = false, freeAsked = false;
  // Both queries must be on record in every row: a bad answer for the used space does not keep the
  // free space from being asked, and the reverse holds too.
  for (const std::string& cmd : Commands()) {
    usedAsked |= cmd == "getval \"use_capacity\"";
    freeAsked |= cmd == "getval \"remain_capacity\"";
  }
  EXPECT_TRUE(usedAsked);
  EXPECT_TRUE(freeAsked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpaceAnswers,
    ::testing::Values(SpaceCase{"FreeNoNumber", "remain_capacity", "12x4", " (ERRNO:20200525_175901)", false},
                      SpaceCase{"FreeANumber", "remain_capacity", "1234", "", true},
                      SpaceCase{"UsedNoNumber", "use_capacity", "9y", " (ERRNO:20200525_181501)", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferWindowTest, NameWithAQuoteASeparatorOrAControlByteIsRefusedBeforeTheFileIsSent) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // The last name is split in two because a hex escape takes in every hex digit that follows:
  // "\x01el" in one piece would read the e as part of the number. The files are really created
  // under these names, so the file system must accept them.
  for (const char* name : {"la\"bel.prn", "la;bel.prn", "la,bel.prn",
                           "lab\x01"
                           "el.prn"}) {
    boxes.clear();
    printer->clearRecord();
    Download(form, form->FileTypeLabels(), WriteFile(QString::fromLatin1(name), Pattern(10)));
    ASSERT_EQ(boxes.boxes().size(), 1) << name;
    EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_Xfer_BadFileName").replace("{0}", QString::fromLatin1(name)));
    // Only the version and resolution of the press reached the printer.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"getval \"printer_version\"", "getval \"dpi\""}));
    EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  }
}

TEST_F(TransferWindowTest, PictureGoesAsItsBitmapFromTheUsersOwnFolder) {
  TfrmSetTool* form = StartWith("hB8B");  // 300 dpi: up to 1,248 dots wide
  ASSERT_NE(form, nullptr);
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // A sloping row of black dots, so that the picture is not one plain colour. The last x is 39 and
  // gives row 19, just inside the height of 20.
  for (int x = 0; x < 40; x += 3) picture.setPixel(x, x / 2, qRgb(0, 0, 0));
  const QString png = temp.filePath("logo.png");
  ASSERT_TRUE(picture.save(png, "PNG"));
  form->Files().TestWidgets().cmbImageTimes->setCurrentIndex(2);  // "2.0"
  Download(form, form->FileTypeBitmaps(), png);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();

  const QString scratch = localAppData + "/gemesok-utility/scratch/CBT.bmp";
  QFile bmp(scratch);
  ASSERT_TRUE(bmp.open(QIODevice::ReadOnly)) << scratch.toStdString();
  const QByteArray bitmap = bmp.readAll();
  // The printer must hold exactly the bytes of the scratch bitmap, under the picture's name with
  // its ending changed to ".bmp". Unlike templates, it gets no ".zpl" in its name on this model.
  EXPECT_EQ(Stored("bitmaps", "logo.bmp"), std::string(bitmap.constData(), bitmap.size()));
  EXPECT_EQ(QImage(scratch).width(), 80);
  EXPECT_FALSE(QFile::exists(gAppDir + "CBT.bmp"));
  EXPECT_EQ(form->Files().TestWidgets().lsbImage->count(), 1);
  EXPECT_EQ(form->Files().TestWidgets().lsbImage->item(0)->text(), "logo.bmp");
  EXPECT_EQ(gPrinterDpi, 300);
}

TEST_F(TransferWindowTest, PictureWiderThanThePrinterIsRefused) {
  TfrmSetTool* form = StartWith("tQ1V");  // 203 dpi: up to 864 dots; its resolution read by key
  ASSERT_NE(form, nullptr);
  // The limit applies to the scaled width: 433 * 2 is 866 dots, just over 864, while the unscaled
  // picture would fit. A width of 432 would come out at exactly 864.
  QImage picture(433, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QString png = temp.filePath("wide.png");
  ASSERT_TRUE(picture.save(png, "PNG"));
  form->Files().TestWidgets().cmbImageTimes->setCurrentIndex(2);  // 866 dots
  Download(form, form->FileTypeBitmaps(), png);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("_E_ITW"));
  EXPECT_EQ(gPrinterDpi, 203);
  bool keyRead = false;
  // The raw commands are used here, not their text, because the kind and the key number are needed
  // to recognise the read.
  for (const auto& cmd : printer->commands())
    keyRead |= cmd.kind == vprinter::Command::Kind::GetKey && cmd.keyId == 253;
  EXPECT_TRUE(keyRead);
  for (const std::string& cmd : Commands()) EXPECT_EQ(cmd.find("file_info"), std::string::npos) << cmd;
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(TransferWindowTest, PictureWhoseResolutionDoesNotComeEndsWithoutABox) {
  TfrmSetTool* form = StartWith("tQ1V");  // its resolution read by key 253
  ASSERT_NE(form, nullptr);
  QImage picture(40, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QString png = temp.filePath("small.png");
  ASSERT_TRUE(picture.save(png, "PNG"));
  // The press's generation check reads the key first and gets its answer; the picture's own read
  // of it is the second, and the link is gone before its answer.
  vprinter::Fault gone(vprinter::Fault::Kind::Drop, 2);
  // Limits the fault to reads of this key, so that the 2 counts those reads alone and other
  // traffic does not bring the drop forward.
  gone.onlyKey = 253;
  printer->setFault(gone);
  Download(form, form->FileTypeBitmaps(), png);
  // There is no box to wait for, since its absence is the expected result. Running the queued
  // events gives a late one the chance to appear before the check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  bool keyRead = false;
  for (const auto& cmd : printer->commands())
    keyRead |= cmd.kind == vprinter::Command::Kind::GetKey && cmd.keyId == 253;
  EXPECT_TRUE(keyRead);
  for (const std::string& cmd : Commands()) EXPECT_EQ(cmd.find("file_info"), std::string::npos) << cmd;
  EXPECT_FALSE(form->Transfer().Running());
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), Text("FormDownloadFont_btnDownload"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

// Download services whose printer speaks a label language and that record the hand-off.
class LabelLanguageServices : public TXferServices {
 public:
  // The counter is borrowed from the test, not owned, and must still exist whenever a hand-off is
  // made.
  explicit LabelLanguageServices(int* handedOff) : handedOff_(handedOff) {}
  // A language that is not empty marks the printer as one that takes pictures by hand-off; the
  // default services return an empty one.
  QString CurrentPpl() override { return QStringLiteral("zpl"); }
  // Returning true tells the transfer that the picture has been dealt with, so it stops there: the
  // test below sees no box and no query beyond those of the press.
  bool downloadStandardPPL(TFilesPage&) override {
    ++*handedOff_;
    return true;
  }

 private:
  int* handedOff_;
};

TEST_F(TransferWindowTest, PictureForALabelLanguagePrinterIsHandedOffTemplatesAreNot) {
  TfrmSetTool* form = StartWith("hB8B");  // in the ZPL list
  ASSERT_NE(form, nullptr);
  int handedOff = 0;
  SetDownloadServices(std::make_unique<LabelLanguageServices>(&handedOff));
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QString png = temp.filePath("p.png");
  ASSERT_TRUE(picture.save(png, "PNG"));
  Download(form, form->FileTypeBitmaps(), png);
  EXPECT_EQ(handedOff, 1);
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(Commands(), (std::vector<std::string>{"getval \"printer_version\"", "getval \"dpi\""}));

  Download(form, form->FileTypeLabels(), WriteFile("t.prn", Pattern(10)));
  ASSERT_TRUE(WaitForBox());
  // The count is still 1 from the picture, so the template went the normal way although the same
  // services and language were in force.
  EXPECT_EQ(handedOff, 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess"));
}

TEST_F(TransferWindowTest, FontDownloadCarriesItsStorageAndListsTheFonts) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  form->Fonts().TestWidgets().txtFilePath_F->setText(WriteFile("arial.ttf", Pattern(3000)));
  // The language step offers the resident store first; the user picks the other one.
  const int storeE = form->Fonts().TestWidgets().cmbFontID->findText(Text("cmbLakeBoart2"));
  ASSERT_EQ(storeE, 1);
  form->Fonts().TestWidgets().cmbFontID->setCurrentIndex(storeE);
  QTest::mouseClick(form->Fonts().TestWidgets().btnDLFont, Qt::LeftButton);
  ASSERT_TRUE(WaitForBox());
  EXPECT_EQ(boxes.boxes()[0].text, Text("_DownloadSuccess")) << BoxesText().toStdString();
  // The chosen store travels as the "E_" in front of the stored name. The list takes it off again
  // and shows "arial.ttf" in its second column.
  EXPECT_TRUE(Stored("fonts", "E_arial.ttf"));
  ASSERT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItemCount(), 1);
  EXPECT_EQ(form->Fonts().TestWidgets().lvFonts->topLevelItem(0)->text(1), "arial.ttf");
  EXPECT_TRUE(form->Fonts().TestWidgets().proDLFont->isHidden());
  EXPECT_EQ(form->Fonts().TestWidgets().btnDLFont->text(), Text("FormDownloadFont_btnDownload"));
}

TEST_F(TransferWindowTest, UnlockRestoresEveryLockedControlAndTheButtonShowsOnlyInDebugMode) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Disabled before it is entered in the lock list, so the state kept for it is "off". Unlocking
  // must bring back that state and not simply enable everything.
  form->ScreenFiles().TestWidgets().chooseFile->setEnabled(false);
  form->AddLockedControl(form->ScreenFiles().TestWidgets().chooseFile,
                         form->ScreenFiles().TestWidgets().chooseFile->isEnabled());
  form->AddLockedControl(form->ScreenFiles().TestWidgets().chosenFile,
                         form->ScreenFiles().TestWidgets().chosenFile->isEnabled());
  form->LockInterface();
  EXPECT_FALSE(form->ScreenFiles().TestWidgets().chosenFile->isEnabled());
  // isHidden tells whether the button itself was hidden, so it gives a useful answer while the
  // window is not yet shown; isVisible would be false in both cases.
  EXPECT_TRUE(form->btnUnlockIFace->isHidden());
  SetDebugMode(true);
  // A second lock on controls that are already disabled. It must not replace the states kept in
  // the list, or chosenFile would stay disabled after the unlock.
  form->LockInterface();
  EXPECT_FALSE(form->btnUnlockIFace->isHidden());
  form->show();
  QTest::mouseClick(form->btnUnlockIFace, Qt::LeftButton);
  EXPECT_TRUE(form->ScreenFiles().TestWidgets().chosenFile->isEnabled());
  EXPECT_FALSE(form->ScreenFiles().TestWidgets().chooseFile->isEnabled());
  EXPECT_TRUE(form->LockList()->isEmpty());
  EXPECT_TRUE(form->btnUnlockIFace->isHidden());

  QTest::mouseDClick(form->ScreenFiles().TestWidgets().logoNumber, Qt::LeftButton);
  ASSERT_FALSE(boxes.boxes().isEmpty());
  EXPECT_EQ(boxes.boxes().back().text, "Edit2_xx");
  // The debug mode is a global switch, so it is turned off here for the last check and is not
  // carried over into later tests.
  SetDebugMode(false);
  boxes.clear();
  QTest::mouseDClick(form->ScreenFiles().TestWidgets().chosenFile, Qt::LeftButton);
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
}  // namespace xferwin

namespace xferwin {
namespace {

TEST_F(TransferWindowTest, ClosingTheWindowMidTransferEndsItQuietly) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 150});
  // Thirty blocks at 150 ms take at least 4.5 seconds, so the window is deleted with most of the
  // file still unsent.
  Download(form, form->FileTypeLabels(), WriteFile("w.prn", Pattern(30 * 1024)));
  ASSERT_TRUE(WaitFor([&] { return form->Transfer().TestWidgets().progressBar->value() >= 1; }));
  delete form;  // waits for the block on its way, then the window goes
  // Counted after the delete has returned, so the block it waited for is included. Further blocks
  // in the 400 ms pause would raise the number.
  const std::size_t received = printer->received().size();
  WaitFor([] { return false; }, 400);
  EXPECT_EQ(printer->received().size(), received);  // no block after the window went
  // Only an information box is ruled out, because it would report a file as downloaded that did
  // not arrive in full.
  for (const BoxRequest& b : boxes.boxes()) EXPECT_NE(b.kind, BoxKind::Info) << b.text.toStdString();
}

}  // namespace
}  // namespace xferwin
