#pragma once
// The network settings of the printer profiles: Ethernet, IPv6 and the Wi-Fi module's two halves.
#include <vector>

#include "vprinter/ParamStore.h"

namespace vprinter {

struct Profile;

// Puts each profile's network settings over the common parameters: the words a text-command
// printer answers, the DNS server's fixed byte order, which MAC addresses take a write.
void applyNetworkSettings(const Profile& profile, std::vector<ParamDef>& defs);
// Profiles kept for their network behaviour.
void appendNetworkProfiles(std::vector<Profile>& profiles);

}  // namespace vprinter
