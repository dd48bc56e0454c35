#pragma once
// The printer's command language, its ZPL prefixes, its DPL control codes and its code page, as each
// profile's printer keeps them.
#include <vector>

#include "vprinter/ParamStore.h"

namespace vprinter {

struct Profile;

// Puts the language settings of the profile's printer over the common parameters.
void applyLanguageSettings(std::vector<ParamDef>& defs, const Profile& profile);

}  // namespace vprinter
