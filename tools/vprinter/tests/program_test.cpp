// The vprinter program run as a child process, the way a demo or a test script starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>

#include <filesystem>

#include "TestSupport.h"

// Runs the built program through posix_spawn, handing on this environment, and talks to it as an
// outside client would. Child keeps the process and the read end of its standard output. A program
// that started prints its port first, so the tests take that line through portFrom before they
// expect a pty path or verbose lines from the same pipe. They then send commands over TCP or the
// pseudo-terminal and check replies, log lines and exit codes.
extern char** environ;

using namespace vptest;

namespace {

class Child {
 public:
  explicit Child(const std::vector<std::string>& options) {
    std::vector<std::string> args{VPRINTER_PROGRAM};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Both pipe ends close themselves when the program is loaded; the copy made here on descriptor
    // 1 does not inherit that flag and is what the child writes to.
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    if (posix_spawn(&pid_, VPRINTER_PROGRAM, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    // The parent's copy of the write end has to be closed by now, or reads here would never report
    // the end when the child exits.
    out_ = out[0];
  }
  ~Child() {
    // Kills a child that a failed assertion left running. After wait() pid_ is -1, and kill with
    // -1 would signal every process it may reach.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }
  // One line of the child's output, without its newline; "" on time-out or end.
  std::string line(Ms timeout = Ms(5000)) {
    const auto end = Clock::now() + timeout;
    while (true) {
      // Looks in the buffer before polling, because one read can bring several lines; what follows
      // the newline stays for the next call.
      if (const auto nl = buf_.find('\n'); nl != std::string::npos) {
        auto l = buf_.substr(0, nl);
        buf_.erase(0, nl + 1);
        return l;
      }
      const auto left = std::chrono::duration_cast<Ms>(end - Clock::now()).count();
      pollfd p{out_, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
      char b[256];
      const ssize_t n = ::read(out_, b, sizeof b);
      if (n <= 0) return {};
      buf_.append(b, static_cast<std::size_t>(n));
    }
  }
  // Stops it as a user would (SIGTERM) and returns its exit code, -1 when it did not exit normally.
  int stop() {
    ::kill(pid_, SIGTERM);
    return wait();
  }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buf_;
};

uint16_t portFrom(const std::string& line) {
  EXPECT_FALSE(line.empty()) << "no port line";
  EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
  // stoi throws on an empty string and EXPECT does not stop the function, so a missing line
  // becomes port 0.
  return static_cast<uint16_t>(std::stoi(line.empty() ? "0" : line));
}

TEST(Program, PrintsItsPortAndAnswersTheVersion) {
  Child vp({"--port", "0", "--model", "tQ1V"});
  ASSERT_TRUE(vp.started());
  const auto port = portFrom(vp.line());
  {
    TcpClient c(port);
    ASSERT_TRUE(c.send(getval("version")));
    EXPECT_EQ(c.readExactly(12), "tQ1V V20.1.3");
  }
  // Zero means that the program handles SIGTERM and exits by itself; death by the signal would
  // give -1.
  EXPECT_EQ(vp.stop(), 0);
}

TEST(Program, AnswersOnItsPseudoTerminalAt115200) {
  Child vp({"--model", "tQ1V", "--pty"});
  portFrom(vp.line());
  const auto ptyLine = vp.line();
  ASSERT_TRUE(ptyLine.starts_with("pty /dev/")) << ptyLine;
  const int fd = ::open(ptyLine.substr(4).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // Raw mode keeps the terminal from echoing or changing line ends, and the speed has to be the
  // one the printer listens at.
  termios t{};
  ::tcgetattr(fd, &t);
  ::cfmakeraw(&t);
  ::cfsetspeed(&t, B115200);
  ::tcsetattr(fd, TCSANOW, &t);
  const auto cmd = getval("version");
  ASSERT_EQ(::write(fd, cmd.data(), cmd.size()), static_cast<ssize_t>(cmd.size()));
  std::string got;
  const auto end = Clock::now() + Ms(3000);
  while (got.size() < 12 && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char b[64];
    const ssize_t n = ::read(fd, b, sizeof b);
    if (n > 0) got.append(b, static_cast<std::size_t>(n));
  }
  ::close(fd);
  EXPECT_EQ(got, "tQ1V V20.1.3");
  EXPECT_EQ(vp.stop(), 0);
}

TEST(Program, TakesAFaultFromTheCommandLine) {
  Child vp({"--fault", "silence@dpi", "--verbose"});
  TcpClient c(portFrom(vp.line()));
  ASSERT_TRUE(c.send(getval("dpi") + getval("version")));
  EXPECT_EQ(c.readExactly(12), "hB8B V10.2.0");
  EXPECT_EQ(vp.line(), "1: getval \"dpi\" (silenced)");
  EXPECT_EQ(vp.line(), "1: getval \"version\"");
}

TEST(Program, TakesTheStatusBytesFromTheCommandLine) {
  Child vp({"--model", "hN9Z", "--status", "fdBF00"});
  TcpClient c(portFrom(vp.line()));
  ASSERT_TRUE(c.send(getval("printer_status")));
  EXPECT_EQ(hex(c.readExactly(3)), "FD BF 00");
}

TEST(Program, KeepsItsStoreBetweenRuns) {
  const auto file =
      std::filesystem::temp_directory_path() / ("vprinter_prog_store_" + std::to_string(::getpid()));
  std::filesystem::remove(file);
  {
    Child vp({"--store", file.string(), "--verbose"});
    TcpClient c(portFrom(vp.line()));
    ASSERT_TRUE(c.send(setval("density", "12")));
    // A setval sends no reply, so its log line serves as the sign that it was handled before the
    // program is stopped.
    EXPECT_EQ(vp.line(), "1: setval \"density\" \"12\"");
    EXPECT_EQ(vp.stop(), 0);
  }
  {
    Child vp({"--store", file.string()});
    TcpClient c(portFrom(vp.line()));
    ASSERT_TRUE(c.send(getval("density")));
    EXPECT_EQ(c.readExactly(2), "12");
  }
  std::filesystem::remove(file);
}

TEST(Program, RefusesBadArguments) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--model", "NoSuchModel"},
                                                                {"--fault", "sometimes"},
                                                                {"--port", "70000"},
                                                                {"--status", "FDF"},
                                                                {"--status", "FDXF"},
                                                                {"--bogus"},
                                                                {"--port"}}) {
    Child vp(args);
    EXPECT_EQ(vp.line(Ms(2000)), "") << args[0];
    // wait sends no signal: the program has to end by itself, with code 2 and without having
    // printed a port.
    EXPECT_EQ(vp.wait(), 2) << args[0];
  }
}

}  // namespace
