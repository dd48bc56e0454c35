#pragma once
// The printer's text-dump mode: after do "dump_text_on" on a link the printer sends what it would
// print as text on that link, until do "dump_text_off" or the link closes. A test hands it that
// output with VirtualPrinter::dumpOutput, in the chunks it wants the client to see.
#include <set>

#include "vprinter/Protocol.h"

namespace vprinter {

class TextDump {
 public:
  // True for the two dump commands (no reply); the link's mode changes.
  bool answer(const Command& cmd);
  bool dumping(int connection) const { return links_.count(connection) != 0; }
  void linkClosed(int connection) { links_.erase(connection); }

 private:
  std::set<int> links_;
};

}  // namespace vprinter
