#pragma once
// The serial-port and Bluetooth settings of the printer profiles.
#include <vector>

#include "vprinter/ParamStore.h"

namespace vprinter {

struct Profile;

// Puts each profile's serial and Bluetooth settings over the common parameters: the words a
// text-command printer answers for its line settings and switches, the Bluetooth module's own
// text settings (simple pairing, multiple connections, random address, service mask, version) apart
// from the page's simple-pairing key, and a name and PIN per model.
void applySerialBtSettings(const Profile& profile, std::vector<ParamDef>& defs);

}  // namespace vprinter
