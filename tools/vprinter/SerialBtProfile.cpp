#include "vprinter/SerialBtProfile.h"

#include <string>
#include <utility>

#include "vprinter/Profile.h"

namespace vprinter {

namespace {

ParamDef* find(std::vector<ParamDef>& defs, const std::string& name) {
  for (auto it = defs.rbegin(); it != defs.rend(); ++it)
    if (!it->names.empty() && it->names.front() == name) return &*it;
  return nullptr;
}

void setValue(std::vector<ParamDef>& defs, const std::string& name, const std::string& value) {
  if (ParamDef* d = find(defs, name)) d->value = value;
}

// The printers that answer their settings with words on the text path.
bool speaksWords(const std::string& model) {
  for (const char* m : {"hB8B", "VK306R", "rT2D", "J10"})
    if (model == m) return true;
  return false;
}

struct BtIdentity {
  const char* model;
  const char* name;
  const char* pin;
};

// A few models with a name and PIN of their own; the others keep the common "Printer-BT" / "0000".
constexpr BtIdentity kIdentities[] = {
    {"hB8B", "HB8B-BT", "2580"},
    {"tQ1V", "TQ1V-BT", "4321"},
    {"hN9Z", "HN9Z-BT", "1357"},
};

}  // namespace

void applySerialBtSettings(const Profile& profile, std::vector<ParamDef>& defs) {
  // The module's text settings are words and have no key; the page's simple-pairing key (106,
  // 0 = on) is a number of its own, so the two must not share one value.
  if (ParamDef* pairing = find(defs, "bt_simple_pairing")) pairing->names.clear();
  defs.push_back({{"bt_simple_pairing"}, {}, ValueKind::Text, "enable", false});
  setValue(defs, "bt_multiconn", "disable");
  setValue(defs, "bt_randomaddr", "enable");
  if (ParamDef* d = find(defs, "bt_multiconn")) d->kind = ValueKind::Text;
  if (ParamDef* d = find(defs, "bt_randomaddr")) d->kind = ValueKind::Text;
  // The models with the module's own settings report the mask and version in lower case, as their
  // module does (the program shows them upper-cased).
  for (const char* m : {"hN9Z", "gemesok", "bB6V"})
    if (profile.model == m) {
      setValue(defs, "bt_svcmask", "a01f");
      setValue(defs, "bt_get_version", "bt5.2-r7");
    }

  for (const BtIdentity& id : kIdentities)
    if (profile.model == id.model) {
      setValue(defs, "bt_name", id.name);
      setValue(defs, "bt_pwd", id.pin);
    }

  if (!speaksWords(profile.model)) return;
  const std::pair<const char*, const char*> words[] = {
      {"com_parity", "none"},
      {"com_flow", "rts/cts"},
      {"bt_switch", "on"},
  };
  for (const auto& [name, value] : words) setValue(defs, name, value);  // a key read of a word answers 0
}

}  // namespace vprinter
