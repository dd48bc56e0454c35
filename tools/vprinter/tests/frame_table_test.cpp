// Raw frames in, bytes out, over a real socket: what a printer answers, what it silently takes, and
// what it refuses, malformed input included. Each row ends with a probe query so that silence is
// proven by the probe's answer coming next, not by waiting.
#include <gtest/gtest.h>

#include <ostream>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;
using vprinter::Command;
using K = Command::Kind;

namespace {

// One exchange on a fresh printer: the bytes sent, the bytes that must come back and the commands
// the printer must have recorded for them.
struct Row {
  const char* name;
  std::string in;
  // Only what `in` itself brings back, without the probe's answer; empty means that the printer
  // has to stay silent.
  std::string out;
  std::vector<K> kinds;        // commands recorded for `in`, in order
  std::string lastError;       // expected error of the last of them ("" = none)
  bool waitForGiveUp = false;  // `in` is a half frame: wait until the printer gives it up
};
// A case prints as its name in test lists and failures.
void PrintTo(const Row& c, std::ostream* os) { *os << c.name; }

// The rows lean on the start values of a default printer, such as 300 dpi, speed 4 and address
// 192.168.1.100. A refused write is shown by reading the old value back in the same row, so its
// lastError is that of the read; the reasons for the refusals are checked in RefusedWritesSayWhy.
std::vector<Row> rows() {
  const std::string version = "hB8B V10.2.0";
  // Numbers read by key come low byte first: 300 is 0x012C and arrives as 2C 01, and the address
  // arrives as 100, 1, 168, 192. The key 0x0A0D therefore travels as CR LF, which must not be
  // taken for the end of a line. The truncated rows cut a frame short and set the last field to
  // true.
  return {
      {"getval version", getval("version"), version, {K::GetVal}, ""},
      {"getval printer_version", getval("printer_version"), version, {K::GetVal}, ""},
      {"getval dpi", getval("dpi"), "300", {K::GetVal}, ""},
      {"status bytes", getval("printer_status"), std::string(5, '\xFF'), {K::GetVal}, ""},
      {"counter with a two-word name", getval("get_counter cut"), "321", {K::GetVal}, ""},
      {"the same name as two quoted words", text("getval", {"get_counter", "cut"}), "321", {K::GetVal}, ""},
      {"unknown name is not answered", getval("no_such_setting"), "", {K::GetVal}, "unknown name"},
      {"setval reads back", setval("speed", "6") + getval("speed"), "6", {K::SetVal, K::GetVal}, ""},
      {"setval of a read-only value",
       setval("version", "X") + getval("version"),
       version,
       {K::SetVal, K::GetVal},
       ""},
      {"setval of a bad address is refused",
       setval("eth_ip", "300.1.2.3") + getval("eth_ip"),
       "192.168.1.100",
       {K::SetVal, K::GetVal},
       ""},
      {"setval value keeps its quotes, blanks and commas",
       setval("bt_name", "a, \"b\" c") + getval("bt_name"),
       "a, \"b\" c",
       {K::SetVal, K::GetVal},
       ""},
      {"do is not answered", doCmd("reset_printer"), "", {K::Do}, ""},
      {"do with a comma list", prefix() + "do \"a\",\"b\",\"c\",\r\n", "", {K::Do}, ""},
      {"getkey byte", getkey(202, 1), bytes({4}), {K::GetKey}, ""},
      {"getkey 16-bit resolution", getkey(253, 2), bytes({0x2C, 0x01}), {K::GetKey}, ""},
      {"setkey 32-bit reads back",
       setkey(100, bytes({0x2C, 1, 0, 0})) + getkey(100, 4),
       bytes({0x2C, 1, 0, 0}),
       {K::SetKey, K::GetKey},
       ""},
      {"setkey text reads back by name",
       setkey(104, std::string("AB\0\0", 4)) + getval("bt_name"),
       "AB",
       {K::SetKey, K::GetVal},
       ""},
      {"setval text reads back by key, padded",
       setval("bt_name", "XY") + getkey(104, 4),
       std::string("XY\0\0", 4),
       {K::SetVal, K::GetKey},
       ""},
      {"address by key, last octet first", getkey(101, 4), bytes({100, 1, 168, 192}), {K::GetKey}, ""},
      {"unknown key is not answered", getkey(999, 1), "", {K::GetKey}, "unknown key"},
      {"key id made of CR LF bytes", getkey(0x0A0D, 1), "", {K::GetKey}, "unknown key"},
      {"oversized value is refused",
       setkey(202, std::string(8, '\x09')) + getkey(202, 1),
       bytes({4}),
       {K::SetKey, K::GetKey},
       ""},
      {"wrong prefix", std::string("\x1b\x1c& V2 getval \"version\"\r\n"), "", {K::Invalid}, "wrong prefix"},
      {"unknown verb", prefix() + "frob \"version\"\r\n", "", {K::Invalid}, "unknown verb"},
      {"verb without a name", prefix() + "getval \r\n", "", {K::Invalid}, "no name"},
      {"setval without a value", prefix() + "setval \"speed\"\r\n", "", {K::Invalid}, "no value"},
      {"unterminated quote", prefix() + "getval \"version\r\n", "", {K::Invalid}, "unterminated quote"},
      {"line too long",
       prefix() + "getval \"" + std::string(70000, 'x') + "\"\r\n",
       "",
       {K::Invalid},
       "line too long"},
      {"noise before a command", std::string("\xFF\xFEzz") + getval("dpi"), "300", {K::Data, K::GetVal}, ""},
      {"a raw line is print data", std::string("~!F\r\n"), "", {K::Data}, ""},
      {"truncated head is given up", getkey(202, 1).substr(0, 15), "", {K::Invalid}, "truncated frame", true},
      {"truncated setkey value is given up",
       setkey(202, bytes({7, 7})).substr(0, 20),
       "",
       {K::Invalid},
       "truncated frame",
       true},
  };
}

class FrameTable : public ::testing::TestWithParam<Row> {};

// Every row gets its own printer and link, so no setting or half-read frame carries over to the
// next.
TEST_P(FrameTable, AnswersAsAPrinter) {
  const Row& row = GetParam();
  vprinter::VirtualPrinter vp;
  // A short limit, so that the rows with half a frame are given up quickly.
  vp.setFrameTimeout(Ms(100));
  TcpClient client(vp.listenTcp(0));

  ASSERT_TRUE(client.send(row.in));
  // Without this wait the probe's bytes would arrive while the printer still expects the rest of
  // the half frame and would be taken as part of it.
  if (row.waitForGiveUp) {
    ASSERT_TRUE(vp.waitForCommands(row.kinds.size()));
  }
  ASSERT_TRUE(client.send(getval("dpi")));
  // The probe's answer 300 directly after row.out proves that nothing else was sent between them.
  // For an unknown name row.out is empty, so 300 must be the first thing to arrive.
  const std::string expected = row.out + "300";
  const std::string got = client.readExactly(expected.size());
  EXPECT_EQ(hex(got), hex(expected));

  // One more than the row's own commands, for the probe. The wait comes first because the count
  // below must be exact.
  ASSERT_TRUE(vp.waitForCommands(row.kinds.size() + 1));
  const auto cmds = vp.commands();
  ASSERT_EQ(cmds.size(), row.kinds.size() + 1);
  for (std::size_t i = 0; i < row.kinds.size(); ++i)
    EXPECT_EQ(cmds[i].kind, row.kinds[i]) << i << ": " << vprinter::describe(cmds[i]);
  // A row without commands would make the index below wrap around, as size() is unsigned.
  if (!row.kinds.empty()) {
    // The last command of the row itself; the one after it, at the back, is the probe.
    const auto& last = cmds[row.kinds.size() - 1];
    if (row.lastError.empty()) {
      EXPECT_TRUE(last.error.empty()) << vprinter::describe(last);
    } else {
      EXPECT_EQ(last.error, row.lastError);
    }
  }
  // The probe must be recorded as a whole command of its own, which shows that malformed input
  // before it did not swallow any of it.
  EXPECT_EQ(vprinter::describe(cmds.back()), "getval \"dpi\"");
  // Everything that arrived is on record, byte for byte.
  const std::string all = vp.received();
  EXPECT_EQ(all.size(), row.in.size() + getval("dpi").size());
}

// Turns a row's name into a valid gtest name, so "getval dpi" becomes getval_dpi. Two rows whose
// names differ only in blanks or punctuation would end up with the same name, which gtest refuses.
INSTANTIATE_TEST_SUITE_P(Frames, FrameTable, ::testing::ValuesIn(rows()), [](const auto& info) {
  std::string n;
  // The cast is needed because isalnum is undefined for negative char values.
  for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});

// Refusals that leave no trace in the answer are checked on the record.
TEST(FrameTable, RefusedWritesSayWhy) {
  vprinter::VirtualPrinter vp;
  TcpClient client(vp.listenTcp(0));
  // Four refused writes in one send: a read-only name, an address with three parts, eight bytes
  // for a one-byte value, and a read-only key with a value of the right size, so that its size
  // can't be the reason.
  ASSERT_TRUE(client.send(setval("version", "X") + setval("eth_ip", "1.2.3") +
                          setkey(202, std::string(8, '\1')) + setkey(253, bytes({1, 2}))));
  // No answer comes back for a write, so the record is the only thing to wait on.
  ASSERT_TRUE(vp.waitForCommands(4));
  const auto cmds = vp.commands();
  EXPECT_EQ(cmds[0].error, "read-only");
  EXPECT_EQ(cmds[1].error, "bad value");
  EXPECT_EQ(cmds[2].error, "value size 8 does not fit");
  EXPECT_EQ(cmds[3].error, "read-only");
  // The refused writes must leave the stored values alone; speed is what key 202 writes to.
  EXPECT_EQ(vp.store().value("speed"), "4");
  EXPECT_EQ(vp.store().value("eth_ip"), "192.168.1.100");
}

}  // namespace
