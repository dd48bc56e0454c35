// "NET,a.b.c.d[,port]": a TCP connection to the printer's raw port (9100 unless given).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/portlib/PortLib.h"
#include "platform/portlib/Transport.h"

namespace portlib {
namespace {

constexpr uint16_t kRawPrintPort = 9100;

bool ParseIpv4(const std::string& text, uint32_t* address) {
  uint32_t a = 0;
  int parts = 0;
  size_t pos = 0;
  for (;;) {
    size_t dot = text.find('.', pos);
    std::string octet = text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    long v;
    // The length limit turns away padded octets such as "0010", whatever their value.
    if (++parts > 4 || octet.size() > 3 || !ParseNumber(octet, 0, 255, &v)) return false;
    a = (a << 8) | static_cast<uint32_t>(v);
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  if (parts != 4) return false;
  *address = a;
  return true;
}

std::unique_ptr<Transport> OpenNet(const Descriptor& d, const Timeouts& t, Failure* failure) {
  uint32_t address;
  long port = kRawPrintPort;
  // The count is tested first, so items[1] is read only when it exists. With two items the port
  // keeps its default.
  if (d.items.size() < 2 || d.items.size() > 3 || !ParseIpv4(d.items[1], &address) ||
      (d.items.size() == 3 && !ParseNumber(d.items[2], 1, 65535, &port))) {
    *failure = {PORTLIB_E_BAD_DESCRIPTOR,
                "\"" + d.text + "\" is not a network port: expected NET,a.b.c.d or NET,a.b.c.d,port"};
    return nullptr;
  }
  std::string where = d.items[1] + ":" + std::to_string(port);
  // Non-blocking from the start, so that connect() returns at once and the wait below is bounded
  // by connectMs instead of the system's own limit.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *failure = ErrnoFailure(PORTLIB_E_OPEN, "cannot make a socket for " + where, errno);
    return nullptr;
  }
  // Commands are small and each waits for its reply: do not let Nagle hold them back.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(address);
  int err = 0;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0) {
    err = errno;
    // An interrupted connect goes on in the background just like one in progress, so both wait for
    // the socket to become writable.
    if (err == EINPROGRESS || err == EINTR) {
      pollfd p{fd, POLLOUT, 0};
      // A fixed deadline: a wait restarted after a signal gets only the time that is left, not the
      // full connectMs again.
      int64_t deadline = MonotonicMs() + t.connectMs;
      int r;
      for (;;) {
        int left = static_cast<int>(deadline - MonotonicMs());
        // poll() takes a negative time-out as "wait for ever", hence the clamp to 0.
        r = ::poll(&p, 1, left < 0 ? 0 : left);
        if (r < 0 && errno == EINTR) continue;
        break;
      }
      if (r == 0) {
        ::close(fd);
        *failure = {PORTLIB_E_CONNECT_TIMEOUT, "no answer from the printer at " + where + " within " +
                                                   std::to_string(t.connectMs) + " ms"};
        return nullptr;
      }
      // Writable only means that the attempt has ended. SO_ERROR tells how, and puts 0 into err
      // when the connection stands.
      socklen_t len = sizeof err;
      if (r < 0)
        err = errno;
      else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0)
        err = errno;
    }
  }
  // No transport owns the descriptor yet, so each failure path after socket() has to close it
  // itself.
  if (err != 0) {
    ::close(fd);
    switch (err) {
      case ECONNREFUSED:
        *failure = {PORTLIB_E_REFUSED, "the printer at " + where + " refused the connection"};
        break;
      // Here the system gave up before our own deadline, so the text names no waiting time.
      case ETIMEDOUT:
        *failure = {PORTLIB_E_CONNECT_TIMEOUT, "no answer from the printer at " + where};
        break;
      case ENETUNREACH:
      case EHOSTUNREACH:
      case EADDRNOTAVAIL:
        *failure = ErrnoFailure(PORTLIB_E_UNREACHABLE, "no route to the printer at " + where, err);
        break;
      default:
        *failure = ErrnoFailure(PORTLIB_E_OPEN, "cannot connect to the printer at " + where, err);
    }
    return nullptr;
  }
  return std::make_unique<FdTransport>(fd, where, true);
}

bool ClaimsNet(const std::string& name) {
  return name == "NET";
}

}  // namespace

const TransportKind kNetTransport = {"NET", ClaimsNet, OpenNet};

}  // namespace portlib
