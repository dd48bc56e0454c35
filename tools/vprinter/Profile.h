#pragma once
// Printer profiles: what a model answers about itself. Kept as data so that a new model is one row.
#include <string>
#include <utility>
#include <vector>

#include "vprinter/ParamStore.h"

namespace vprinter {

struct Profile {
  std::string model;            // the model name, as the program's model list spells it
  std::string firmwareVersion;  // answer to getval "version" and "printer_version"
  int dpi = 203;                // answer to getval "dpi" and to getkey 253 (16-bit)
  // The protocol generation the program should find from the version answer: 1 key frames,
  // 2 text commands, 0 for a printer whose answer fits neither.
  int generation = 2;
  bool ipFirstOctetFirst = false;  // IPv4 values in key frames: first octet first (else last first)
  std::string status = std::string(5, '\xFF');              // "printer_status": active-low condition bits
  std::vector<std::pair<std::string, std::string>> values;  // name or "#key" -> value over the defaults
  // Confirms the auto-template switch and deletes with "OK" (AutoTemplates.h).
  bool autoformConfirms = false;
};

// The ready profiles; the first one is the default.
const std::vector<Profile>& profiles();
// Case-sensitive lookup by model name; nullptr when there is none.
const Profile* findProfile(const std::string& model);
const Profile& defaultProfile();

// The parameters every printer has, with plausible factory values, then the profile's own answers.
std::vector<ParamDef> paramDefs(const Profile& profile);

// The last definition named nameOrKey ("#id" for a key id), as a later definition overrides an
// earlier one; null when there is none.
inline ParamDef* findDef(std::vector<ParamDef>& defs, const std::string& nameOrKey) {
  for (auto it = defs.rbegin(); it != defs.rend(); ++it) {
    const bool byKey = nameOrKey.starts_with('#') && !it->keys.empty() &&
                       "#" + std::to_string(it->keys.front()) == nameOrKey;
    const bool byName = !it->names.empty() && it->names.front() == nameOrKey;
    if (byKey || byName) return &*it;
  }
  return nullptr;
}

}  // namespace vprinter
