// "COMn,baud[,parity][,data][,stop][,flow]" and the start-up placeholder "COM,BAUDRATE_9600": a serial
// line through termios in raw mode. COMn is looked up in the port mapping (PortConfig.h).
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/portlib/PortLib.h"
#include "platform/portlib/Transport.h"

namespace portlib {
namespace {

struct LineSettings {
  int port = 0;
  speed_t speed = B9600;
  char parity = 'n';
  int dataBits = 8;
  int stopBits = 1;
  char flow = 'n';
};

struct SpeedEntry {
  long baud;
  speed_t speed;
};
constexpr SpeedEntry kSpeeds[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},    {9600, B9600},
                                  {19200, B19200},   {38400, B38400},   {57600, B57600},  {115200, B115200},
                                  {230400, B230400}, {460800, B460800}, {921600, B921600}};

bool SpeedOf(long baud, speed_t* speed) {
  for (const auto& e : kSpeeds)
    if (e.baud == baud) {
      *speed = e.speed;
      return true;
    }
  return false;
}

// 0 for a speed the table does not hold.
long BaudOf(speed_t speed) {
  for (const auto& e : kSpeeds)
    if (e.speed == speed) return e.baud;
  return 0;
}

// After a line end a printer that has more to say goes on within a character or two; four
// character times leave room for a byte the line held up, and still end a reply in a few ms.
constexpr int kLineEndChars = 4;

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The optional items keep their order (parity, data bits, stop bits, flow) but any may be left out,
// so each item goes to the first remaining field that can take it.
bool ParseOptional(const std::vector<std::string>& items, size_t from, LineSettings* s) {
  int stage = 0;
  for (size_t i = from; i < items.size(); ++i) {
    const std::string& it = items[i];
    if (it.size() != 1) return false;
    char c = Lower(it[0]);
    if (stage <= 0 && (c == 'n' || c == 'o' || c == 'e')) {
      s->parity = c;
      stage = 1;
    } else if (stage <= 1 && c >= '5' && c <= '8') {
      s->dataBits = c - '0';
      stage = 2;
    } else if (stage <= 2 && (c == '1' || c == '2')) {
      s->stopBits = c - '0';
      stage = 3;
    } else if (stage <= 3 && (c == 'n' || c == 'c' || c == 'x')) {
      s->flow = c;
      stage = 4;
    } else {
      return false;
    }
  }
  return true;
}

// 0 when the descriptor is good, else the failure code.
int32_t ParseSerial(const Descriptor& d, LineSettings* s) {
  const std::string& name = d.items[0];
  if (name == "COM") {
    // The placeholder stands until the user confirms the serial dialog once.
    if (d.items.size() != 2 || d.items[1] != "BAUDRATE_9600") return PORTLIB_E_BAD_DESCRIPTOR;
    s->port = FirstComPort();
    s->speed = B9600;
    return 0;
  }
  long n;
  if (!ParseNumber(name.substr(3), 1, 256, &n)) return PORTLIB_E_UNKNOWN_PORT;
  s->port = static_cast<int>(n);
  long baud;
  if (d.items.size() < 2 || !ParseNumber(d.items[1], 1, 10000000, &baud) || !SpeedOf(baud, &s->speed))
    return PORTLIB_E_BAD_DESCRIPTOR;
  return ParseOptional(d.items, 2, s) ? 0 : PORTLIB_E_BAD_DESCRIPTOR;
}

}  // namespace

int32_t SerialSettings(const Descriptor& d, termios* tio, int* port) {
  LineSettings s;
  if (int32_t code = ParseSerial(d, &s)) return code;
  *port = s.port;
  ::cfmakeraw(tio);
  ::cfsetispeed(tio, s.speed);
  ::cfsetospeed(tio, s.speed);
  tio->c_cflag |= CLOCAL | CREAD;
  tio->c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio->c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
  if (s.parity != 'n') tio->c_cflag |= PARENB | (s.parity == 'o' ? PARODD : 0);
  if (s.stopBits == 2) tio->c_cflag |= CSTOPB;
  tio->c_iflag &= ~(IXON | IXOFF | IXANY);
  if (s.flow == 'c') tio->c_cflag |= CRTSCTS;
  if (s.flow == 'x') tio->c_iflag |= IXON | IXOFF;
  tio->c_cc[VMIN] = 0;
  tio->c_cc[VTIME] = 0;
  return 0;
}

int SerialLineEndGapMs(const termios& line, int configuredMs) {
  long baud = BaudOf(::cfgetispeed(&line));
  if (baud <= 0) baud = 9600;
  const tcflag_t size = line.c_cflag & CSIZE;
  const int dataBits = size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8;
  const int bits = 1 + dataBits + ((line.c_cflag & PARENB) ? 1 : 0) + ((line.c_cflag & CSTOPB) ? 2 : 1);
  // Whole milliseconds, rounded up: poll() waits no finer.
  const auto ms = [&](int chars) { return static_cast<int>((1000L * bits * chars + baud - 1) / baud); };
  return configuredMs >= 0 ? std::max(configuredMs, ms(1)) : ms(kLineEndChars);
}

namespace {

class SerialTransport : public FdTransport {
 public:
  using FdTransport::FdTransport;
  void setLine(const termios& line) { line_ = line; }
  int lineEndGapMs(int configuredMs) const override { return SerialLineEndGapMs(line_, configuredMs); }

 protected:
  // The exclusive flag belongs to the line, not to our descriptor: drop it so the next open works.
  void beforeClose() override { ::ioctl(fd_, TIOCNXCL); }

 private:
  termios line_{};
};

std::unique_ptr<Transport> OpenCom(const Descriptor& d, const Timeouts&, Failure* failure) {
  termios wanted{};
  int portNo = 0;
  if (int32_t code = SerialSettings(d, &wanted, &portNo)) {
    *failure = {
        code, code == PORTLIB_E_UNKNOWN_PORT
                  ? "\"" + d.items[0] + "\" is not a serial port name (COM1, COM2, ...)"
                  : "\"" + d.text +
                        "\" is not a serial port setting: expected COMn,baud[,parity][,data][,stop][,flow]"};
    return nullptr;
  }
  std::string portName = "COM" + std::to_string(portNo);
  std::string path = ComDevice(portNo);
  int fd = OpenDeviceNode(path, portName, "dialout", failure);
  if (fd < 0) return nullptr;
  std::string where = path + " (" + portName + ")";
  auto port = std::make_unique<SerialTransport>(fd, where, false);
  if (!::isatty(fd)) {
    *failure = {PORTLIB_E_PORT_SETUP, where + " is not a serial port"};
    return nullptr;
  }
  // A second program on the same line would mix its bytes into ours.
  if (::ioctl(fd, TIOCEXCL) < 0 && errno == EBUSY) {
    *failure = {PORTLIB_E_BUSY, where + " is busy: another program is using it"};
    return nullptr;
  }
  termios tio;
  if (::tcgetattr(fd, &tio) < 0) {
    *failure = ErrnoFailure(PORTLIB_E_PORT_SETUP, "cannot read the settings of " + where, errno);
    return nullptr;
  }
  SerialSettings(d, &tio, &portNo);
  if (::tcsetattr(fd, TCSANOW, &tio) < 0) {
    *failure = ErrnoFailure(PORTLIB_E_PORT_SETUP, "cannot set up " + where, errno);
    return nullptr;
  }
  port->setLine(tio);
  ::tcflush(fd, TCIFLUSH);  // whatever lay in the line before the open is not a reply of ours
  return port;
}

bool ClaimsCom(const std::string& name) {
  return name.compare(0, 3, "COM") == 0;
}

}  // namespace

const TransportKind kComTransport = {"COM", ClaimsCom, OpenCom};

}  // namespace portlib
