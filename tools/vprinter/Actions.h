#pragma once
// The printer's built-in actions (do "name" ...): calibrations, learning runs, test and
// configuration pages, template prints, reset and factory default, each recorded as the printer
// took it; and the print offsets of its built-in label templates (setval "template" selects one,
// setval / getval "template_offset" write and read its X and Y).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "vprinter/Protocol.h"

namespace vprinter {

struct ActionRecord {
  int connection = 0;
  std::string name;  // the action as the printer knows it, e.g. "calibrate_sensor", "print template QW5.prn"
  std::string arg;   // the access digit of "clr_param_zone" (glued to the name's closing quote)
};

class PrinterActions {
 public:
  // True when the command was one of these (its reply, if any, in reply); a do of an unknown
  // action is recorded with error "unknown action" and not taken.
  bool answer(Command& cmd, std::optional<std::string>& reply);

  std::vector<ActionRecord> actions() const { return actions_; }
  // Templates the printer carries; empty (the default) means every name is carried.
  void setTemplates(std::set<std::string> names) { carried_ = std::move(names); }
  // The offset text "X;Y" stored for a template, if any.
  std::optional<std::string> offset(const std::string& name) const;
  // Every layout that selected a template, in order.
  std::vector<std::string> selections() const { return selections_; }
  void clear() {
    actions_.clear();
    selections_.clear();
  }

 private:
  bool carries(const std::string& name) const { return carried_.empty() || carried_.count(name) != 0; }
  std::vector<ActionRecord> actions_;
  std::set<std::string> carried_;
  std::vector<std::pair<std::string, std::string>> offsets_;
  std::vector<std::string> selections_;
  std::string selected_;
};

}  // namespace vprinter
