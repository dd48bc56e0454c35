// The transfer core end to end against the virtual printer over TCP and over a pseudo-terminal:
// the announcements, every block with its acknowledgement, what the printer stored, the prescribed
// pause after every block, and the verdict each fault on the download path gives.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <ostream>

#include "XferPrinterFixture.h"
#include "app/mdlFunction.h"
#include "common/CaseNames.h"
#include "downloads/xfer/XferAnnounce.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"

namespace {

using namespace xfertest;
using vprinter::DownloadFault;

// How a run of blocks ended: the verdict that stopped it, and the number of blocks tried,
// including the one that failed.
struct Outcome {
  TTickVerdict last = TTickVerdict::Next;
  int ticks = 0;
};

// The state the last Announce took for its run.
TXferRun run;

// The ticks of a transfer, as the timer runs them, until the last block or a failure.
Outcome RunBlocks(int generation) {
  Outcome out;
  do {
    // The block is built from the state in run, which FinishBlock moves on after a good
    // acknowledgement. Building, sending and finishing must keep this order, or the same block
    // would be sent again or one skipped.
    const TXferBlock block = BuildCurrentBlock(run, generation);
    out.last = FinishBlock(run, block, SendBlock(block));
    ++out.ticks;
  } while (out.last == TTickVerdict::Next);
  return out;
}

// Announces the file as the start does for its generation and sets the transfer state.
bool Announce(int generation, const QByteArray& data, const QString& kind, const QString& name,
              const QString& model) {
  // The first generation is asked for its block size before the file is announced; for the second
  // the size follows from the model. In both cases run is replaced only once the printer has
  // agreed, so after a false it still holds the previous transfer.
  if (generation == 1) {
    const int32_t blockSize = QueryPackLength();
    if (!AnnounceFileInfo(static_cast<int32_t>(data.size()), kind, name)) return false;
    run = BeginTransferRun(data, blockSize);
  } else {
    if (!RequestPacketDownload(kind, name)) return false;
    run = BeginTransferRun(data, PacketSizeForModel(model));
  }
  return true;
}

struct RoundTrip {
  const char* model;
  int generation;
  Link link;
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const RoundTrip& c, std::ostream* os) {
  *os << c.model << " generation " << c.generation << (c.link == Link::Tcp ? " over TCP" : " over serial");
}

class WholeFile : public ::testing::TestWithParam<RoundTrip> {};

// Sends a file of 200 KB and a bit on either generation and link, then checks the stored copy, the
// pauses, the printer's listing and that no message box came up.
TEST_P(WholeFile, ArrivesByteIdenticalAndIsListed) {
  const RoundTrip& p = GetParam();
  plat::RecordingClock clock;
  RecordingBoxSink boxes;
  XferPrinter printer(p.model, p.link);
  ASSERT_TRUE(printer.Open());
  // The 17 extra bytes make the size 204817, no multiple of 1024, so the last block is a short
  // one.
  const QByteArray file = Pattern(200 * 1024 + 17);
  ASSERT_TRUE(Announce(p.generation, file, kKindLabels, "label.prn", p.model));
  // Forgets the pauses of the announcement, which would otherwise be counted with those after the
  // blocks.
  clock.clear();
  const Outcome out = RunBlocks(p.generation);
  EXPECT_EQ(out.last, TTickVerdict::Last);
  EXPECT_EQ(out.ticks, 201);  // 200 full blocks of 1,024 and one of 17 bytes

  const auto stored = printer.Stored("labels", "label.prn");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), static_cast<std::size_t>(file.size()));
  // Size and checksum are compared instead of the contents, so a mismatch prints two numbers and
  // not 200 KB of data.
  EXPECT_EQ(vprinter::standardCrc(*stored), Crc32Update(0, reinterpret_cast<const uint8_t*>(file.constData()),
                                                        static_cast<int>(file.size())));
  // One pause after every block, of the prescribed length.
  const std::vector<uint32_t> sleeps = clock.sleeps();
  // The prescribed pause depends on the generation, hence the flag. The count equals the number of
  // ticks, so the last short block is followed by its pause as well.
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), printer.PauseMs(p.generation == 2)), 201);
  EXPECT_EQ(GetValRead(QByteArray(kCmd_labels)), "label.prn");
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Links, WholeFile,
                         ::testing::Values(RoundTrip{"tQ1V", 1, Link::Tcp}, RoundTrip{"hB8B", 2, Link::Tcp},
                                           RoundTrip{"tQ1V", 1, Link::Serial},
                                           RoundTrip{"hB8B", 2, Link::Serial}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so the text from PrintTo, which has spaces, cannot be used
                           // here.
                           return std::string(info.param.generation == 1 ? "Gen1" : "Gen2") +
                                  LinkName(info.param.link);
                         });

TEST(WholeFile, LargePacketsAndAPrinterBlockSizeThatIsNoMultipleOf1024) {
  plat::RecordingClock clock;
  {
    // This printer lives in its own scope, so it is gone before the second one is set up and
    // opened below.
    XferPrinter printer("rT2D", Link::Tcp);
    ASSERT_TRUE(printer.Open());
    const QByteArray file = Pattern(64512 * 2, 3);  // an exact multiple: the listing ends it
    ASSERT_TRUE(Announce(2, file, kKindBitmaps, "Logo.bmp", "rT2D"));
    EXPECT_EQ(run.blockSize, 64512);
    // 129024 bytes make exactly two blocks of 64512. The second one already gives the final
    // verdict, and no empty third block follows.
    EXPECT_EQ(RunBlocks(2).ticks, 2);
    EXPECT_EQ(GetValRead(QByteArray(kCmd_bitmaps)), "Logo.bmp");
    EXPECT_EQ(printer.Stored("bitmaps", "Logo.bmp"), Std(file));
  }
  XferPrinter printer("tQ1V", Link::Tcp);
  // The reply is a little-endian number of four bytes: E8 03 00 00 is 0x03E8, or 1000. Its length
  // is passed explicitly because a plain C string would end at the first zero byte.
  printer.vp.withDownloads(
      [](vprinter::Downloads& d) { d.setPackLengthReply(std::string("\xE8\x03\0\0", 4)); });
  ASSERT_TRUE(printer.Open());
  const QByteArray file = Pattern(2500, 9);
  ASSERT_TRUE(Announce(1, file, kKindFonts, "font.ttf", "tQ1V"));
  EXPECT_EQ(run.blockSize, 1000);
  // 2500 bytes in blocks of 1000 go out as 1000, 1000 and 500.
  EXPECT_EQ(RunBlocks(1).ticks, 3);
  EXPECT_EQ(printer.Stored("fonts", "font.ttf"), Std(file));
}

// An empty file still needs one exchange, because it is the block and its acknowledgement that
// make the printer store the file.
TEST(WholeFile, EmptyFileSendsOneEmptyBlockOnEachGeneration) {
  plat::RecordingClock clock;
  for (const auto& [model, generation] : {std::pair{"tQ1V", 1}, std::pair{"hB8B", 2}}) {
    SCOPED_TRACE(model);
    XferPrinter printer(model, Link::Tcp);
    ASSERT_TRUE(printer.Open());
    ASSERT_TRUE(Announce(generation, QByteArray(), kKindAutoform, "auto.prn", model));
    const Outcome out = RunBlocks(generation);
    EXPECT_EQ(out.ticks, 1);
    EXPECT_EQ(out.last, TTickVerdict::Last);
    // Stored gives an optional, so this asks for a file that exists and is empty. A missing file
    // would fail the comparison.
    EXPECT_EQ(printer.Stored("autoform", "auto.prn"), "");
  }
}

TEST(Announce, PackLengthAnswers) {
  plat::RecordingClock clock;
  // Only a four-byte answer with a usable number sets the block size: 00 20 00 00 is 0x2000, or
  // 8192. Three bytes, a zero and four FF bytes, which are -1 as a signed number, fall back to
  // 1024.
  struct Row {
    std::string reply;
    int32_t blockSize;
  } rows[] = {{std::string("\x00\x20\x00\x00", 4), 8192},
              {std::string("\x00\x20\x00", 3), 1024},
              {std::string("\x00\x00\x00\x00", 4), 1024},
              {std::string("\xFF\xFF\xFF\xFF", 4), 1024}};
  for (const Row& row : rows) {
    XferPrinter printer("tQ1V", Link::Tcp);
    printer.vp.withDownloads([&](vprinter::Downloads& d) { d.setPackLengthReply(row.reply); });
    ASSERT_TRUE(printer.Open());
    EXPECT_EQ(QueryPackLength(), row.blockSize) << row.reply.size() << " bytes";
  }
}

TEST(Announce, FileInfoGoesLowerCasedAndNeedsItsOk) {
  plat::RecordingClock clock;
  XferPrinter printer("tQ1V", Link::Tcp);
  ASSERT_TRUE(printer.Open());
  EXPECT_TRUE(AnnounceFileInfo(1234, kKindLabels, "Label.PRN"));
  ASSERT_TRUE(printer.vp.waitForCommands(1));
  // Label.PRN arrives as label.prn, so on this generation a file has to be looked up under its
  // lower-case name.
  EXPECT_EQ(printer.vp.commands().back().value, "len:1234;type:labels;name:label.prn;");
  // A bare OK of two bytes is refused because the answer must have three. The other two have the
  // right length but the wrong letters.
  for (const std::string& reply : {std::string("OK"), std::string("NO\0", 3), std::string("KO\0", 3)}) {
    printer.vp.withDownloads([&](vprinter::Downloads& d) { d.setFileInfoReply(reply); });
    EXPECT_EQ(AnnounceFileInfo(1, kKindLabels, "a.prn"), false) << reply;
  }
  // The third byte has to be there, but its value is not looked at: an x passes too.
  printer.vp.withDownloads([&](vprinter::Downloads& d) { d.setFileInfoReply(std::string("OKx", 3)); });
  EXPECT_TRUE(AnnounceFileInfo(1, kKindLabels, "a.prn"));
}

TEST(Announce, DownloadRequestKeepsTheNameAndNeedsOk) {
  plat::RecordingClock clock;
  XferPrinter printer("hB8B", Link::Tcp);
  ASSERT_TRUE(printer.Open());
  EXPECT_TRUE(RequestPacketDownload(kKindBitmaps, "Logo.BMP"));
  ASSERT_TRUE(printer.vp.waitForCommands(1));
  // Unlike the first generation's announcement, the request keeps the capitals of Logo.BMP.
  EXPECT_EQ(printer.vp.commands().back().raw, "\x1B\x1C& V1 do \"download\" \"bitmaps\" \"Logo.BMP\"\r\n");
  // The printer does not answer a kind it does not know, and the missing OK counts as a refusal.
  EXPECT_FALSE(RequestPacketDownload(QStringLiteral("\"pictures\""), "x.bmp"));  // the printer says nothing
}

TEST(Announce, StorageSpaceOnEachGeneration) {
  plat::RecordingClock clock;
  // The two generations use different names for the same pair of values, and in both the used
  // space is asked first.
  for (const auto& [model, generation, used, free] :
       {std::tuple{"tQ1V", 1, "used_capacity", "free_capacity"},
        std::tuple{"hB8B", 2, "use_capacity", "remain_capacity"}}) {
    XferPrinter printer(model, Link::Tcp);
    printer.vp.withDownloads([](vprinter::Downloads& d) {
      d.setCapacity(100000);
      d.storeFile("labels", "a.prn", std::string(1234, 'a'));
    });
    ASSERT_TRUE(printer.Open());
    const TStorageSpace space = QueryStorageSpace(generation, model);
    EXPECT_TRUE(space.ok);
    EXPECT_EQ(space.used, 1234);
    EXPECT_EQ(space.free, 100000 - 1234);
    const auto cmds = printer.vp.commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].name, used);
    EXPECT_EQ(cmds[1].name, free);
  }
  XferPrinter silent("hB8B", Link::Tcp);
  ASSERT_TRUE(silent.Open());
  silent.vp.setFault(vprinter::Fault(vprinter::Fault::Kind::Silence));
  EXPECT_FALSE(QueryStorageSpace(2, "hB8B").ok);
}

using gem_test::PrintTo;  // cases print as their names

struct FaultRow {
  const char* name;
  int generation;
  DownloadFault::Kind kind;
  // The delay of a late acknowledgement, used by the SlowAck rows; the other faults carry 0.
  int ms;
  TTickVerdict verdict;  // of the tick that meets the fault at block 2
};

class FaultOnBlock : public ::testing::TestWithParam<FaultRow> {};

TEST_P(FaultOnBlock, TickVerdict) {
  const FaultRow& f = GetParam();
  plat::RecordingClock clock;
  const char* model = f.generation == 1 ? "tQ1V" : "hB8B";
  XferPrinter printer(model, Link::Tcp);
  // The fault strikes block 2, counted from 0, so two blocks go through before it and a failure
  // can be told from one at the very start.
  printer.vp.withDownloads([&](vprinter::Downloads& d) { d.setFault({f.kind, 2, f.ms}); });
  ASSERT_TRUE(printer.Open());
  ASSERT_TRUE(Announce(f.generation, Pattern(5 * 1024), kKindLabels, "f.prn", model));
  const Outcome out = RunBlocks(f.generation);
  EXPECT_EQ(out.last, f.verdict);
  // Five blocks of 1024 take 5 ticks when the late answer is still caught. Otherwise blocks 0 and
  // 1 pass and the third tick ends the run.
  EXPECT_EQ(out.ticks, f.verdict == TTickVerdict::Last ? 5 : 3);
  // For the failing rows the printer must not have kept a partial file under this name. The rows
  // that end in Last pass here whatever is stored.
  EXPECT_FALSE(f.verdict != TTickVerdict::Last && printer.Stored("labels", "f.prn"));
}

// The two delays lie on either side of what the reads wait for: 300 is still caught, 1500 is not.
// A wrong checksum has its own verdict and appears only for the second generation.
INSTANTIATE_TEST_SUITE_P(
    Table, FaultOnBlock,
    ::testing::Values(
        FaultRow{"Gen1BadAck", 1, DownloadFault::Kind::BadAck, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen1WrongMarker", 1, DownloadFault::Kind::WrongEcho, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen1NoAck", 1, DownloadFault::Kind::NoAck, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen1ShortAck", 1, DownloadFault::Kind::ShortAck, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen1Drop", 1, DownloadFault::Kind::Drop, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen1SlowBeyondTheReads", 1, DownloadFault::Kind::SlowAck, 1500, TTickVerdict::AckWrong},
        FaultRow{"Gen1SlowWithinTheReads", 1, DownloadFault::Kind::SlowAck, 300, TTickVerdict::Last},
        FaultRow{"Gen2BadAck", 2, DownloadFault::Kind::BadAck, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen2OtherNumber", 2, DownloadFault::Kind::WrongEcho, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen2WrongSum", 2, DownloadFault::Kind::BadChecksum, 0, TTickVerdict::AckChecksum},
        FaultRow{"Gen2NoAck", 2, DownloadFault::Kind::NoAck, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen2ShortAck", 2, DownloadFault::Kind::ShortAck, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen2Drop", 2, DownloadFault::Kind::Drop, 0, TTickVerdict::AckWrong},
        FaultRow{"Gen2SlowBeyondTheReads", 2, DownloadFault::Kind::SlowAck, 1500, TTickVerdict::AckWrong},
        FaultRow{"Gen2SlowWithinTheReads", 2, DownloadFault::Kind::SlowAck, 300, TTickVerdict::Last}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaultOnBlock, WriteToAClosedLinkFails) {
  plat::RecordingClock clock;
  XferPrinter printer("hB8B", Link::Tcp);
  ASSERT_TRUE(printer.Open());
  ASSERT_TRUE(Announce(2, Pattern(4096), kKindLabels, "w.prn", "hB8B"));
  // Closed after the announcement has succeeded, so the failure belongs to the block's write.
  SdkPortClose();
  const TXferBlock block = BuildCurrentBlock(run, 2);
  EXPECT_EQ(FinishBlock(run, block, SendBlock(block)), TTickVerdict::WriteFailed);
  // The index stays at 0, so the state still points at the block that did not leave.
  EXPECT_EQ(run.blockIndex, 0);  // a failed write moves nothing on
}

}  // namespace
