/*
 * Takes one parsed command at a time and decides whether it is a built-in action or a template
 * setting. A true return means the command was taken here, with an error in the command or a reply
 * where there is one; false leaves it untouched for the caller. Actions are only logged, while
 * template commands also change state that later ones depend on: the offset query answers for the
 * template selected last. Clearing the record empties the two logs but keeps the selection and the
 * stored offsets.
 */
#include "vprinter/Actions.h"

#include <algorithm>
#include <cctype>

namespace vprinter {

namespace {

// The actions this printer runs and records; a misspelt name is not among them, so it shows as a
// missing record.
// "configguration_page" and "locat_learn" are the firmware's own spellings.
const std::set<std::string>& knownActions() {
  static const std::set<std::string> names = {"calibrate_sensor",
                                              "locat_learn",
                                              "rec_paper_learn",
                                              "rec_nopaper_learn",
                                              "label_learn",
                                              "blackmark_learn",
                                              "print_last_label",
                                              "factory_default",
                                              "clr_param_zone",
                                              "reset_printer",
                                              "graph_sensor",
                                              "configguration_page",
                                              "tph_test_page",
                                              "black_block",
                                              "cutter_test",
                                              "buzzer_test",
                                              "printer_action tray",
                                              "print template QW5.prn",
                                              "print template KX5.prn",
                                              "print template KXB5.prn",
                                              "save_param_zone",
                                              "unlock_para"};
  return names;
}

// The parameter-zone clear takes its access digit glued to the closing quote: "clr_param_zone"1.
bool gluedZoneClear(const Command& cmd, std::string& digit) {
  static const std::string head = "do \"clr_param_zone\"";
  const std::string& raw = cmd.raw;
  const std::size_t at = raw.find(head);
  if (at == std::string::npos || raw.size() < 2 || raw.substr(raw.size() - 2) != "\r\n") return false;
  // What lies between the closing quote and the final CR LF: for do "clr_param_zone"1 the head is
  // 19 characters and the whole 22, which leaves one, "1". The head holds no CR LF, so the length
  // cannot go below zero.
  digit = raw.substr(at + head.size(), raw.size() - 2 - at - head.size());
  // The empty check is needed because all_of is true for an empty range; several digits pass as
  // well.
  return !digit.empty() &&
         std::all_of(digit.begin(), digit.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::optional<std::string> PrinterActions::offset(const std::string& name) const {
  for (const auto& [n, v] : offsets_)
    if (n == name) return v;
  return std::nullopt;
}

bool PrinterActions::answer(Command& cmd, std::optional<std::string>& reply) {
  std::string digit;
  // The command arrives marked invalid, so it is rewritten as a proper do with its error cleared,
  // and whoever reads it afterwards sees a normal action with the digit as second argument.
  if (cmd.kind == Command::Kind::Invalid && gluedZoneClear(cmd, digit)) {
    cmd.kind = Command::Kind::Do;
    cmd.error.clear();
    cmd.args = {"clr_param_zone", digit};
    cmd.name = "clr_param_zone";
    actions_.push_back({cmd.connection, cmd.name, digit});
    return true;
  }
  if (cmd.kind == Command::Kind::Do) {
    if (!knownActions().count(cmd.name)) return false;  // the store's answer (none) and the record
    actions_.push_back({cmd.connection, cmd.name, {}});
    return true;
  }
  if (cmd.kind == Command::Kind::SetVal && cmd.name == "template") {
    selections_.push_back(cmd.value);
    // The log keeps the whole value, the selection only the part before the first comma; without a
    // comma find gives npos and the whole value is the name.
    selected_ = cmd.value.substr(0, cmd.value.find(','));
    return true;
  }
  if (cmd.kind == Command::Kind::SetVal && cmd.name == "template_offset") {
    const std::size_t semi = cmd.value.find(';');
    const std::string name = cmd.value.substr(0, semi);
    // A value without a semicolon or a template not carried is still taken, with the error set and
    // nothing stored.
    if (semi == std::string::npos || !carries(name)) {
      cmd.error = "unknown template";
      return true;
    }
    // Only the first semicolon splits, so "QW5.prn;10;5" stores "10;5" under QW5.prn. The text is
    // kept as sent, without a check that it is numeric.
    const std::string xy = cmd.value.substr(semi + 1);
    // Overwriting in place keeps one entry per name, so offset() can stop at its first match.
    for (auto& [n, v] : offsets_)
      if (n == name) {
        v = xy;
        return true;
      }
    offsets_.emplace_back(name, xy);
    return true;
  }
  if (cmd.kind == Command::Kind::GetVal && cmd.name == "template_offset") {
    if (selected_.empty() || !carries(selected_)) {
      cmd.error = "unknown template";
      return true;  // silence
    }
    // A template whose offset was never written answers "0;0".
    reply = offset(selected_).value_or("0;0");
    return true;
  }
  return false;
}

}  // namespace vprinter
