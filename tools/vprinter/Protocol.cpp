/*
 * Turns the bytes a program sends into Command records and answers them from the parameter store.
 * feed() appends to buf_ and calls parseOne() until it asks for more bytes; parseOne() takes key
 * frames by the length in their head and text commands by their CR LF, and passes the words of the
 * latter to splitArgs() or splitNameValue(). buf_ and skipToEol_ carry an unfinished frame or line
 * from one read to the next, and flush() ends that wait. answer() then serves one parsed command,
 * leaving in cmd.error what went wrong, which describe() prints with the command.
 */
#include "vprinter/Protocol.h"

#include <cstdio>

namespace vprinter {

namespace {

// The CR LF is part of the verb and binary bytes follow it at once, so a line-end search cannot
// delimit a key frame.
constexpr std::string_view kGetKey{"getkey\r\n"};
constexpr std::string_view kSetKey{"setkey\r\n"};

std::string hexBytes(std::string_view bytes) {
  std::string out;
  // Room for a blank, two hex digits and the NUL. The loop reads unsigned chars because a negative
  // char would widen to eight digits.
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
    out += b;
  }
  return out;
}

std::string joined(const std::vector<std::string>& args, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < args.size(); ++i) {
    if (i) out += ' ';
    out += args[i];
  }
  return out;
}

}  // namespace

const char* kindName(Command::Kind kind) {
  switch (kind) {
    case Command::Kind::GetVal:
      return "getval";
    case Command::Kind::SetVal:
      return "setval";
    case Command::Kind::Do:
      return "do";
    case Command::Kind::GetKey:
      return "getkey";
    case Command::Kind::SetKey:
      return "setkey";
    case Command::Kind::Data:
      return "data";
    case Command::Kind::Invalid:
      return "invalid";
  }
  return "?";
}

std::string describe(const Command& cmd) {
  std::string out = kindName(cmd.kind);
  switch (cmd.kind) {
    case Command::Kind::GetVal:
    case Command::Kind::SetVal:
    case Command::Kind::Do:
      for (const auto& a : cmd.args) out += " \"" + a + "\"";
      break;
    case Command::Kind::GetKey:
    case Command::Kind::SetKey:
      out += " " + std::to_string(cmd.keyId) + "/" + std::to_string(cmd.size) + " mode " +
             std::to_string(cmd.mode);
      if (cmd.kind == Command::Kind::SetKey) out += " = " + hexBytes(cmd.value);
      break;
    case Command::Kind::Data:
    case Command::Kind::Invalid:
      out += " " + hexBytes(cmd.raw.substr(0, 64)) + (cmd.raw.size() > 64 ? " ..." : "");
      break;
  }
  if (!cmd.error.empty()) out += " (" + cmd.error + ")";
  return out;
}

namespace {

bool isSep(char c) {
  return c == ' ' || c == ',';
}

// Reads the word that starts at or after i; i ends after it. False on an unterminated quote.
bool nextArg(std::string_view text, std::size_t& i, std::string& word, bool& found) {
  const std::size_t n = text.size();
  found = false;
  while (i < n && isSep(text[i])) ++i;
  if (i >= n) return true;
  found = true;
  if (text[i] == '"') {
    // A quote closes a word only where a separator or the end follows, so a quote inside a
    // word does not cut it.
    std::size_t k = i + 1;
    while (k < n && !(text[k] == '"' && (k + 1 == n || isSep(text[k + 1])))) ++k;
    // i still stands at the opening quote here, and word is unchanged.
    if (k >= n) return false;
    // For the text "a"b" c the word is a"b: the middle quote is followed by b and stays, the next
    // is followed by a blank and closes.
    word.assign(text.substr(i + 1, k - i - 1));
    i = k + 1;
  } else {
    std::size_t j = i;
    while (j < n && !isSep(text[j])) ++j;
    word.assign(text.substr(i, j - i));
    i = j;
  }
  return true;
}

}  // namespace

// Appends to args without clearing it, and words read before an unterminated quote stay in it on
// failure. An empty pair of quotes counts as a word.
bool splitArgs(std::string_view text, std::vector<std::string>& args) {
  std::size_t i = 0;
  std::string word;
  bool found = true;
  while (found) {
    if (!nextArg(text, i, word, found)) return false;
    if (found) args.push_back(word);
  }
  return true;
}

// The text "x" "a "b", c" gives x and a "b", c. An empty pair of quotes after the name gives an
// empty value, while a name alone gives one arg, which parseOne() turns into "no value".
bool splitNameValue(std::string_view text, std::vector<std::string>& args) {
  std::size_t i = 0;
  std::string name;
  bool found = false;
  if (!nextArg(text, i, name, found)) return false;
  if (!found) return true;
  args.push_back(name);
  if (i < text.size()) ++i;  // the one blank between name and value
  std::string_view value = text.substr(i);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  if (value.empty()) return true;
  if (value.front() == '"') {
    // The value is everything up to the last quote, whatever quotes it holds.
    if (value.size() < 2 || value.back() != '"') return false;
    value = value.substr(1, value.size() - 2);
  }
  args.emplace_back(value);
  return true;
}

// Commands come out in arrival order. When stopAfter_ ends the loop early, the bytes behind that
// command stay in buf_ unparsed.
std::vector<Command> FrameParser::feed(std::string_view bytes) {
  buf_.append(bytes);
  std::vector<Command> out;
  Command cmd;
  while (parseOne(cmd)) {
    // An Invalid command with neither raw bytes nor an error marks the end of a skipped line and
    // is not reported.
    if (cmd.kind != Command::Kind::Invalid || !cmd.raw.empty() || !cmd.error.empty()) {
      out.push_back(std::move(cmd));
      if (stopAfter_ && stopAfter_(out.back())) break;
    }
    // parseOne() fills just the fields of the kind it finds, so each round has to start from
    // defaults.
    cmd = Command{};
  }
  return out;
}

// A leftover that starts with ESC was a frame in progress and becomes Invalid; other bytes become
// Data, with the whole run as the name.
std::optional<Command> FrameParser::flush() {
  if (skipToEol_) {
    // The over-long line was reported when it passed the limit.
    skipToEol_ = false;
    buf_.clear();
    return std::nullopt;
  }
  if (buf_.empty()) return std::nullopt;
  Command cmd;
  cmd.raw = std::move(buf_);
  buf_.clear();
  if (cmd.raw[0] == '\x1b') {
    cmd.kind = Command::Kind::Invalid;
    cmd.error = "truncated frame";
  } else {
    cmd.kind = Command::Kind::Data;
    cmd.name = cmd.raw;
  }
  return cmd;
}

// Returns true with `out` filled when a command was taken from the buffer, or true with an empty
// Invalid command when bytes were skipped silently; false when more bytes are needed.
bool FrameParser::parseOne(Command& out) {
  constexpr auto npos = std::string::npos;
  if (skipToEol_) {
    const auto eol = buf_.find("\r\n");
    if (eol == npos) {
      // Keep a trailing CR: its LF may be in the next read.
      const bool cr = !buf_.empty() && buf_.back() == '\r';
      buf_.assign(cr ? "\r" : "");
      return false;
    }
    buf_.erase(0, eol + 2);
    skipToEol_ = false;
    return true;  // empty command: nothing to report
  }
  if (buf_.empty()) return false;

  // The end of a run of bytes that is not a command: its CR LF, or the next ESC, which may start one.
  auto runEnd = [&](std::size_t from) -> std::size_t {
    const auto eol = buf_.find("\r\n", from);
    const auto esc = buf_.find('\x1b', from);
    if (eol != npos && (esc == npos || eol < esc)) return eol + 2;
    return esc;
  };
  // Reports the first kMaxLine bytes now and sets skipToEol_, so that following calls discard the
  // rest of the line instead of reading its tail as a new command.
  auto tooLong = [&](Command::Kind kind, const char* error) {
    out.kind = kind;
    out.raw = buf_.substr(0, kMaxLine);
    if (kind == Command::Kind::Data) out.name = out.raw;
    out.error = error;
    buf_.erase(0, kMaxLine);
    skipToEol_ = true;
    return true;
  };

  if (buf_[0] != '\x1b') {
    const auto end = runEnd(0);
    if (end == npos) {
      if (buf_.size() > kMaxLine) return tooLong(Command::Kind::Data, "line too long");
      return false;
    }
    out.kind = Command::Kind::Data;
    out.raw = buf_.substr(0, end);
    out.name =
        out.raw.size() >= 2 && out.raw.ends_with("\r\n") ? out.raw.substr(0, out.raw.size() - 2) : out.raw;
    buf_.erase(0, end);
    return true;
  }

  const std::size_t have = std::min(buf_.size(), kV1Prefix.size());
  if (std::string_view(buf_).substr(0, have) != kV1Prefix.substr(0, have)) {
    // The search starts behind the ESC at 0; from 0 it would find that same ESC, take zero bytes
    // and loop forever.
    const auto end = runEnd(1);
    if (end == npos) {
      if (buf_.size() > kMaxLine) return tooLong(Command::Kind::Invalid, "wrong prefix, line too long");
      return false;
    }
    out.kind = Command::Kind::Invalid;
    out.raw = buf_.substr(0, end);
    out.error = "wrong prefix";
    buf_.erase(0, end);
    return true;
  }
  // What has arrived agrees with the prefix but is shorter, so neither a match nor an error can be
  // told yet.
  if (buf_.size() < kV1Prefix.size()) return false;

  const std::string_view rest = std::string_view(buf_).substr(kV1Prefix.size());
  // Key frames are tried before the line search, which would stop at the CR LF inside the verb. A
  // partial verb matches too and waits; once kKeyHeadSize bytes are there, all eight verb bytes
  // have been compared.
  for (const auto verb : {kGetKey, kSetKey}) {
    const std::size_t m = std::min(rest.size(), verb.size());
    if (rest.substr(0, m) != verb.substr(0, m)) continue;
    if (buf_.size() < kKeyHeadSize) return false;
    const bool set = verb == kSetKey;
    const auto size = static_cast<uint8_t>(buf_[18]);
    // A getkey carries no value, so its size byte adds nothing: size 4 makes 19 bytes for getkey
    // and 23 for setkey.
    const std::size_t total = kKeyHeadSize + (set ? size : 0);
    if (buf_.size() < total) return false;
    out.kind = set ? Command::Kind::SetKey : Command::Kind::GetKey;
    out.mode = static_cast<uint8_t>(buf_[15]);
    // Low byte first: CA 00 is key 202. The casts keep a byte above 7F from sign-extending into
    // the high half.
    out.keyId = static_cast<uint16_t>(static_cast<uint8_t>(buf_[16]) | (static_cast<uint8_t>(buf_[17]) << 8));
    out.size = size;
    if (set) out.value = buf_.substr(kKeyHeadSize, size);
    out.raw = buf_.substr(0, total);
    buf_.erase(0, total);
    return true;
  }

  const auto eol = buf_.find("\r\n", kV1Prefix.size());
  // Unlike a run that is not a command, a text command is not cut by an ESC inside it.
  if (eol == npos) {
    if (buf_.size() > kMaxLine) return tooLong(Command::Kind::Invalid, "line too long");
    return false;
  }
  out.raw = buf_.substr(0, eol + 2);
  // A copy, because the erase below would leave a view into buf_ dangling.
  const std::string line = buf_.substr(kV1Prefix.size(), eol - kV1Prefix.size());
  buf_.erase(0, eol + 2);

  std::string_view text = line;
  // The blank belongs to the match, so a bare "getval" is an unknown verb, not a missing name.
  if (text.starts_with("getval ")) {
    out.kind = Command::Kind::GetVal;
    text.remove_prefix(7);
  } else if (text.starts_with("setval ")) {
    out.kind = Command::Kind::SetVal;
    text.remove_prefix(7);
  } else if (text.starts_with("do ")) {
    out.kind = Command::Kind::Do;
    text.remove_prefix(3);
  } else {
    out.kind = Command::Kind::Invalid;
    out.error = "unknown verb";
    return true;
  }
  const bool split =
      out.kind == Command::Kind::SetVal ? splitNameValue(text, out.args) : splitArgs(text, out.args);
  if (!split) {
    out.error = "unterminated quote";
  } else if (out.args.empty()) {
    out.error = "no name";
  } else if (out.kind == Command::Kind::SetVal && out.args.size() < 2) {
    out.error = "no value";
  }
  // A malformed command keeps its raw bytes but loses its kind and args, so answer() stays silent
  // on it.
  if (!out.error.empty()) {
    out.kind = Command::Kind::Invalid;
    out.args.clear();
    return true;
  }
  if (out.kind == Command::Kind::SetVal) {
    out.name = joined(out.args, out.args.size() - 1);
    out.value = out.args.back();
  } else {
    out.name = joined(out.args, out.args.size());
  }
  return true;
}

}  // namespace vprinter

#include "vprinter/ParamStore.h"

namespace vprinter {

std::optional<std::string> answer(Command& cmd, ParamStore& store) {
  using R = ParamStore::SetResult;
  auto note = [&](R r) {
    if (r == R::ReadOnly) cmd.error = "read-only";
    if (r == R::BadValue) cmd.error = "bad value";
    if (r == R::BadSize) cmd.error = "value size " + std::to_string(cmd.size) + " does not fit";
  };
  switch (cmd.kind) {
    case Command::Kind::GetVal: {
      auto r = store.textReply(cmd.name);
      if (!r) cmd.error = "unknown name";
      return r;
    }
    case Command::Kind::SetVal:
      note(store.setText(cmd.name, cmd.value));
      return std::nullopt;
    case Command::Kind::GetKey: {
      auto r = store.keyReply(cmd.keyId, cmd.size);
      if (!r) cmd.error = "unknown key";
      return r;
    }
    case Command::Kind::SetKey:
      note(store.setKey(cmd.keyId, cmd.value));
      return std::nullopt;
    case Command::Kind::Do:
    case Command::Kind::Data:
    case Command::Kind::Invalid:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vprinter
