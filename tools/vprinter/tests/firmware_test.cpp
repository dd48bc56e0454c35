// The printer's firmware side over a real socket: the three ways an image arrives, what it checks,
// the installed version, the restart, the environment block and the faults on these paths.
#include <gtest/gtest.h>

#include <ostream>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;
using vprinter::FirmwareFault;
using vprinter::FirmwareRecord;

namespace {

// Builds a test image of n bytes: the version marker line, then filler counted up from the index
// after it. 131 is odd, so any 256 filler bytes in a row hold every byte value once, control bytes
// included. Neighbouring bytes differ by 131 modulo 256, so the filler can't spell ^END. n must be
// at least the length of the marker line, or the result is longer than n.
std::string image(std::size_t n, const std::string& version) {
  std::string s = "FWVERSION=" + version + "\n";
  for (std::size_t i = s.size(); i < n; ++i) s += static_cast<char>((i * 131 + 5) & 0xFF);
  return s;
}

// One complete OTA frame: the command, then offset, size and CRC in four bytes each, then the
// data. A crcDelta other than 0 spoils the CRC alone, so a refusal can be pinned on it.
std::string ota(uint32_t offset, const std::string& data, int crcDelta = 0) {
  return doCmd("ota") + le(offset, 4) + le(static_cast<uint32_t>(data.size()), 4) +
         le(vprinter::frameCrc(data) + crcDelta, 4) + data;
}

// The 76-byte DFU head: CRC and size of the body in four bytes each, one type byte and 67 zero
// bytes. The CRC is standardCrc here, while the OTA frames use frameCrc.
std::string dfuHead(const std::string& body, int type, int crcDelta = 0) {
  std::string h = le(vprinter::standardCrc(body) + crcDelta, 4) + le(static_cast<uint32_t>(body.size()), 4);
  h += static_cast<char>(type);
  h.append(67, '\0');
  return h;
}

// Copies the records out inside the callback, so the checks work on a snapshot and hold no
// reference into the printer.
std::vector<FirmwareRecord> firmwareRecords(vprinter::VirtualPrinter& vp) {
  std::vector<FirmwareRecord> out;
  vp.withFirmware([&](vprinter::Firmware& f) { out = f.records(); });
  return out;
}

// Asks over the same link the image came on, so the answer also shows that the printer is back to
// reading commands. EXPECT is used because a gtest ASSERT can't stand in a function that returns a
// value.
std::string version(TcpClient& c) {
  EXPECT_TRUE(c.send(getval("printer_version")));
  return c.readQuiet(Ms(150));
}

TEST(FirmwareImage, VersionMarker) {
  EXPECT_EQ(vprinter::imageVersion("xxFWVERSION=tQ1V V20.1.4\nrest"), "tQ1V V20.1.4");
  // The length 17 is given because the literal holds a zero byte: 15 characters of marker and
  // version, the zero and the x. The version has to stop at the zero.
  EXPECT_EQ(vprinter::imageVersion(std::string_view("FWVERSION=V20.9\0x", 17)), "V20.9");
  EXPECT_EQ(vprinter::imageVersion("FWVERSON=V20.9"), "");
}

TEST(OtaFrames, ImageArrivesIsCheckedAndInstalledAtTheEndMarker) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  const std::string fw = image(20000, "tQ1V V20.2.0");
  // 20000 bytes make three frames, at offsets 0, 8192 and 16384; substr cuts the last one to the
  // 3616 bytes that are left.
  for (uint32_t off = 0; off < fw.size(); off += 8192) {
    ASSERT_TRUE(c.send(ota(off, fw.substr(off, 8192))));
    // The acknowledgement is 8 bytes: three fixed ones, the frame's offset echoed in four, and a
    // status where 0 means taken. Reading it before the next send keeps the transfer in step.
    EXPECT_EQ(hex(c.readExactly(8)), hex("\x1B\x1C\x26" + le(off, 4) + std::string(1, '\0')));
  }
  EXPECT_EQ(version(c), "tQ1V V20.1.3");  // not before the end marker
  ASSERT_TRUE(c.send("^END"));
  EXPECT_EQ(version(c), "tQ1V V20.2.0");
  const auto r = firmwareRecords(vp);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].path, "ota");
  EXPECT_EQ(r[0].data, fw);
  EXPECT_EQ(r[0].blocks, 3);
  EXPECT_TRUE(r[0].verified);
  EXPECT_EQ(r[0].installedVersion, "tQ1V V20.2.0");
}

// One way to spoil a single OTA frame. Each row changes either the offset or the CRC, so the
// expected error has one cause.
struct BadFrameCase {
  const char* name;
  uint32_t offset;
  int crcDelta;
  // Compared in full with the error of the printer's record, so a change of wording there has to
  // be made here too.
  const char* error;
};
// A case prints as its name in test lists and failures.
void PrintTo(const BadFrameCase& c, std::ostream* os) { *os << c.name; }

class OtaBadFrame : public ::testing::TestWithParam<BadFrameCase> {};

// A refused frame still leaves a record that carries the reason, and an end marker after it must
// not install anything.
TEST_P(OtaBadFrame, RefusedAndNothingInstalled) {
  const auto p = [this] { return GetParam(); };
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  const std::string fw = image(100, "X");
  ASSERT_TRUE(c.send(ota(p().offset, fw, p().crcDelta)));
  // Only the last of the 8 bytes, the status, is compared here; 01 means refused.
  EXPECT_EQ(hex(c.readExactly(8).substr(7)), "01");
  ASSERT_TRUE(c.send("^END"));
  EXPECT_EQ(version(c), "tQ1V V20.1.3");
  EXPECT_EQ(firmwareRecords(vp).at(0).error, p().error);
  EXPECT_FALSE(firmwareRecords(vp).at(0).verified);
}

// The case names become part of the gtest names, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, OtaBadFrame,
                         ::testing::Values(BadFrameCase{"crc_one_off", 0, 1, "CRC of block 0 wrong"},
                                           BadFrameCase{"offset_ahead", 1, 0, "offset 1, expected 0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the image has no frames or checksums: the command announces name and size as text, the
// printer says OK, and the bytes follow as they are up to the end marker.
TEST(UpdateFirmware, AnnouncedImageArrivesRawAndIsInstalled) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hB8B"));
  TcpClient c(vp.listenTcp(0));
  const std::string fw = image(30000, "hB8B_V10.3.0");
  ASSERT_TRUE(c.send(doCmd("update_firmware") + "fw.bin,30000,"));
  EXPECT_EQ(c.readExactly(2), "OK");
  ASSERT_TRUE(c.send(fw.substr(0, 8192)));
  // The end marker is divided between two sends, so the printer may get it in two reads and must
  // still recognise it.
  ASSERT_TRUE(c.send(fw.substr(8192) + "^E"));
  ASSERT_TRUE(c.send("ND"));
  EXPECT_EQ(version(c), "hB8B_V10.3.0");
  const auto r = firmwareRecords(vp).at(0);
  EXPECT_EQ(r.name, "fw.bin");
  EXPECT_EQ(r.announced, 30000);
  EXPECT_EQ(r.data, fw);
  EXPECT_TRUE(r.verified);
}

// 101 bytes are announced and 100 sent before the end marker, so the shortfall is a single byte
// and the old version has to stay.
TEST(UpdateFirmware, ImageShortOfItsSizeIsNotInstalled) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hB8B"));
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(doCmd("update_firmware") + "fw.bin,101,"));
  EXPECT_EQ(c.readExactly(2), "OK");
  ASSERT_TRUE(c.send(image(100, "NEW") + "^END"));
  // Takes off whatever the printer may still send, so that the version answer read next stands
  // alone.
  c.readQuiet(Ms(100));
  EXPECT_EQ(version(c), "hB8B V10.2.0");
  EXPECT_FALSE(firmwareRecords(vp).at(0).verified);
}

TEST(UpdateFirmware, RestartDropsTheLinkAfterTheEndMarkerAndTheNextLinkIsTaken) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hB8B"));
  // The port is kept in a variable because the second client has to reach the same listener after
  // the first link is gone.
  const uint16_t port = vp.listenTcp(0);
  vp.withFirmware([](vprinter::Firmware& f) { f.setRestartAfterInstall(true); });
  TcpClient c(port);
  const std::string fw = image(50, "V10.9");
  ASSERT_TRUE(c.send(doCmd("update_firmware") + "a.bin,50,"));
  EXPECT_EQ(c.readExactly(2), "OK");
  ASSERT_TRUE(c.send(fw + "^END"));
  // Reads on until the printer closes; the check on eof needs a read that runs into the closed
  // link.
  c.readQuiet(Ms(500));
  EXPECT_TRUE(c.eof);
  TcpClient again(port);
  EXPECT_EQ(version(again), "V10.9");
}

// DFU answers twice with one byte: 00 after the head as the go-ahead, then the result once the
// announced number of body bytes is in. No end marker is sent.
TEST(Dfu, HeadGoAheadBodyAndResult) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
  TcpClient c(vp.listenTcp(0));
  const std::string body = image(1025, "hN9Z_1.5.0");
  ASSERT_TRUE(c.send(doCmd("dfu") + dfuHead(body, 1)));
  EXPECT_EQ(hex(c.readExactly(1)), "00");
  // The body of 1025 bytes goes out as 1024 and 1, so the result must wait for the very last byte.
  ASSERT_TRUE(c.send(body.substr(0, 1024)));
  ASSERT_TRUE(c.send(body.substr(1024)));
  EXPECT_EQ(hex(c.readExactly(1)), "00");
  EXPECT_EQ(version(c), "hN9Z_1.5.0");
  EXPECT_EQ(firmwareRecords(vp).at(0).data, body);
}

// Head and body go out in one send. The head's CRC is one too high, which shows only when the body
// is complete, so the go-ahead 00 still comes before the result 01.
TEST(Dfu, BodyWithAWrongCrcGetsResultOne) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
  TcpClient c(vp.listenTcp(0));
  const std::string body = image(300, "NEW");
  ASSERT_TRUE(c.send(doCmd("dfu") + dfuHead(body, 1, 1) + body));
  EXPECT_EQ(hex(c.readExactly(2)), "00 01");
  EXPECT_EQ(version(c), "hN9Z 1.4.0");
  EXPECT_EQ(firmwareRecords(vp).at(0).error, "CRC of the body wrong");
}

// An environment block is checked twice: the head's CRC covers all 65536 bytes, and the block's
// first four bytes hold a CRC of the 65532 after them.
TEST(Dfu, EnvironmentBlockIsKeptWhenBothCrcsHold) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
  TcpClient c(vp.listenTcp(0));
  std::string block(65536, '\0');
  block.replace(4, 3, "a=1");
  const std::string crc = le(vprinter::standardCrc(std::string_view(block).substr(4)), 4);
  // Copied before the CRC is written in, so this block keeps a zero field. dfuHead still computes
  // a matching outer CRC for it, which leaves the inner one as the only reason to refuse.
  std::string wrong = block;
  block.replace(0, 4, crc);
  ASSERT_TRUE(c.send(doCmd("dfu") + dfuHead(wrong, 5) + wrong));  // its own CRC field left zero
  EXPECT_EQ(hex(c.readExactly(2)), "00 01");
  ASSERT_TRUE(c.send(doCmd("dfu") + dfuHead(block, 5) + block));
  EXPECT_EQ(hex(c.readExactly(2)), "00 00");
  std::string kept;
  vp.withFirmware([&](vprinter::Firmware& f) { kept = f.envBlock(); });
  EXPECT_EQ(kept, block);
  // Record 0 belongs to the first, refused block; the accepted one came after it.
  EXPECT_EQ(firmwareRecords(vp).at(0).error, "CRC of the environment block wrong");
}

struct FirmwareFaultCase {
  const char* name;
  FirmwareFault fault;
  const char* answers;  // hex of what the client reads back after head and body
};
// A case prints as its name in test lists and failures.
void PrintTo(const FirmwareFaultCase& c, std::ostream* os) {
  *os << c.name;
}

class DfuFault : public ::testing::TestWithParam<FirmwareFaultCase> {};

// Both answers are collected into one string. In the no_go_ahead row the single 00 is the result,
// while in silent_result it is the go-ahead.
TEST_P(DfuFault, AnswersAsOrdered) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
  TcpClient c(vp.listenTcp(0));
  vp.withFirmware([&](vprinter::Firmware& f) { f.setFault(GetParam().fault); });
  const std::string body = image(3000, "NEW");
  ASSERT_TRUE(c.send(doCmd("dfu") + dfuHead(body, 1)));
  // Reads until the line is quiet instead of a fixed count, because some faults leave an answer
  // out.
  std::string got = c.readQuiet(Ms(300));
  // The result of send is not checked, since the printer may drop the link while the body is still
  // going out.
  c.send(body);
  got += c.readQuiet(Ms(300));
  EXPECT_EQ(hex(got), GetParam().answers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DfuFault,
    ::testing::Values(
        FirmwareFaultCase{
            "no_go_ahead", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Announce}, "00"},
        FirmwareFaultCase{
            "silent_result", {FirmwareFault::Kind::Silence, FirmwareFault::Stage::Result}, "00"},
        FirmwareFaultCase{
            "refused_result", {FirmwareFault::Kind::Refuse, FirmwareFault::Stage::Result}, "00 01"},
        FirmwareFaultCase{
            "dropped_at_block_1", {FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 1}, "00"},
        FirmwareFaultCase{"result_byte_two",
                          {FirmwareFault::Kind::Reply, FirmwareFault::Stage::Result, -1, 0, "\x02"},
                          "00 02"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OtaFault, DroppedAtBlockTwoAfterTwoAcknowledgements) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  vp.withFirmware([](vprinter::Firmware& f) {
    // Blocks count from 0, so 2 is the third frame, the one at offset 2000.
    f.setFault({FirmwareFault::Kind::Drop, FirmwareFault::Stage::Block, 2});
  });
  const std::string fw = image(4000, "X");
  for (uint32_t off = 0; off < 2000; off += 1000) {
    ASSERT_TRUE(c.send(ota(off, fw.substr(off, 1000))));
    EXPECT_EQ(c.readExactly(8).size(), 8u);
  }
  // Sent without a check, as the link is expected to break on this frame.
  c.send(ota(2000, fw.substr(2000, 1000)));
  c.readQuiet(Ms(300));
  EXPECT_TRUE(c.eof);
  EXPECT_EQ(firmwareRecords(vp).at(0).error, "link dropped at block 2");
}

}  // namespace
