#pragma once
// A plain blocking TCP client and frame builders, written from the wire format, for the tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vptest {

using Ms = std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

inline std::string prefix() {
  return std::string("\x1b\x1c& V1 ", 7);
}

// prefix + verb + each word in quotes separated by blanks + CR LF
inline std::string text(std::string_view verb, const std::vector<std::string>& words) {
  std::string s = prefix() + std::string(verb);
  for (std::size_t i = 0; i < words.size(); ++i) s += (i ? " \"" : " \"") + words[i] + "\"";
  return s + "\r\n";
}
inline std::string getval(const std::string& name) {
  return text("getval", {name});
}
inline std::string setval(const std::string& name, const std::string& v) {
  return text("setval", {name, v});
}
inline std::string doCmd(const std::string& name) {
  return text("do", {name});
}

inline std::string keyFrame(bool set, uint8_t mode, uint16_t key, uint8_t size, std::string_view value = {}) {
  std::string s = prefix() + (set ? "setkey" : "getkey") + "\r\n";
  s += static_cast<char>(mode);
  s += static_cast<char>(key & 0xFF);
  s += static_cast<char>(key >> 8);
  s += static_cast<char>(size);
  if (set) s += value;
  return s;
}
inline std::string getkey(uint16_t key, uint8_t size, uint8_t mode = 1) {
  return keyFrame(false, mode, key, size);
}
inline std::string setkey(uint16_t key, std::string_view value, uint8_t mode = 1) {
  return keyFrame(true, mode, key, static_cast<uint8_t>(value.size()), value);
}

inline std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// The value little-endian in n bytes, and the 16-bit byte sum: the wire's own number forms, written
// here apart from the printer's so that a test builds its frames independently.
inline std::string le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

inline uint16_t sum16(std::string_view b) {
  uint32_t s = 0;
  for (unsigned char c : b) s += c;
  return static_cast<uint16_t>(s);
}

inline std::string hex(std::string_view s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

class TcpClient {
 public:
  explicit TcpClient(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("connect to 127.0.0.1:" + std::to_string(port) + " failed");
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~TcpClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  uint16_t localPort() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
  }
  int fd() const { return fd_; }

  // false when the write failed (reset or closed connection)
  bool send(std::string_view b) {
    std::size_t done = 0;
    while (done < b.size()) {
      const ssize_t n = ::send(fd_, b.data() + done, b.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // One read of whatever is there within the time-out; "" on time-out; sets eof on end or error.
  std::string readSome(Ms timeout) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return {};
    char buf[4096];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) {
      eof = true;
      error = n < 0 ? errno : 0;
      return {};
    }
    return std::string(buf, static_cast<std::size_t>(n));
  }

  // Reads until count bytes came, the connection ended, or timeout passed.
  std::string readExactly(std::size_t count, Ms timeout = Ms(3000)) {
    std::string out;
    const auto end = Clock::now() + timeout;
    while (out.size() < count && !eof) {
      const auto left = std::chrono::duration_cast<Ms>(end - Clock::now());
      if (left.count() <= 0) break;
      out += readSome(left);
    }
    return out;
  }

  // Reads until nothing more comes for `quiet`.
  std::string readQuiet(Ms quiet) {
    std::string out;
    while (!eof) {
      const auto s = readSome(quiet);
      if (s.empty()) break;
      out += s;
    }
    return out;
  }

  bool eof = false;
  int error = 0;

 private:
  int fd_ = -1;
};

}  // namespace vptest
