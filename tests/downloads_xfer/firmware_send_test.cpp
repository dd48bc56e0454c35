// The sender of a firmware upgrade on the shared port against the virtual printer: the image
// arrives byte-identical on both generations and links, the printer installs its version, and a
// missing, wrong or dropped acknowledgement or a dropped link ends the run as a failure at its block.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "XferPrinterFixture.h"
#include "common/CaseNames.h"
#include "common/Wait.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "downloads/xfer/FirmwareSend.h"
#include "downloads/xfer/XferState.h"
#include "support/RecordingClock.h"

namespace xfertest {
namespace {

using vprinter::FirmwareFault;

QByteArray Image(int n, const char* version) {
  QByteArray out = QByteArray("FWVERSION=") + version + '\n';
  out += Pattern(n - static_cast<int>(out.size()), 3);
  return out;
}

std::vector<vprinter::FirmwareRecord> Records(XferPrinter& p) {
  std::vector<vprinter::FirmwareRecord> out;
  p.vp.withFirmware([&](vprinter::Firmware& f) { out = f.records(); });
  return out;
}

// The announcement as the window sends it, with its answer.
bool Announce(const QByteArray& image) {
  SdkPortWrite(UpdateFirmwareAnnouncement(QStringLiteral("fw.bin"), static_cast<int32_t>(image.size())));
  QByteArray answer(5, '\0');
  uint32_t count = 0;
  SdkPortReadTimed(answer.data(), 5, count, 5, 100);
  return AnnounceAnswerError(answer, static_cast<int>(count)).isEmpty();
}

using gem_test::PrintTo;  // cases print as their names

struct WholeCase {
  const char* name;
  const char* model;
  Link link;
  int generation;
  int size;
  int32_t blockSize;
  const char* version;
};

class WholeImage : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeImage, ArrivesByteIdenticalAndIsInstalled) {
  const WholeCase& c = GetParam();
  plat::RecordingClock clock;
  XferPrinter p(c.model, c.link);
  ASSERT_TRUE(p.Open());
  const QByteArray image = Image(c.size, c.version);
  const TXferRun run = BeginTransferRun(image, c.blockSize);
  if (c.generation == 2) {
    ASSERT_TRUE(Announce(image));
  }
  std::atomic<int32_t> sent{0};
  const TDfuSendOutcome out = SendFirmwareImage(c.generation, run, sent, [] { return false; });
  EXPECT_EQ(out.end, TDfuSendEnd::Done) << out.why.toStdString();
  EXPECT_EQ(sent.load(), run.blockCount);
  ASSERT_TRUE(p.vp.waitForCommands(1));
  // Until the printer has taken the end marker.
  for (int i = 0; i < 100 && (Records(p).empty() || !Records(p).back().ended); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto records = Records(p);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].verified) << records[0].error;
  EXPECT_EQ(records[0].data, std::string(image.constData(), image.size()));
  EXPECT_EQ(records[0].installedVersion, c.version);
  EXPECT_EQ(p.vp.store().value("printer_version"), c.version);
  // The end marker is the last thing sent, right after the image.
  EXPECT_TRUE(p.vp.received().ends_with(std::string(image.right(8).constData(), 8) + "^END"));
}

INSTANTIATE_TEST_SUITE_P(
    Links, WholeImage,
    ::testing::Values(WholeCase{"Gen1Tcp", "tQ1V", Link::Tcp, 1, 50000, 8192, "tQ1V V20.1.4"},
                      WholeCase{"Gen1TcpSmallBlocks", "tQ1V", Link::Tcp, 1, 5000, 1024, "tQ1V V20.1.5"},
                      WholeCase{"Gen1Serial", "tQ1V", Link::Serial, 1, 20000, 8192, "tQ1V V20.1.6"},
                      WholeCase{"Gen2Tcp", "hB8B", Link::Tcp, 2, 50000, 8192, "hB8B V10.2.1"},
                      WholeCase{"Gen2Serial", "hB8B", Link::Serial, 2, 20000, 8192, "hB8B V10.2.2"},
                      WholeCase{"Gen2WholeBlocks", "hB8B", Link::Tcp, 2, 16384, 8192, "hB8B V10.2.3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another start that sets the transfer state anew while the image goes out (a smaller file, a block
// count of one) does not end the image early: the sender sends what its start took, whole, and only
// then the end marker; a cut image never counts as an upgrade. The other start writes the
// process-wide record while the sender runs: the sender reads none of it.
TEST(SharedState, AChangeOfTheTransferStateUnderTheSenderDoesNotCutTheImage) {
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  const QByteArray image = Image(4 * 1024 * 1024, "hB8B V10.2.9");
  TXferRun run = BeginTransferRun(image, 8192);
  BeginTransferState(run);
  ASSERT_TRUE(Announce(image));
  TDfuSendOutcome out;
  std::atomic<int32_t> sent{0};
  std::thread sender([&] { out = SendFirmwareImage(2, run, sent, [] { return false; }); });
  ASSERT_TRUE(testwait::WaitUntil([&] { return sent.load() >= 16; }, 10000));
  BeginTransferState(BeginTransferRun(QByteArray(1024, 'x'), 1024));
  sender.join();
  EXPECT_EQ(out.end, TDfuSendEnd::Done) << out.why.toStdString();
  for (int i = 0; i < 300 && (Records(p).empty() || !Records(p).back().ended); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto records = Records(p);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].data.size(), static_cast<size_t>(image.size()));
  EXPECT_TRUE(records[0].verified) << records[0].error;
  EXPECT_EQ(records[0].installedVersion, "hB8B V10.2.9");
}

struct FaultCase {
  const char* name;
  FirmwareFault fault;
  int32_t failedBlock;
};

class Gen1Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Gen1Fault, FailsAtItsBlockAndSendsNoEndMarker) {
  plat::RecordingClock clock;
  XferPrinter p("tQ1V", Link::Tcp);
  ASSERT_TRUE(p.Open());
  p.vp.withFirmware([&](vprinter::Firmware& f) { f.setFault(GetParam().fault); });
  const TXferRun run = BeginTransferRun(Image(5 * 8192, "NEW"), 8192);
  std::atomic<int32_t> sent{0};
  const TDfuSendOutcome out = SendFirmwareImage(1, run, sent, [] { return false; });
  EXPECT_EQ(out.end, TDfuSendEnd::Failed);
  EXPECT_EQ(out.failedBlock, GetParam().failedBlock);
  EXPECT_EQ(sent.load(), GetParam().failedBlock);
  EXPECT_EQ(p.vp.received().find("^END"), std::string::npos);
  EXPECT_EQ(p.vp.store().value("printer_version"), "tQ1V V20.1.3");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gen1Fault,
    ::testing::Values(
        FaultCase{"SilentAtBlock2", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Block, 2}, 2},
        FaultCase{"RefusedAtBlock1", {FirmwareFault::Kind::Refuse, FirmwareFault::Stage::Block, 1}, 1},
        FaultCase{"WrongMarkerAtBlock0",
                  {FirmwareFault::Kind::Reply, FirmwareFault::Stage::Block, 0, 0,
                   std::string("\x1B\x1C\x27\0\0\0\0\0", 8)},
                  0},
        FaultCase{"ShortAckAtBlock3",
                  {FirmwareFault::Kind::Reply, FirmwareFault::Stage::Block, 3, 0,
                   std::string("\x1B\x1C\x26\0\0\0\0", 7)},
                  3},
        FaultCase{"DroppedAtBlock2", {FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 2}, 2},
        FaultCase{"TooSlowAtBlock1", {FirmwareFault::Kind::Slow, FirmwareFault::Stage::Block, 1, 2500}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gen1Ack, StatusByteSetOnlyInByteSevenMatters) {
  plat::RecordingClock clock;
  XferPrinter p("tQ1V", Link::Tcp);
  ASSERT_TRUE(p.Open());
  // Bytes 3 to 6 are not looked at: an acknowledgement with another offset is taken.
  p.vp.withFirmware([](vprinter::Firmware& f) {
    f.setFault({FirmwareFault::Kind::Reply, FirmwareFault::Stage::Block, -1, 0,
                std::string("\x1B\x1C\x26\x09\x09\x09\x09\0", 8)});
  });
  const TXferRun run = BeginTransferRun(Image(3 * 1024, "V20.7"), 1024);
  std::atomic<int32_t> sent{0};
  EXPECT_EQ(SendFirmwareImage(1, run, sent, [] { return false; }).end, TDfuSendEnd::Done);
}

TEST(Gen2Drop, DroppedLinkEndsTheRunAsAFailure) {
  plat::RecordingClock clock;
  XferPrinter p("hB8B", Link::Tcp);
  ASSERT_TRUE(p.Open());
  p.vp.withFirmware([](vprinter::Firmware& f) {
    f.setFault({FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 1});
  });
  // Far more than the socket buffers hold, so that the writes meet the closed link.
  const QByteArray image = Image(16 * 1024 * 1024, "NEW");
  const TXferRun run = BeginTransferRun(image, 8192);
  ASSERT_TRUE(Announce(image));
  std::atomic<int32_t> sent{0};
  const TDfuSendOutcome out = SendFirmwareImage(2, run, sent, [] { return false; });
  EXPECT_EQ(out.end, TDfuSendEnd::Failed);
  EXPECT_GT(out.failedBlock, 0);
  EXPECT_LT(out.failedBlock, run.blockCount);
  EXPECT_EQ(p.vp.store().value("printer_version"), "hB8B V10.2.0");
}

// The latch after a sender returned: the port closed behind it, and the printer has read up to that
// close, so that everything the sender wrote is in its record and nothing more can come.
bool LinkClosedAfterTheSender(XferPrinter& p) {
  SdkPortClose();
  return testwait::WaitUntil([&] {
    const auto links = p.vp.connections();
    return !links.empty() && !links.back().open;
  });
}

TEST(Cancel, StopBeforeTheFirstBlockSendsNothing) {
  plat::RecordingClock clock;
  XferPrinter p("tQ1V", Link::Tcp);
  ASSERT_TRUE(p.Open());
  const TXferRun run = BeginTransferRun(Image(20000, "NEW"), 8192);
  p.vp.clearRecord();
  int asked = 0;
  std::atomic<int32_t> sent{0};
  const TDfuSendOutcome out = SendFirmwareImage(1, run, sent, [&] { return ++asked > 1; });
  EXPECT_EQ(out.end, TDfuSendEnd::Cancelled);
  EXPECT_EQ(sent.load(), 1);
  // One frame, no end marker: once the printer has seen the link close, it has every byte sent.
  ASSERT_TRUE(LinkClosedAfterTheSender(p));
  EXPECT_EQ(p.vp.received().size(), 17u + 12u + 8192u);
}

TEST(EmptyImage, OnlyTheEndMarker) {
  plat::RecordingClock clock;
  XferPrinter p("tQ1V", Link::Tcp);
  ASSERT_TRUE(p.Open());
  const TXferRun run = BeginTransferRun(QByteArray(), 8192);
  EXPECT_EQ(run.blockCount, 0);
  p.vp.clearRecord();
  std::atomic<int32_t> sent{0};
  EXPECT_EQ(SendFirmwareImage(1, run, sent, [] { return false; }).end, TDfuSendEnd::Done);
  ASSERT_TRUE(LinkClosedAfterTheSender(p));
  EXPECT_EQ(p.vp.received(), "^END");
}

}  // namespace
}  // namespace xfertest
