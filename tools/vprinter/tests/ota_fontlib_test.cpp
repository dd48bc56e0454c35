// The printer's OTA restart and its font-library side over a real socket: the restart drops the
// link and refuses connections until it is over, frames refused n times, the font-library packets
// with their acknowledgements, refusals and the last, short packet.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;

namespace {

// One OTA frame with a correct CRC. It begins with the same command that, sent alone, is the bare
// request.
std::string ota(uint32_t offset, const std::string& data) {
  return doCmd("ota") + le(offset, 4) + le(static_cast<uint32_t>(data.size()), 4) +
         le(vprinter::frameCrc(data), 4) + data;
}

// A font-library packet of 4108 bytes whatever the data: a four-byte mark, number, data size, 4096
// bytes of data and fill, and a sum over all before it. The data must not be longer than 4096
// bytes, or the fill length wraps around. The sum is taken after filling, so a packet with another
// fill still has a correct sum.
std::string packet(uint32_t number, const std::string& data, char fill = '\xFF', int sumDelta = 0) {
  std::string p =
      bytes({0xDD, 0xCC, 0xBB, 0xAA}) + le(number, 4) + le(static_cast<uint32_t>(data.size()), 2) + data;
  p.append(4096 - data.size(), fill);
  return p + le(sum16(p) + sumDelta, 2);
}

// The acknowledgement expected for a packet, 12 bytes: its first 8 echoed (mark and number), a
// status of 00 00 for taken or 01 00 for refused, and a sum over those ten.
std::string ack(const std::string& p, bool taken) {
  std::string a = p.substr(0, 8) + (taken ? std::string("\0\0", 2) : std::string("\x01\0", 2));
  return a + le(sum16(a), 2);
}

// Polls a condition of the printer's thread, bounded.
bool waitUntil(const std::function<bool()>& condition, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condition()) {
    // The time is looked at only after the condition has failed, so the condition is tested at
    // least once even with a limit of 0.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Tells whether the port takes a connection: the TcpClient constructor throws when it can't
// connect. The trial link is closed again on return.
bool connects(uint16_t port) {
  try {
    TcpClient c(port);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TEST(OtaRestart, FirstDoOtaRestartsTheNextIsABareRequestThenFramesAreTaken) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hB8B"));
  const uint16_t port = vp.listenTcp(0);
  vp.setOtaRestart(true);
  {
    // The client lives in this block only, so its dropped link is gone before the port is tried
    // again.
    TcpClient c(port);
    ASSERT_TRUE(c.send(doCmd("ota")));
    ASSERT_TRUE(waitUntil([&] { return vp.restarting(); }));
    EXPECT_EQ(c.readQuiet(Ms(100)), "");  // dropped, nothing answered
  }
  EXPECT_FALSE(connects(port));
  // No duration was given to setOtaRestart, so the printer stays down until the test ends the
  // restart itself.
  vp.endRestart();
  EXPECT_FALSE(vp.restarting());
  TcpClient c(port);
  ASSERT_TRUE(c.send(doCmd("ota")));  // the request again: takes no frame
  const std::string data(1024, 'x');
  ASSERT_TRUE(c.send(ota(0, data)));
  // Exactly one acknowledgement must come. It shows that the bare request got no answer and did
  // not take the start of the following frame as its own fields.
  EXPECT_EQ(c.readQuiet(Ms(150)), bytes({0x1B, 0x1C, 0x26}) + le(0, 4) + std::string(1, '\0'));
  EXPECT_EQ(vp.restarts(), 1);
  std::string taken;
  vp.withFirmware([&](vprinter::Firmware& f) { taken = f.records().back().data; });
  EXPECT_EQ(taken, data);
}

TEST(OtaRestart, DownForItsTimeThenListensAgain) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hB8B"));
  const uint16_t port = vp.listenTcp(0);
  vp.setOtaRestart(true, 200);
  // The temporary client sends the request and is closed at the end of this statement.
  TcpClient(port).send(doCmd("ota"));
  // The start of the restart is awaited first: before the printer has read the request it is not
  // restarting either, and the next wait would pass at once.
  ASSERT_TRUE(waitUntil([&] { return vp.restarting(); }));
  EXPECT_TRUE(waitUntil([&] { return !vp.restarting(); }, 3000));
  EXPECT_TRUE(connects(port));
}

TEST(OtaRefusals, AFrameIsRefusedItsCountOfTimesThenTaken) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  // Refuses the frame at offset 0 twice, hence the statuses 1, 1 and 0 in the loop below.
  vp.withFirmware([](vprinter::Firmware& f) { f.refuseOtaAt(0, 2); });
  const std::string data(512, 'y');
  const std::string head = bytes({0x1B, 0x1C, 0x26}) + le(0, 4);
  for (char status : {'\x01', '\x01', '\0'}) {
    ASSERT_TRUE(c.send(ota(0, data)));
    EXPECT_EQ(c.readQuiet(Ms(150)), head + std::string(1, status));
  }
  std::string taken;
  vp.withFirmware([&](vprinter::Firmware& f) { taken = f.records().back().data; });
  // The data must be there once only; the two refused copies add nothing to the image.
  EXPECT_EQ(taken, data);
}

TEST(OtaAckFaults, SplitComesInTwoPiecesAWrongHeadKeepsNothing) {
  const std::string data(512, 'z');
  const std::string head = bytes({0x1B, 0x1C, 0x26}) + le(0, 4);
  {
    vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
    TcpClient c(vp.listenTcp(0));
    vp.withFirmware([](vprinter::Firmware& f) {
      // The last number is the pause of 400 ms between the two pieces. The first read gives up
      // after 150 ms of quiet and so sees only the first piece; the second read allows 600 ms and
      // outlasts the pause.
      f.setFault({vprinter::FirmwareFault::Kind::Split, vprinter::FirmwareFault::Stage::Block, 0, 400});
    });
    ASSERT_TRUE(c.send(ota(0, data)));
    EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(head.substr(0, 3)));
    // The acknowledgement is divided 3 and 5: the fixed bytes first, then the offset and the
    // status.
    EXPECT_EQ(hex(c.readQuiet(Ms(600))), hex(head.substr(3) + std::string(1, '\0')));
  }
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  vp.withFirmware([](vprinter::Firmware& f) {
    f.setFault({vprinter::FirmwareFault::Kind::WrongEcho, vprinter::FirmwareFault::Stage::Block, 0});
  });
  ASSERT_TRUE(c.send(ota(0, data)));
  // The third byte is 0x27 instead of 0x26, while offset and status look like those of a frame
  // that was taken.
  EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(bytes({0x1B, 0x1C, 0x27}) + le(0, 4) + std::string(1, '\0')));
  // Nothing kept: the resend (the second frame) is taken.
  ASSERT_TRUE(c.send(ota(0, data)));
  EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(head + std::string(1, '\0')));
  std::string taken;
  vp.withFirmware([&](vprinter::Firmware& f) { taken = f.records().back().data; });
  EXPECT_EQ(taken, data);
}

// The acknowledgement is first split in time, then spoiled in its echo or its sum. A spoiled one
// means that the packet was not kept, so the client has to send it again.
TEST(FontLibrary, AckFaultsSplitOrCorruptOnceAndTheResendIsTaken) {
  const std::string data = "tail";
  {
    vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
    TcpClient c(vp.listenTcp(0));
    vp.withFontLibrary([](vprinter::FontLibrary& f) { f.splitAckAt(0, 400); });
    ASSERT_TRUE(c.send(doCmd("font_download_quick")));
    EXPECT_EQ(c.readQuiet(Ms(150)), "OK");
    ASSERT_TRUE(c.send(packet(0, data)));
    const std::string whole = ack(packet(0, data), true);
    // The 12 bytes come as 7 and 5, so the cut falls inside the echoed packet number.
    EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(whole.substr(0, 7)));
    EXPECT_EQ(hex(c.readQuiet(Ms(600))), hex(whole.substr(7)));
  }
  for (const auto how : {vprinter::FontLibrary::AckCorruption::Echo, vprinter::FontLibrary::AckCorruption::Sum}) {
    SCOPED_TRACE(how == vprinter::FontLibrary::AckCorruption::Echo ? "echo" : "sum");
    vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
    TcpClient c(vp.listenTcp(0));
    vp.withFontLibrary([&](vprinter::FontLibrary& f) { f.corruptAckAt(0, how); });
    ASSERT_TRUE(c.send(doCmd("font_download_quick")));
    EXPECT_EQ(c.readQuiet(Ms(150)), "OK");
    ASSERT_TRUE(c.send(packet(0, data)));
    std::string bad = ack(packet(0, data), true);
    if (how == vprinter::FontLibrary::AckCorruption::Echo) {
      // Flips the lowest bit of the packet number, so packet 0 is echoed as 1. The sum is then
      // computed anew over the ten bytes, which leaves the echo as the only thing wrong.
      bad[4] = static_cast<char>(bad[4] ^ 0x01);
      bad = bad.substr(0, 10) + le(sum16(bad.substr(0, 10)), 2);
    } else {
      // Here the echo is right and only the sum is one too high.
      bad = bad.substr(0, 10) + le(sum16(bad.substr(0, 10)) + 1, 2);
    }
    EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(bad));
    std::string library;
    vp.withFontLibrary([&](vprinter::FontLibrary& f) { library = f.library(); });
    EXPECT_EQ(library, "");
    // Once only: the resend is taken and acknowledged as it should be.
    ASSERT_TRUE(c.send(packet(0, data)));
    EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(ack(packet(0, data), true)));
    vp.withFontLibrary([&](vprinter::FontLibrary& f) { library = f.library(); });
    EXPECT_EQ(library, data);
  }
}

TEST(FontLibrary, PacketsAcknowledgedAndTheShortOneCompletesTheLibrary) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
  TcpClient c(vp.listenTcp(0));
  // Refuses packet 1 once; the same bytes sent again must then be taken.
  vp.withFontLibrary([](vprinter::FontLibrary& f) { f.refusePacket(1, 1); });
  ASSERT_TRUE(c.send(doCmd("font_download_quick")));
  EXPECT_EQ(c.readQuiet(Ms(150)), "OK");
  // 4096 bytes fill a packet completely and so leave the library open; the four bytes of the
  // second packet mark it as the last.
  const std::string first(4096, 'a'), second = "tail";
  const struct {
    std::string bytes;
    std::string reply;
  } steps[] = {
      {packet(0, first), ack(packet(0, first), true)},
      {packet(1, second), ack(packet(1, second), false)},  // refused once
      {packet(1, second), ack(packet(1, second), true)},   // then taken
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(c.send(s.bytes));
    EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(s.reply));
  }
  std::string library;
  vp.withFontLibrary([&](vprinter::FontLibrary& f) { library = f.library(); });
  // 4100 bytes in all: the fill of the short packet must not end up in the library.
  EXPECT_EQ(library, first + second);
}

TEST(FontLibrary, WrongPacketsAreRefusedAndNotTaken) {
  const std::string data = "abc";
  // Each packet breaks one rule. The zero-padded one has a correct sum, so its fill alone must get
  // it refused.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"sum one off", packet(0, data, '\xFF', 1)},
      {"zero padding", packet(0, data, '\0')},
      {"packet number 1 first", packet(1, data)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A new printer for each case, so that each packet is the first one its printer sees.
    vprinter::VirtualPrinter vp(*vprinter::findProfile("hN9Z"));
    TcpClient c(vp.listenTcp(0));
    ASSERT_TRUE(c.send(doCmd("font_download_quick")));
    EXPECT_EQ(c.readQuiet(Ms(150)), "OK");
    ASSERT_TRUE(c.send(k.bytes));
    // The refusal echoes the number that was sent, so the third case is answered with 1 and not
    // with the expected 0.
    EXPECT_EQ(hex(c.readQuiet(Ms(150))), hex(ack(k.bytes, false)));
    std::string library;
    vp.withFontLibrary([&](vprinter::FontLibrary& f) { library = f.library(); });
    EXPECT_EQ(library, "");
  }
}

}  // namespace
