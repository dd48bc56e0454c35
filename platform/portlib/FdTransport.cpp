/*
 * Carries a port's bytes over a file descriptor, with poll for the waiting. PortOpen searches the
 * table from TransportKinds, and OpenDeviceNode turns an open error into advice the user can act
 * on. write and readSome wait on the device and the wake descriptor together, so a close from
 * another thread ends the wait. Both return false with a Failure; a hangup becomes
 * PORTLIB_E_DISCONNECTED, after which PortLib refuses further transfers until the port is opened
 * again.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/portlib/PortLib.h"
#include "platform/portlib/Transport.h"

namespace portlib {

// PortOpen takes the first kind that claims the descriptor's first item, so the order here would
// decide between two that claim the same one.
const std::vector<TransportKind>& TransportKinds() {
  static const std::vector<TransportKind> kinds = {kNetTransport, kComTransport, kLptTransport,
                                                   kUsbTransport};
  return kinds;
}

// For deadlines, unaffected by changes to the wall clock: 2 s and 345678901 ns give 2345.
int64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Takes digits only, no sign or blank, and leaves *value untouched on failure.
bool ParseNumber(const std::string& text, long min, long max, long* value) {
  // At most nine digits, so n fits even a 32-bit long.
  if (text.empty() || text.size() > 9) return false;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < min || n > max) return false;
  *value = n;
  return true;
}

Failure ErrnoFailure(int32_t code, const std::string& what, int err) {
  char buf[256];
  return {code, what + ": " + strerror_r(err, buf, sizeof buf)};  // the GNU form: returns the text
}

int OpenDeviceNode(const std::string& path, const std::string& portName, const char* group,
                   Failure* failure) {
  int fd;
  do {
    // O_NONBLOCK makes read and write return EAGAIN instead of waiting, so that the poll time-outs
    // apply; O_NOCTTY keeps a serial line from becoming the controlling terminal.
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  // Saved at once, since building the strings below may change errno.
  int err = errno;
  std::string where = path + " (" + portName + ")";
  switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      *failure = {PORTLIB_E_NO_DEVICE,
                  "no device at " + where + ": is the printer connected and switched on?"};
      break;
    case EACCES:
    case EPERM:
      *failure = {PORTLIB_E_ACCESS, "no permission to open " + where + ": add your user to the group " +
                                        group + " (sudo usermod -aG " + group + " $USER) and log in again"};
      break;
    case EBUSY:
      *failure = {PORTLIB_E_BUSY, where + " is busy: another program is using it"};
      break;
    default:
      *failure = ErrnoFailure(PORTLIB_E_OPEN, "cannot open " + where, err);
  }
  return -1;
}

FdTransport::FdTransport(int fd, std::string deviceName, bool useSend)
    : fd_(fd), device_(std::move(deviceName)), useSend_(useSend) {}

FdTransport::~FdTransport() {
  close();
}

// May be called twice: ClosePort closes the port and then destroys it, and the destructor's call
// finds fd_ at -1.
void FdTransport::close() {
  if (fd_ < 0) return;
  beforeClose();
  ::close(fd_);  // not retried on EINTR: on Linux the descriptor is gone either way
  fd_ = -1;
}

static bool IsHangup(int err) {
  return err == EPIPE || err == ECONNRESET || err == EIO || err == ENODEV;
}

// Loops over partial writes. timeoutMs limits each wait without progress, not the whole transfer:
// with 5000, a printer that takes a few bytes every 4 s does not time out.
bool FdTransport::write(const uint8_t* data, size_t count, int timeoutMs, Failure* failure) {
  size_t done = 0;
  while (done < count) {
    // MSG_NOSIGNAL turns a lost connection into EPIPE instead of a SIGPIPE, which by default ends
    // the process. send works on sockets only, hence the plain write for devices.
    ssize_t n = useSend_ ? ::send(fd_, data + done, count - done, MSG_NOSIGNAL)
                         : ::write(fd_, data + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    // A result of 0 counts as a full device, so the loop waits in poll instead of spinning.
    int err = n < 0 ? errno : EAGAIN;
    if (err == EINTR) continue;
    if (err != EAGAIN && err != EWOULDBLOCK) {
      *failure = IsHangup(err)
                     ? ErrnoFailure(PORTLIB_E_DISCONNECTED, "the printer on " + device_ + " went away", err)
                     : ErrnoFailure(PORTLIB_E_WRITE, "write to " + device_ + " failed", err);
      return false;
    }
    // The device takes no more for now: wait until it does, but not forever, and not past a close.
    pollfd p[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
    int r;
    do {
      r = ::poll(p, wakeFd_ >= 0 ? 2 : 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    // The wake-up is not read here: it stays signalled until ClosePort drains it, so another wait
    // before then gives up too.
    if (r > 0 && wakeFd_ >= 0 && (p[1].revents & POLLIN)) {
      *failure = {PORTLIB_E_NOT_OPEN, "the port to " + device_ + " was closed while data went out (" +
                                          std::to_string(done) + " of " + std::to_string(count) + " bytes sent)"};
      return false;
    }
    if (r == 0) {
      *failure = {PORTLIB_E_WRITE_TIMEOUT, "the printer on " + device_ + " took no data for " +
                                               std::to_string(timeoutMs) + " ms (" + std::to_string(done) +
                                               " of " + std::to_string(count) + " bytes sent)"};
      return false;
    }
    if (r < 0) {
      *failure = ErrnoFailure(PORTLIB_E_WRITE, "write to " + device_ + " failed", errno);
      return false;
    }
    // POLLERR / POLLHUP: the next write reports the reason.
  }
  return true;
}

// True with *got at 0 means that nothing came in time, which the callers take as the end of a
// reply. The first bytes to arrive are returned at once, without waiting to fill the buffer.
bool FdTransport::readSome(uint8_t* buffer, size_t room, int timeoutMs, size_t* got, Failure* failure) {
  *got = 0;
  if (room == 0) return true;
  // One deadline covers the retries: with 500 ms, a signal after 200 ms leaves 300 for the next
  // poll.
  int64_t deadline = MonotonicMs() + timeoutMs;
  for (;;) {
    int left = static_cast<int>(deadline - MonotonicMs());
    // A negative time-out would make poll wait without limit.
    if (left < 0) left = 0;
    pollfd waits[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int r = ::poll(waits, wakeFd_ >= 0 ? 2 : 1, left);
    const pollfd& p = waits[0];
    if (r > 0 && wakeFd_ >= 0 && (waits[1].revents & POLLIN)) {
      *failure = {PORTLIB_E_NOT_OPEN, "the port to " + device_ + " was closed during the read"};
      return false;
    }
    if (r < 0) {
      if (errno == EINTR) continue;
      *failure = ErrnoFailure(PORTLIB_E_READ, "read from " + device_ + " failed", errno);
      return false;
    }
    if (r == 0) return true;  // quiet for the whole time: nothing came
    if (p.revents & POLLNVAL) {
      *failure = {PORTLIB_E_READ, "read from " + device_ + " failed: the port is not open"};
      return false;
    }
    // Also reached on POLLHUP and POLLERR, so that queued bytes can still be taken and read itself
    // gives the reason.
    ssize_t n = ::read(fd_, buffer, room);
    if (n > 0) {
      *got = static_cast<size_t>(n);
      return true;
    }
    // After poll reported the descriptor ready, 0 is taken as end of file, not as silence.
    if (n == 0) {
      *failure = {PORTLIB_E_DISCONNECTED, "the printer on " + device_ + " closed the connection"};
      return false;
    }
    int err = errno;
    if (err == EINTR || err == EAGAIN || err == EWOULDBLOCK) {
      if (MonotonicMs() >= deadline) return true;
      continue;
    }
    if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
      // Some parallel ports cannot read back at all (and poll as always readable): such a printer
      // is treated as silent, at the cost of one read time-out like any silent printer.
      int rest = static_cast<int>(deadline - MonotonicMs());
      if (rest > 0) ::poll(nullptr, 0, rest);
      return true;
    }
    *failure = IsHangup(err)
                   ? ErrnoFailure(PORTLIB_E_DISCONNECTED, "the printer on " + device_ + " went away", err)
                   : ErrnoFailure(PORTLIB_E_READ, "read from " + device_ + " failed", err);
    return false;
  }
}

}  // namespace portlib
