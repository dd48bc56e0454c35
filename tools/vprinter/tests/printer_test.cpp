// The printer as a whole: profiles, the record, framing across reads, key-path conversions, two
// printers in one process, persistence.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;
using vprinter::Command;
using K = Command::Kind;

namespace {

// Builds printers inside the test process, sends them command bytes through a TcpClient and
// compares the replies, then looks at what the printer recorded or stored. A reply that has been
// read proves that the commands sent before it on that connection were handled; where no reply can
// prove it, waitForCommands has to come before the record is read. Two tests also feed a
// FrameParser directly, to cut the stream at chosen places. A model that findProfile does not know
// ends the test with an exception instead of a null dereference.
const vprinter::Profile& profile(const char* model) {
  const auto* p = vprinter::findProfile(model);
  if (!p) throw std::runtime_error(std::string("no profile ") + model);
  return *p;
}

TEST(Printer, EachProfileAnswersItsVersionAndResolutionOnBothPaths) {
  for (const auto& p : vprinter::profiles()) {
    SCOPED_TRACE(p.model);
    vprinter::VirtualPrinter vp(p);
    TcpClient c(vp.listenTcp(0));
    ASSERT_TRUE(c.send(getval("printer_version")));
    EXPECT_EQ(c.readExactly(p.firmwareVersion.size()), p.firmwareVersion);
    ASSERT_TRUE(c.send(getval("dpi")));
    EXPECT_EQ(c.readExactly(3), std::to_string(p.dpi));
    ASSERT_TRUE(c.send(getkey(253, 2)));
    const auto w = c.readExactly(2);
    ASSERT_EQ(w.size(), 2u);
    // The key path sends the number low byte first: 300 is 0x012C and arrives as 2C 01. The casts
    // matter where char is signed, since the 0xCB of 203 would otherwise widen to a negative
    // number.
    EXPECT_EQ(static_cast<uint8_t>(w[0]) | (static_cast<uint8_t>(w[1]) << 8), p.dpi);
  }
}

// The version texts must carry the marks by which the program tells the generations apart.
TEST(Printer, ProfileVersionsFitTheirGeneration) {
  EXPECT_EQ(vprinter::defaultProfile().model, "hB8B");
  for (const auto& p : vprinter::profiles()) {
    SCOPED_TRACE(p.model);
    const bool v20 = p.firmwareVersion.find("V20") != std::string::npos;
    const bool v10 = p.firmwareVersion.find("V10") != std::string::npos;
    if (p.model == "MXJ-76KX") {
      EXPECT_FALSE(v10);  // any answer counts as generation 1 for this model, unless marked V10
    } else if (p.generation == 1) {
      EXPECT_TRUE(v20);
    } else if (p.generation == 0) {
      // Generation 0 may carry neither mark. Generation 2 enters no branch, so this loop asks
      // nothing of its text.
      EXPECT_FALSE(v20 || v10);
    }
  }
  std::set<int> generations, dpis;
  for (const auto& p : vprinter::profiles()) generations.insert(p.generation), dpis.insert(p.dpi);
  EXPECT_EQ(generations, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(dpis, (std::set<int>{203, 300, 600}));
}

TEST(Printer, RecordsEveryByteAndEveryCommandInOrder) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  const std::string in = setval("speed", "5") + getkey(202, 1, 0) + doCmd("save_param_zone") +
                         setkey(100, bytes({1, 0, 0, 0})) + text("do", {"print", "template", "QW5.prn"});
  // Sent in odd pieces, as a port may deliver them.
  for (std::size_t i = 0; i < in.size(); i += 7) ASSERT_TRUE(c.send(in.substr(i, 7)));
  // Only the getkey is answered, and a send that returned says nothing about what the printer has
  // handled, so all five commands are awaited before the record is read.
  ASSERT_TRUE(vp.waitForCommands(5));
  EXPECT_EQ(vp.received(), in);
  const auto cmds = vp.commands();
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].kind, K::SetVal);
  EXPECT_EQ(cmds[0].name, "speed");
  EXPECT_EQ(cmds[0].value, "5");
  EXPECT_EQ(cmds[1].kind, K::GetKey);
  EXPECT_EQ(cmds[1].keyId, 202);
  EXPECT_EQ(cmds[1].mode, 0);
  EXPECT_EQ(cmds[1].size, 1);
  EXPECT_EQ(cmds[2].kind, K::Do);
  EXPECT_EQ(cmds[2].name, "save_param_zone");
  EXPECT_EQ(cmds[3].kind, K::SetKey);
  EXPECT_EQ(cmds[3].value, bytes({1, 0, 0, 0}));
  EXPECT_EQ(cmds[4].args, (std::vector<std::string>{"print", "template", "QW5.prn"}));
  std::string joinedRaw;
  for (const auto& cmd : cmds) {
    EXPECT_EQ(cmd.connection, 1);
    joinedRaw += cmd.raw;
  }
  EXPECT_EQ(joinedRaw, in);
  EXPECT_EQ(hex(c.readExactly(1)), "05");  // the getkey saw the setval before it
  EXPECT_EQ(vp.sent(), bytes({5}));
  vp.clearRecord();
  EXPECT_TRUE(vp.commands().empty());
  EXPECT_TRUE(vp.received().empty());
}

// Framing does not depend on how the bytes are cut: every split of a stream gives the same commands.
TEST(Printer, FramesComeOutTheSameWhateverTheSplit) {
  // The stream holds line ends where they end nothing: key 0x0D0A is made of the codes of CR and
  // LF, and its data contains both plus an escape byte. The loose text has to come out as a Data
  // command, and the quotes inside the name must not end the value.
  const std::string stream = getval("version") + setkey(0x0D0A, std::string("\r\n\x1b", 3)) + "noise\r\n" +
                             setval("bt_name", "a \"quoted\" name") + getkey(202, 1);
  auto describeAll = [](const std::vector<Command>& cmds) {
    std::string s;
    for (const auto& c : cmds) s += vprinter::describe(c) + "|" + c.raw + "\n";
    return s;
  };
  vprinter::FrameParser whole;
  const auto expected = whole.feed(stream);
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(expected[1].keyId, 0x0D0A);
  EXPECT_EQ(expected[2].kind, K::Data);
  EXPECT_EQ(expected[3].value, "a \"quoted\" name");
  // Cuts from 1 to size - 1 leave both parts non-empty, and a new parser for each cut keeps one
  // split from influencing the next.
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    vprinter::FrameParser p;
    auto got = p.feed(stream.substr(0, cut));
    for (auto& c : p.feed(stream.substr(cut))) got.push_back(std::move(c));
    ASSERT_EQ(describeAll(got), describeAll(expected)) << "cut at " << cut;
  }
  vprinter::FrameParser bytewise;
  std::vector<Command> got;
  // The view points at the loop's own ch, so the parser must keep its own copy of a byte that
  // belongs to an unfinished frame.
  for (char ch : stream)
    for (auto& c : bytewise.feed(std::string_view(&ch, 1))) got.push_back(std::move(c));
  EXPECT_EQ(describeAll(got), describeAll(expected));
  EXPECT_FALSE(bytewise.pending());
}

TEST(Printer, KeyPathConversions) {
  struct Case {
    const char* model;
    std::string write;  // a setkey, or "" for none
    std::string read;   // a getkey
    std::string out;
    // Two ids can share one setting: 209 is written, 234 is read, and both reach media_power_up.
    // Ids 501 and 777 are kept under # and their number.
    const char* name;  // the text name read back
    const char* text;
  } cases[] = {
      {"hB8B", setkey(315, bytes({0xFE, 0xFF})), getkey(315, 2), bytes({0xFE, 0xFF}), "row_offset", "-2"},
      {"hB8B", setkey(501, bytes({0xFF, 0xFF, 0xFF, 0xFF})), getkey(501, 4), bytes({0xFF, 0xFF, 0xFF, 0xFF}),
       "#501", "-1"},
      {"hB8B", setkey(108, bytes({0x00, 0xC2, 0x01})), getkey(108, 4), bytes({0x00, 0xC2, 0x01, 0x00}),
       "com_baud", "115200"},
      {"hB8B", setkey(101, bytes({4, 3, 2, 1})), getkey(101, 4), bytes({4, 3, 2, 1}), "eth_ip", "1.2.3.4"},
      {"qG550 Plus", setkey(101, bytes({4, 3, 2, 1})), getkey(101, 4), bytes({4, 3, 2, 1}), "eth_ip",
       "4.3.2.1"},
      {"qG550 Plus", "", getkey(101, 4), bytes({192, 168, 1, 100}), "eth_ip", "192.168.1.100"},
      {"hB8B", "", getkey(113, 6), bytes({0x00, 0x1B, 0x82, 0, 0, 1}), "eth_mac", "00:1B:82:00:00:01"},
      {"hB8B", setkey(104, "ABCDEFGH"), getkey(104, 4), "ABCD", "bt_name", "ABCDEFGH"},
      {"hB8B", setkey(209, bytes({1})), getkey(234, 1), bytes({1}), "media_power_up", "1"},
      {"hB8B", setkey(777, bytes({9, 8, 7})), getkey(777, 3), bytes({9, 8, 7}), "#777", "\x09\x08\x07"},
      {"hB8B", "", getkey(202, 4), bytes({4, 0, 0, 0}), "speed", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.name);
    vprinter::VirtualPrinter vp(profile(c.model));
    TcpClient client(vp.listenTcp(0));
    // An empty write adds nothing, so those cases read the value the profile starts with. In the
    // others the reply to the read shows that the write was done before the store is examined.
    ASSERT_TRUE(client.send(c.write + c.read));
    EXPECT_EQ(hex(client.readExactly(c.out.size())), hex(c.out));
    EXPECT_EQ(vp.store().value(c.name), c.text);
  }
}

TEST(Printer, TwoPrintersSideBySide) {
  vprinter::VirtualPrinter a(profile("tQ1V"));
  vprinter::VirtualPrinter b(profile("VK306R"));
  const auto pa = a.listenTcp(0), pb = b.listenTcp(0);
  ASSERT_NE(pa, pb);
  TcpClient ca(pa), cb(pb);
  ASSERT_TRUE(ca.send(setval("speed", "2")));
  ASSERT_TRUE(cb.send(getval("speed") + getval("version")));
  // Answers follow each other without a separator: one character of speed, then 14 of version
  // text. The 4 shows that setting a to 2 left b alone.
  EXPECT_EQ(cb.readExactly(1 + 14), "4VK306R V10.0.4");
  ASSERT_TRUE(ca.send(getval("speed") + getval("version")));
  EXPECT_EQ(ca.readExactly(1 + 12), "2tQ1V V20.1.3");
  b.setFault(*vprinter::parseFault("silence"));
  ASSERT_TRUE(ca.send(getval("dpi")));
  EXPECT_EQ(ca.readExactly(3), "203");
  EXPECT_EQ(a.commands().size(), 4u);
  EXPECT_EQ(b.commands().size(), 2u);
}

TEST(Printer, StatusBytesAsSet) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  vp.setStatus(bytes({0xFD, 0xFF, 0xFF}));
  ASSERT_TRUE(c.send(getval("printer_status")));
  EXPECT_EQ(hex(c.readExactly(3)), "FD FF FF");
  vp.setStatus(std::string(5, '\0'));  // zero bytes are answered too, they are the data
  ASSERT_TRUE(c.send(getval("printer_status")));
  EXPECT_EQ(hex(c.readExactly(5)), "00 00 00 00 00");
}

// A printer that ends its text answers with CR LF: every text answer carries it, the Wi-Fi name
// before its closing zero; the status bytes and the key path stay bare.
TEST(Printer, TextAnswersEndWithTheLineEndAsked) {
  vprinter::VirtualPrinter vp(profile("tQ1V"));
  TcpClient c(vp.listenTcp(0));
  vp.store().set("wlan_ssid", "office");
  vp.store().set("#129", "10.0.0.7");
  vp.setStatus(bytes({0xFD, 0xFF, 0xFF}));
  vp.store().setTextLineEnd("\r\n");
  ASSERT_TRUE(c.send(getval("wlan_ssid") + getval("dpi") + getval("printer_status") + getkey(129, 4)));
  // The explicit 9 counts six letters, CR, LF and the closing zero, which a plain literal would
  // lose.
  const std::string want = std::string("office\r\n\0", 9) + "203\r\n" + bytes({0xFD, 0xFF, 0xFF}) +
                           bytes({0x07, 0x00, 0x00, 0x0A});
  EXPECT_EQ(hex(c.readExactly(want.size())), hex(want));
  vp.store().setTextLineEnd("");
  ASSERT_TRUE(c.send(getval("dpi")));
  EXPECT_EQ(c.readExactly(3), "203");
  // readExactly stops after three characters and could not notice a leftover CR LF, so the line is
  // watched for another 100 ms.
  EXPECT_EQ(c.readQuiet(Ms(100)), "") << "nothing after the bare answer";
}

// The counters and the serial number are the profile's own where it has them, else the factory ones.
TEST(Printer, CountersAndSerialNumberPerProfile) {
  struct Case {
    const char* model;
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"tQ1V", "get_counter cut", "87"},
      {"tQ1V", "get_counter heat", "12340"},
      {"hB8B", "get_counter cut", "321"},
      {"hB8B", "cutter_cnt", "321"},
      {"hN9Z", "cutter_cnt", "77"},
      {"hN9Z", "mileage", "1000"},
      {"ZN115 PLUS", "mileage_reset", "123.45"},
      {"ZN115 PLUS", "mileage", "50000"},
      {"hB8B", "serial_no", "HB8B24010001"},
      {"ZN115 PLUS", "serial_no", "SN0000000001"},
  };
  for (const Case& k : cases) {
    vprinter::VirtualPrinter vp(profile(k.model));
    TcpClient c(vp.listenTcp(0));
    ASSERT_TRUE(c.send(getval(k.name)));
    EXPECT_EQ(c.readExactly(k.reply.size()), k.reply) << k.model << " " << k.name;
  }
  // Read-only: a setval leaves them as the profile says.
  vprinter::VirtualPrinter vp(profile("hN9Z"));
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(setval("mileage", "0") + getval("mileage")));
  EXPECT_EQ(c.readExactly(4), "1000");
}

TEST(Printer, PersistedStoreSurvivesARestart) {
  const auto file = std::filesystem::temp_directory_path() / ("vprinter_store_" + std::to_string(::getpid()));
  std::filesystem::remove(file);
  // Six bytes that a text file could mistake for its own syntax: backslash, x, zero, FF, equals
  // sign and newline. The length is given because of the zero in the middle.
  const std::string odd("\\x\0\xFF=\n", 6);
  {
    vprinter::VirtualPrinter vp;
    ASSERT_TRUE(vp.persistTo(file.string()));
    TcpClient c(vp.listenTcp(0));
    // The setval and setkey commands send no reply. The answer to the closing getval shows that
    // they were handled before the printer goes out of scope.
    ASSERT_TRUE(c.send(setval("speed", "7") + setkey(600, odd) + setval("new_name", "v") + getval("dpi")));
    EXPECT_EQ(c.readExactly(3), "300");
  }
  {
    vprinter::VirtualPrinter vp;
    ASSERT_TRUE(vp.persistTo(file.string()));
    TcpClient c(vp.listenTcp(0));
    ASSERT_TRUE(c.send(getval("speed") + getkey(600, 6) + getval("new_name") + getval("version")));
    EXPECT_EQ(hex(c.readExactly(1 + 6 + 1 + 12)), hex("7" + odd + "v" + "hB8B V10.2.0"));
  }
  // Read-only answers come from the profile, not from the file.
  {
    vprinter::VirtualPrinter vp(profile("tQ1V"));
    ASSERT_TRUE(vp.persistTo(file.string()));
    EXPECT_EQ(vp.store().value("version"), "tQ1V V20.1.3");
    EXPECT_EQ(vp.store().value("speed"), "7");
  }
  std::filesystem::remove(file);
}

}  // namespace

namespace {

// Random noise mixed with pieces of real frames: every byte ends up in exactly one recorded
// command, and the printer still answers afterwards.
TEST(Printer, SurvivesNoiseAndAccountsForEveryByte) {
  std::mt19937 rng(20240601);
  const std::vector<std::string> pieces = {getval("version"),
                                           setval("speed", "3"),
                                           getkey(202, 1),
                                           setkey(104, "ABCD"),
                                           doCmd("reset_printer"),
                                           prefix(),
                                           "\r\n",
                                           "\"",
                                           std::string("\x1b", 1),
                                           prefix() + "setkey\r\n"};
  std::string stream;
  for (int i = 0; i < 400; ++i) {
    // On average two turns in three add a piece cut to between one byte and its full length; the
    // others add one to eight random bytes.
    if (rng() % 3) {
      const auto& p = pieces[rng() % pieces.size()];
      stream += p.substr(0, 1 + rng() % p.size());  // whole or cut
    } else {
      for (int n = rng() % 8; n >= 0; --n) stream += static_cast<char>(rng());
    }
  }
  vprinter::FrameParser parser;
  std::string accounted;
  for (std::size_t i = 0; i < stream.size();) {
    const std::size_t n = 1 + rng() % 40;
    for (const auto& c : parser.feed(std::string_view(stream).substr(i, n))) accounted += c.raw;
    i += n;
  }
  // An unfinished frame at the end is still inside the parser; flush hands it out as a last
  // command, without which the sum would fall short.
  if (auto rest = parser.flush()) accounted += rest->raw;
  EXPECT_EQ(hex(accounted), hex(stream));
  EXPECT_FALSE(parser.pending());

  vprinter::VirtualPrinter vp;
  // Must stay below the 200 ms of quiet awaited further down: a half frame that was still open
  // could take the next getval as its continuation, and no version would be answered.
  vp.setFrameTimeout(Ms(50));
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(stream));
  c.readQuiet(Ms(200));  // whatever the noise asked for; then the line is quiet, half frames given up
  ASSERT_TRUE(c.send(getval("version")));
  EXPECT_EQ(c.readExactly(12, Ms(3000)).substr(0, 12), "hB8B V10.2.0");
  EXPECT_EQ(vp.received().size(), stream.size() + getval("version").size());
}

}  // namespace
