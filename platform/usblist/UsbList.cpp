/*
 * Finds the USB printers by walking the usbmisc class folder of sysfs: each lp entry is followed
 * to its interface folder and on to the parent device folder, whose attribute files give the ids,
 * the serial and the names. Each printer becomes one record with its list entry, and the C
 * function joins the entries into the caller's buffer. Nothing is kept between calls, so every
 * call scans again.
 */
#include "platform/usblist/UsbList.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace usbl {
namespace {

std::string SysfsRoot() {
  const char* v = std::getenv("GEMESOK_SYSFS_ROOT");
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : std::string("/sys");
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string ReadAttr(const std::string& path) {
  // A file that cannot be opened leaves the line empty, so a missing attribute reads as an empty
  // text.
  std::ifstream f(path);
  std::string line;
  std::getline(f, line);
  return Trim(line);
}

bool Allowed(char c, const char* extra) {
  // strchr also finds the closing zero of extra, so without the test for '\0' a zero byte would
  // pass as allowed.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         (c != '\0' && std::strchr(extra, c) != nullptr);
}

// The chooser splits the list at commas and its lookup list at "=", the port layer splits
// descriptors at commas and entries at backslashes: none of these may come from a device's strings.
std::string Clean(const std::string& s, const char* extra, size_t maxLen) {
  std::string out;
  for (char c : s) {
    if (out.size() >= maxLen) break;
    // One byte in, one byte out: "A,B" gives "A_B", and a multi-byte character gives one "_" per
    // byte.
    out += Allowed(c, extra) ? c : '_';
  }
  return out;
}

std::string Hex4(const std::string& s) {
  // Short input is not padded: "04b8" becomes "04B8", an empty text stays empty.
  std::string out = Clean(s, "", 4);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  return out;
}

// "DEVNAME=usb/lp0" from the uevent file; the kernel's name, checked to be a plain relative name.
std::string DevNameOf(const std::string& classDir, const std::string& sysName) {
  std::ifstream f(classDir + "/uevent");
  std::string line, name;
  while (std::getline(f, line))
    if (line.rfind("DEVNAME=", 0) == 0) name = Trim(line.substr(8));
  if (name.empty()) name = "usb/" + sysName;
  // Cleaning changes a name that holds a foreign character or is longer than 64, so the comparison
  // refuses both; the caller skips a printer whose name comes back empty.
  if (name.find("..") != std::string::npos || name[0] == '/' || name != Clean(name, "/_-", 64)) return {};
  return name;
}

long LpNumber(const std::string& sysName) {
  // Skips the two letters "lp"; the scan has already made sure that only digits follow.
  return std::strtol(sysName.c_str() + 2, nullptr, 10);
}

}  // namespace

std::vector<UsbPrinter> FindUsbPrinters() {
  std::vector<UsbPrinter> found;
  std::string classRoot = SysfsRoot() + "/class/usbmisc";
  DIR* dir = ::opendir(classRoot.c_str());
  if (!dir) return found;  // no usblp driver loaded: no USB printers
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < 3 || name.compare(0, 2, "lp") != 0 ||
        name.find_first_not_of("0123456789", 2) != std::string::npos)
      continue;
    std::string classDir = classRoot + "/" + name;
    char real[PATH_MAX];
    // The link must be resolved first: cutting the last piece off the path gives the device folder
    // only on the real path.
    if (!::realpath((classDir + "/device").c_str(), real)) continue;
    std::string interfaceDir = real;
    std::string cls = ReadAttr(interfaceDir + "/bInterfaceClass");
    // An interface without a readable class is kept; only a different class rules it out.
    if (!cls.empty() && cls != "07") continue;  // 07: the USB printer class
    std::string deviceDir = interfaceDir.substr(0, interfaceDir.rfind('/'));

    UsbPrinter p;
    p.sysName = name;
    p.devName = DevNameOf(classDir, name);
    if (p.devName.empty()) continue;
    p.vendorId = Hex4(ReadAttr(deviceDir + "/idVendor"));
    p.productId = Hex4(ReadAttr(deviceDir + "/idProduct"));
    p.serial = ReadAttr(deviceDir + "/serial");
    p.manufacturer = ReadAttr(deviceDir + "/manufacturer");
    p.product = ReadAttr(deviceDir + "/product");
    // The trim drops the joining blank when either name is missing.
    std::string shown = Trim(p.manufacturer + " " + p.product);
    if (shown.empty()) shown = "USB Printer";
    p.identity = "VID_" + p.vendorId + "&PID_" + p.productId + "&SN_" + Clean(p.serial, "-_.", 64);
    // Neither cleaned piece can hold a backslash, so an entry has exactly the two that
    // IdentityOfEntry insists on.
    p.entry = "USBPRINT\\" + Clean(shown, " .-_()+/:#", 64) + "\\" + p.identity;
    found.push_back(std::move(p));
  }
  ::closedir(dir);
  // readdir promises no order, and comparing numbers puts lp2 before lp10, which comparing text
  // would not.
  std::sort(found.begin(), found.end(), [](const UsbPrinter& a, const UsbPrinter& b) {
    return LpNumber(a.sysName) < LpNumber(b.sysName);
  });
  return found;
}

std::string IdentityOfEntry(const std::string& entry) {
  if (entry.rfind("USBPRINT\\", 0) != 0) return {};
  // The search starts at 9, just past "USBPRINT\".
  size_t second = entry.find('\\', 9);
  if (second == std::string::npos || entry.find('\\', second + 1) != std::string::npos) return {};
  std::string id = entry.substr(second + 1);
  if (id.rfind("VID_", 0) != 0 || id.find("&PID_") == std::string::npos ||
      id.find("&SN_") == std::string::npos)
    return {};
  return id;
}

}  // namespace usbl

extern "C" int32_t GetUsbList(char* buffer, int32_t length, int32_t* count) {
  if (!buffer || length < 1) return USBLIST_E_BAD_ARGUMENT;
  std::memset(buffer, 0, static_cast<size_t>(length));
  std::string text;
  int32_t n = 0;
  for (const usbl::UsbPrinter& p : usbl::FindUsbPrinters()) {
    std::string next = text.empty() ? p.entry : text + "\r\n" + p.entry;
    // The first entry that does not fit ends the list, even if a later one is shorter. Two entries
    // of 40 characters need 40 + 2 + 40 + 1 = 83.
    if (next.size() + 1 > static_cast<size_t>(length)) break;  // room for the closing zero
    text = std::move(next);
    ++n;
  }
  std::memcpy(buffer, text.data(), text.size());
  if (count) *count = n;
  return USBLIST_OK;
}
