#pragma once
// The printer's side of the wire: framing of the bytes that arrive into commands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vprinter {

// ESC FS "& V1 ": every text command and key frame starts with it.
inline constexpr std::string_view kV1Prefix{"\x1b\x1c& V1 ", 7};
inline constexpr std::size_t kKeyHeadSize = 19;
// What every acknowledgement of a block starts with.
inline constexpr std::string_view kAckMarker{"\x1B\x1C\x26", 3};

// An n-byte little-endian number at b[at], and one appended.
inline uint32_t le(std::string_view b, std::size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}
inline void putLe(std::string& out, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The 16-bit sum of the bytes that closes a packet and its acknowledgement.
inline uint16_t sum16(std::string_view b) {
  uint16_t s = 0;
  for (unsigned char c : b) s = static_cast<uint16_t>(s + c);
  return s;
}
// A line that grows past this without CR LF is given up (a printer's line buffer is finite; a
// certificate value is the longest thing that legitimately arrives on one line).
inline constexpr std::size_t kMaxLine = 64 * 1024;

struct Command {
  enum class Kind { GetVal, SetVal, Do, GetKey, SetKey, Data, Invalid };
  Kind kind = Kind::Invalid;
  int connection = 0;             // id of the connection it arrived on (1, 2, ... in accept order)
  std::vector<std::string> args;  // text commands: the words after the verb, quotes removed
  std::string name;               // getval/do: all args joined by one blank; setval: all but the last
  std::string value;              // setval: the last arg; setkey: the value bytes
  uint8_t mode = 0;               // key frames: access byte
  uint16_t keyId = 0;             // key frames: key id
  uint8_t size = 0;               // key frames: value size byte
  std::string raw;                // the bytes of the frame as received (cut at kMaxLine)
  std::string error;              // why it was not answered or not taken (empty when it was)
};

const char* kindName(Command::Kind kind);
// One line per command for logs and test failure messages, e.g. `getval "version"` or `getkey 202/1`.
std::string describe(const Command& cmd);

// Splits a byte stream into commands. Bytes may arrive in any pieces; a frame split over several
// reads comes out once it is whole.
class FrameParser {
 public:
  std::vector<Command> feed(std::string_view bytes);
  // The line went quiet with a frame half received: the printer gives it up so that the next
  // command is read from its start. Returns the dropped frame (Invalid) or an unterminated data run.
  std::optional<Command> flush();
  bool pending() const { return !buf_.empty() || skipToEol_; }
  // feed() stops after a command for which this says true and keeps the bytes after it, which
  // takeBuffered() hands out: the binary part of a download follows such a command.
  void setStopAfter(bool (*stop)(const Command&)) { stopAfter_ = stop; }
  std::string takeBuffered() { return std::exchange(buf_, std::string()); }

 private:
  // Parses one command from the front of buf_; false when more bytes are needed.
  bool parseOne(Command& out);
  std::string buf_;
  bool (*stopAfter_)(const Command&) = nullptr;
  bool skipToEol_ = false;  // rest of an over-long line is being discarded
};

// Text-command arguments: quoted words ("a b" stays one) or bare words, separated by blanks or
// commas. Returns false on an unterminated quote.
bool splitArgs(std::string_view text, std::vector<std::string>& args);
// setval: the name, then the value: the rest of the line, its enclosing quotes removed, so that a
// value keeps any quotes, blanks and commas it holds.
bool splitNameValue(std::string_view text, std::vector<std::string>& args);

}  // namespace vprinter

namespace vprinter {

class ParamStore;

// What the printer answers to one command: the reply bytes, or nullopt for silence. Changes the
// store for setval/setkey and notes in cmd.error why a command was not answered or not taken.
std::optional<std::string> answer(Command& cmd, ParamStore& store);

}  // namespace vprinter
