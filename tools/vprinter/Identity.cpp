#include "vprinter/Identity.h"

#include <string>
#include <utility>

#include "vprinter/Profile.h"

namespace vprinter {

namespace {

void setValue(std::vector<ParamDef>& defs, const std::string& id, std::string value) {
  if (ParamDef* d = findDef(defs, id)) d->value = std::move(value);
}

struct IdentityRow {
  const char* model;
  std::vector<std::pair<std::string, std::string>> values;
};

// Printers whose names differ from the common answers.
const std::vector<IdentityRow>& identityRows() {
  static const std::vector<IdentityRow> rows = {
      // A key printer with its head film, screen and logo set at the factory.
      {"tQ1V", {{"#258", "FilmWorks"}, {"#11", "LCD-128"}, {"#514", "LOGO-A"}, {"#4", "Desk 4T"}}},
      // Its name on "model" carries the printer's four-character variant code after it.
      {"hN9Z", {{"model", "Ship 4X0203"}}},
      // A printer with a screen: the screen name and the printer name are settings of their own.
      {"rT2D", {{"lcd_model", "TFT-240"}, {"printer_name", "Desk 2T"}}},
  };
  return rows;
}

}  // namespace

void applyIdentitySettings(const Profile& profile, std::vector<ParamDef>& defs) {
  // The model name the factory wrote ("printer", key 8) is the profile's model; the self-test
  // switches answer words on the text path.
  setValue(defs, "printer", profile.model);
  for (const char* name : {"sw_ether", "sw_com"}) {
    if (ParamDef* d = findDef(defs, name)) {
      d->kind = ValueKind::Text;
      d->value = name == std::string("sw_ether") ? "on" : "off";
    }
  }
  for (const auto& row : identityRows()) {
    if (profile.model != row.model) continue;
    for (const auto& [id, value] : row.values) setValue(defs, id, value);
  }
}

}  // namespace vprinter
