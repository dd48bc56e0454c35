/*
 * Decides which commands a fault touches and builds faults from their text form. parseFault() cuts
 * off the target after "@", splits the rest at colons and checks the argument count per word;
 * malformed text gives nullopt. Numbers left out stay at -1. The target lands in onlyName or
 * onlyKey, which applies() later compares with each command.
 */
#include "vprinter/Fault.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "vprinter/ParamStore.h"
#include "vprinter/Protocol.h"

namespace vprinter {

bool Fault::applies(const Command& cmd) const {
  if (kind == Kind::None) return false;
  const bool key = cmd.kind == Command::Kind::GetKey || cmd.kind == Command::Kind::SetKey;
  // The spare lists are tested first, so they win over every "only" setting.
  if (key && std::find(spareKeys.begin(), spareKeys.end(), cmd.keyId) != spareKeys.end()) return false;
  if (!key && std::find(spareNames.begin(), spareNames.end(), cmd.name) != spareNames.end()) return false;
  if (onlyName.empty() && !onlyKey && onlyNames.empty() && onlyKeys.empty()) return true;
  // With a single key as the only key limit, text commands are never affected.
  if (onlyKey && onlyNames.empty() && onlyKeys.empty()) return key && cmd.keyId == *onlyKey;
  if (key)
    return (onlyKey && cmd.keyId == *onlyKey) ||
           std::find(onlyKeys.begin(), onlyKeys.end(), cmd.keyId) != onlyKeys.end();
  // The emptiness test keeps an unset onlyName from matching a command without a name.
  return (!onlyName.empty() && cmd.name == onlyName) ||
         std::find(onlyNames.begin(), onlyNames.end(), cmd.name) != onlyNames.end();
}

namespace {

std::optional<int> number(std::string_view s) {
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Refuses an empty string, trailing characters as in "12x", negative values and values beyond
  // int.
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

// Empty parts are kept, so there is always a first part, and "pieces::5" yields an empty one that
// number() refuses.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (true) {
    const auto j = s.find(sep, i);
    out.push_back(s.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
    if (j == std::string_view::npos) break;
    i = j + 1;
  }
  return out;
}

}  // namespace

std::optional<Fault> parseFault(std::string_view text) {
  Fault f;
  if (const auto at = text.find('@'); at != std::string_view::npos) {
    const auto target = text.substr(at + 1);
    text = text.substr(0, at);
    if (target.empty()) return std::nullopt;
    if (target.starts_with('#')) {
      const auto key = keyRef(target);
      if (!key) return std::nullopt;
      f.onlyKey = key;
    } else {
      f.onlyName = target;
    }
  }
  const auto parts = split(text, ':');
  const auto word = parts[0];
  std::vector<int> nums;
  // The argument of "garbage" is hex digits, so it must not pass through number().
  if (word != "garbage") {
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const auto n = number(parts[i]);
      if (!n) return std::nullopt;
      nums.push_back(*n);
    }
  }
  // The word itself is one of the parts: "short:5" has two and passes a limit of one argument.
  auto maxArgs = [&](std::size_t n) { return parts.size() <= n + 1; };
  if (word == "silence" && maxArgs(0)) {
    f.kind = Fault::Kind::Silence;
  } else if (word == "short" && maxArgs(1)) {
    f.kind = Fault::Kind::ShortReply;
    if (!nums.empty()) f.count = nums[0];
  } else if (word == "pieces" && maxArgs(2)) {
    f.kind = Fault::Kind::Pieces;
    if (nums.size() > 0) f.count = nums[0];
    if (nums.size() > 1) f.ms = nums[1];
    // An explicit 0 is refused, while an omitted count is -1 and passes.
    if (f.count == 0) return std::nullopt;
  } else if (word == "lines" && maxArgs(1)) {
    f.kind = Fault::Kind::Lines;
    if (!nums.empty()) f.ms = nums[0];
  } else if (word == "delay" && maxArgs(1)) {
    f.kind = Fault::Kind::Delay;
    if (!nums.empty()) f.ms = nums[0];
  } else if (word == "drop" && maxArgs(1)) {
    f.kind = Fault::Kind::Drop;
    if (!nums.empty()) f.count = nums[0];
    if (f.count == 0) return std::nullopt;
  } else if (word == "garbage" && maxArgs(1)) {
    f.kind = Fault::Kind::Garbage;
    if (parts.size() == 2) {
      const auto hex = parts[1];
      if (hex.size() % 2) return std::nullopt;
      for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        const auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        // The end pointer must be checked as well: for "1g" from_chars succeeds after one digit.
        if (ec != std::errc() || p != hex.data() + i + 2) return std::nullopt;
        f.bytes += static_cast<char>(v);
      }
    }
  } else if (word == "refuse" && maxArgs(0)) {
    f.kind = Fault::Kind::RefuseWrite;
  } else if (word == "stall" && maxArgs(1)) {
    f.kind = Fault::Kind::Stall;
    if (!nums.empty()) f.ms = nums[0];
  } else {
    return std::nullopt;
  }
  return f;
}

}  // namespace vprinter
