#pragma once
// The confirmations of the printers whose auto-template commands answer: "OK" to setval
// "autoform_switch" (on, off or a template name) and "OK" with a zero byte to a delete of a stored
// auto-template. The switch value itself stays in the parameter store; the templates in the
// download side's storage.
#include <optional>
#include <string>

namespace vprinter {

struct Command;

// The confirmation a command gets, or nothing.
std::optional<std::string> autoformConfirmation(const Command& cmd);

}  // namespace vprinter
