// "LPT1".."LPT4": the parallel ports /dev/lp0../dev/lp3.
#include "platform/portlib/PortLib.h"
#include "platform/portlib/Transport.h"

namespace portlib {
namespace {

std::unique_ptr<Transport> OpenLpt(const Descriptor& d, const Timeouts&, Failure* failure) {
  long n;
  // ClaimsLpt has already matched the first three characters, so substr(3) cannot run past the end
  // of the name.
  if (!ParseNumber(d.items[0].substr(3), 1, 4, &n)) {
    *failure = {PORTLIB_E_UNKNOWN_PORT, "\"" + d.items[0] + "\" is not a parallel port name (LPT1 to LPT4)"};
    return nullptr;
  }
  if (d.items.size() != 1) {
    *failure = {PORTLIB_E_BAD_DESCRIPTOR, "\"" + d.text + "\" is not a parallel port: expected LPT1 to LPT4"};
    return nullptr;
  }
  // Port names count from 1 and device nodes from 0: LPT1 gives n = 1 and the node lp0.
  std::string path = DevRoot() + "/lp" + std::to_string(n - 1);
  int fd = OpenDeviceNode(path, d.items[0], "lp", failure);
  if (fd < 0) return nullptr;
  return std::make_unique<FdTransport>(fd, path + " (" + d.items[0] + ")", false);
}

// Only the prefix is compared, so LPT9 is claimed here too and gets the error text of OpenLpt.
bool ClaimsLpt(const std::string& name) {
  return name.compare(0, 3, "LPT") == 0;
}

}  // namespace

const TransportKind kLptTransport = {"LPT", ClaimsLpt, OpenLpt};

}  // namespace portlib
