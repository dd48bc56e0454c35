// The end of a one-line reply (ReadDataEOL) on each kind of link, the test playing the printer on a
// loopback socket or a pseudo-terminal: a reply is whole at its line end once nothing follows within
// the short gap; pieces before its line end, and a reply without one, still wait for the quiet gap.
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/PortTestKit.h"
#include "platform/portlib/PortLib.h"
#include "platform/portlib/Transport.h"

namespace line_end_test {
namespace {

using namespace porttest;

// Wide beside what a loaded machine does to a piece's timing: the quiet gap far above the time-outs
// of the cases, the short gap far above the gaps "under" it and far below those "over" it.
constexpr int kReadMs = 2000;
constexpr int kQuietMs = 800;
constexpr int kLineEndMs = 120;
constexpr int kUnderMs = 40;
constexpr int kOverMs = 260;

// A link the printer side plays: its descriptor and the descriptor of the printer's end.
class Link {
 public:
  virtual ~Link() = default;
  virtual std::string descriptor() const = 0;
  // The printer's end once the port is open (-1 when it did not come).
  virtual int printer() = 0;
};

class TcpLink : public Link {
 public:
  ~TcpLink() override {
    if (peer_ >= 0) ::close(peer_);
  }
  std::string descriptor() const override { return listener_.descriptor(); }
  int printer() override {
    if (peer_ < 0) peer_ = listener_.accept();
    return peer_;
  }

 private:
  LoopbackListener listener_;
  int peer_ = -1;
};

class PtyLink : public Link {
 public:
  explicit PtyLink(int baud) : baud_(baud), map_("GEMESOK_COM_MAP", "COM1=" + pty_.slavePath()) {}
  std::string descriptor() const override { return "COM1," + std::to_string(baud_); }
  int printer() override { return pty_.ok() ? pty_.master() : -1; }

 private:
  int baud_;
  PtyPeer pty_;
  ScopedEnv map_;
};

struct LinkKind {
  const char* name;
  int baud;  // 0: TCP
};
// A case prints as its name in test lists and failures.
void PrintTo(const LinkKind& k, std::ostream* os) {
  *os << k.name;
}

std::unique_ptr<Link> MakeLink(const LinkKind& kind) {
  if (kind.baud == 0) return std::make_unique<TcpLink>();
  return std::make_unique<PtyLink>(kind.baud);
}

class LineEnd : public ::testing::TestWithParam<LinkKind> {
 protected:
  void SetUp() override {
    ASSERT_EQ(PrinterCreator(&h_, u"QJ459"), 0);
    link_ = MakeLink(GetParam());
  }
  void TearDown() override {
    link_.reset();
    if (h_) PrinterDestroy(&h_);
  }
  // Opens the port and sends a command; the printer's end, with the command read off it.
  int OpenAndAsk(const std::string& command) {
    if (PortOpen(h_, U(link_->descriptor()).c_str()) != 0) return -1;
    if (!Ask(command)) return -1;
    return link_->printer();
  }
  bool Ask(const std::string& command) {
    if (WriteData(h_, reinterpret_cast<const uint8_t*>(command.data()),
                  static_cast<uint32_t>(command.size())) != 0)
      return false;
    return ReadUntil(link_->printer(), command) == command;
  }
  std::string ReadLine() {
    uint8_t buf[256];
    uint32_t n = 999;
    EXPECT_EQ(ReadDataEOL(h_, buf, 0, 128, 0, 0, &n), 0);
    return std::string(reinterpret_cast<char*>(buf), n);
  }
  struct Piece {
    std::string bytes;
    int gapBeforeMs;
  };
  struct ReplyCase {
    const char* what;
    std::vector<Piece> pieces;
    std::string whole;
    bool endsEarly;  // at the short gap; else the quiet gap ends it
  };
  // Each case: a command, its reply in pieces read by `read`, then the next command's reply read
  // alone. Every reply whole, none joined with the next one, and only a reply that looks whole
  // done before the quiet gap.
  void ExpectEachReadWhole(const std::vector<ReplyCase>& cases, const std::function<std::string()>& read) {
    int n = 0;
    for (const ReplyCase& c : cases) {
      SCOPED_TRACE(c.what);
      const int printer = OpenAndAsk("getval \"v" + std::to_string(++n) + "\"\r\n");
      ASSERT_GE(printer, 0);
      std::atomic<int64_t> lastPieceAt{0};
      std::thread answer([&] {
        for (const Piece& p : c.pieces) {
          if (p.gapBeforeMs) std::this_thread::sleep_for(std::chrono::milliseconds(p.gapBeforeMs));
          WriteAll(printer, p.bytes);
        }
        lastPieceAt = NowMs();
      });
      const std::string reply = read();
      const int64_t readEnded = NowMs();
      answer.join();
      EXPECT_EQ(reply, c.whole);
      const int64_t endedAfter = readEnded - lastPieceAt;
      if (c.endsEarly)
        EXPECT_LT(endedAfter, kQuietMs / 2) << "the short gap, not the quiet gap, ended the reply";
      else
        EXPECT_GE(endedAfter, kQuietMs - 50) << "a reply that does not look whole waits for the quiet gap";
      ASSERT_TRUE(Ask("getval \"next\"\r\n"));
      WriteAll(printer, "ok\r\n");
      EXPECT_EQ(ReadLine(), "ok\r\n");
    }
  }

  ScopedEnv read_{"GEMESOK_PORT_READ_MS", std::to_string(kReadMs)};
  ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", std::to_string(kQuietMs)};
  PrtHandle h_ = 0;
  std::unique_ptr<Link> link_;
};

// A value reply in pieces: only one that ends with LF is done at the short gap.
TEST_P(LineEnd, AValueReplyInPiecesIsReadWholeAndApartFromTheNext) {
  ScopedEnv shortGap("GEMESOK_PORT_LINE_END_MS", std::to_string(kLineEndMs));
  const std::string nul(1, '\0');
  const std::vector<ReplyCase> cases = {
      {"gap under the short gap, with line end", {{"12", 0}, {"34\r\n", kUnderMs}}, "1234\r\n", true},
      {"gap over the short gap, with line end", {{"12", 0}, {"34\r\n", kOverMs}}, "1234\r\n", true},
      {"gap over the short gap between CR and LF", {{"12\r", 0}, {"\n", kOverMs}}, "12\r\n", true},
      {"LF alone", {{"12", 0}, {"\n", kOverMs}}, "12\n", true},
      {"a byte under the short gap after the line end",
       {{"7\r\n", 0}, {nul, kUnderMs}},
       "7\r\n" + nul,
       false},
      {"gap under the short gap, no line end", {{"12", 0}, {"34", kUnderMs}}, "1234", false},
      {"gap over the short gap, no line end", {{"12", 0}, {"34", kOverMs}}, "1234", false},
      {"CR without its LF", {{"12\r", 0}}, "12\r", false},
  };
  ExpectEachReadWhole(cases, [this] { return ReadLine(); });
}

// A key frame's value comes in the size the frame asked for: whole once it holds that many bytes.
TEST_P(LineEnd, ASizedReplyIsWholeOnceItHoldsItsSize) {
  ScopedEnv shortGap("GEMESOK_PORT_LINE_END_MS", std::to_string(kLineEndMs));
  const std::string nul(1, '\0');
  const std::vector<ReplyCase> cases = {
      {"the size at once", {{"Desk" + nul + nul + nul + nul, 0}}, "Desk" + nul + nul + nul + nul, true},
      {"the size in pieces over the short gap", {{"ABCD", 0}, {"EFGH", kOverMs}}, "ABCDEFGH", true},
      {"a byte under the short gap past the size", {{"ABCDEFGH", 0}, {"I", kUnderMs}}, "ABCDEFGHI", false},
      {"a byte past the size at once", {{"ABCDEFGHI", 0}}, "ABCDEFGHI", false},
      {"a byte short", {{"ABCDEFG", 0}}, "ABCDEFG", false},
      {"a line end before the size", {{"AB\r\n", 0}}, "AB\r\n", false},
  };
  ExpectEachReadWhole(cases, [this] {
    uint8_t buf[256];
    uint32_t n = 999;
    EXPECT_EQ(ReadDataSized(h_, buf, 8, 128, &n), 0);
    return std::string(reinterpret_cast<char*>(buf), n);
  });
}

// At the link's own short gap (a few ms; a few character times on the serial line): a reply ends at
// its line end, and what follows later is the next read's.
TEST_P(LineEnd, AtTheLinksOwnGapWhatFollowsTheLineEndIsTheNextRead) {
  ScopedEnv ownGap("GEMESOK_PORT_LINE_END_MS", nullptr);
  const int printer = OpenAndAsk("getval \"version\"\r\n");
  ASSERT_GE(printer, 0);
  WriteAll(printer, "\"V1.05\"\r\n");
  std::thread late([printer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs / 3));
    WriteAll(printer, "late\r\n");
  });
  const int64_t t0 = NowMs();
  EXPECT_EQ(ReadLine(), "\"V1.05\"\r\n");
  EXPECT_LT(NowMs() - t0, kQuietMs / 3) << "ended at the line end";
  late.join();
  EXPECT_EQ(ReadLine(), "late\r\n");
}

// The same read with ReadDataEOF, the read for anything that may come in several lines: a line end
// does not end it, a listing sent a line at a time is one reply.
TEST_P(LineEnd, ReadDataEofTakesLinesThatFollowWithinTheQuietGap) {
  const int printer = OpenAndAsk("getval \"fonts\"\r\n");
  ASSERT_GE(printer, 0);
  std::thread lines([printer] {
    for (const char* line : {"A.TTF\r\n", "B.TTF\r\n", "C.TTF\r\n"}) {
      WriteAll(printer, line);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  });
  uint8_t buf[256];
  uint32_t n = 0;
  ASSERT_EQ(ReadDataEOF(h_, buf, 0, 128, 0, 0, &n), 0);
  lines.join();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "A.TTF\r\nB.TTF\r\nC.TTF\r\n");
}

// Arguments and port state are checked as ReadDataEOF checks them; the limit is never passed.
TEST_P(LineEnd, TheLimitAndTheArgumentsHoldAsForReadDataEof) {
  uint8_t buf[16];
  uint32_t n = 7;
  EXPECT_EQ(ReadDataEOL(h_, buf, 0, 4, 0, 4, &n), PORTLIB_E_NOT_OPEN);
  EXPECT_EQ(n, 0u);
  const int printer = OpenAndAsk("getval \"v\"\r\n");
  ASSERT_GE(printer, 0);
  EXPECT_EQ(ReadDataEOL(h_, buf, 0, 4, 0, 4, nullptr), PORTLIB_E_BAD_ARGUMENT);
  EXPECT_EQ(ReadDataEOL(h_, buf, 0, -1, 0, 4, &n), PORTLIB_E_BAD_ARGUMENT);
  EXPECT_EQ(ReadDataEOL(h_, nullptr, 0, 4, 0, 4, &n), PORTLIB_E_BAD_ARGUMENT);
  WriteAll(printer, "abcdef\r\n");
  std::vector<uint8_t> room(8, 0xEE);
  ASSERT_EQ(ReadDataEOL(h_, room.data(), 0, 4, 0, 4, &n), 0);
  EXPECT_EQ(std::string(room.begin(), room.begin() + n), "abcd");
  EXPECT_EQ(room[4], 0xEE);
  EXPECT_EQ(ReadLine(), "ef\r\n");  // the rest stays for the next read
}

INSTANTIATE_TEST_SUITE_P(Links, LineEnd,
                         ::testing::Values(LinkKind{"Tcp", 0}, LinkKind{"Serial9600", 9600},
                                           LinkKind{"Serial115200", 115200}),
                         [](const ::testing::TestParamInfo<LinkKind>& info) {
                           return std::string(info.param.name);
                         });

// The serial line's own gap: four character times at its speed and frame, whole ms rounded up; a
// configured gap replaces it but never goes below one character's time.
TEST(SerialLineEndGap, FollowsTheSpeedAndTheFrame) {
  struct Case {
    speed_t speed;
    tcflag_t frame;  // CSIZE, PARENB and CSTOPB bits
    int configured;
    int gapMs;
  } cases[] = {
      {B9600, CS8, -1, 5},                    // 10 bits: 1.04 ms a character
      {B115200, CS8, -1, 1},                  // 0.35 ms for four: one whole ms
      {B19200, CS8, -1, 3},                   // 2.08 ms, rounded up
      {B1200, CS8, -1, 34},                   // 33.3 ms
      {B9600, CS7 | PARENB | CSTOPB, -1, 5},  // 11 bits: 4.58 ms
      {B2400, CS8 | CSTOPB, -1, 19},          // 11 bits: 18.3 ms
      {B2400, CS5, -1, 12},                   // 7 bits: 11.7 ms
      {B9600, CS8, 50, 50},                   // a configured gap wins
      {B9600, CS8, 0, 2},                     // but not below one character (1.04 ms)
      {B115200, CS8, 0, 1},
      {B1200, CS8, 3, 9},  // one character: 8.3 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "speed " << c.speed << " frame " << c.frame << " configured " << c.configured);
    termios line{};
    ::cfsetispeed(&line, c.speed);
    ::cfsetospeed(&line, c.speed);
    line.c_cflag |= c.frame;
    EXPECT_EQ(portlib::SerialLineEndGapMs(line, c.configured), c.gapMs);
  }
}

}  // namespace
}  // namespace line_end_test
