// Firmware upgrades from the main window against the virtual printer: the image on each generation
// and by the type-1 exchange arrives byte-identical and the printer then reports the new version;
// every fault ends with the failure message and an unlocked window; cancel, a second start and the
// window's close mid-upgrade; the environment block; the switch to the test program; the order Tab
// goes through the page in.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QToolBar>

#include "TransferWindowFixture.h"
#include "app/WorkerStop.h"
#include "app/mdlFunction.h"
#include "common/CaseNames.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"

namespace xferwin {
namespace {

using vprinter::FirmwareFault;

// Builds a test image that names its own version in the first line and pads up to n bytes. After a
// completed upgrade the tests expect the printer's stored version to equal that text. When n is
// smaller than the header line the loop does not run and the image is longer than n.
QByteArray Image(int n, const std::string& version) {
  QByteArray out = QByteArray("FWVERSION=") + QByteArray::fromStdString(version) + '\n';
  // The i / 251 term breaks the 256-byte period that i * 131 alone would have. Bytes 8192 apart
  // differ by 32 or 33, so a block that is lost, repeated or swapped shows up when the received
  // data is compared. For n = 100 and version "NEW" the header takes 14 bytes and the first filler
  // byte, at i = 14, is 1843 & 0xFF = 51.
  for (int i = static_cast<int>(out.size()); i < n; ++i)
    out += static_cast<char>((static_cast<uint32_t>(i) * 131u + i / 251 + 9) & 0xFF);
  return out;
}

// A type-1 firmware file: its own 76-byte head over the body.
QByteArray Type1File(const QByteArray& body) {
  // The checksum and the length cover the body alone. The head is put in front afterwards and
  // counts in neither, so a changed body needs a newly built head.
  const uint32_t crc =
      Crc32Update(0, reinterpret_cast<const uint8_t*>(body.constData()), static_cast<int>(body.size()));
  return BuildDfuHead(crc, static_cast<uint32_t>(body.size()), 1) + body;
}

// Shared base of the firmware tests. It drives the page through its real widgets and reads the
// outcome from three places: the window, the recorded message boxes and the virtual printer's own
// firmware records.
class FirmwareWindowTest : public TransferWindowTest {
 protected:
  // Writes the path straight into the field and enables the button by hand, so neither the file
  // dialog nor the file name check takes part. Tests of the choice itself click btnSF instead.
  void Choose(TfrmSetTool* form, const QString& path) {
    form->Firmware().TestWidgets().txtFileName->setText(path);
    form->Firmware().TestWidgets().btnDownload->setEnabled(true);
  }
  // One button both starts and cancels: a click while an upgrade runs is the cancel. Qt ignores a
  // mouse click on a disabled widget, so Choose has to come first.
  void Click(TfrmSetTool* form) {
    QTest::mouseClick(form->Firmware().TestWidgets().btnDownload, Qt::LeftButton);
  }
  // Waits up to 30 seconds for the controller to stop running. That tells nothing about the
  // printer's side, which may still be reading, so tests that look at the received data also wait
  // for the record's ended flag.
  bool WaitIdle(TfrmSetTool* form) {
    return WaitFor([&] { return !form->Firmware().Running(); }, 30000);
  }
  // Copies the records out inside the withFirmware callback, so the tests work on a snapshot and
  // hold no reference into the printer's state. A later change is seen only by calling this again,
  // which is why the wait loops do.
  std::vector<vprinter::FirmwareRecord> Records() {
    std::vector<vprinter::FirmwareRecord> out;
    printer->withFirmware([&](vprinter::Firmware& f) { out = f.records(); });
    return out;
  }
  // Set this after StartWith, which the tests call first, and before the click that should meet
  // the fault. An empty FirmwareFault puts the printer back to normal answers.
  void SetFirmwareFault(const FirmwareFault& f) {
    printer->withFirmware([&](vprinter::Firmware& fw) { fw.setFault(f); });
  }
  // Reads the version from the printer's store, not from the window. An absent entry comes back as
  // an empty string.
  std::string Version() { return printer->store().value("printer_version").value_or(""); }
  static QString Failure() { return Text("msgUF") + "\r\n" + Text("msgRP"); }
  // The window as every end leaves it.
  void ExpectIdleAndUnlocked(TfrmSetTool* form) {
    // The caption is part of the state: it reads msgCC while an upgrade can be cancelled and has
    // to be back at msgDFU at the end.
    EXPECT_EQ(form->Firmware().TestWidgets().btnDownload->text(), Text("msgDFU"));
    for (QWidget* w : std::initializer_list<QWidget*>{form->tlbUtility, form->pnlPrinter,
                                                      form->Firmware().TestWidgets().grpDownloadEnvVar,
                                                      form->ScreenFiles().TestWidgets().grpDownScreenFile})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(form->Firmware().Running());
    // Both signs of an open port have to be clear, the global flag and the port object itself,
    // since a leftover in either would mean the upgrade ended without giving the port up.
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  }
};

using gem_test::PrintTo;  // cases print as their names

// One successful upgrade. The path field does double duty: it is compared with the printer's
// record, and "dfu" also makes the test wrap the image in a type-1 head and expect a status line
// in place of a box.
struct WholeCase {
  const char* name;
  const char* model;
  Link link;
  int size;
  const char* path;     // how the printer took it
  const char* doneKey;  // the second line of the completion box; "" for type 1 (status text only)
};

// Runs the same whole-image check over both generations, both links and the type-1 exchange, with
// a longer read timeout than the base fixture sets.
class FirmwareWholeImageWindow : public FirmwareWindowTest, public ::testing::WithParamInterface<WholeCase> {
 protected:
  void SetUp() override {
    FirmwareWindowTest::SetUp();
    // Nothing here waits out a silence: a loaded machine may take its time over an answer.
    readTimeout.reset();
    // The old override is dropped before the new one is made. Assigning directly would construct
    // the new object first and destroy the old one afterwards, so the old one's cleanup would run
    // after the new value was set.
    readTimeout = std::make_unique<mwtest::ScopedEnv>("GEMESOK_PORT_READ_MS", "2000");
  }
};

TEST_P(FirmwareWholeImageWindow, ArrivesByteIdenticalAndThePrinterReportsTheNewVersion) {
  const WholeCase& c = GetParam();
  TfrmSetTool* form = StartWith(c.model, c.link);
  ASSERT_NE(form, nullptr);
  const std::string old = Version();
  // Deriving the new version from the old one guarantees that they differ, so the version check at
  // the end cannot pass on a printer that took nothing.
  const std::string fresh = old + ".1";
  const QByteArray image = Image(c.size, fresh);
  const bool type1 = std::string(c.path) == "dfu";
  Choose(form, WriteFile("fw.bin", type1 ? Type1File(image) : image));
  Click(form);
  ASSERT_TRUE(WaitIdle(form));
  // Lets events that are still queued when the upgrade stops reach the window, so that the boxes
  // and the status line are complete before they are checked.
  QCoreApplication::processEvents();
  // The printer may still be taking the last bytes the program wrote.
  ASSERT_TRUE(WaitFor([&] { return !Records().empty() && Records().back().ended; }));

  const auto records = Records();
  // Exactly one record means the image went out in one attempt, with no silent repeat behind a
  // good result.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].path, c.path);
  EXPECT_TRUE(records[0].verified) << records[0].error;
  // The comparison is with the bare image in the type-1 cases too, so the 76-byte head must not
  // turn up in the data the printer recorded.
  EXPECT_EQ(records[0].data, image.toStdString());
  EXPECT_EQ(Version(), fresh);
  if (type1) {
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    EXPECT_TRUE(form->Firmware().TestWidgets().lblProgressInfo->text().startsWith(Text("Lang_Word_Download") +
                                                                                  Text("Lang_Word_Success")))
        << form->Firmware().TestWidgets().lblProgressInfo->text().toStdString();
    EXPECT_TRUE(form->Firmware().TestWidgets().proDFU->isHidden());
    // do "reset_printer" follows the result.
    EXPECT_TRUE(WaitFor([&] {
      // The restart command has to be the last one recorded. It is waited for because it may reach
      // the printer after the window has already gone idle.
      const auto cmds = printer->commands();
      return !cmds.empty() && vprinter::describe(cmds.back()) == "do \"reset_printer\"";
    }));
  } else {
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
    EXPECT_EQ(boxes.boxes()[0].text, Text("msgUS") + "\r\n" + Text(c.doneKey));
    EXPECT_TRUE(form->Firmware().TestWidgets().proDFU->isHidden());
    EXPECT_TRUE(form->Firmware().TestWidgets().lblProgressInfo->isHidden());
    // Beyond the end marker nothing else may have been written. A stray byte after "^END" fails
    // here even when the image itself arrived whole.
    EXPECT_TRUE(printer->received().ends_with("^END"));
  }
  ExpectIdleAndUnlocked(form);
}

// The sizes exercise the last block. 100 * 1024 + 3 is 102403 bytes, which in 8 KiB blocks is 12
// full ones and a rest of 4099; 30 * 1024 leaves a rest of 6144. The serial cases use the smaller
// image. The lambda gives GoogleTest the case name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, FirmwareWholeImageWindow,
    ::testing::Values(WholeCase{"Gen1Tcp", "tQ1V", Link::Tcp, 100 * 1024 + 3, "ota", "msgSRP"},
                      WholeCase{"Gen1Serial", "tQ1V", Link::Serial, 30 * 1024, "ota", "msgSRP"},
                      WholeCase{"Gen2Tcp", "hB8B", Link::Tcp, 100 * 1024 + 3, "update_firmware", "msgARP"},
                      WholeCase{"Gen2Serial", "hB8B", Link::Serial, 30 * 1024, "update_firmware", "msgARP"},
                      WholeCase{"Type1ByFeature", "hN9Z", Link::Tcp, 10 * 1024 + 1, "dfu", ""},
                      WholeCase{"Type1ByModelList", "qG550 Plus", Link::Tcp, 3 * 1024, "dfu", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareWindowTest, WindowLockedWhileTheBlocksGoAndTheProgressCounts) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  // The 100 ms delay on the blocks keeps the upgrade running long enough for the lock checks below
  // to see it in progress.
  SetFirmwareFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, -1, 100});
  std::vector<QString> captions;
  // Samples the caption at the moment the bar's value changes and skips a repeat of the last one.
  // The final check therefore holds only if the caption is written no later than the bar's last
  // step; a caption updated afterwards would leave an older text at the end of the list.
  QObject::connect(form->Firmware().TestWidgets().proDFU, &QProgressBar::valueChanged, form, [&](int) {
    if (captions.empty() || captions.back() != form->Firmware().TestWidgets().lblProgressInfo->text())
      captions.push_back(form->Firmware().TestWidgets().lblProgressInfo->text());
  });
  Choose(form, WriteFile("fw.bin", Image(4 * 8192, "tQ1V V20.9")));
  Click(form);
  // Read directly after the click with no waiting, so the bar's range has to be set before the
  // click handler returns. Four blocks of 8 KiB give a maximum of 32.
  EXPECT_EQ(form->Firmware().TestWidgets().proDFU->maximum(), 4 * 8);
  // A value of 8 means that 8 KiB have been counted, so the checks below run in the middle of the
  // transfer and not before it.
  ASSERT_TRUE(WaitFor([&] { return form->Firmware().TestWidgets().proDFU->value() >= 8; }));
  EXPECT_EQ(form->Firmware().TestWidgets().btnDownload->text(), Text("msgCC"));
  // The download button stays usable while its surroundings are locked, because it is the way to
  // cancel.
  EXPECT_TRUE(form->Firmware().TestWidgets().btnDownload->isEnabled());
  EXPECT_FALSE(form->tlbUtility->isEnabled());
  EXPECT_FALSE(form->pnlPrinter->isEnabled());
  EXPECT_FALSE(form->Firmware().TestWidgets().grpDownloadEnvVar->isEnabled());
  ASSERT_TRUE(WaitIdle(form));
  QCoreApplication::processEvents();
  // Pins the wording of the language text first. If the template changes, the test stops here and
  // not at the literal caption built from it on the next line.
  ASSERT_EQ(Text("ProgressInfo"), "{0} of {1} KB");
  EXPECT_EQ(captions.back(), "32 of 32 KB");
  ExpectIdleAndUnlocked(form);
}

// The first generation's block size is the printer's "pack_length" answer (four bytes, low first):
// the frames the printer takes and the bar's maximum (blocks x the size in KiB) follow it.
struct PackCase {
  const char* name;
  const char* reply;  // four bytes
  int blockSize;
};

class FirmwarePackLength : public FirmwareWindowTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(FirmwarePackLength, FramesAndTheBarFollowThePrintersAnswer) {
  const PackCase& c = GetParam();
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  // The length is passed explicitly because the reply begins with a zero byte; building the string
  // from the pointer alone would give an empty one. The reply must be in place before the click,
  // which is when the program asks for it.
  printer->withDownloads([&](vprinter::Downloads& d) { d.setPackLengthReply(std::string(c.reply, 4)); });
  const QByteArray image = Image(5 * 8192 + 100, "tQ1V V22.0");
  Choose(form, WriteFile("fw.bin", image));
  Click(form);
  // Rounds up so that the partial last block counts. The image is 41060 bytes: with 8192-byte
  // blocks that is 6 blocks and a maximum of 6 * 8 = 48, with 1024-byte blocks it is 41 blocks and
  // a maximum of 41.
  const int blocks = (static_cast<int>(image.size()) + c.blockSize - 1) / c.blockSize;
  EXPECT_EQ(form->Firmware().TestWidgets().proDFU->maximum(), blocks * (c.blockSize / 1024));
  ASSERT_TRUE(WaitIdle(form));
  ASSERT_TRUE(WaitFor([&] { return !Records().empty() && Records().back().ended; }));
  EXPECT_EQ(Records().back().blocks, blocks);
  // The last block carries 100 bytes in both cases, so equality here also shows that it was not
  // padded to the full block size.
  EXPECT_EQ(Records().back().data, image.toStdString());
  EXPECT_EQ(Version(), "tQ1V V22.0");
}

// Low byte first, 00 20 00 00 reads as 0x2000 = 8192 and 00 04 00 00 as 0x0400 = 1024. blockSize
// repeats the decoded value by hand, so the two fields have to be changed together.
INSTANTIATE_TEST_SUITE_P(Answers, FirmwarePackLength,
                         ::testing::Values(PackCase{"EightKiB", "\x00\x20\x00\x00", 8192},
                                           PackCase{"OneKiB", "\x00\x04\x00\x00", 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareWindowTest, APrinterOfNoGenerationGetsNothingAndTheErrorBox) {
  TfrmSetTool* form = StartWith("gM5Z");
  ASSERT_NE(form, nullptr);
  Choose(form, WriteFile("fw.bin", Image(3 * 8192, "NEW")));
  // Forgets the commands that belong to opening the window, so the loop below judges just what the
  // click caused.
  printer->clearRecord();
  Click(form);
  ASSERT_TRUE(WaitIdle(form));
  QCoreApplication::processEvents();
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, Text("FormDownloadFont_ErrIO"));
  EXPECT_TRUE(Records().empty());
  // Other commands may be sent; what must not appear is one that asks for the block size or
  // announces an image. The search is for substrings, so the words are found wherever they stand
  // in the described command.
  for (const auto& cmd : printer->commands()) {
    const std::string line = vprinter::describe(cmd);
    EXPECT_EQ(line.find("pack_length"), std::string::npos) << line;
    EXPECT_EQ(line.find("ota"), std::string::npos) << line;
    EXPECT_EQ(line.find("update_firmware"), std::string::npos) << line;
  }
  EXPECT_FALSE(PrinterBusy());
  ExpectIdleAndUnlocked(form);
}

// One failing upgrade. A non-empty message is the suffix expected after msgPNR, as in the
// second-generation cases; an empty one stands for the general two-line failure text.
struct FaultCase {
  const char* name;
  const char* model;
  FirmwareFault fault;
  const char* message;  // "" for the failure message
};

// Each row gives the printer one misbehaviour. The ending is checked the same way for all of them:
// one error box, the old version still stored and the window released.
class FirmwareFaultWindow : public FirmwareWindowTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FirmwareFaultWindow, FailureMessageUnlockedWindowAndTheOldVersion) {
  const FaultCase& c = GetParam();
  TfrmSetTool* form = StartWith(c.model);
  ASSERT_NE(form, nullptr);
  const std::string old = Version();
  SetFirmwareFault(c.fault);
  const QByteArray image = Image(5 * 8192 + 100, "NEW");
  // The file format follows from this one model name. A further type-1 model added to the table
  // has to be recognised here too, or its image would go out without a head.
  const bool type1 = std::string(c.model) == "hN9Z";
  Choose(form, WriteFile("fw.bin", type1 ? Type1File(image) : image));
  Click(form);
  ASSERT_TRUE(WaitIdle(form));
  ASSERT_TRUE(WaitFor([&] { return !boxes.boxes().isEmpty(); }));
  QCoreApplication::processEvents();

  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
  // *c.message looks at the first character, so the empty string takes the general text. For
  // "(ERRNO:01)" the whole box has to be msgPNR followed directly by that code.
  const QString expected = *c.message ? Text("msgPNR") + c.message : Failure();
  EXPECT_EQ(boxes.boxes()[0].text, expected);
  EXPECT_EQ(Version(), old);
  if (type1) {
    EXPECT_TRUE(form->Firmware().TestWidgets().lblProgressInfo->text().startsWith(Text("Lang_Word_Download") +
                                                                                  Text("Lang_Word_fail")));
  }
  ExpectIdleAndUnlocked(form);
}

// The third value of a fault is a block index counted from zero, the fourth a delay in
// milliseconds and the fifth the reply text. The first-generation image is 5 * 8192 + 100 bytes,
// six blocks at 8 KiB, so indexes 1, 2 and 3 all fall inside the transfer and not on its last
// block.
INSTANTIATE_TEST_SUITE_P(
    Table, FirmwareFaultWindow,
    ::testing::Values(
        FaultCase{
            "Gen1SilentAtBlock2", "tQ1V", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Block, 2}, ""},
        FaultCase{
            "Gen1RefusedAtBlock1", "tQ1V", {FirmwareFault::Kind::Refuse, FirmwareFault::Stage::Block, 1}, ""},
        FaultCase{
            "Gen1DroppedAtBlock3", "tQ1V", {FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 3}, ""},
        FaultCase{"Gen2NoAnswer",
                  "hB8B",
                  {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Announce},
                  "(ERRNO:01)"},
        FaultCase{"Gen2Refused",
                  "hB8B",
                  {FirmwareFault::Kind::Refuse, FirmwareFault::Stage::Announce},
                  "(ERRNO:02)(2)"},
        FaultCase{"Gen2OneByte",
                  "hB8B",
                  {FirmwareFault::Kind::Reply, FirmwareFault::Stage::Announce, -1, 0, "O"},
                  "(ERRNO:03)"},
        FaultCase{
            "Type1NoGoAhead", "hN9Z", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Announce}, ""},
        FaultCase{"Type1Refused", "hN9Z", {FirmwareFault::Kind::Refuse, FirmwareFault::Stage::Result}, ""},
        FaultCase{"Type1NoResult", "hN9Z", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result}, ""},
        FaultCase{
            "Type1DroppedAtBlock2", "hN9Z", {FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 2}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareWindowTest, Gen2AnswerWaitsAreCountedByTheClock) {
  // On the serial line: a network port's close has a pause of the same length.
  TfrmSetTool* form = StartWith("hB8B", Link::Serial);
  ASSERT_NE(form, nullptr);
  SetFirmwareFault({FirmwareFault::Kind::Silence, FirmwareFault::Stage::Announce});
  Choose(form, WriteFile("fw.bin", Image(1000, "NEW")));
  // Drops the pauses recorded while the window was starting, so that the count below belongs to
  // the announcement alone.
  clock->clear();
  Click(form);
  // There is no WaitIdle before this read. The count is right only because the whole wait for the
  // answer takes place before the click returns; moving that wait elsewhere would need a wait
  // here.
  const auto sleeps = clock->sleeps();
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1000u), 15);
  // The announcement went, and no image byte after it.
  EXPECT_TRUE(printer->received().ends_with("fw.bin,1000,"));
}

TEST_F(FirmwareWindowTest, CancelStopsTheSenderBeforeTheCaptionReturnsAndASecondStartWorks) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  // With 150 ms for a block, twenty 8 KiB blocks take about three seconds, which leaves ample time
  // to press cancel in the middle.
  SetFirmwareFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, -1, 150});
  const QByteArray image = Image(20 * 8192, "tQ1V V21.0");
  Choose(form, WriteFile("fw.bin", image));
  Click(form);
  ASSERT_TRUE(WaitFor([&] { return form->Firmware().TestWidgets().proDFU->value() >= 16; }));
  // The second click on the same button is the cancel. No wait follows on purpose: the checks
  // below demand that everything is finished when the click returns.
  Click(form);
  // The click returned: the sender has ended, the progress worker said so, the window is back.
  EXPECT_FALSE(form->Firmware().Running());
  // The byte count is taken after the cancel and compared again later. Equal counts show that no
  // sender was left running behind an idle-looking window.
  const std::size_t received = printer->received().size();
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, Failure());
  EXPECT_TRUE(form->Firmware().TestWidgets().proDFU->isHidden());
  ExpectIdleAndUnlocked(form);
  // The condition is never true, so this simply lets 400 ms go by. That is more than two of the
  // 150 ms block delays, time enough for a surviving sender to give itself away.
  WaitFor([] { return false; }, 400);
  EXPECT_EQ(printer->received().size(), received) << "a block after the cancel";
  EXPECT_EQ(printer->received().find("^END"), std::string::npos);
  // at(0) throws when there is no record, which fails the test and does not read past the end. The
  // cancelled attempt has to hold less than the full image.
  EXPECT_LT(Records().at(0).data.size(), static_cast<std::size_t>(image.size()));

  // The second start uses the file still chosen in the window. The old failure box is cleared
  // first, since otherwise the wait below would end on it at once.
  SetFirmwareFault({});
  boxes.clear();
  Click(form);
  ASSERT_TRUE(WaitIdle(form));
  ASSERT_TRUE(WaitFor([&] { return !boxes.boxes().isEmpty(); }));
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info) << BoxesText().toStdString();
  ASSERT_TRUE(WaitFor([&] { return Records().back().ended; }));
  // back() is now the second attempt's record. Its data must be the complete image, with nothing
  // carried over from the cancelled transfer in front.
  EXPECT_EQ(Records().back().data, image.toStdString());
  EXPECT_EQ(Version(), "tQ1V V21.0");
}

TEST_F(FirmwareWindowTest, CancelDuringTheLastAcknowledgementKeepsTheSendersOutcomeAlone) {
  // Reads that wait long enough for the late answer below, on a loaded machine too.
  readTimeout.reset();
  // The default override is released before this one is made, in the same order as in the
  // whole-image fixture. The 2000 ms stay well above the 700 ms by which the last answer is
  // delayed.
  readTimeout = std::make_unique<mwtest::ScopedEnv>("GEMESOK_PORT_READ_MS", "2000");
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  // Blocks of 8 KiB, three of them; the last one's answer comes late, and the cancel is pressed while
  // it is awaited. Late, but within the time a cancel waits for the sender: past it, the sender is
  // left to end on its own and its word goes unheard.
  static_assert(700 < kWorkerStopDeadlineMs);
  // Fixing the block size makes the arithmetic certain: 3 * 8192 bytes are three blocks, so index
  // 2 in the fault below is the last one whatever the printer would answer by default.
  printer->withDownloads([](vprinter::Downloads& d) { d.setPackLengthReply(std::string("\x00\x20\x00\x00", 4)); });
  SetFirmwareFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, 2, 700});
  const QByteArray image = Image(3 * 8192, "tQ1V V21.5");
  Choose(form, WriteFile("fw.bin", image));
  Click(form);
  // Two blocks acknowledged: the sender is past its last look for a cancel and awaits the last
  // block's answer.
  ASSERT_TRUE(WaitFor([&] {
    // The bar at 16 means two blocks of 8 KiB are acknowledged. The second condition ends the wait
    // early if the upgrade has already stopped, and the assertion that follows then reports the
    // boxes.
    return form->Firmware().TestWidgets().proDFU->value() >= 2 * 8 || !form->Firmware().Running();
  }));
  ASSERT_TRUE(form->Firmware().Running()) << BoxesText().toStdString();
  // Cancels at the one moment when nothing is left to send. The click has to wait for the late
  // answer and let the sender's own result stand.
  Click(form);
  EXPECT_FALSE(form->Firmware().Running());
  QCoreApplication::processEvents();
  // The sender had sent every block: the upgrade went, and nothing says otherwise.
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
  EXPECT_TRUE(boxes.boxes()[0].text.startsWith(Text("msgUS"))) << BoxesText().toStdString();
  ASSERT_TRUE(WaitFor([&] { return Records().back().ended; }));
  EXPECT_EQ(Records().back().data, image.toStdString());
  ExpectIdleAndUnlocked(form);
}

// The type-1 restart advice follows only a failure after do "dfu" went; an end before it has
// said why in its own way.
struct Type1EndCase {
  // One way for a type-1 upgrade to end. The flags prepare the surroundings, dfuSent says whether
  // the announcement may have gone out, and box and status describe what the user is shown.
  const char* name;
  int fileSize;        // bytes of the chosen file (a whole type-1 file when 0)
  bool fileExists;
  bool opens;          // false: a folder stands under the file's name
  bool printerThere;
  FirmwareFault fault;
  bool dfuSent;
  const char* box;     // "failure", "port" (the open's box), "unreadable" or "" (none)
  const char* status;  // the status line: "fail", "success", or a language key it equals ("" to skip)
};

class FirmwareType1Ends : public FirmwareWindowTest, public ::testing::WithParamInterface<Type1EndCase> {};

TEST_P(FirmwareType1Ends, TheRestartAdviceOnlyAfterTheImageWasAnnounced) {
  const Type1EndCase& c = GetParam();
  TfrmSetTool* form = StartWith("hN9Z");
  ASSERT_NE(form, nullptr);
  SetFirmwareFault(c.fault);
  // A non-zero size uses the plain image with no type-1 head in front, which is how the short-file
  // case gets a file that cannot contain one.
  const QByteArray file = c.fileSize ? Image(c.fileSize, "NEW") : Type1File(Image(3000, "NEW"));
  const QString path = WriteFile("fw.bin", file);
  Choose(form, path);
  // The file vanishes after it has been chosen, so the start button is already enabled and the
  // start itself has to notice. The folder case passes through here as well, because the name must
  // be free before mkdir can use it.
  if (!c.fileExists || !c.opens) {
    ASSERT_TRUE(QFile::remove(path));
  }
  if (!c.opens) {
    ASSERT_TRUE(QDir().mkdir(path));
  }
  // Destroying the virtual printer leaves nothing for the port to connect to. The pointer is null
  // from here on, so the command check further down asks for it first.
  if (!c.printerThere) printer.reset();
  Click(form);
  ASSERT_TRUE(WaitIdle(form));
  QCoreApplication::processEvents();
  const std::string box = c.box;
  if (box.empty()) {
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  } else {
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
    if (box == "failure") {
      EXPECT_EQ(boxes.boxes()[0].text, Failure());
    } else if (box == "unreadable") {
      EXPECT_EQ(boxes.boxes()[0].text, "The file could not be read. Nothing was sent.");
    } else {
      // For "port" the exact wording is left open. What matters is that it is an error box and not
      // the text with the restart advice.
      EXPECT_NE(boxes.boxes()[0].text, Failure());
    }
  }
  const std::string status = c.status;
  const QString shown = form->Firmware().TestWidgets().lblProgressInfo->text();
  if (status == "fail") {
    EXPECT_TRUE(shown.startsWith(Text("Lang_Word_Download") + Text("Lang_Word_fail"))) << shown.toStdString();
  } else if (status == "success") {
    EXPECT_TRUE(shown.startsWith(Text("Lang_Word_Download") + Text("Lang_Word_Success"))) << shown.toStdString();
  } else if (!status.empty()) {
    EXPECT_EQ(shown, Text(c.status));
  }
  // A status is shown where the user can read it.
  if (!status.empty()) {
    EXPECT_FALSE(form->Firmware().TestWidgets().lblProgressInfo->isHidden());
  }
  if (printer) {
    // Looks through the whole list and not just at the last command, since others may follow. The
    // comparison works both ways: an announcement that is missing fails the test just like one
    // that should not have gone.
    bool dfu = false;
    for (const auto& cmd : printer->commands())
      if (vprinter::describe(cmd) == "do \"dfu\"") dfu = true;
    EXPECT_EQ(dfu, c.dfuSent);
  }
  EXPECT_FALSE(PrinterBusy());
  ExpectIdleAndUnlocked(form);
}

// The short case uses 75 bytes, one less than the 76-byte head. Its announcement still goes out,
// so it belongs to the ends that carry the restart advice, whereas a missing file, an unreadable
// one or a closed port ends before that point.
INSTANTIATE_TEST_SUITE_P(
    Table, FirmwareType1Ends,
    ::testing::Values(
        Type1EndCase{"FileMissing", 0, false, true, true, {}, false, "", "_Err_FileNotExist"},
        // There by name but no file to open: a failed download, told before the port is touched.
        Type1EndCase{"FileDoesNotOpen", 0, true, false, true, {}, false, "unreadable", "fail"},
        Type1EndCase{"PortDoesNotOpen", 0, true, true, false, {}, false, "port", ""},
        Type1EndCase{"ShorterThanItsHead", 75, true, true, true, {}, true, "failure", "fail"},
        // The result byte 00 comes on the third of the five tries: a success, no box.
        Type1EndCase{"ResultOnTheThirdTry",
                     0,
                     true,
                     true,
                     true,
                     {FirmwareFault::Kind::Slow, FirmwareFault::Stage::Result, -1, 500},
                     true,
                     "",
                     "success"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareWindowTest, Type1CancelStopsTheWorkerAndSaysSo) {
  TfrmSetTool* form = StartWith("hN9Z");
  ASSERT_NE(form, nullptr);
  // The result never comes: the worker waits in its five tries until the cancel.
  SetFirmwareFault({FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result});
  Choose(form, WriteFile("fw.bin", Type1File(Image(3000, "NEW"))));
  Click(form);
  // The bar's new maximum serves as the sign that the transfer has been set up. Clicking earlier
  // could cancel before the state this test is about.
  ASSERT_TRUE(WaitFor([&] { return form->Firmware().TestWidgets().proDFU->maximum() == 3; }));
  Click(form);
  EXPECT_FALSE(form->Firmware().Running());
  // A cancelled type-1 upgrade reports through the status line: the template's {0} is filled with
  // another language text and msgRP is appended. No message box goes with it, unlike the cancel of
  // a first-generation upgrade.
  EXPECT_EQ(form->Firmware().TestWidgets().lblProgressInfo->text(),
            Text("Lang_All_00210080_55").replace("{0}", Text("Lang_All_00210080_11")) + Text("msgRP"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  ExpectIdleAndUnlocked(form);
}

TEST_F(FirmwareWindowTest, ClosingTheWindowMidUpgradeStopsBothWorkers) {
  TfrmSetTool* form = StartWith("tQ1V");
  ASSERT_NE(form, nullptr);
  SetFirmwareFault({FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, -1, 150});
  Choose(form, WriteFile("fw.bin", Image(30 * 8192, "NEW")));
  Click(form);
  ASSERT_TRUE(WaitFor([&] { return form->Firmware().TestWidgets().proDFU->value() >= 8; }));
  // Destroying the window has to stop the transfer and wait for it. The pointer is dangling
  // afterwards, so the remaining checks use the printer and the recorded boxes.
  delete form;
  const std::size_t received = printer->received().size();
  WaitFor([] { return false; }, 400);
  EXPECT_EQ(printer->received().size(), received);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // The literal is the version this virtual printer starts with. The interrupted image says "NEW",
  // so an unchanged value shows that the partial transfer was not taken as an upgrade.
  EXPECT_EQ(printer->store().value("printer_version"), "tQ1V V20.1.3");
}

TEST_F(FirmwareWindowTest, ClosingTheWindowMidType1UpgradeStopsItsWorker) {
  TfrmSetTool* form = StartWith("hN9Z");
  ASSERT_NE(form, nullptr);
  SetFirmwareFault({FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result});
  Choose(form, WriteFile("fw.bin", Type1File(Image(3000, "NEW"))));
  Click(form);
  ASSERT_TRUE(WaitFor([&] { return form->Firmware().TestWidgets().proDFU->maximum() == 3; }));
  // The worker is waiting for a result that does not come, so the window has to end that wait
  // itself. No box may appear for a window that is gone.
  delete form;
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

// ---- The environment block ----

class EnvBlockWindowTest : public FirmwareWindowTest {
 protected:
  // Points the program's folder at the test's temporary one, which is where env.txt gets written.
  // This is done after the window has started, and the trailing slash belongs to the value.
  TfrmSetTool* StartEnv() {
    TfrmSetTool* form = StartWith("hN9Z");
    if (form) gAppDir = temp.path() + "/";
    return form;
  }
  void WriteEnv(const QByteArray& text) { WriteFile("env.txt", text); }
  // Returns the block the virtual printer kept, or an empty string when it kept none. The failure
  // cases rely on that to show that nothing was accepted.
  std::string EnvBlock() {
    std::string out;
    printer->withFirmware([&](vprinter::Firmware& f) { out = f.envBlock(); });
    return out;
  }
  // The exchange is finished when the click returns. The tests read the box and the block right
  // after this call without waiting for anything.
  void Send(TfrmSetTool* form, const QString& value) {
    form->Firmware().TestWidgets().envValue->setText(value);
    QTest::mouseClick(form->Firmware().TestWidgets().btnEnvVar, Qt::LeftButton);
  }
};

TEST_F(EnvBlockWindowTest, FileAndTrimmedValueArriveAsTheBlock) {
  TfrmSetTool* form = StartEnv();
  ASSERT_NE(form, nullptr);
  // The last line ends at "b=" so that the typed value completes it: the file's final line break
  // is dropped, the trimmed 7 is joined on, and the remaining line break becomes a zero byte.
  WriteEnv("a=1\r\nb=\r\n");
  Send(form, "  7 ");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text,
            Text("Lang_Word_Download") + Text("Lang_Word_Success") + Text("Lang_Word_Exclamation"));
  const std::string block = EnvBlock();
  ASSERT_EQ(block.size(), 65536u);
  // The text starts after the first four bytes of the block. "a=1", a zero and "b=7" fill bytes 4
  // to 10, and from byte 11 to the end the block must be zeros. The explicit length 8 keeps the
  // embedded zeros in the expected string.
  EXPECT_EQ(block.substr(4, 8), std::string("a=1\0b=7\0", 8));
  EXPECT_EQ(block.find_first_not_of('\0', 11), std::string::npos);
  // No restart follows the block.
  for (const auto& cmd : printer->commands()) EXPECT_NE(vprinter::describe(cmd), "do \"reset_printer\"");
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
}

TEST_F(EnvBlockWindowTest, TooLongIsRefusedBeforeAnythingIsSent) {
  TfrmSetTool* form = StartEnv();
  ASSERT_NE(form, nullptr);
  // The block has 65536 bytes and its text begins at byte 4, which leaves room for 65532. With
  // 65531 bytes in the file, a value of two characters makes 65533 and is refused, while one
  // character makes exactly 65532.
  WriteEnv(QByteArray(65531, 'x'));
  Send(form, "ab");  // one byte more than the block holds
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("Lang_Word_BreakDown") + Text("Lang_Word_Exclamation") +
                                       Text("Lang_EnvVarTooLong") + "(ERRNO:20190913_095401)");
  EXPECT_TRUE(printer->received().empty());
  boxes.clear();
  Send(form, "a");  // exactly fits
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text,
            Text("Lang_Word_Download") + Text("Lang_Word_Success") + Text("Lang_Word_Exclamation"));
  // In the exact fit the typed character lands in the last byte, index 65535, with no zero after
  // it.
  EXPECT_EQ(EnvBlock().substr(65535), "a");
}

// One refused or failed environment download. The first two rows stop before the exchange, one for
// the value and one for the file, and each leaves the other input valid so that a single cause is
// tested.
struct EnvCase {
  const char* name;
  bool envFile;
  const char* value;
  FirmwareFault fault;
  const char* key;  // the box's text: a key, or "fail" for the download's failure text
};

class EnvBlockCases : public EnvBlockWindowTest, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(EnvBlockCases, OneBoxPortClosedNothingKept) {
  const EnvCase& c = GetParam();
  TfrmSetTool* form = StartEnv();
  ASSERT_NE(form, nullptr);
  if (c.envFile) WriteEnv("a=1\n");
  SetFirmwareFault(c.fault);
  Send(form, c.value);
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  // Three forms of text: the download failure is put together from words, the missing-file text
  // gets an exclamation added, and other keys stand as they are. A new key that needs a suffix has
  // to be given its own branch.
  const QString expected =
      std::string(c.key) == "fail"
          ? Text("Lang_Word_Download") + Text("Lang_Word_fail") + Text("Lang_Word_Exclamation")
      : std::string(c.key) == "Lang_EnvVarFileNotExists" ? Text(c.key) + Text("Lang_Word_Exclamation")
                                                         : Text(c.key);
  EXPECT_EQ(boxes.boxes()[0].text, expected);
  // This holds for the row without a result too: the data has been sent there, yet the virtual
  // printer keeps no block.
  EXPECT_TRUE(EnvBlock().empty());
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnvBlockCases,
    ::testing::Values(
        EnvCase{"Blanks", true, "   ", {}, "Lang_EnvVarIsEmpty"},
        EnvCase{"NoEnvFile", false, "7", {}, "Lang_EnvVarFileNotExists"},
        EnvCase{
            "NoGoAhead", true, "7", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Announce}, "fail"},
        EnvCase{"NoResult", true, "7", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result}, "fail"},
        EnvCase{"Dropped", true, "7", {FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 3}, "fail"}),
    [](const auto& info) { return std::string(info.param.name); });

// The exchange after do "dfu" in the debug log, step by step, with its pauses.
struct EnvTraceCase {
  const char* name;
  FirmwareFault fault;
  std::vector<const char*> lines;  // the exchange's lines; "*" stands for a read's own result
  int resultPauses;                // the second-long pauses between result reads
};

class EnvBlockTrace : public EnvBlockWindowTest, public ::testing::WithParamInterface<EnvTraceCase> {};

TEST_P(EnvBlockTrace, TheExchangeLeavesItsStepsInTheDebugLog) {
  const EnvTraceCase& c = GetParam();
  TfrmSetTool* form = StartEnv();
  ASSERT_NE(form, nullptr);
  WriteEnv("a=1\n");
  SetFirmwareFault(c.fault);
  // Debug mode from here on, with the log in the test's folder.
  const QString debugBase = gGlobalVar->DebugBaseDir;
  gGlobalVar->DebugBaseDir = temp.filePath("debug") + "/";
  gGlobalVar->DebugMode = 1;
  Send(form, "7");
  // The name is asked for while the test's folder and debug mode are still set; after they are
  // restored it could point to another place.
  const QString logFile = gGlobalVar->GetLogFileName();
  gGlobalVar->DebugMode = 0;
  gGlobalVar->DebugBaseDir = debugBase;
  QFile f(logFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << logFile.toStdString();
  QStringList lines;
  for (const QString& line : QString::fromUtf8(f.readAll()).split("\r\n")) {
    // The time stamp with its closing colon is 10 + 1 + 12 + 1 = 24 characters long. Cutting it
    // off makes the lines comparable from run to run.
    const QString text = line.mid(24);  // after "yyyy-mm-dd hh:nn:ss.zzz:"
    // Keeps the lines about sending the CRC and length, sending the data and judging the result.
    // Other log entries, and the empty piece after the last line break, are dropped.
    if (text.contains("下发Crc和长度") || text.contains("下发环境变量数据") || text.contains("判定下载环境变量"))
      lines << text;
  }
  const std::string all = lines.join('\n').toStdString();
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.lines.size())) << all;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // A line without "*" has to match exactly. With one, the text before and after it is compared
    // and the read's own result between them is left open. The code looks at two parts, so a line
    // can hold one "*".
    const QStringList parts = QString::fromUtf8(c.lines[static_cast<std::size_t>(i)]).split('*');
    if (parts.size() == 1) {
      EXPECT_EQ(lines[i], parts[0]) << all;
    } else {
      EXPECT_TRUE(lines[i].startsWith(parts[0]) && lines[i].endsWith(parts[1])) << lines[i].toStdString();
    }
  }
  const std::vector<uint32_t> sleeps = clock->sleeps();
  // A pause follows a failed result read and not a successful one: the good case has none, and
  // five failed tries give five, the last try included.
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1000u), c.resultPauses);
  EXPECT_GE(std::count(sleeps.begin(), sleeps.end(), 100u), 2);
}

// The strings are compared character for character, including the two leading spaces and the colon
// that some error lines lack. Without the go-ahead the list ends after the fourth line, since no
// data is sent then.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvBlockTrace,
    ::testing::Values(
        EnvTraceCase{"Taken",
                     {},
                     {"Action:下发Crc和长度:,Step:Before,Res:...", "  Action:下发Crc和长度:,Step:After,Res:0",
                      "Action:获取回复-下发Crc和长度:,Step:Before,Res:...",
                      "Action:获取回复-下发Crc和长度:,Step:After,Res:0,ReadedLen:1",
                      "Action:下发环境变量数据:,Step:Before,Res:...", "  Action:下发环境变量数据:,Step:After,Res:0",
                      "Action:获取回复第1次-下发环境变量数据:,Step:Before,Res:...",
                      "  Action:获取回复-下发环境变量数据:,Step:After,Res:0,ReadedLen:1",
                      "Action:判定下载环境变量是否成功:,Step:Before,Res:成功"},
                     0},
        EnvTraceCase{"NoGoAhead",
                     {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Announce},
                     {"Action:下发Crc和长度:,Step:Before,Res:...", "  Action:下发Crc和长度:,Step:After,Res:0",
                      "Action:获取回复-下发Crc和长度:,Step:Before,Res:...",
                      "Action:获取回复-下发Crc和长度,Step:After,Res:*,ReadedLen:0,ERRNO:20190915_110001"},
                     0},
        EnvTraceCase{"NoResult",
                     {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result},
                     {"Action:下发Crc和长度:,Step:Before,Res:...", "  Action:下发Crc和长度:,Step:After,Res:0",
                      "Action:获取回复-下发Crc和长度:,Step:Before,Res:...",
                      "Action:获取回复-下发Crc和长度:,Step:After,Res:0,ReadedLen:1",
                      "Action:下发环境变量数据:,Step:Before,Res:...", "  Action:下发环境变量数据:,Step:After,Res:0",
                      "Action:获取回复第1次-下发环境变量数据:,Step:Before,Res:...",
                      "  Action:获取回复-下发环境变量数据,Res:*,ReadedLen:0,ERRNO:20190915_111401",
                      "Action:获取回复第2次-下发环境变量数据:,Step:Before,Res:...",
                      "  Action:获取回复-下发环境变量数据,Res:*,ReadedLen:0,ERRNO:20190915_111401",
                      "Action:获取回复第3次-下发环境变量数据:,Step:Before,Res:...",
                      "  Action:获取回复-下发环境变量数据,Res:*,ReadedLen:0,ERRNO:20190915_111401",
                      "Action:获取回复第4次-下发环境变量数据:,Step:Before,Res:...",
                      "  Action:获取回复-下发环境变量数据,Res:*,ReadedLen:0,ERRNO:20190915_111401",
                      "Action:获取回复第5次-下发环境变量数据:,Step:Before,Res:...",
                      "  Action:获取回复-下发环境变量数据,Res:*,ReadedLen:0,ERRNO:20190915_111401",
                      "Action:判定下载环境变量是否成功:,Step:Before,Res:失败"},
                     5}),
    [](const auto& info) { return std::string(info.param.name); });

// The firmware page and its screen-file group share one panel: Tab goes through the inputs of both
// in the page's order, the screen file's start and erase after the firmware's own buttons.
TEST_F(FirmwareWindowTest, TabGoesThroughBothGroupsInThePagesOrder) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const TFirmwareWidgets& fw = form->Firmware().TestWidgets();
  const TScreenFileWidgets& sf = form->ScreenFiles().TestWidgets();
  // The list is the expected order itself, mixed from both groups. A new input on the page has to
  // be entered at its place here, as controls not in the list are passed over without a failure.
  const QList<QWidget*> page{fw.envValue,       sf.cmbDFUType,    sf.logoNumber,    sf.chosenFile,
                             sf.chooseFile,     sf.screenKind,    fw.edtPFwCurrVer, fw.edtPFwLastOutVer,
                             fw.btnSwtToTstPgm, fw.btnEnvVar,     fw.txtFileName,   fw.btnSF,
                             fw.btnDownload,    sf.startDownload, sf.eraseLogo};
  QStringList expected;
  for (QWidget* control : page) expected << control->objectName();
  QStringList order;
  QWidget* w = form;
  // Qt's focus chain is a ring, so following it from the window leads back to the window and ends
  // the loop. The test comes at the bottom because the walk also starts there.
  do {
    w = w->nextInFocusChain();
    if (page.contains(w)) order << w->objectName();
  } while (w != form);
  // Comparing object names as one string makes a failure show both orders in readable form, which
  // widget pointers would not.
  EXPECT_EQ(order.join(' ').toStdString(), expected.join(' ').toStdString());
}

TEST_F(FirmwareWindowTest, SwitchToTestProgramSendsItsCommand) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Calls the handler directly and not through a mouse click. The command is then waited for,
  // because the printer may record it after the handler has returned.
  form->Firmware().btnSwtToTstPgmClick();
  ASSERT_TRUE(printer->waitForCommands(1));
  EXPECT_EQ(vprinter::describe(printer->commands().back()), "do \"switch_test\"");
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, Text("msgSRP"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

// The firmware's name goes into the announcement as "name,size,": a name holding what would change
// that is refused at the choice, and the choice leaves nothing to start; its near misses are taken.
struct FirmwareNameCase {
  // One file name offered to the dialog and whether the page has to refuse it. The refusal text is
  // built from the same name.
  const char* name;
  const char* file;
  bool refused;
};

class FirmwareFileName : public FirmwareWindowTest, public ::testing::WithParamInterface<FirmwareNameCase> {};

TEST_P(FirmwareFileName, IsRefusedAtTheChoiceWhenItWouldChangeTheAnnouncement) {
  const FirmwareNameCase& c = GetParam();
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const QString good = WriteFile("before.bin", Image(100, "hB8B V1"));
  // Starts from a valid choice, so a refusal has to clear the field and disable the button. From
  // an empty page those checks would pass without the refusal doing anything.
  Choose(form, good);
  const QString path = WriteFile(c.file, Image(100, "hB8B V1"));
  boxes.clear();
  printer->clearRecord();
  // The dialog's answer is queued before the click because the dialog is answered while the click
  // is being handled. The record is cleared beforehand so that later checks see just this choice.
  boxes.queueAnswer(BoxAnswer{BoxOk, path});
  // Looks for the button by name among the group's direct children, so the test also depends on it
  // staying in grpDownDFU under that name.
  auto* browse =
      form->Firmware().TestWidgets().grpDownDFU->findChild<QPushButton*>("btnSF", Qt::FindDirectChildrenOnly);
  ASSERT_NE(browse, nullptr);
  browse->click();
  if (c.refused) {
    ASSERT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();  // the file dialog, then the refusal
    EXPECT_EQ(boxes.boxes()[1].text, BadFileNameText(c.file));
    EXPECT_TRUE(form->Firmware().TestWidgets().txtFileName->text().isEmpty());
    EXPECT_FALSE(form->Firmware().TestWidgets().btnDownload->isEnabled());
  } else {
    // The file dialog itself counts as one recorded box, so a count of one means that no refusal
    // followed it.
    EXPECT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(form->Firmware().TestWidgets().txtFileName->text(), path);
    EXPECT_TRUE(form->Firmware().TestWidgets().btnDownload->isEnabled());
  }
  EXPECT_TRUE(printer->commands().empty()) << "a choice asks the printer nothing";
}

INSTANTIATE_TEST_SUITE_P(Names, FirmwareFileName,
                         ::testing::Values(FirmwareNameCase{"Comma", "fw,2.bin", true},
                                           FirmwareNameCase{"Semicolon", "fw;2.bin", true},
                                           FirmwareNameCase{"Quote", "fw\"2.bin", true},
                                           FirmwareNameCase{"Dot", "fw.2.bin", false},
                                           FirmwareNameCase{"Colon", "fw:2.bin", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xferwin
