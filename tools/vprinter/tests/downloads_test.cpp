// The printer's download side over a real socket: announcements, both block formats with their
// acknowledgements, what it refuses, what it stores and lists, and the faults on the download path.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <thread>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;
using vprinter::DownloadFault;
using vprinter::DownloadRecord;

namespace {

// Builds one first-generation block: the command header, then offset, length and CRC as four bytes
// each, low byte first, then the data without padding. crcDelta shifts only the CRC field, so a
// case can spoil the check while offset, length and data stay true.
std::string frame(uint32_t offset, const std::string& data, int crcDelta = 0) {
  return doCmd("file") + le(offset, 4) + le(static_cast<uint32_t>(data.size()), 4) +
         le(vprinter::frameCrc(data) + crcDelta, 4) + data;
}

// Builds one second-generation packet: four marker bytes, a four-byte number, a two-byte data
// length, the data zero-filled to blockSize, and a two-byte sum. With the default block that is 4
// + 4 + 2 + 1024 + 2 = 1036 bytes whatever the data length, so the length field alone tells data
// from filling.
std::string packet(uint32_t number, const std::string& data, int blockSize = 1024, int sumDelta = 0) {
  std::string p =
      std::string("\xDD\xCC\xBB\xAA", 4) + le(number, 4) + le(static_cast<uint32_t>(data.size()), 2) + data;
  // The data must not be longer than blockSize: the subtraction is unsigned and would wrap to a
  // huge count.
  p.append(blockSize - data.size(), '\0');
  // The sum covers the ten header bytes and the real data, not the filling. sumDelta is added
  // before the cast, so the result wraps within 16 bits.
  return p + le(static_cast<uint16_t>(sum16(std::string_view(p).substr(0, 10 + data.size())) + sumDelta), 2);
}

// Derives the 12-byte acknowledgement from the packet itself: its first eight bytes (marker and
// number) come back, followed by a status and a sum over those ten bytes. For packet 1 with status
// 0 the bytes add up to 0x30F, sent as 0F 03.
std::string ackFor(const std::string& pkt, uint16_t status = 0) {
  std::string a = pkt.substr(0, 8) + le(status, 2);
  return a + le(sum16(a), 2);
}

// Repeatable test data that runs through all byte values, zero included. With seed 7 it starts 7,
// 138, 13, the third being 269 cut to eight bits. The pattern repeats after 256 bytes.
std::string bytesOf(std::size_t n, int seed) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((i * 131 + seed) & 0xFF);
  return s;
}

// Returns a snapshot taken inside the callback. It does not follow later changes, so a caller
// waiting for a record to change has to call this again.
std::vector<DownloadRecord> downloadRecords(vprinter::VirtualPrinter& vp) {
  std::vector<DownloadRecord> out;
  vp.withDownloads([&](vprinter::Downloads& d) { out = d.records(); });
  return out;
}

// Keeps "no such file" (nullopt) apart from a stored file of zero bytes (an empty string); the
// tests rely on that difference.
std::optional<std::string> stored(vprinter::VirtualPrinter& vp, const std::string& kind,
                                  const std::string& name) {
  std::optional<std::string> out;
  vp.withDownloads([&](vprinter::Downloads& d) { out = d.file(kind, name); });
  return out;
}

// The last value is the well-known check value of CRC-32. The frame CRC is a different function:
// it gives 0xFFFFFFFF for empty input, where CRC-32 gives 0.
TEST(DownloadCrc, KnownAnswers) {
  EXPECT_EQ(vprinter::frameCrc("abc"), 0x359A672Fu);
  EXPECT_EQ(vprinter::frameCrc(""), 0xFFFFFFFFu);
  EXPECT_EQ(vprinter::standardCrc("123456789"), 0xCBF43926u);
}

TEST(FirstGeneration, AnnouncedFileArrivesInFramesAndIsListed) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(getval("pack_length")));
  // 1024 as four bytes, low byte first. It is the frame size that the loop below steps by.
  EXPECT_EQ(hex(c.readExactly(4)), "00 04 00 00");
  const std::string file = bytesOf(2500, 7);
  ASSERT_TRUE(c.send(setval("file_info", "len:2500;type:labels;name:label.prn;")));
  EXPECT_EQ(c.readExactly(3), std::string("OK\0", 3));
  // 2500 bytes make frames at offsets 0, 1024 and 2048, the last with 452 bytes. Each reply is
  // read before the next frame goes out, so a refusal shows at the frame that caused it.
  for (uint32_t off = 0; off < file.size(); off += 1024) {
    ASSERT_TRUE(c.send(frame(off, file.substr(off, 1024))));
    // Three fixed bytes, the offset echoed, and a zero status. The frame at 1024 is answered 1B 1C
    // 26 00 04 00 00 00.
    EXPECT_EQ(hex(c.readExactly(8)), hex("\x1B\x1C\x26" + le(off, 4) + std::string(1, '\0')));
  }
  // No closing command was sent: reaching the announced 2500 bytes is what completes the file.
  EXPECT_EQ(stored(vp, "labels", "label.prn"), file);
  ASSERT_TRUE(c.send(getval("labels")));
  EXPECT_EQ(c.readExactly(10), std::string("label.prn\0", 10));
  ASSERT_TRUE(c.send(getval("used_capacity")));
  EXPECT_EQ(c.readQuiet(Ms(150)), "2500");
  ASSERT_TRUE(c.send(getval("free_capacity")));
  // Capacity starts at 8 MiB, so 8388608 - 2500 = 8386108 bytes are left.
  EXPECT_EQ(c.readQuiet(Ms(150)), std::to_string(8 * 1024 * 1024 - 2500));
}

TEST(FirstGeneration, EmptyFileIsOneFrameWithNoData) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(setval("file_info", "len:0;type:bitmaps;name:empty.bmp;")));
  EXPECT_EQ(c.readExactly(3), std::string("OK\0", 3));
  ASSERT_TRUE(c.send(frame(0, "")));
  EXPECT_EQ(c.readExactly(8).back(), '\0');
  // Comparing with "" also proves the file exists, since an empty optional is not equal to an
  // empty string.
  EXPECT_EQ(stored(vp, "bitmaps", "empty.bmp"), "");
}

// Each case departs from a good frame in one field only, offset or CRC, so the expected error text
// names the check that caught it.
struct RefusedFrameCase {
  const char* name;
  uint32_t offset;
  int crcDelta;
  const char* error;
};
// A case prints as its name in test lists and failures.
void PrintTo(const RefusedFrameCase& c, std::ostream* os) { *os << c.name; }

class RefusedFrame : public ::testing::TestWithParam<RefusedFrameCase> {};

TEST_P(RefusedFrame, StatusSetAndNothingStored) {
  const RefusedFrameCase& p = GetParam();
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  // The announced length equals the eight bytes sent below. An accepted frame would therefore
  // complete the file, and its absence can only come from the refusal.
  ASSERT_TRUE(c.send(setval("file_info", "len:8;type:fonts;name:f.ttf;")));
  ASSERT_EQ(c.readExactly(3).substr(0, 2), "OK");
  ASSERT_TRUE(c.send(frame(p.offset, "abcdefgh", p.crcDelta)));
  EXPECT_EQ(hex(c.readExactly(8).substr(7)), "01");
  EXPECT_FALSE(stored(vp, "fonts", "f.ttf"));
  // A refused download still leaves a record. at() throws if there is none, which fails the test
  // instead of reading past the end.
  EXPECT_EQ(downloadRecords(vp).at(0).error, p.error);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedFrame,
                         ::testing::Values(RefusedFrameCase{"crc_one_off", 0, 1, "CRC of block 0 wrong"},
                                           RefusedFrameCase{"offset_ahead", 1, 0, "offset 1, expected 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests the capacity limit from both sides: with room for 100 bytes, 101 are refused and exactly
// 100 are taken. The last announcement also shows that the refused ones before it reserved no
// space.
TEST(FirstGeneration, AnnouncementRefusedWhenItDoesNotFitOrMakesNoSense) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  vp.withDownloads([](vprinter::Downloads& d) { d.setCapacity(100); });
  ASSERT_TRUE(c.send(setval("file_info", "len:101;type:labels;name:big.prn;")));
  EXPECT_EQ(c.readExactly(3), std::string("NO\0", 3));
  ASSERT_TRUE(c.send(setval("file_info", "len:100;type:label;name:x.prn;")));  // no such kind
  EXPECT_EQ(c.readExactly(3), std::string("NO\0", 3));
  ASSERT_TRUE(c.send(setval("file_info", "len:100;type:labels;name:fits.prn;")));
  EXPECT_EQ(c.readExactly(3), std::string("OK\0", 3));
}

TEST(SecondGeneration, PacketsUpToAShortOneAreStoredAndListed) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // Two full blocks and one byte. No length is announced in this format, so the third packet, with
  // a length of 1, is what ends the file.
  const std::string file = bytesOf(2049, 3);
  ASSERT_TRUE(c.send(text("do", {"download", "bitmaps", "Logo.bmp"})));
  EXPECT_EQ(c.readExactly(2), "OK");
  for (uint32_t k = 0; k < 3; ++k) {
    const std::string p = packet(k, file.substr(k * 1024, 1024));
    ASSERT_EQ(p.size(), 1036u);
    ASSERT_TRUE(c.send(p));
    EXPECT_EQ(hex(c.readExactly(12)), hex(ackFor(p)));
  }
  EXPECT_EQ(stored(vp, "bitmaps", "Logo.bmp"), file);
  ASSERT_TRUE(c.send(getval("bitmaps")));
  EXPECT_EQ(c.readExactly(9), std::string("Logo.bmp\0", 9));
  // The name asked here is use_capacity, while the first-generation test asks used_capacity. Both
  // answer the bytes stored.
  ASSERT_TRUE(c.send(getval("use_capacity")));
  EXPECT_EQ(c.readQuiet(Ms(150)), "2049");
}

TEST(Storage, AListingCanComeANamePerLine) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.withDownloads([](vprinter::Downloads& d) {
    d.storeFile("labels", "a.prn", "1");
    d.storeFile("labels", "b.prn", "2");
    d.setListingLineEnd("\r\n");
  });
  ASSERT_TRUE(c.send(getval("labels")));
  EXPECT_EQ(c.readQuiet(Ms(150)), "a.prn\r\nb.prn\r\n");
  ASSERT_TRUE(c.send(getval("autoform")));
  EXPECT_EQ(c.readQuiet(Ms(150)), "\r\n");  // nothing stored: one empty line
  // The line end is applied when a listing is asked for, so changing it needs no new files.
  // Without one, names are joined by commas and a single zero byte closes the answer.
  vp.withDownloads([](vprinter::Downloads& d) { d.setListingLineEnd(""); });
  ASSERT_TRUE(c.send(getval("labels")));
  EXPECT_EQ(c.readQuiet(Ms(150)), std::string("a.prn,b.prn\0", 12));
}

TEST(SecondGeneration, FullPacketsEndWhenTheNextCommandArrives) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("rT2D"));
  TcpClient c(vp.listenTcp(0));
  // An exact multiple of this profile's 64512-byte block, so both packets are full and neither
  // marks the end of the file.
  const std::string file = bytesOf(2 * 64512, 5);
  ASSERT_TRUE(c.send(text("do", {"download", "labels", "a.zpl.prn"})));
  ASSERT_EQ(c.readExactly(2), "OK");
  for (uint32_t k = 0; k < 2; ++k) {
    ASSERT_TRUE(c.send(packet(k, file.substr(k * 64512, 64512), 64512)));
    EXPECT_EQ(c.readExactly(12).substr(8, 2), std::string(2, '\0'));
  }
  EXPECT_FALSE(stored(vp, "labels", "a.zpl.prn"));  // a third packet may still come
  // The command does two things in order: it completes the pending download, then gets its own
  // answer, which already lists the new file. Reading that answer first makes the check of the
  // stored bytes below free of timing.
  ASSERT_TRUE(c.send(getval("labels")));
  EXPECT_EQ(c.readExactly(10), std::string("a.zpl.prn\0", 10));
  EXPECT_EQ(stored(vp, "labels", "a.zpl.prn"), file);
}

struct RefusedPacketCase {
  const char* name;
  uint32_t number;
  int sumDelta;
  const char* error;
};
// A case prints as its name in test lists and failures.
void PrintTo(const RefusedPacketCase& c, std::ostream* os) { *os << c.name; }

class RefusedPacket : public ::testing::TestWithParam<RefusedPacketCase> {};

TEST_P(RefusedPacket, StatusSetAndNothingStored) {
  const RefusedPacketCase& p = GetParam();
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(text("do", {"download", "autoform", "auto.prn"})));
  ASSERT_EQ(c.readExactly(2), "OK");
  // Four bytes are fewer than a block, so this packet would have ended and stored the file had it
  // been accepted.
  const std::string pkt = packet(p.number, "tiny", 1024, p.sumDelta);
  ASSERT_TRUE(c.send(pkt));
  // A refusal echoes the number that was sent, not the expected one, and carries status 1 under a
  // correct sum of its own.
  EXPECT_EQ(hex(c.readExactly(12)), hex(ackFor(pkt, 1)));
  EXPECT_FALSE(stored(vp, "autoform", "auto.prn"));
  EXPECT_EQ(downloadRecords(vp).at(0).error, p.error);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedPacket,
                         ::testing::Values(RefusedPacketCase{"sum_one_off", 0, 1, "sum of packet 0 wrong"},
                                           RefusedPacketCase{"number_skipped", 1, 0, "packet 1, expected 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The acknowledgement of block 1 (the second) of a two-block packet download under each fault.
struct DownloadFaultCase {
  const char* name;
  DownloadFault::Kind kind;
  const char* ackHex;  // "" for none
};
// A case prints as its name in test lists and failures.
void PrintTo(const DownloadFaultCase& c, std::ostream* os) {
  *os << c.name;
}

class PacketFault : public ::testing::TestWithParam<DownloadFaultCase> {};

// Sends a good block 0, then a short block 1 that the fault is set for. The exact bytes of the
// second answer tell most faults apart; the elapsed time and the closed link cover the rest.
TEST_P(PacketFault, SecondBlockAcknowledgement) {
  const DownloadFaultCase& f = GetParam();
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // The fault takes the block number it applies to, counted from 0, and a time in milliseconds
  // that matters for SlowAck.
  vp.withDownloads([&](vprinter::Downloads& d) { d.setFault({f.kind, 1, 300}); });
  ASSERT_TRUE(c.send(text("do", {"download", "bitmaps", "x.bmp"})));
  ASSERT_EQ(c.readExactly(2), "OK");
  const std::string first = packet(0, bytesOf(1024, 1));
  ASSERT_TRUE(c.send(first));
  EXPECT_EQ(hex(c.readExactly(12)), hex(ackFor(first)));  // block 0 is not touched
  ASSERT_TRUE(c.send(packet(1, "end")));
  const auto start = Clock::now();
  // The wait has to be longer than the fault's 300 ms, or a slow acknowledgement would look like a
  // missing one.
  EXPECT_EQ(hex(c.readQuiet(Ms(450))), f.ackHex);
  if (f.kind == DownloadFault::Kind::SlowAck) {
    EXPECT_GE(Clock::now() - start, Ms(300));
  }
  // NoAck and Drop both give no bytes; only the end of the stream separates them.
  if (f.kind == DownloadFault::Kind::Drop) {
    EXPECT_TRUE(c.eof);
  }
}

// The correct answer is the slow_ack row: the marker bytes add up to 0x30E, plus 1 for the block
// number gives 0x30F. Status 1 or number 2 raises that to 0x310, so bad_ack and wrong_echo carry
// valid sums. bad_checksum has 0x310 over unchanged content, and short_ack lacks the last byte.
INSTANTIATE_TEST_SUITE_P(Table, PacketFault,
                         ::testing::Values(DownloadFaultCase{"bad_ack", DownloadFault::Kind::BadAck,
                                                             "DD CC BB AA 01 00 00 00 01 00 10 03"},
                                           DownloadFaultCase{"wrong_echo", DownloadFault::Kind::WrongEcho,
                                                             "DD CC BB AA 02 00 00 00 00 00 10 03"},
                                           DownloadFaultCase{"bad_checksum", DownloadFault::Kind::BadChecksum,
                                                             "DD CC BB AA 01 00 00 00 00 00 10 03"},
                                           DownloadFaultCase{"short_ack", DownloadFault::Kind::ShortAck,
                                                             "DD CC BB AA 01 00 00 00 00 00 0F"},
                                           DownloadFaultCase{"no_ack", DownloadFault::Kind::NoAck, ""},
                                           DownloadFaultCase{"drop", DownloadFault::Kind::Drop, ""},
                                           DownloadFaultCase{"slow_ack", DownloadFault::Kind::SlowAck,
                                                             "DD CC BB AA 01 00 00 00 00 00 0F 03"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame itself is correct, CRC included, so the status and the missing file both come from the
// fault. It does not merely alter the answer to a frame that is kept.
TEST(FirstGeneration, BadAckFaultRefusesTheFrameItHits) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  vp.withDownloads([](vprinter::Downloads& d) { d.setFault({DownloadFault::Kind::BadAck, 0, 0}); });
  ASSERT_TRUE(c.send(setval("file_info", "len:3;type:labels;name:l.prn;")));
  ASSERT_EQ(c.readExactly(3).substr(0, 2), "OK");
  ASSERT_TRUE(c.send(frame(0, "abc")));
  EXPECT_EQ(hex(c.readExactly(8)), "1B 1C 26 00 00 00 00 01");
  EXPECT_FALSE(stored(vp, "labels", "l.prn"));
}

TEST(Downloads, LinkClosedMidDownloadKeepsNothing) {
  vprinter::VirtualPrinter vp;
  {
    TcpClient c(vp.listenTcp(0));
    ASSERT_TRUE(c.send(text("do", {"download", "bitmaps", "half.bmp"})));
    ASSERT_EQ(c.readExactly(2), "OK");
    ASSERT_TRUE(c.send(packet(0, bytesOf(1024, 2))));
    // Waiting for the acknowledgement proves that the packet was taken before the link closes. The
    // packet is full, so the download is still open when the client goes out of scope.
    ASSERT_EQ(c.readExactly(12).size(), 12u);
  }
  ASSERT_TRUE(vp.waitForConnections(1));
  // The printer notices the closed link in its own time. This polls for up to about a second, with
  // a fresh snapshot on each pass.
  for (int i = 0; i < 100 && downloadRecords(vp).at(0).error.empty(); ++i)
    std::this_thread::sleep_for(Ms(10));
  EXPECT_EQ(downloadRecords(vp).at(0).error, "link closed");
  EXPECT_FALSE(downloadRecords(vp).at(0).complete);
  EXPECT_FALSE(stored(vp, "bitmaps", "half.bmp"));
}

}  // namespace
