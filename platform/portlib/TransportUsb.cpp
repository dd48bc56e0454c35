// "USB" and "USB,<entry>": a USB printer-class device (usblp). Linux numbers /dev/usb/lpN in the
// order printers are plugged in, so a chosen printer is found again by its vendor, product and
// serial number from the USB list, never by a remembered node.
#include "platform/portlib/PortLib.h"
#include "platform/portlib/Transport.h"
#include "platform/usblist/UsbList.h"

namespace portlib {
namespace {

std::unique_ptr<Transport> OpenUsb(const Descriptor& d, const Timeouts&, Failure* failure) {
  if (d.items.size() > 2) {
    *failure = {PORTLIB_E_BAD_DESCRIPTOR,
                "\"" + d.text + "\" is not a USB port: expected USB or USB,<entry>"};
    return nullptr;
  }
  std::string identity;
  if (d.items.size() == 2) {
    identity = usbl::IdentityOfEntry(d.items[1]);
    if (identity.empty()) {
      *failure = {
          PORTLIB_E_BAD_DESCRIPTOR,
          "\"" + d.items[1] + "\" is not a USB printer entry: choose the printer again in the USB port list"};
      return nullptr;
    }
  }
  std::vector<usbl::UsbPrinter> printers = usbl::FindUsbPrinters();
  const usbl::UsbPrinter* chosen = nullptr;
  for (const usbl::UsbPrinter& p : printers)
    if (identity.empty() || p.identity == identity) {
      chosen = &p;
      break;
    }
  if (!chosen) {
    *failure = {PORTLIB_E_NO_DEVICE,
                identity.empty() ? std::string("no USB printer found: is it plugged in and switched on?")
                                 : "the USB printer " + d.items[1] + " is not connected"};
    return nullptr;
  }
  std::string path = DevRoot() + "/" + chosen->devName;
  int fd = OpenDeviceNode(path, "USB", "lp", failure);
  if (fd < 0) return nullptr;
  return std::make_unique<FdTransport>(fd, path + " (USB)", false);
}

bool ClaimsUsb(const std::string& name) {
  return name == "USB";
}

}  // namespace

const TransportKind kUsbTransport = {"USB", ClaimsUsb, OpenUsb};

}  // namespace portlib
