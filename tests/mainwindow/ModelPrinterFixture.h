#pragma once
// A virtual printer on loopback with the program's shared port open on it: the real port layer,
// port library and senders over a TCP socket. Pauses after writes are recorded, not slept.
#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/BoxSink.h"
#include "common/PortTestKit.h"
#include "common/ScopedEnv.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "vprinter/VirtualPrinter.h"

namespace modeltest {

using porttest::NowMs;

// A profile that answers the version query with `version` and the resolution with `dpi`.
inline vprinter::Profile ProfileAnswering(const std::string& version, int dpi = 203) {
  vprinter::Profile p = vprinter::defaultProfile();
  p.firmwareVersion = version;
  p.dpi = dpi;
  return p;
}

// Puts the port layer's descriptor, open flag and printer object back as they were.
class PortLayerGuard {
 public:
  PortLayerGuard() : text_(gCurrentPortText), usb_(gLastUsbPortText), flag_(gPortOpenFlag) {}
  ~PortLayerGuard() {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    gCurrentPortText = text_;
    gLastUsbPortText = usb_;
    SetPortOpenFlagForTest(flag_);
  }
  PortLayerGuard(const PortLayerGuard&) = delete;
  PortLayerGuard& operator=(const PortLayerGuard&) = delete;

 private:
  QString text_;
  QString usb_;
  int32_t flag_;
};

class PrinterOnSocket {
 public:
  explicit PrinterOnSocket(const vprinter::Profile& profile) : vp(profile) {
    descriptor = QString("NET,127.0.0.1,%1").arg(vp.listenTcp(0));
  }

  // Creates the printer object and opens the shared port on the virtual printer.
  bool Open() {
    gCurrentPortText = descriptor;
    SetPortOpenFlagForTest(0);
    if (SdkPrinterCreate("QJ459") != 0) return false;
    return EnsurePortOpen() && vp.waitForConnections(1);
  }

  // A silent printer costs one read time-out per read; keep it short for the tests.
  ScopedEnv readMs{"GEMESOK_PORT_READ_MS", "200"};
  vprinter::VirtualPrinter vp;
  QString descriptor;
};

}  // namespace modeltest
