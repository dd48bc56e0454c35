// Faults ordered by a test: each one changes what the client sees in its own way, only on the
// connection (or command) it was set for.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;
using vprinter::Fault;

namespace {

const std::string kVersion = "hB8B V10.2.0";

Fault fault(Fault::Kind kind, int count = -1, int ms = -1, std::string bytes = {}) {
  return Fault(kind, count, ms, std::move(bytes));
}

TEST(Faults, SilenceTakesTheCommandAndAnswersNothing) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::Silence));
  ASSERT_TRUE(c.send(getval("version")));
  EXPECT_EQ(c.readQuiet(Ms(300)), "");
  ASSERT_TRUE(vp.waitForCommands(1));
  EXPECT_EQ(vp.commands()[0].error, "silenced");
  vp.clearFaults();
  ASSERT_TRUE(c.send(getval("version")));
  EXPECT_EQ(c.readExactly(kVersion.size()), kVersion);
}

TEST(Faults, ShortReplyCutsEachAnswer) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::ShortReply, 3));
  ASSERT_TRUE(c.send(getval("version")));
  EXPECT_EQ(c.readQuiet(Ms(200)), "hB8");
  vp.setFault(fault(Fault::Kind::ShortReply));  // all but the last byte
  ASSERT_TRUE(c.send(getkey(100, 4)));
  EXPECT_EQ(hex(c.readQuiet(Ms(200))), "00 00 00");
}

TEST(Faults, PiecesArriveSeparatelyWithTheirGaps) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::Pieces, 4, 80));
  const auto sent = Clock::now();
  ASSERT_TRUE(c.send(getval("version")));
  std::vector<std::pair<Clock::time_point, std::string>> reads;
  std::string all;
  while (all.size() < kVersion.size()) {
    auto s = c.readSome(Ms(1000));
    ASSERT_FALSE(s.empty()) << "after " << all;
    reads.emplace_back(Clock::now(), s);
    all += s;
  }
  EXPECT_EQ(all, kVersion);
  // 12 bytes in pieces of 4, 80 ms apart. A reader held up on a busy machine finds several pieces
  // waiting, so a read is whole pieces, and none comes before the last of its pieces was due.
  std::size_t got = 0;
  for (const auto& [at, bytes] : reads) {
    EXPECT_EQ(bytes.size() % 4, 0u) << hex(bytes);
    got += bytes.size();
    EXPECT_GE(at - sent, Ms(80) * static_cast<int>(got / 4 - 1) - Ms(20)) << "piece " << got / 4;
  }
}

TEST(Faults, LinesArriveOneAtATimeWithTheirGaps) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.withDownloads([](vprinter::Downloads& d) {
    for (const char* name : {"A.TTF", "B.TTF", "C.TTF"}) d.storeFile("fonts", name, "x");
    d.setListingLineEnd("\r\n");
  });
  vp.setFault(fault(Fault::Kind::Lines, -1, 80));
  const auto sent = Clock::now();
  ASSERT_TRUE(c.send(getval("fonts")));
  const std::string whole = "A.TTF\r\nB.TTF\r\nC.TTF\r\n";
  std::vector<std::pair<Clock::time_point, std::string>> reads;
  std::string all;
  while (all.size() < whole.size()) {
    auto s = c.readSome(Ms(1000));
    ASSERT_FALSE(s.empty()) << "after " << all;
    reads.emplace_back(Clock::now(), s);
    all += s;
  }
  EXPECT_EQ(all, whole);
  // Each read is whole lines (a reader held up finds several waiting), none before it was due.
  std::size_t lines = 0;
  for (const auto& [at, bytes] : reads) {
    EXPECT_EQ(bytes.back(), '\n') << bytes;
    lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    EXPECT_GE(at - sent, Ms(80) * static_cast<int>(lines - 1) - Ms(20)) << "line " << lines;
  }
  // An answer without a line end is one piece.
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readQuiet(Ms(200)), "300");
}

TEST(Faults, DelayHoldsTheAnswerBack) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::Delay, -1, 300));
  const auto start = Clock::now();
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readSome(Ms(150)), "");  // a reader with a short time-out misses it
  EXPECT_EQ(c.readExactly(3), "300");
  EXPECT_GE(Clock::now() - start, Ms(300));
}

TEST(Faults, HeldAnswersLeaveAtTheHoldsEndOrAtOnceWhenReleased) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.holdAnswers(Ms(300));
  auto start = Clock::now();
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readSome(Ms(150)), "");
  EXPECT_EQ(c.readExactly(3), "300");
  EXPECT_GE(Clock::now() - start, Ms(300));
  // Held on top of a fault's delay only as far as the hold reaches past it.
  vp.setFault(fault(Fault::Kind::Delay, -1, 100));
  start = Clock::now();
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readExactly(3), "300");
  EXPECT_GE(Clock::now() - start, Ms(300));
  vp.clearFaults();
  // A release sends what is held now, and the answers after it go as they come.
  vp.holdAnswers(Ms(60000));
  ASSERT_TRUE(c.send(getval("dpi")));
  ASSERT_TRUE(vp.waitForCommands(3));
  EXPECT_EQ(c.readSome(Ms(150)), "");
  vp.releaseAnswers();
  EXPECT_EQ(c.readExactly(3), "300");
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readExactly(3), "300");  // not the minute the hold asked for
}

TEST(Faults, StallReadsNothingForItsTimeThenAnswersWhatCameMeanwhile) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::Stall, -1, 400));
  const auto start = Clock::now();
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readSome(Ms(250)), "");
  EXPECT_TRUE(vp.commands().empty()) << "not even read";
  EXPECT_EQ(c.readExactly(3), "300");
  EXPECT_GE(Clock::now() - start, Ms(400));
  ASSERT_EQ(vp.commands().size(), 1u);
}

TEST(Faults, AStalledPrinterSeesTheClientGo) {
  vprinter::VirtualPrinter vp;
  const auto port = vp.listenTcp(0);
  {
    TcpClient c(port);
    ASSERT_TRUE(vp.waitForConnections(1));
    vp.setFault(fault(Fault::Kind::Stall, -1, 6000));
    ASSERT_TRUE(c.send(getval("dpi")));
  }
  const auto start = Clock::now();
  while (vp.connections()[0].open && Clock::now() - start < Ms(2000)) std::this_thread::sleep_for(Ms(10));
  EXPECT_FALSE(vp.connections()[0].open);
  EXPECT_LT(Clock::now() - start, Ms(2000));
}

TEST(Faults, DropClosesWhenTheCountedCommandArrives) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::Drop, 2));
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readExactly(3), "300");
  ASSERT_TRUE(c.send(getval("version")));
  EXPECT_EQ(c.readQuiet(Ms(1000)), "");
  EXPECT_TRUE(c.eof);
  ASSERT_TRUE(vp.waitForCommands(2));
  EXPECT_EQ(vp.commands()[1].error, "connection dropped");
  EXPECT_FALSE(vp.connections()[0].open);
}

TEST(Faults, GarbageTakesThePlaceOfTheAnswer) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setFault(fault(Fault::Kind::Garbage, -1, -1, bytes({0x13, 0x37})));
  ASSERT_TRUE(c.send(getval("version")));
  EXPECT_EQ(hex(c.readQuiet(Ms(200))), "13 37");
  vp.setFault(fault(Fault::Kind::Garbage));
  ASSERT_TRUE(c.send(getval("version")));
  const auto noise = c.readExactly(kVersion.size());
  EXPECT_EQ(noise.size(), kVersion.size());
  EXPECT_NE(noise, kVersion);
}

TEST(Faults, RefusedWriteFailsTheClientsWrite) {
  vprinter::VirtualPrinter vp;
  const auto port = vp.listenTcp(0);
  {
    TcpClient c(port);
    ASSERT_TRUE(vp.waitForConnections(1));
    vp.setFault(fault(Fault::Kind::RefuseWrite));
    // The reset is out when setFault returns, so already the first write fails.
    EXPECT_FALSE(c.send(getval("version")));
    EXPECT_EQ(c.readQuiet(Ms(200)), "");
  }
  // A new connection is refused too, while the fault holds ...
  {
    TcpClient c(port);
    ASSERT_TRUE(vp.waitForConnections(2));
    EXPECT_FALSE(c.send(getval("version")));
  }
  // ... and served again once it is cleared.
  vp.clearFaults();
  TcpClient c(port);
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readExactly(3), "300");
  ASSERT_TRUE(vp.waitForCommands(1));
  ASSERT_EQ(vp.commands().size(), 1u);  // nothing of the refused connections was taken
  EXPECT_EQ(vp.commands()[0].connection, 3);
}

TEST(Faults, AFaultForOneConnectionLeavesTheOtherAlone) {
  vprinter::VirtualPrinter vp;
  const auto port = vp.listenTcp(0);
  TcpClient a(port);
  ASSERT_TRUE(vp.waitForConnections(1));
  TcpClient b(port);
  ASSERT_TRUE(vp.waitForConnections(2));
  const auto conns = vp.connections();
  ASSERT_EQ(conns.size(), 2u);
  EXPECT_EQ(conns[0].peerPort, a.localPort());
  EXPECT_EQ(conns[1].peerPort, b.localPort());

  for (auto kind : {Fault::Kind::Silence, Fault::Kind::Garbage, Fault::Kind::Drop}) {
    SCOPED_TRACE(static_cast<int>(kind));
    vp.setFault(conns[0].id, fault(kind));
    ASSERT_TRUE(b.send(getval("version")));
    EXPECT_EQ(b.readExactly(kVersion.size()), kVersion);
    if (kind != Fault::Kind::Drop) vp.setFault(conns[0].id, Fault{});
  }
  // The dropped connection is gone, the other one still answers.
  ASSERT_TRUE(a.send(getval("version")));
  EXPECT_EQ(a.readQuiet(Ms(500)), "");
  EXPECT_TRUE(a.eof);
  ASSERT_TRUE(b.send(getval("dpi")));
  EXPECT_EQ(b.readExactly(3), "300");
}

TEST(Faults, AFaultForOneNameLeavesOtherCommandsAlone) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  auto f = vprinter::parseFault("silence@dpi");
  ASSERT_TRUE(f);
  vp.setFault(*f);
  ASSERT_TRUE(c.send(getval("dpi") + getval("version")));
  EXPECT_EQ(c.readExactly(kVersion.size()), kVersion);
  f = vprinter::parseFault("silence@#253");
  ASSERT_TRUE(f);
  vp.setFault(*f);
  ASSERT_TRUE(c.send(getkey(253, 2) + getval("dpi")));
  EXPECT_EQ(c.readExactly(3), "300");
}

// A fault for several items at once: any of the names or keys listed, and nothing else. A name one
// letter off a listed one, or a key one off, is answered.
TEST(Faults, AFaultForSeveralItemsTakesEachOfThemAndNoOther) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  Fault silent(Fault::Kind::Silence);
  silent.onlyNames = {"dpi", "speed"};
  silent.onlyKeys = {203, 206};
  vp.setFault(silent);
  ASSERT_TRUE(c.send(getval("dpi") + getval("speed") + getkey(203, 1) + getkey(206, 1) + getval("dp") +
                     getkey(204, 2) + getval("version")));
  ASSERT_TRUE(vp.waitForCommands(7));
  const auto& cmds = vp.commands();
  for (std::size_t i = 0; i < cmds.size(); ++i) EXPECT_EQ(cmds[i].error == "silenced", i < 4) << i;
  // Only the three spared answers arrive: the unknown name's, key 204's two bytes and the version.
  const std::string rest = c.readQuiet(Ms(300));
  EXPECT_TRUE(rest.size() >= 2 + kVersion.size() && rest.ends_with(kVersion)) << hex(rest);
}

TEST(Faults, SparedCommandsAreAnsweredWhileTheFaultSilencesTheRest) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  Fault silent(Fault::Kind::Silence);
  silent.spareNames = {"version"};
  silent.spareKeys = {253};
  vp.setFault(silent);
  // "dpi" is silenced; the version and key 253 come through, in the order asked.
  ASSERT_TRUE(c.send(getval("dpi") + getval("version") + getkey(203, 1) + getkey(253, 2)));
  EXPECT_EQ(c.readExactly(kVersion.size() + 2), kVersion + std::string("\x2C\x01", 2));
  EXPECT_EQ(c.readQuiet(Ms(300)), "");
  ASSERT_TRUE(vp.waitForCommands(4));
  EXPECT_EQ(vp.commands().size(), 4u);
}

TEST(Faults, ParseTheCommandLineForms) {
  struct Case {
    const char* text;
    bool ok;
    Fault::Kind kind;
    int count, ms;
    std::string bytes, onlyName;
    int onlyKey;
  } cases[] = {
      {"silence", true, Fault::Kind::Silence, -1, -1, "", "", -1},
      {"short", true, Fault::Kind::ShortReply, -1, -1, "", "", -1},
      {"short:3", true, Fault::Kind::ShortReply, 3, -1, "", "", -1},
      {"pieces:2:50", true, Fault::Kind::Pieces, 2, 50, "", "", -1},
      {"lines", true, Fault::Kind::Lines, -1, -1, "", "", -1},
      {"lines:50@fonts", true, Fault::Kind::Lines, -1, 50, "", "fonts", -1},
      {"lines:1:2", false, Fault::Kind::None, -1, -1, "", "", -1},
      {"delay:500@version", true, Fault::Kind::Delay, -1, 500, "", "version", -1},
      {"stall:6000", true, Fault::Kind::Stall, -1, 6000, "", "", -1},
      {"stall", true, Fault::Kind::Stall, -1, -1, "", "", -1},
      {"stall:1:2", false, Fault::Kind::None, -1, -1, "", "", -1},
      {"drop:2@#202", true, Fault::Kind::Drop, 2, -1, "", "", 202},
      {"garbage:A55A", true, Fault::Kind::Garbage, -1, -1, "\xA5\x5A", "", -1},
      {"refuse", true, Fault::Kind::RefuseWrite, -1, -1, "", "", -1},
      {"get_counter", false, {}, 0, 0, "", "", -1},
      {"delay:soon", false, {}, 0, 0, "", "", -1},
      {"pieces:0", false, {}, 0, 0, "", "", -1},
      {"garbage:ABC", false, {}, 0, 0, "", "", -1},
      {"silence:1", false, {}, 0, 0, "", "", -1},
      {"silence@", false, {}, 0, 0, "", "", -1},
      {"silence@#70000", false, {}, 0, 0, "", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto f = vprinter::parseFault(c.text);
    ASSERT_EQ(f.has_value(), c.ok);
    if (!f) continue;
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->count, c.count);
    EXPECT_EQ(f->ms, c.ms);
    EXPECT_EQ(f->bytes, c.bytes);
    EXPECT_EQ(f->onlyName, c.onlyName);
    EXPECT_EQ(f->onlyKey ? *f->onlyKey : -1, c.onlyKey);
  }
}

}  // namespace
