#pragma once
// Misbehaviour a test can order from the virtual printer, per connection.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

struct Command;

struct Fault {
  enum class Kind {
    None,
    Silence,      // commands are taken, nothing is answered
    ShortReply,   // only the first `count` bytes of each answer (count < 0: all but the last byte)
    Pieces,       // each answer in pieces of `count` bytes (default 1) with `ms` between (default 100)
    Lines,        // each answer a line at a time (cut after each LF) with `ms` between (default 30)
    Delay,        // each answer starts `ms` late (default 1000)
    Drop,         // the connection is closed when the `count`-th command (default 1) arrives
    Garbage,      // `bytes` (default: noise of the answer's length) in place of each answer
    RefuseWrite,  // the connection is reset at once, so the client's next write fails
    Stall,        // the printer stops reading (and so answering) for `ms` (default 6000) from now on
  };
  // Implicit from a kind, so that setFault(Fault::Kind::Silence) reads as it means.
  Fault(Kind k = Kind::None, int count_ = -1, int ms_ = -1, std::string bytes_ = {})
      : kind(k), count(count_), ms(ms_), bytes(std::move(bytes_)) {}

  Kind kind = Kind::None;
  int count = -1;
  int ms = -1;
  std::string bytes;
  // Only commands with this name (text commands) or key id (key frames) are affected; others are
  // answered normally. Empty name and no key: every command.
  std::string onlyName;
  std::optional<uint16_t> onlyKey;
  // The same for several: a command with any of these names or key ids is affected (with the two
  // above, those too).
  std::vector<std::string> onlyNames;
  std::vector<uint16_t> onlyKeys;
  // Commands with one of these names (text commands) or key ids (key frames) are always answered
  // normally: a printer that tells its version and resolution and then goes silent.
  std::vector<std::string> spareNames;
  std::vector<uint16_t> spareKeys;

  bool applies(const Command& cmd) const;
};

// Parses the command-line form: "silence", "short[:N]", "pieces[:N[:MS]]", "lines[:MS]", "delay[:MS]",
// "drop[:N]", "garbage[:HEX]", "refuse", "stall[:MS]", each optionally followed by "@name" or "@#keyid".
std::optional<Fault> parseFault(std::string_view text);

}  // namespace vprinter
