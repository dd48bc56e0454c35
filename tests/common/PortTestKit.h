#pragma once
// Small peers for port tests: a loopback TCP listener (and one that never takes a connection) and a
// pseudo-terminal, both played by the test itself, plus an environment guard. Header-only so every
// test folder can use it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/ScopedEnv.h"

namespace porttest {

inline std::u16string U(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

inline int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Sets an environment variable for the life of the guard.
using ::ScopedEnv;

inline bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

// Reads until `n` bytes came or the time is up.
inline std::string ReadExactly(int fd, size_t n, int timeoutMs = 2000) {
  std::string out;
  int64_t end = NowMs() + timeoutMs;
  while (out.size() < n) {
    int left = static_cast<int>(end - NowMs());
    if (left <= 0 || !WaitReadable(fd, left)) break;
    char buf[65536];
    ssize_t r = ::read(fd, buf, std::min(sizeof buf, n - out.size()));
    if (r <= 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  return out;
}

// Reads until the text ends with `end` or the time is up.
inline std::string ReadUntil(int fd, const std::string& end, int timeoutMs = 2000) {
  std::string out;
  int64_t stop = NowMs() + timeoutMs;
  while (out.size() < end.size() || out.compare(out.size() - end.size(), end.size(), end) != 0) {
    int left = static_cast<int>(stop - NowMs());
    if (left <= 0 || !WaitReadable(fd, left)) break;
    char c;
    if (::read(fd, &c, 1) != 1) break;
    out += c;
  }
  return out;
}

inline void WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// True when the other side closed: a read gives end of file (or an error) within the time.
inline bool PeerClosed(int fd, int timeoutMs = 2000) {
  if (!WaitReadable(fd, timeoutMs)) return false;
  char c;
  return ::read(fd, &c, 1) <= 0;
}

// A TCP listener on 127.0.0.1 at a free port; the test accepts and talks to the program's side.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 8) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(fd_, backlog);
    socklen_t len = sizeof sa;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
  }
  ~LoopbackListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  uint16_t port() const { return port_; }
  std::string descriptor() const { return "NET,127.0.0.1," + std::to_string(port_); }
  // A waiting connection, or -1 when none comes within the time.
  int accept(int timeoutMs = 2000) {
    if (!WaitReadable(fd_, timeoutMs)) return -1;
    return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }
  void close() {
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A port on 127.0.0.1 that is bound but never listens: a connection to it is refused, and no other
// program can take it over while the test runs (as a freed port could be).
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A TCP listener on 127.0.0.1 whose accept queue is full: the kernel drops every further connection
// request unanswered, so a connect to it hangs until the connecting side gives up. Nothing is ever
// accepted. The queue holds one connection (backlog 0); the listening socket turns readable once a
// filler sits in it, which is the moment the next connect starts to hang.
class FullBacklogListener {
 public:
  FullBacklogListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(fd_, 0);
    socklen_t len = sizeof sa;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    for (int& c : fillers_) {
      c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    }
    full_ = WaitReadable(fd_, 5000);
  }
  ~FullBacklogListener() {
    for (int c : fillers_)
      if (c >= 0) ::close(c);
    if (fd_ >= 0) ::close(fd_);
  }
  FullBacklogListener(const FullBacklogListener&) = delete;
  FullBacklogListener& operator=(const FullBacklogListener&) = delete;
  // False when no filler reached the queue: the listener would not hang a connect.
  bool full() const { return full_; }
  uint16_t port() const { return port_; }
  std::string descriptor() const { return "NET,127.0.0.1," + std::to_string(port_); }

 private:
  int fd_ = -1;
  int fillers_[3] = {-1, -1, -1};
  uint16_t port_ = 0;
  bool full_ = false;
};

// A pseudo-terminal: the program opens the slave as its serial line, the test is the printer on
// the master. The test keeps the slave open too, so the line never hangs up between opens.
class PtyPeer {
 public:
  PtyPeer() {
    char name[256];
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
      name_ = name;
      termios t;
      ::tcgetattr(slave_, &t);
      ::cfmakeraw(&t);
      ::tcsetattr(slave_, TCSANOW, &t);
    }
  }
  ~PtyPeer() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;
  bool ok() const { return !name_.empty(); }
  const std::string& slavePath() const { return name_; }
  int master() const { return master_; }
  int slave() const { return slave_; }
  termios settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string name_;
};

}  // namespace porttest
