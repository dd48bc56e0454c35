// The serial path through a real pseudo-terminal: the client sets the line with termios, as the
// port library does for a COM port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>

#include <filesystem>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;

namespace {

class SerialClient {
 public:
  SerialClient(const std::string& path, speed_t speed) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("open " + path);
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  ~SerialClient() { ::close(fd_); }
  bool send(std::string_view b) { return ::write(fd_, b.data(), b.size()) == static_cast<ssize_t>(b.size()); }
  // Reads until count bytes came, the line hung up, or the time-out passed.
  std::string read(std::size_t count, Ms timeout = Ms(3000)) {
    std::string out;
    const auto end = Clock::now() + timeout;
    while (out.size() < count && !hungUp) {
      const auto left = std::chrono::duration_cast<Ms>(end - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buf[256];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        out.append(buf, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EIO) {
        hungUp = true;
      } else if (p.revents & POLLHUP) {
        hungUp = true;
      }
    }
    return out;
  }
  bool hungUp = false;

 private:
  int fd_ = -1;
};

TEST(Serial, AnswersAt115200Baud) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  const auto path = vp.listenPty();
  SerialClient line(path, B115200);
  ASSERT_TRUE(line.send(getval("version")));
  EXPECT_EQ(line.read(12), "tQ1V V20.1.3");
  ASSERT_TRUE(line.send(getkey(253, 2)));
  EXPECT_EQ(hex(line.read(2)), "CB 00");
  ASSERT_TRUE(vp.waitForCommands(2));
  EXPECT_TRUE(vp.commands()[0].error.empty());
  EXPECT_TRUE(vp.connections()[0].pty);
}

TEST(Serial, ALineAtAnotherSpeedIsNoise) {
  vprinter::VirtualPrinter vp;
  const auto path = vp.listenPty(115200);
  {
    SerialClient line(path, B9600);
    ASSERT_TRUE(line.send(getval("version")));
    EXPECT_EQ(line.read(1, Ms(300)), "");
    ASSERT_TRUE(vp.waitForCommands(1));
    EXPECT_EQ(vp.commands()[0].kind, vprinter::Command::Kind::Invalid);
    EXPECT_EQ(vp.commands()[0].error, "line set to 9600 baud, printer listens at 115200");
  }
  SerialClient line(path, B115200);  // the same line, set right this time
  ASSERT_TRUE(line.send(getval("dpi")));
  EXPECT_EQ(line.read(3), "300");
}

TEST(Serial, AHungUpLineComesBackBehindItsLink) {
  const auto link = std::filesystem::temp_directory_path() / ("vprinter_tty_" + std::to_string(::getpid()));
  vprinter::VirtualPrinter vp;
  ASSERT_EQ(vp.listenPty(115200, link.string()), link.string());
  const auto first = vp.ptyPath();
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), first);
  {
    SerialClient line(link.string(), B115200);
    vp.setFault(vp.connections()[0].id, *vprinter::parseFault("drop"));
    ASSERT_TRUE(line.send(getval("version")));
    EXPECT_EQ(line.read(1, Ms(1000)), "");
    EXPECT_TRUE(line.hungUp);
  }
  // The new line may reuse the old device number; the link names it either way.
  ASSERT_EQ(vp.connections().size(), 2u);
  EXPECT_FALSE(vp.connections()[0].open);
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), vp.ptyPath());
  SerialClient line(link.string(), B115200);
  ASSERT_TRUE(line.send(getval("dpi")));
  EXPECT_EQ(line.read(3), "300");
}

// A USB printer node takes no line settings: a client that opens it and sets nothing is answered,
// byte for byte (a cooked line would have held the reply back for a line end and echoed it).
TEST(Serial, AUsbNodeAnswersAClientThatSetsNothing) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile("tQ1V"));
  const auto path = vp.listenUsbNode();
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string command = getval("version");
  ASSERT_EQ(::write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
  std::string reply;
  const auto end = Clock::now() + Ms(3000);
  while (reply.size() < 12 && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[64];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) reply.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  EXPECT_EQ(reply, "tQ1V V20.1.3");
  ASSERT_TRUE(vp.waitForCommands(1));
  EXPECT_TRUE(vp.commands()[0].error.empty());
  EXPECT_EQ(vp.received(), command);
}

}  // namespace
