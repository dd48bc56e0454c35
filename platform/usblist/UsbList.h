#pragma once
// The USB printer list: the USB printer-class devices of the machine, read from sysfs
// (/sys/class/usbmisc/lp*, the devices of the kernel's usblp driver).
//
// An entry names one printer by what stays the same when it is plugged in again:
//   USBPRINT\<manufacturer> <product>\VID_<vvvv>&PID_<pppp>&SN_<serial>
// The text between the first and the second backslash is the name to show. Entries hold only
// letters, digits and " .-_()+/:#" (anything else becomes "_"), so never a comma, "=", CR or LF.
#include <stdint.h>

#ifdef __cplusplus
#include <string>
#include <vector>
extern "C" {
#endif

enum UsbListResult {
  USBLIST_OK = 0,
  USBLIST_E_BAD_ARGUMENT = 1001,  // a null buffer or a length below 1
};

// Fills `buffer` (`length` characters) with the entries of the printers, separated by CR LF and
// ended by a zero character; entries that do not fit whole are left out. *count (when not null)
// receives the number of entries written. No printer is a success with an empty text.
int32_t GetUsbList(char* buffer, int32_t length, int32_t* count);

#ifdef __cplusplus
}

namespace usbl {

struct UsbPrinter {
  std::string sysName;   // "lp0"
  std::string devName;   // the device node below the device folder: "usb/lp0"
  std::string vendorId;  // four hex digits, upper case
  std::string productId;
  std::string serial;  // as the printer reports it (may be empty)
  std::string manufacturer;
  std::string product;
  std::string entry;     // the list entry (see above)
  std::string identity;  // its last piece: VID_..&PID_..&SN_..
};

// The printers found now, in the order of their lp numbers. The sysfs root is /sys, or
// GEMESOK_SYSFS_ROOT for tests that build a fake tree.
std::vector<UsbPrinter> FindUsbPrinters();

// The identity piece of an entry ("VID_...&PID_...&SN_..."), empty when the text is not an entry.
std::string IdentityOfEntry(const std::string& entry);

}  // namespace usbl
#endif
