#pragma once
// A virtual printer on loopback TCP or on a pseudo-terminal with the program's shared port open on
// it: the real port layer and port library. Pauses are recorded by the clock hook, not slept.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/BoxSink.h"
#include "common/ScopedEnv.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "vprinter/VirtualPrinter.h"

namespace xfertest {

enum class Link { Tcp, Serial };

inline const char* LinkName(Link link) {
  return link == Link::Tcp ? "Tcp" : "Serial";
}

class XferPrinter {
 public:
  XferPrinter(const std::string& model, Link link) : vp(*vprinter::findProfile(model)), link_(link) {
    if (link == Link::Tcp) {
      descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(vp.listenTcp(0));
    } else {
      map_.emplace("GEMESOK_COM_MAP", "COM1=" + vp.listenPty(115200));
      descriptor = QStringLiteral("COM1,115200,n,8,1,n");
    }
    oldText_ = gCurrentPortText;
    gCurrentPortText = descriptor;
    SetPortOpenFlagForTest(0);
  }
  ~XferPrinter() {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = oldText_;
  }
  XferPrinter(const XferPrinter&) = delete;
  XferPrinter& operator=(const XferPrinter&) = delete;

  // Creates the printer object and opens the shared port on the printer.
  bool Open() { return SdkPrinterCreate("QJ459") == 0 && OpenPortIfClosed(); }
  // The pause after every write on this link: 250 ms on the network, else by tag.
  uint32_t PauseMs(bool downloadTag) const { return link_ == Link::Tcp ? 250 : downloadTag ? 20 : 50; }

  std::optional<std::string> Stored(const std::string& kind, const std::string& name) {
    std::optional<std::string> out;
    vp.withDownloads([&](vprinter::Downloads& d) { out = d.file(kind, name); });
    return out;
  }
  std::vector<vprinter::DownloadRecord> Records() {
    std::vector<vprinter::DownloadRecord> out;
    vp.withDownloads([&](vprinter::Downloads& d) { out = d.records(); });
    return out;
  }

  // A silent printer costs one read time-out a read: short for the tests.
  ScopedEnv readMs{"GEMESOK_PORT_READ_MS", "200"};
  vprinter::VirtualPrinter vp;
  QString descriptor;

 private:
  Link link_;
  std::optional<ScopedEnv> map_;
  QString oldText_;
};

// A file of n bytes that no two offsets confuse.
inline QByteArray Pattern(int n, int seed = 0) {
  QByteArray out(n, '\0');
  for (int i = 0; i < n; ++i)
    out[i] = static_cast<char>((static_cast<uint32_t>(i) * 131u + i / 251 + seed) & 0xFF);
  return out;
}

inline std::string Std(const QByteArray& b) {
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace xfertest
