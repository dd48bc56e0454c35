// The exports of the port library over the table of transports. Printer objects live in a registry
// keyed by handle, so a stale or made-up handle is an error code, never a wild pointer; each object
// has its own lock, so calls from the UI thread, workers and the plug-in's thread take turns.
#include "platform/portlib/PortLib.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/blocking/Blocking.h"
#include "platform/portlib/Transport.h"

namespace portlib {
namespace {

constexpr size_t kMaxDescriptorChars = 1024;

struct Printer {
  Printer() : wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~Printer() {
    if (wake >= 0) ::close(wake);
  }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  std::mutex lock;
  // Signalled by a close or destroy from another thread before it takes the lock, so that a call
  // waiting on the device (a printer that stopped reading) gives up instead of holding the close up.
  const int wake;
  std::u16string model;
  std::unique_ptr<Transport> port;
  std::string descriptor;  // of the open port
  bool broken = false;     // the printer went away: the next open connects again
  Timeouts timeouts;
  int lineEndMs = Transport::kLinkLineEndGapMs;  // of the open port
  Failure last;
};

std::mutex gRegistryLock;
std::map<PrtHandle, std::shared_ptr<Printer>> gPrinters;
PrtHandle gNextHandle = 0x10000;

std::shared_ptr<Printer> Find(PrtHandle h) {
  std::lock_guard<std::mutex> g(gRegistryLock);
  auto it = gPrinters.find(h);
  return it == gPrinters.end() ? nullptr : it->second;
}

// Runs one export on a printer object under its lock and keeps the outcome for PortLastErrorText.
template <typename Fn>
int32_t WithPrinter(PrtHandle h, Fn fn) {
  std::shared_ptr<Printer> p = Find(h);
  if (!p) return PORTLIB_E_BAD_HANDLE;
  std::lock_guard<std::mutex> g(p->lock);
  Failure f;
  int32_t code = fn(*p, &f);
  if (code != 0 && f.code == 0) f.code = code;
  if (code != 0 && f.text.empty()) f.text = "port library error " + std::to_string(code);
  p->last = code == 0 ? Failure{} : f;
  return code;
}

// An export that may wait on the device runs through the blocking seam, so that a caller on the UI
// thread keeps its window answering meanwhile. A call the waiter dropped (its operation is being
// stopped) never reached the device.
// A close or destroy is never dropped: it gives the device back.
template <typename Fn>
int32_t Blocking(Fn fn, plat::Blocked kind = plat::Blocked::MayDrop) {
  int32_t code = PORTLIB_E_CANCELLED;
  if (!plat::RunBlocking([&] { code = fn(); }, kind)) return PORTLIB_E_CANCELLED;
  return code;
}

void ClosePort(Printer& p) {
  if (p.port) p.port->close();
  p.port.reset();
  p.descriptor.clear();
  p.broken = false;
  // The wake-up has done its work: the next port's calls wait as usual.
  uint64_t drained = 0;
  if (p.wake >= 0) [[maybe_unused]] ssize_t n = ::read(p.wake, &drained, sizeof drained);
}

// Tells a call still waiting on the device of this printer object to give up now.
void WakeWaitingCall(const std::shared_ptr<Printer>& p) {
  const uint64_t one = 1;
  if (p && p->wake >= 0) [[maybe_unused]] ssize_t n = ::write(p->wake, &one, sizeof one);
}

// A dropped connection stays dropped: mark it so the next open reconnects.
int32_t Broken(Printer& p, const Failure& f) {
  if (f.code == PORTLIB_E_DISCONNECTED) p.broken = true;
  return f.code;
}

int32_t ParseDescriptor(const char16_t* text, Descriptor* d, Failure* f) {
  std::string s;
  for (const char16_t* c = text; *c; ++c) {
    if (*c < 0x20 || *c > 0x7E || s.size() >= kMaxDescriptorChars) {
      *f = {PORTLIB_E_BAD_DESCRIPTOR, "the port text holds a character that no port name uses"};
      return f->code;
    }
    s += static_cast<char>(*c);
  }
  d->text = s;
  d->items.clear();
  size_t pos = 0;
  for (;;) {
    size_t comma = s.find(',', pos);
    d->items.push_back(s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  for (const std::string& item : d->items)
    if (item.empty()) {
      *f = {PORTLIB_E_BAD_DESCRIPTOR,
            s.empty() ? std::string("no port was given") : "\"" + s + "\" has an empty item"};
      return f->code;
    }
  return 0;
}

void AppendUtf16(const std::string& utf8, std::u16string* out) {
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80)
      cp = c, len = 1;
    else if ((c >> 5) == 6)
      cp = c & 0x1F, len = 2;
    else if ((c >> 4) == 14)
      cp = c & 0x0F, len = 3;
    else if ((c >> 3) == 30)
      cp = c & 0x07, len = 4;
    else
      cp = '?', len = 1;
    if (i + len > utf8.size()) len = 1, cp = '?';
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out->push_back(static_cast<char16_t>(cp));
    }
  }
}

enum class ReplyEnd { QuietGap, LineEnd };

// One reply: waits for its first byte up to the read time-out, then reads while more follows within
// the quiet gap, or within the short gap once the reply looks whole: for LineEnd when the bytes so
// far end with LF, and when they are exactly wholeAt (> 0) bytes.
int32_t ReadReply(PrtHandle handle, uint8_t* buffer, int32_t replyLimit, uint32_t* count, ReplyEnd end,
                  size_t wholeAt = 0) {
  if (!count) return PORTLIB_E_BAD_ARGUMENT;
  *count = 0;
  if (replyLimit < 0 || (!buffer && replyLimit > 0)) return PORTLIB_E_BAD_ARGUMENT;
  return Blocking([&] { return WithPrinter(handle, [&](Printer& p, Failure* f) -> int32_t {
    if (!p.port) return PORTLIB_E_NOT_OPEN;
    if (p.broken) {
      *f = {PORTLIB_E_DISCONNECTED, "the printer went away: open the port again"};
      return f->code;
    }
    const size_t limit = static_cast<size_t>(replyLimit);
    size_t got = 0;
    int wait = p.timeouts.readMs;  // for the first byte
    while (got < limit) {
      size_t n = 0;
      if (!p.port->readSome(buffer + got, limit - got, wait, &n, f)) {
        if (got > 0) break;
        return Broken(p, *f);
      }
      if (n == 0) break;
      got += n;
      *count = static_cast<uint32_t>(got);
      const bool whole =
          (end == ReplyEnd::LineEnd && buffer[got - 1] == '\n') || (wholeAt > 0 && got == wholeAt);
      wait = whole ? p.lineEndMs : p.timeouts.quietGapMs;
    }
    *count = static_cast<uint32_t>(got);
    return PORTLIB_OK;
  }); });
}

}  // namespace
}  // namespace portlib

using namespace portlib;

extern "C" {

int32_t PrinterCreator(PrtHandle* handle, const char16_t* model) {
  if (!handle) return PORTLIB_E_BAD_ARGUMENT;
  auto p = std::make_shared<Printer>();
  if (model) p->model = model;
  std::lock_guard<std::mutex> g(gRegistryLock);
  PrtHandle h = gNextHandle++;
  gPrinters.emplace(h, std::move(p));
  *handle = h;
  return PORTLIB_OK;
}

int32_t PrinterDestroy(PrtHandle* handle) {
  return Blocking([&]() -> int32_t {
    if (!handle) return PORTLIB_E_BAD_ARGUMENT;
    std::shared_ptr<Printer> p;
    {
      std::lock_guard<std::mutex> g(gRegistryLock);
      auto it = gPrinters.find(*handle);
      if (it == gPrinters.end()) return PORTLIB_E_BAD_HANDLE;
      p = std::move(it->second);
      gPrinters.erase(it);
    }
    WakeWaitingCall(p);
    std::lock_guard<std::mutex> g(p->lock);  // waits for a call still running on another thread
    ClosePort(*p);
    *handle = 0;
    return PORTLIB_OK;
  }, plat::Blocked::MustRun);
}

int32_t PortOpen(PrtHandle handle, const char16_t* descriptor) {
  return Blocking([&]() -> int32_t {
    if (!descriptor) return PORTLIB_E_BAD_ARGUMENT;
    return WithPrinter(handle, [&](Printer& p, Failure* f) -> int32_t {
      Descriptor d;
      if (ParseDescriptor(descriptor, &d, f)) return f->code;
      if (p.port && !p.broken && p.descriptor == d.text) return PORTLIB_OK;
      ClosePort(p);
      const TransportKind* kind = nullptr;
      for (const TransportKind& k : TransportKinds())
        if (k.claims(d.items[0])) {
          kind = &k;
          break;
        }
      if (!kind) {
        *f = {PORTLIB_E_UNKNOWN_PORT, "\"" + d.items[0] + "\" is not a port: use USB, COMn, LPTn or NET"};
        return f->code;
      }
      p.timeouts = LoadTimeouts();
      std::unique_ptr<Transport> port = kind->open(d, p.timeouts, f);
      if (!port) return f->code ? f->code : PORTLIB_E_OPEN;
      port->setWake(p.wake);
      p.lineEndMs = port->lineEndGapMs(p.timeouts.lineEndMs);
      p.port = std::move(port);
      p.descriptor = d.text;
      return PORTLIB_OK;
    });
  });
}

int32_t PortClose(PrtHandle handle) {
  return Blocking([&]() -> int32_t {
    WakeWaitingCall(Find(handle));
    return WithPrinter(handle, [](Printer& p, Failure*) -> int32_t {
      ClosePort(p);
      return PORTLIB_OK;
    });
  }, plat::Blocked::MustRun);
}

int32_t WriteData(PrtHandle handle, const uint8_t* data, uint32_t count) {
  return Blocking([&]() -> int32_t {
    if (!data && count > 0) return PORTLIB_E_BAD_ARGUMENT;
    return WithPrinter(handle, [&](Printer& p, Failure* f) -> int32_t {
      if (!p.port) return PORTLIB_E_NOT_OPEN;
      if (p.broken) {
        *f = {PORTLIB_E_DISCONNECTED, "the printer went away: open the port again"};
        return f->code;
      }
      if (count == 0) return PORTLIB_OK;
      return p.port->write(data, count, p.timeouts.writeMs, f) ? PORTLIB_OK : Broken(p, *f);
    });
  });
}

int32_t ReadData(PrtHandle handle, uint8_t* buffer, uint32_t wanted, uint32_t* count) {
  return Blocking([&]() -> int32_t {
    if (!count) return PORTLIB_E_BAD_ARGUMENT;
    *count = 0;
    if (!buffer && wanted > 0) return PORTLIB_E_BAD_ARGUMENT;
    return WithPrinter(handle, [&](Printer& p, Failure* f) -> int32_t {
      if (!p.port) return PORTLIB_E_NOT_OPEN;
      if (p.broken) {
        *f = {PORTLIB_E_DISCONNECTED, "the printer went away: open the port again"};
        return f->code;
      }
      int64_t deadline = MonotonicMs() + p.timeouts.readMs;
      uint32_t got = 0;
      while (got < wanted) {
        int64_t left = deadline - MonotonicMs();
        size_t n = 0;
        if (!p.port->readSome(buffer + got, wanted - got, left < 0 ? 0 : static_cast<int>(left), &n, f)) {
          if (got > 0) break;  // hand over what came; the next call reports the failure
          *count = 0;
          return Broken(p, *f);
        }
        got += static_cast<uint32_t>(n);
        *count = got;
        if (n == 0) break;  // the time-out passed
      }
      *count = got;
      return PORTLIB_OK;
    });
  });
}

int32_t ReadDataEOF(PrtHandle handle, uint8_t* buffer, int32_t /*start*/, int32_t replyLimit,
                    uint8_t /*flags*/, uint8_t /*sizeLow*/, uint32_t* count) {
  return ReadReply(handle, buffer, replyLimit, count, ReplyEnd::QuietGap);
}

int32_t ReadDataEOL(PrtHandle handle, uint8_t* buffer, int32_t /*start*/, int32_t replyLimit,
                    uint8_t /*flags*/, uint8_t /*sizeLow*/, uint32_t* count) {
  return ReadReply(handle, buffer, replyLimit, count, ReplyEnd::LineEnd);
}

int32_t ReadDataSized(PrtHandle handle, uint8_t* buffer, uint32_t wholeAt, int32_t replyLimit,
                      uint32_t* count) {
  return ReadReply(handle, buffer, replyLimit, count, ReplyEnd::QuietGap, wholeAt);
}

int32_t ReadDataPending(PrtHandle handle, uint8_t* buffer, uint32_t room, uint32_t* count) {
  return Blocking([&]() -> int32_t {
    if (!count) return PORTLIB_E_BAD_ARGUMENT;
    *count = 0;
    if (!buffer && room > 0) return PORTLIB_E_BAD_ARGUMENT;
    return WithPrinter(handle, [&](Printer& p, Failure* f) -> int32_t {
      if (!p.port) return PORTLIB_E_NOT_OPEN;
      if (p.broken) {
        *f = {PORTLIB_E_DISCONNECTED, "the printer went away: open the port again"};
        return f->code;
      }
      size_t got = 0;
      int wait = 0;  // what is there now; then the quiet gap tells whether more belongs to it
      while (got < room) {
        size_t n = 0;
        if (!p.port->readSome(buffer + got, room - got, wait, &n, f)) {
          if (got > 0) break;
          return Broken(p, *f);
        }
        if (n == 0) break;
        got += n;
        *count = static_cast<uint32_t>(got);
        wait = p.timeouts.quietGapMs;
      }
      *count = static_cast<uint32_t>(got);
      return PORTLIB_OK;
    });
  });
}

int32_t PortLastErrorText(PrtHandle handle, char16_t* text, uint32_t chars) {
  if (text && chars > 0) text[0] = 0;
  std::shared_ptr<Printer> p = Find(handle);
  if (!p) return PORTLIB_E_BAD_HANDLE;
  std::lock_guard<std::mutex> g(p->lock);
  if (text && chars > 0) {
    std::u16string u;
    AppendUtf16(p->last.text, &u);
    size_t n = std::min<size_t>(u.size(), chars - 1);
    std::copy(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n), text);
    text[n] = 0;
  }
  return p->last.code;
}

}  // extern "C"
