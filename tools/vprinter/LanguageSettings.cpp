#include "vprinter/LanguageSettings.h"

#include <string>
#include <utility>

#include "vprinter/Profile.h"

namespace vprinter {

namespace {

struct LanguageRow {
  const char* model;
  // Text printers answer words and hexadecimal codes; key printers keep numbers, which the common
  // parameters already hold, so their rows carry only what differs.
  std::vector<std::pair<std::string, std::string>> values;
  bool namedCodePage = false;  // the code page is a name ("437", "USA"), never a key number
};

const std::vector<LanguageRow>& languageRows() {
  static const std::vector<LanguageRow> rows = {
      // A text printer running ZPL, standard DPL codes, code page number 1 of its table.
      {"hB8B",
       {{"ppl", "ZPL"},
        {"code_page", "1"},
        {"control_codes", "standard"},
        {"soh_code", "01"},
        {"stx_code", "02"},
        {"cr_code", "0D"},
        {"cntby_code", "5E"},
        {"column_offset", "0"},
        {"row_offset", "0"}}},
      {"VK306R", {{"ppl", "ZPL"}, {"code_page", "1"}, {"control_codes", "standard"}}},
      // A text printer that calls TSPL by its old name.
      {"rT2D", {{"ppl", "tsc"}, {"code_page", "1"}, {"control_codes", "standard"}}},
      // Key printer: language number 1 (ZPL), code page 9, the alternate DPL codes.
      {"tQ1V", {{"#312", "1"}, {"#322", "9"}, {"#325", "1"}}},
      // First family: language number 1 is TSPL here; the code page is named as the language names it.
      {"qG550 Plus", {{"#312", "1"}, {"code_page", "437"}}, true},
  };
  return rows;
}

void setEveryValue(std::vector<ParamDef>& defs, const std::string& id, const std::string& value) {
  for (auto& d : defs) {
    const bool byKey = id.starts_with('#') && !d.keys.empty() && "#" + std::to_string(d.keys.front()) == id;
    const bool byName = !d.names.empty() && d.names.front() == id;
    if (byKey || byName) d.value = value;
  }
}

}  // namespace

void applyLanguageSettings(std::vector<ParamDef>& defs, const Profile& profile) {
  // The three ZPL prefixes are characters on both paths: a text reply, and on the key path the
  // character's byte zero-padded to the frame's 32 bytes.
  for (auto& d : defs) {
    if (d.names.empty()) continue;
    const std::string& name = d.names.front();
    if (name == "control_prefix" || name == "format_prefix" || name == "delimiter_char") {
      d.kind = ValueKind::Text;
      d.value = name == "control_prefix" ? "~" : name == "format_prefix" ? "^" : ",";
    }
  }
  for (const auto& row : languageRows()) {
    if (profile.model != row.model) continue;
    for (const auto& [id, value] : row.values) setEveryValue(defs, id, value);
    if (!row.namedCodePage) continue;
    for (auto& d : defs)
      if (!d.names.empty() && d.names.front() == "code_page") d.kind = ValueKind::Text;
  }
}

}  // namespace vprinter
