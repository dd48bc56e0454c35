#pragma once
// What each profile's printer says about itself on the production line: its model and printer
// names, the head-film, screen and logo names, and the self-test switches.
#include <vector>

#include "vprinter/ParamStore.h"

namespace vprinter {

struct Profile;

void applyIdentitySettings(const Profile& profile, std::vector<ParamDef>& defs);

}  // namespace vprinter
