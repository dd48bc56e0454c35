/*
 * Confirms two accepted commands with fixed replies; a command whose error is set gets nothing,
 * and the explicit length 3 keeps the zero byte.
 */
#include "vprinter/AutoTemplates.h"

#include "vprinter/Protocol.h"

namespace vprinter {

std::optional<std::string> autoformConfirmation(const Command& cmd) {
  if (cmd.kind == Command::Kind::SetVal && cmd.name == "autoform_switch" && cmd.error.empty())
    return std::string("OK");
  if (cmd.kind == Command::Kind::Do && cmd.args.size() == 3 && cmd.args[0] == "delete" &&
      cmd.args[1] == "autoform" && cmd.error.empty())
    return std::string("OK\0", 3);
  return std::nullopt;
}

}  // namespace vprinter
