#pragma once
// The port kinds of the port library, one entry per kind with its own open; an open port is a
// Transport with write, wait-and-read and close. Every kind here talks through one file descriptor.
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/portlib/PortConfig.h"

namespace portlib {

// A failure: the library's result code and a sentence for the user.
struct Failure {
  int32_t code = 0;
  std::string text;
};

// A descriptor split at its commas; items[0] is the port name ("NET", "COM3", "LPT1", "USB").
struct Descriptor {
  std::string text;
  std::vector<std::string> items;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Writes all bytes, waiting for the device while it makes progress.
  virtual bool write(const uint8_t* data, size_t count, int timeoutMs, Failure* failure) = 0;
  // Waits up to timeoutMs for data, then reads what is there (at most `room` bytes) into *got.
  // Nothing within the time is a success with *got 0.
  virtual bool readSome(uint8_t* buffer, size_t room, int timeoutMs, size_t* got, Failure* failure) = 0;
  virtual void close() = 0;
  // How long a reply that looks whole (at its line end, or at its known size) waits for a further
  // byte before it counts as whole: the configured gap when one is set (>= 0), else the link's own.
  // A socket or a USB or parallel device hands over what the printer sent together within a few ms.
  virtual int lineEndGapMs(int configuredMs) const {
    return configuredMs >= 0 ? configuredMs : kLinkLineEndGapMs;
  }
  static constexpr int kLinkLineEndGapMs = 5;
  // An event descriptor that a close from another thread signals: a write or read waiting on the
  // device gives up at once, so the close does not wait out its time-out.
  void setWake(int fd) { wakeFd_ = fd; }

 protected:
  int wakeFd_ = -1;
};

struct TransportKind {
  const char* name;                             // "NET", "COM", "LPT", "USB"
  bool (*claims)(const std::string& portName);  // does items[0] belong to this kind
  std::unique_ptr<Transport> (*open)(const Descriptor&, const Timeouts&, Failure*);
};

// The table, one entry per file TransportNet.cpp, TransportCom.cpp, TransportLpt.cpp, TransportUsb.cpp.
const std::vector<TransportKind>& TransportKinds();

extern const TransportKind kNetTransport;
extern const TransportKind kComTransport;
extern const TransportKind kLptTransport;
extern const TransportKind kUsbTransport;

// A descriptor-based transport over one non-blocking file descriptor; owns and closes it.
class FdTransport : public Transport {
 public:
  // `useSend`: sockets write with send(MSG_NOSIGNAL) so that a dropped peer gives an error, not SIGPIPE.
  FdTransport(int fd, std::string deviceName, bool useSend);
  ~FdTransport() override;
  bool write(const uint8_t* data, size_t count, int timeoutMs, Failure* failure) override;
  bool readSome(uint8_t* buffer, size_t room, int timeoutMs, size_t* got, Failure* failure) override;
  void close() override;

 protected:
  virtual void beforeClose() {}
  int fd_;
  std::string device_;

 private:
  bool useSend_;
};

// Opens a device node read-write, non-blocking, and turns the errno of a failure into a code and a
// helpful text; `group` is the group whose members may open such devices ("lp", "dialout").
int OpenDeviceNode(const std::string& path, const std::string& portName, const char* group, Failure* failure);

// A failure text from errno for an already open device ("write to /dev/ttyS0 failed: ...").
Failure ErrnoFailure(int32_t code, const std::string& what, int err);

// The line settings a serial descriptor asks for, applied to *tio (raw mode, speed, parity, data
// bits, stop bits, flow control); *port receives n of COMn. 0, or the code of a bad descriptor.
int32_t SerialSettings(const Descriptor& d, termios* tio, int* port);

// The short gap after a line end on a serial line: a few character times at the line's speed and
// frame (start bit, data bits, parity, stop bits), in whole milliseconds rounded up, so never less
// than one character's time. A configured gap (>= 0) replaces it, but not below one character's time.
int SerialLineEndGapMs(const termios& line, int configuredMs);

bool ParseNumber(const std::string& text, long min, long max, long* value);

// Milliseconds of a monotonic clock, for the library's own time-outs.
int64_t MonotonicMs();

}  // namespace portlib
