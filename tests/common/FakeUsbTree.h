#pragma once
// A fake sysfs tree and device folder for the USB printer list: printers (and other devices) are
// plugged in as the kernel's usblp driver lays them out, and each device node is whatever the test
// links it to (a pseudo-terminal played by the test or by the virtual printer).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace porttest {

// A sysfs tree as the usblp driver lays it out, and a device folder whose nodes the test chooses.
class FakeUsb {
 public:
  FakeUsb() : root_(std::filesystem::temp_directory_path() / ("fake_usb_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sys/class/usbmisc");
    std::filesystem::create_directories(root_ / "dev/usb");
  }
  ~FakeUsb() { std::filesystem::remove_all(root_); }
  struct Device {
    std::string vendor, product, serial, manufacturer, name, interfaceClass = "07";
  };
  // Plugs a device in as /dev/usb/<lp> at USB path `bus`.
  void plug(const std::string& lp, const std::string& bus, const Device& d) {
    std::filesystem::path dev = root_ / "sys/devices/pci0000:00/usb1" / bus;
    std::filesystem::path intf = dev / (bus + ":1.0");
    std::filesystem::create_directories(intf / "usbmisc" / lp);
    Write(dev / "idVendor", d.vendor);
    Write(dev / "idProduct", d.product);
    if (!d.serial.empty()) Write(dev / "serial", d.serial);
    Write(dev / "manufacturer", d.manufacturer);
    Write(dev / "product", d.name);
    Write(intf / "bInterfaceClass", d.interfaceClass);
    std::filesystem::path cls = root_ / "sys/class/usbmisc" / lp;
    std::filesystem::create_directories(cls);
    Write(cls / "uevent", "MAJOR=180\nMINOR=0\nDEVNAME=usb/" + lp + "\n");
    std::filesystem::create_directory_symlink(intf, cls / "device");
  }
  void unplugAll() {
    std::filesystem::remove_all(root_ / "sys");
    std::filesystem::create_directories(root_ / "sys/class/usbmisc");
  }
  // The device node of `lp` is the test's pseudo-terminal.
  void node(const std::string& lp, const std::string& target) {
    std::filesystem::remove(root_ / "dev/usb" / lp);
    std::filesystem::create_symlink(target, root_ / "dev/usb" / lp);
  }
  // Where the device node of `lp` lies (for a link the virtual printer keeps itself).
  std::string nodePath(const std::string& lp) const { return (root_ / "dev/usb" / lp).string(); }
  std::string sys() const { return (root_ / "sys").string(); }
  std::string dev() const { return (root_ / "dev").string(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  static void Write(const std::filesystem::path& p, const std::string& s) { std::ofstream(p) << s << "\n"; }
  std::filesystem::path root_;
};

}  // namespace porttest
