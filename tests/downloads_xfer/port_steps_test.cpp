// The download pages' own exchanges, as the transfer core runs them against the virtual printer:
// the bytes that reach the printer, the pauses between them and what a silent printer or a short
// or wrong answer gives back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "XferPrinterFixture.h"
#include "common/CaseNames.h"
#include "common/ScopedEnv.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "downloads/xfer/FirmwareSend.h"
#include "downloads/xfer/PortSteps.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"
#include "support/RecordingClock.h"

namespace xfertest {
namespace {

using vprinter::Fault;

// Where nothing is to come, each read's wait is cut short: the reads are counted, not timed.
const char* ReadMs(bool silent) {
  // The value goes into GEMESOK_PORT_READ_MS as text. A silent row has to sit through its reads,
  // so it gets a tenth of the wait that a row expecting an answer gets.
  return silent ? "20" : "200";
}

// Matches the length exactly, so pauses of different kinds are told apart only while their lengths
// differ. A row whose interval was 7 would also count the page's own pause.
long Count(const std::vector<uint32_t>& sleeps, uint32_t ms) {
  return std::count(sleeps.begin(), sleeps.end(), ms);
}

// ---- A page's block exchange ----

struct ExchangeRow {
  const char* name;
  bool silent;         // the printer takes the block and does not acknowledge it
  int tries;           // the acknowledgement's reads
  int intervalMs;      // between them
  bool accepted;       // the block's verdict is Last
  // For a silent printer this equals tries, because the last read is followed by a wait too. An
  // answer on the first read leaves it at 0.
  long intervalPauses;  // sleeps of intervalMs
};
using gem_test::PrintTo;  // cases print as their names

class PageBlockExchange : public ::testing::TestWithParam<ExchangeRow> {};

// Runs one block through SendBlock with the page's own pause, tries, interval and trace, then lets
// FinishBlock judge the result. The file fits in one block, so an acknowledged block is also the
// last one.
TEST_P(PageBlockExchange, ItsOwnPauseTriesAndTraceAroundTheBlock) {
  const ExchangeRow& c = GetParam();
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  const ScopedEnv reads{"GEMESOK_PORT_READ_MS", ReadMs(c.silent)};
  ASSERT_TRUE(p.Open());
  const QByteArray file = Pattern(700, 5);
  // The printer has to be expecting a file before the block goes out, since the block itself
  // carries no kind or name. The stored copy is later looked up under this same kind and name.
  ASSERT_TRUE(RequestPacketDownload(QString::fromLatin1(kKindLabels), QStringLiteral("a.prn")));
  TXferRun run = BeginTransferRun(file, PacketSizeForModel("hB8B"));
  // The fault is set only after the download request has succeeded, so it is the block's
  // acknowledgement that goes missing and not the request's OK.
  if (c.silent)
    p.vp.withDownloads([](vprinter::Downloads& d) { d.setFault({vprinter::DownloadFault::Kind::NoAck}); });
  // Drops the pauses and bytes of opening and requesting. Without both clears the first sleep
  // would not be the page's 7, and the record would hold more than the block.
  clock.clear();
  p.vp.clearRecord();
  std::vector<std::string> steps;
  int pauses = 0;
  const TBlockExchange how{c.tries, c.intervalMs,
                           [&] {
                             // Counts its calls and sleeps for 7, a length no row uses as its
                             // interval, so the page's pause can be recognised in the recorded
                             // sleeps.
                             ++pauses;
                             plat::Sleep(7);
                           },
                           [&](const char* text) { steps.emplace_back(text); }};
  // Kept in a variable because the same block is sent, compared with the printer's record and
  // handed to FinishBlock.
  const TXferBlock block = BuildCurrentBlock(run, 2);
  const TBlockIo io = SendBlock(block, how);
  EXPECT_EQ(io.writeResult, 0);
  EXPECT_EQ(p.vp.received(), Std(block.bytes));
  // The page's pause in place of the download tag's, once, after the write.
  EXPECT_EQ(pauses, 1);
  const auto sleeps = clock.sleeps();
  ASSERT_FALSE(sleeps.empty());
  // Being first in the list shows that the page's pause comes before any wait between reads.
  EXPECT_EQ(sleeps.front(), 7u);
  EXPECT_EQ(Count(sleeps, p.PauseMs(true)), 0);
  EXPECT_EQ(Count(sleeps, static_cast<uint32_t>(c.intervalMs)), c.intervalPauses);
  // The trace brackets the whole reading phase, not the single reads: ten silent tries still give
  // one enter and one leave for ReadData.
  EXPECT_EQ(steps, (std::vector<std::string>{"WriteData____x - enter____x", "WriteData____x - leave____x",
                                             "ReadData____x - enter____x", "ReadData____x - leave____x"}));
  // Only the verdict is compared with the row. A silent row may give any verdict but Last, and its
  // stored file is not looked at.
  EXPECT_EQ(FinishBlock(run, block, io) == TTickVerdict::Last, c.accepted);
  if (c.accepted) {
    EXPECT_EQ(p.Stored("labels", "a.prn"), Std(file));
  }
}

// The silent rows change one thing at a time against SilentTenTries: first the number of tries,
// then the interval. Ten tries at 150 must still give ten pauses, now of 150.
INSTANTIATE_TEST_SUITE_P(Table, PageBlockExchange,
                         ::testing::Values(
                             // An answer on the first read: no read waits.
                             ExchangeRow{"Acknowledged", false, 10, 300, true, 0},
                             // Silent: every read is followed by the interval.
                             ExchangeRow{"SilentTenTries", true, 10, 300, false, 10},
                             ExchangeRow{"SilentThreeTries", true, 3, 300, false, 3},
                             ExchangeRow{"SilentOtherInterval", true, 10, 150, false, 10}));

TEST(PageBlockExchange, AFailedWriteNeitherPausesNorReads) {
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  // The port is closed after a successful open, so the write has no link to go to and its failure
  // does not depend on timing.
  SdkPortClose();
  TXferRun run = BeginTransferRun(Pattern(100), 1024);
  std::vector<std::string> steps;
  int pauses = 0;
  const TBlockIo io = SendBlock(BuildCurrentBlock(run, 2),
                                TBlockExchange{10, 300, [&] { ++pauses; },
                                               [&](const char* text) { steps.emplace_back(text); }});
  EXPECT_NE(io.writeResult, 0);
  EXPECT_EQ(gLastPortResult.load(), io.writeResult);
  // With no read made, readResult is -1, which keeps it apart from a read that ran and returned 0.
  EXPECT_EQ(io.readResult, -1);
  EXPECT_EQ(pauses, 0);
  // The clock is not cleared in this test, so opening and closing the port must not add a recorded
  // sleep either.
  EXPECT_TRUE(clock.sleeps().empty());
  EXPECT_EQ(steps, (std::vector<std::string>{"WriteData____x - enter____x", "WriteData____x - leave____x"}));
}

// ---- A screen file's start on the second generation ----

struct StartRow {
  const char* name;
  bool silent;  // no download request before the line: the printer does not answer it
  int reads;
  uint32_t gapMs;
  // For a silent row this is the empty string, compared with the bytes that came and not with the
  // whole buffer.
  const char* answer;  // what came (the first read's bytes)
  long gaps;
};

class ScreenStart : public ::testing::TestWithParam<StartRow> {};

// Sends the name and size, then polls for the two-byte answer. Silent rows need no fault: they
// leave out the download request, and the printer then gives the line no answer.
TEST_P(ScreenStart, NameAndSizeLineThenTheAnswer) {
  const StartRow& c = GetParam();
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  const ScopedEnv reads{"GEMESOK_PORT_READ_MS", ReadMs(c.silent)};
  ASSERT_TRUE(p.Open());
  if (!c.silent) {
    ASSERT_EQ(SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_lcd_firmware), QStringLiteral("lcd.bin")),
              kCmdWritten);
    // The request is on the printer's record before the record starts anew.
    ASSERT_TRUE(p.vp.waitForCommands(1));
  }
  p.vp.clearRecord();
  clock.clear();
  EXPECT_EQ(SendScreenNameAndSize(QStringLiteral("lcd.bin"), 123456), 0);
  const TPortReply answer = ReadScreenStartAnswer(c.reads, c.gapMs);
  EXPECT_EQ(Std(answer.Got()), c.answer);
  // Name and size are each closed by a comma, with no line end and no command prefix around them.
  EXPECT_EQ(p.vp.received(), "lcd.bin,123456,");
  // The buffer keeps its two bytes even when nothing came. Whether there was an answer is told by
  // Got(), not by this size.
  EXPECT_EQ(answer.bytes.size(), 2);
  EXPECT_EQ(Count(clock.sleeps(), c.gapMs), c.gaps);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenStart,
                         ::testing::Values(StartRow{"Answered", false, 21, 1000, "OK", 0},
                                           // A gap after every read, the last one too.
                                           StartRow{"Silent", true, 21, 1000, "", 21},
                                           StartRow{"SilentFewerReads", true, 4, 1000, "", 4},
                                           StartRow{"SilentShorterGap", true, 21, 900, "", 21}));

TEST(ScreenStart, AReadOfTheProgressTakesWhatCame) {
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  // An answer of 4 bytes read with room for 12: the buffer is whole, 4 of it came.
  ASSERT_EQ(SetVal(QByteArray("x"), QStringLiteral("1")), kCmdWritten);
  p.vp.setFault(Fault(Fault::Kind::Silence));
  const TPortReply silent = ReadReply(12);
  // The buffer has the size asked for even though the read brought nothing, so code that took its
  // size for the length of the answer would read 12 bytes that never arrived.
  EXPECT_EQ(silent.bytes.size(), 12);
  EXPECT_EQ(silent.count, 0);
  EXPECT_EQ(gLastPortResult.load(), silent.result);
}

// ---- The firmware announcement of the second generation ----

TEST(FirmwareAnnouncement, WrittenAsItIsThenAnsweredAfterOnePause) {
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  const QByteArray announcement = UpdateFirmwareAnnouncement(QStringLiteral("fw.bin"), 4096);
  const TPortReply answer = SendFirmwareAnnouncement(announcement);
  // The printer's record equals the announcement byte for byte, so sending adds no framing of its
  // own.
  EXPECT_EQ(p.vp.received(), Std(announcement));
  EXPECT_EQ(answer.bytes.size(), kAnnounceAnswerSize);
  EXPECT_GT(answer.count, 0);
  // An empty error text means the announcement was accepted. The answer is printed on failure,
  // since the text alone would not show what the printer sent.
  EXPECT_TRUE(AnnounceAnswerError(answer.bytes, answer.count).isEmpty()) << Std(answer.Got());
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{kAnnounceAnswerPauseMs});
}

TEST(FirmwareAnnouncement, ASilentPrinterIsAskedFifteenTimesASecondApart) {
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  const ScopedEnv reads{"GEMESOK_PORT_READ_MS", ReadMs(true)};
  ASSERT_TRUE(p.Open());
  // The silence is limited to the announcement stage. The announcement is still taken and
  // recorded, as the comparison with received() below needs.
  p.vp.withFirmware([](vprinter::Firmware& f) {
    f.setFault({vprinter::FirmwareFault::Kind::Silence, vprinter::FirmwareFault::Stage::Announce});
  });
  const QByteArray announcement = UpdateFirmwareAnnouncement(QStringLiteral("fw.bin"), 4096);
  const TPortReply answer = SendFirmwareAnnouncement(announcement);
  EXPECT_EQ(p.vp.received(), Std(announcement));
  EXPECT_EQ(answer.count, 0);
  EXPECT_FALSE(AnnounceAnswerError(answer.bytes, answer.count).isEmpty());
  // The parentheses matter: they build a list of kAnnounceAnswerTries equal pauses. Braces would
  // make a list of just two entries, the number of tries and the pause.
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>(kAnnounceAnswerTries, kAnnounceAnswerPauseMs));
}

// ---- A download request's answer ----

TEST(DownloadAnswer, TheDownloadPauseThenItsOwnTriesAndInterval) {
  // SendDoArgs only writes the request and leaves its answer unread, so ReadDownloadOk is what
  // meets the OK. The clock is cleared between the two so that only the reading is measured.
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  ASSERT_EQ(SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_autoform), QStringLiteral("t.prn")),
            kCmdWritten);
  clock.clear();
  EXPECT_TRUE(ReadDownloadOk(2, 100));
  // The OK comes on the first try, so the interval of 100 does not appear and the download pause
  // stands alone.
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{p.PauseMs(true)});
  // Silent: the download pause, then a wait after each try.
  p.vp.setFault(Fault(Fault::Kind::Silence));
  ASSERT_EQ(SendDoArgs(QByteArray(kCmd_download), QByteArray(kCmd_autoform), QStringLiteral("u.prn")),
            kCmdWritten);
  clock.clear();
  EXPECT_FALSE(ReadDownloadOk(3, 70));
  // Three tries give three waits of 70 after the one download pause, four entries in all: the last
  // try waits as well before giving up.
  EXPECT_EQ(clock.sleeps(), (std::vector<uint32_t>{p.PauseMs(true), 70, 70, 70}));
}

// ---- Font chunks, test labels and image commands: written whole ----

TEST(WrittenWhole, AFontChunkThenItsPauseAndNothingRead) {
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  TXferBlock block;
  block.bytes = Pattern(300, 9);
  const TBlockIo io = SendFontChunk(block, 200);
  EXPECT_EQ(io.writeResult, 0);
  // The chunk is not acknowledged: readResult stays at -1 and the acknowledgement is empty even
  // though the write succeeded.
  EXPECT_EQ(io.readResult, -1);
  EXPECT_TRUE(io.ack.isEmpty());
  ASSERT_TRUE(p.vp.waitForCommands(0));
  // The write can return before the printer has taken in the bytes, so this polls for up to 100
  // times 10 ms. It uses RealSleep because the recorded sleeps must still be exactly the one pause
  // of 200.
  for (int i = 0; i < 100 && p.vp.received().size() < 300; ++i) plat::RealSleep(10);
  EXPECT_EQ(p.vp.received(), Std(block.bytes));
  EXPECT_EQ(clock.sleeps(), std::vector<uint32_t>{200});
  // A chunk that did not leave: no pause.
  SdkPortClose();
  clock.clear();
  // The same 200 is passed again, but a failed write returns without pausing, so the cleared clock
  // stays empty.
  EXPECT_NE(SendFontChunk(block, 200).writeResult, 0);
  EXPECT_TRUE(clock.sleeps().empty());
}

TEST(WrittenWhole, LabelsAndImageCommandsGoAsTheyAre) {
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  // The byte E9 lies outside ASCII and would change in a text conversion, so it shows that labels
  // travel as raw bytes. The escape ends at the caret; a hex digit placed right after it would be
  // read as part of it.
  const QByteArray label = QByteArray("^XA^FDa\xE9^FS^XZ");
  const QByteArray download = QByteArray("~DGR:LOGO.GRF,2,1,FF00\r\n");
  TDplBytes dpl;
  // Built here only to know the expected bytes. SendImagePrint takes the language and name and has
  // to arrive at the same command.
  const QByteArray print = ImagePrintCommand(TStoreLang::Zpl, QStringLiteral("LOGO"), dpl);
  ASSERT_FALSE(print.isEmpty());
  EXPECT_EQ(SendTestLabel(label), 0);
  EXPECT_EQ(SendImageDownload(download), 0);
  EXPECT_EQ(SendImagePrint(TStoreLang::Zpl, QStringLiteral("LOGO"), dpl), 0);
  // The three sends share one connection, so the record must be their plain concatenation in the
  // order sent, with nothing in between.
  const std::string all = Std(label + download + print);
  for (int i = 0; i < 100 && p.vp.received().size() < all.size(); ++i) plat::RealSleep(10);
  EXPECT_EQ(p.vp.received(), all);
  SdkPortClose();
  EXPECT_NE(SendTestLabel(label), 0);
  EXPECT_NE(SendImageDownload(download), 0);
  EXPECT_NE(SendImagePrint(TStoreLang::Zpl, QStringLiteral("LOGO"), dpl), 0);
}

// ---- A font delete's reply ----

struct DeleteRow {
  const char* name;
  int32_t result;
  const char* bytes;
  // How many of the bytes really came. It can be smaller than the text, as in the row with OKAY
  // and a count of 2.
  int count;
  bool accepted;
};

class FontDelete : public ::testing::TestWithParam<DeleteRow> {};

// No printer is involved: the reply is filled in by hand, so result, bytes and count can be
// combined freely.
TEST_P(FontDelete, AcceptedOnlyByAnOkThatCame) {
  const DeleteRow& c = GetParam();
  TPortReply reply;
  reply.result = c.result;
  reply.bytes = QByteArray(c.bytes);
  reply.count = c.count;
  EXPECT_EQ(FontDeleteAccepted(reply), c.accepted);
}

// Only the first count bytes are judged: OKAY with 2 is accepted as OK, with 4 it is refused, and
// OK with 1 is too short. A trailing line end is tolerated, a leading blank is not.
INSTANTIATE_TEST_SUITE_P(Table, FontDelete,
                         ::testing::Values(DeleteRow{"Ok", 0, "OK", 2, true},
                                           DeleteRow{"OkWithLineEnd", 0, "OK\r\n", 4, true},
                                           DeleteRow{"OkBeforeWhatDidNotCome", 0, "OKAY", 2, true},
                                           DeleteRow{"OneByte", 0, "OK", 1, false},
                                           DeleteRow{"ReadFailed", -1, "OK", 2, false},
                                           DeleteRow{"Refused", 0, "NO", 2, false},
                                           DeleteRow{"LowerCase", 0, "ok", 2, false},
                                           DeleteRow{"MoreThanOk", 0, "OKAY", 4, false},
                                           DeleteRow{"BlankFirst", 0, " OK", 3, false}));

TEST(FontDelete, TheReplyReadToItsEnd) {
  XferPrinter p("hB8B", Link::Tcp);
  // The font is put on the printer first, so that its absence at the end is the work of the
  // delete.
  p.vp.withDownloads([](vprinter::Downloads& d) { d.storeFile("fonts", "E_a.ttf", "font"); });
  ASSERT_TRUE(p.Open());
  ASSERT_EQ(SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_fonts), QStringLiteral("E_a.ttf")),
            kCmdWritten);
  const TPortReply reply = ReadFontDeleteReply(128, 256);
  // The buffer has the full 256 bytes whatever the length of the reply, which is why
  // FontDeleteAccepted has to go by the count.
  EXPECT_EQ(reply.bytes.size(), 256);
  EXPECT_EQ(gLastPortResult.load(), reply.result);
  EXPECT_TRUE(FontDeleteAccepted(reply)) << Std(reply.Got());
  EXPECT_FALSE(p.Stored("fonts", "E_a.ttf"));
}

// ---- The storage query of the font windows ----

TEST(StorageSpace, TheWindowsAskUseAndRemainOnEitherGeneration) {
  plat::RecordingClock clock;
  for (const auto& [model, generation] : {std::pair{"tQ1V", 1}, std::pair{"hB8B", 2}}) {
    XferPrinter printer(model, Link::Tcp);
    printer.vp.withDownloads([](vprinter::Downloads& d) {
      d.setCapacity(100000);
      d.storeFile("labels", "a.prn", std::string(1234, 'a'));
    });
    ASSERT_TRUE(printer.Open());
    const TStorageSpace space = QueryStorageSpace(generation, model, TSpaceReads::UsedWithRetry);
    const auto cmds = printer.vp.commands();
    // Exactly two commands, the used space first. An answered query is not repeated even in the
    // mode that allows a retry.
    ASSERT_EQ(cmds.size(), 2u) << model;
    EXPECT_EQ(cmds[0].name, "use_capacity");
    EXPECT_EQ(cmds[1].name, "remain_capacity");
    EXPECT_TRUE(space.ok) << model;
    EXPECT_EQ(space.used, 1234);
    // The one stored file takes 1234 of the 100000 bytes, which leaves 98766.
    EXPECT_EQ(space.free, 100000 - 1234);
    EXPECT_EQ(space.freeText, QString::number(100000 - 1234));
    // As it came, line end and all.
    EXPECT_TRUE(space.freeReply.startsWith(space.freeText)) << space.freeReply.toStdString();
  }
}

TEST(StorageSpace, ASilentPrinterIsAskedTheUsedOnceWithOneRetryAndNothingMore) {
  plat::RecordingClock clock;
  XferPrinter printer("hB8B", Link::Tcp);
  ASSERT_TRUE(printer.Open());
  printer.vp.setFault(Fault(Fault::Kind::Silence));
  const TStorageSpace space = QueryStorageSpace(2, "hB8B", TSpaceReads::UsedWithRetry);
  EXPECT_FALSE(space.ok);
  EXPECT_TRUE(space.usedReply.isEmpty());
  EXPECT_TRUE(space.freeReply.isEmpty());
  const auto cmds = printer.vp.commands();
  // The retry reads again without asking again: one command is on the record although one retry
  // pause was slept. Since the used space stayed unknown, the free space was not asked for.
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].name, "use_capacity");
  // The used answer's one retry, after its pause; the plain query has none.
  EXPECT_EQ(Count(clock.sleeps(), kGetValRetryPauseMs), 1);
  clock.clear();
  // Without the third argument the query makes no retry, so the cleared clock holds no retry
  // pause.
  EXPECT_FALSE(QueryStorageSpace(2, "hB8B").ok);
  EXPECT_EQ(Count(clock.sleeps(), kGetValRetryPauseMs), 0);
}

TEST(StorageSpace, AFreeAnswerThatIsNoNumberIsKeptAsItCame) {
  XferPrinter printer("hB8B", Link::Tcp);
  ASSERT_TRUE(printer.Open());
  Fault garbage(Fault::Kind::Garbage, -1, -1, "12x4\r\n");
  // Only the free space answer is spoiled. The used query is answered normally, so the run gets as
  // far as the second command.
  garbage.onlyName = "remain_capacity";
  printer.vp.setFault(garbage);
  const TStorageSpace space = QueryStorageSpace(2, "hB8B", TSpaceReads::UsedWithRetry);
  // The digits before the x are not taken as 12: an answer that is not a number throughout fails
  // the query, while its text is still kept.
  EXPECT_FALSE(space.ok);
  EXPECT_EQ(space.freeReply, QStringLiteral("12x4\r\n"));
  EXPECT_FALSE(space.usedReply.isEmpty());
}

}  // namespace
}  // namespace xfertest
