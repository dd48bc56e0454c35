/*
 * Answers getval, setval and do commands for user variables, the RFID module and the clock from
 * text values held in memory. One entry point offers a command to three handlers in turn. A
 * handler returns false to pass the command on, and true once it has settled it with a reply, an
 * error text in the command, or a silent success. Values stay as the text that was sent, so a read
 * gives back the same characters. Accepted tag reads, calibrations and clock sets are also
 * recorded for the caller.
 */
#include "vprinter/Features.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vprinter {

namespace {

// A whole decimal number (an optional minus when negatives are allowed) within [low, high].
bool wholeIn(const std::string& text, long long low, long long high) {
  // Eighteen characters keep the number inside long long, which reaches 19 digits, so strtoll
  // cannot overflow. "-5" passes the digit check and then fails against a low of 0; negatives pass
  // just where low is below zero.
  if (text.empty() || text.size() > 18) return false;
  std::size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (std::size_t i = start; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return v >= low && v <= high;
}

std::string hexText(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are read unsigned because a negative char would index before the table. 0xE2 gives
  // digits 14 and 2, so "E2".
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

struct Range {
  long long low, high;
};

// Serves as the list of clock names as well as their limits: a name missing here is no clock
// command. Each field is checked by itself, without regard to the others.
const std::map<std::string, Range>& clockRanges() {
  static const std::map<std::string, Range> ranges = {{"timestamp", {0, 4102444799LL}},
                                                      {"year", {1970, 2099}},
                                                      {"month", {1, 12}},
                                                      {"date", {1, 31}},
                                                      {"hour", {0, 23}},
                                                      {"minute", {0, 59}},
                                                      {"second", {0, 59}},
                                                      {"time_zone", {-840, 720}}};
  return ranges;
}

}  // namespace

// Both forms of the clock start at the same moment, 2024-01-01 00:00, but they are not linked:
// setting "year" leaves "timestamp" as it was.
PrinterFeatures::PrinterFeatures() : userVars_(kUserVarCount) {
  rfid_ = {{"rfid_read_power", "20"}, {"rfid_write_power", "22"}, {"rfid_pos_offset", "0"}};
  clock_ = {{"timestamp", "1704067200"},
            {"year", "2024"},
            {"month", "1"},
            {"date", "1"},
            {"hour", "0"},
            {"minute", "0"},
            {"second", "0"},
            {"time_zone", "0"}};
}

bool PrinterFeatures::answer(Command& cmd, std::optional<std::string>& reply) {
  if (cmd.kind != Command::Kind::GetVal && cmd.kind != Command::Kind::SetVal && cmd.kind != Command::Kind::Do)
    return false;
  return userVarCommand(cmd, reply) || rfidCommand(cmd, reply) || clockCommand(cmd, reply);
}

bool PrinterFeatures::userVarCommand(Command& cmd, std::optional<std::string>& reply) {
  const std::string& n = cmd.name;
  // Exactly "V" and two digits: "V0", "V000" and "v01" are no user variables.
  if (cmd.kind == Command::Kind::Do || n.size() != 3 || n[0] != 'V' ||
      !std::isdigit(static_cast<unsigned char>(n[1])) || !std::isdigit(static_cast<unsigned char>(n[2])))
    return false;
  const int index = (n[1] - '0') * 10 + (n[2] - '0');
  // "V07" gives index 7. "V10" has the right form but no variable behind it, so it is refused here
  // and not passed on.
  if (index >= kUserVarCount) {
    cmd.error = "unknown name";
    return true;
  }
  if (cmd.kind == Command::Kind::GetVal) {
    reply = userVars_[index];
    return true;
  }
  const std::string& v = cmd.value;
  // An empty value passes both tests and so clears the variable.
  if (v.size() > kUserVarMax ||
      !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) {
    cmd.error = "bad value";
    return true;
  }
  userVars_[index] = v;
  return true;
}

std::optional<std::string> PrinterFeatures::tagRead(const std::string& request) const {
  // "r,h,<bank>,<start word>,<byte count>"
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = request.find(',', start);
    // Without a further comma the count runs past the end and substr takes the rest. A trailing
    // comma adds an empty sixth part, which the size check below refuses.
    parts.push_back(request.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 5 || parts[0] != "r" || parts[1] != "h" || !wholeIn(parts[4], 2, 12))
    return std::nullopt;
  const int count = std::atoi(parts[4].c_str());
  if (count % 2 != 0) return std::nullopt;
  const std::string* bank = nullptr;
  if (parts[2] == "2" && parts[3] == "1") bank = &tag_.epc;
  if (parts[2] == "0" && parts[3] == "2") bank = &tag_.tid;
  if (!bank) return std::nullopt;
  // A bank shorter than the count gives fewer digits: 12 bytes asked of an 8-byte bank answer 16
  // digits.
  return hexText(bank->substr(0, static_cast<std::size_t>(count)));
}

bool PrinterFeatures::rfidCommand(Command& cmd, std::optional<std::string>& reply) {
  if (cmd.kind == Command::Kind::Do) {
    if (cmd.name != "rfid_calibrate") return false;
    ++calibrations_;
    return true;
  }
  if (cmd.name == "rfid_wr") {
    if (cmd.kind != Command::Kind::SetVal) {
      cmd.error = "write-only";
      return true;
    }
    const std::optional<std::string> hex = tagRead(cmd.value);
    if (!hex) {
      cmd.error = "bad value";
      return true;
    }
    // Recorded after the check, so refused requests leave no entry. A reply set by setTagReply
    // replaces the text but does not spare the request its check.
    tagReads_.push_back(cmd.value);
    reply = tagReply_ ? *tagReply_ : *hex;
    return true;
  }
  const auto it = rfid_.find(cmd.name);
  if (it == rfid_.end()) return false;
  if (cmd.kind == Command::Kind::GetVal) {
    reply = it->second;
    return true;
  }
  const long long high = cmd.name == "rfid_pos_offset" ? 1000000 : 27;
  if (!wholeIn(cmd.value, 0, high)) {
    cmd.error = "bad value";
    return true;
  }
  it->second = cmd.value;
  return true;
}

bool PrinterFeatures::clockCommand(Command& cmd, std::optional<std::string>& reply) {
  const auto range = clockRanges().find(cmd.name);
  if (cmd.kind == Command::Kind::Do || range == clockRanges().end()) return false;
  if (cmd.kind == Command::Kind::GetVal) {
    if (cmd.name == "time_zone") {
      cmd.error = "write-only";
      return true;
    }
    reply = clock_[cmd.name];
    return true;
  }
  if (!wholeIn(cmd.value, range->second.low, range->second.high)) {
    cmd.error = "bad value";
    return true;
  }
  // The text is stored unconverted, and its name is noted once per accepted set, repeats included.
  clock_[cmd.name] = cmd.value;
  clockSets_.push_back(cmd.name);
  return true;
}

}  // namespace vprinter
