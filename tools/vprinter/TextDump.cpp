/*
 * Keeps the set of links in dump mode, where repeating either command changes nothing and false
 * leaves the command to others.
 */
#include "vprinter/TextDump.h"

namespace vprinter {

bool TextDump::answer(const Command& cmd) {
  if (cmd.kind != Command::Kind::Do) return false;
  if (cmd.name == "dump_text_on") {
    links_.insert(cmd.connection);
    return true;
  }
  if (cmd.name == "dump_text_off") {
    links_.erase(cmd.connection);
    return true;
  }
  return false;
}

}  // namespace vprinter
