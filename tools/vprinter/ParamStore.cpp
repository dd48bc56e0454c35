/*
 * Holds a printer's parameters in one list and answers reads and writes of them by text name or by
 * numeric key. Two maps lead from names and keys to positions in the list, so both paths reach the
 * same value, which is kept as text (or as plain bytes for Raw) and converted to wire bytes when a
 * key is read. One mutex guards the list, the maps, the line end and the callback; helpers ending
 * in Locked expect it to be held already. setText, setKey and set release it before they call
 * changed(), which takes it again. save and load carry the writable values through an escaped text
 * file.
 */
#include "vprinter/ParamStore.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vprinter {

namespace {

// The whole string must be a decimal number: "12a", an empty string or a value beyond 64 bits
// gives nullopt, while "-5" passes, so callers check the range themselves.
std::optional<int64_t> parseInt(std::string_view s) {
  int64_t v = 0;
  if (s.empty()) return std::nullopt;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::string> parseIp(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  for (int part = 0; part < 4; ++part) {
    const auto dot = s.find('.', i);
    const auto piece = s.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
    const auto v = parseInt(piece);
    if (!v || *v < 0 || *v > 255 || piece.size() > 3) return std::nullopt;
    out += static_cast<char>(*v);
    if (part < 3) {
      if (dot == std::string_view::npos) return std::nullopt;
      i = dot + 1;
    } else if (dot != std::string_view::npos) {
      return std::nullopt;
    }
  }
  return out;
}

// Each pair of hex digits starts at i * 3 and its separator sits just before it, at i * 3 - 1. The
// end pointer check makes sure both digits were read, so "0G" fails.
std::optional<std::string> parseMac(std::string_view s) {
  if (s.size() != 17) return std::nullopt;
  std::string out;
  for (int i = 0; i < 6; ++i) {
    if (i && s[i * 3 - 1] != ':' && s[i * 3 - 1] != '-') return std::nullopt;
    unsigned v = 0;
    const auto [p, ec] = std::from_chars(s.data() + i * 3, s.data() + i * 3 + 2, v, 16);
    if (ec != std::errc() || p != s.data() + i * 3 + 2) return std::nullopt;
    out += static_cast<char>(v);
  }
  return out;
}

// Cuts a value that is too long and pads a short one with zero bytes, so the reply has exactly the
// size asked for.
std::string fitted(std::string bytes, std::size_t size) {
  bytes.resize(size, '\0');
  return bytes;
}

// The backslash is escaped too, as \x5C, so that text which merely looks like an escape reads back
// unchanged. A line feed becomes \x0A, which keeps each saved entry on one line.
std::string escape(std::string_view v) {
  std::string out;
  char b[8];
  for (unsigned char c : v) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(b, sizeof b, "\\x%02X", c);
      out += b;
    }
  }
  return out;
}

std::string unescape(std::string_view v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    unsigned x = 0;
    if (v[i] == '\\' && i + 3 < v.size() && v[i + 1] == 'x' &&
        std::from_chars(v.data() + i + 2, v.data() + i + 4, x, 16).ec == std::errc()) {
      out += static_cast<char>(x);
      i += 3;
    } else {
      out += v[i];
    }
  }
  return out;
}

}  // namespace

// The range check comes before the cast, so "#65536" is refused instead of wrapping to key 0. On
// nullopt, findLocked, set and load go on to treat the string as a plain name.
std::optional<uint16_t> keyRef(std::string_view nameOrKey) {
  if (!nameOrKey.starts_with('#')) return std::nullopt;
  const auto v = parseInt(nameOrKey.substr(1));
  if (!v || *v < 0 || *v > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(*v);
}

ParamStore::ParamStore(std::vector<ParamDef> defs, bool ipFirstOctetFirst)
    : defs_(std::move(defs)), ipFirstOctetFirst_(ipFirstOctetFirst) {
  for (std::size_t i = 0; i < defs_.size(); ++i) indexLocked(i);
}

// Positions stay valid because defs_ only ever grows at its end; removing or reordering entries
// would require rebuilding both maps.
void ParamStore::indexLocked(std::size_t i) {
  // A later definition of the same name or id replaces an earlier one (profiles override defaults).
  for (const auto& n : defs_[i].names) byName_[n] = i;
  for (auto k : defs_[i].keys) byKey_[k] = i;
}

std::optional<std::size_t> ParamStore::findLocked(std::string_view nameOrKey) const {
  if (const auto key = keyRef(nameOrKey)) {
    const auto it = byKey_.find(*key);
    if (it != byKey_.end()) return it->second;
    return std::nullopt;
  }
  const auto it = byName_.find(nameOrKey);
  if (it != byName_.end()) return it->second;
  return std::nullopt;
}

// Text that doesn't parse is sent as zeros: a Number holding "on" answers 0, and a malformed
// address answers all zero bytes.
std::string ParamStore::keyBytesLocked(const ParamDef& def, uint8_t size) const {
  switch (def.kind) {
    case ValueKind::Number: {
      const auto v = parseInt(def.value).value_or(0);
      std::string out;
      // Lowest byte first: 832 (0x0340) in two bytes is 40 03. Bytes past the eighth are zero,
      // since shifting a 64-bit value by 64 or more is undefined.
      for (int i = 0; i < size; ++i)
        out += i < 8 ? static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF) : '\0';
      return out;
    }
    case ValueKind::Ip: {
      std::string b = parseIp(def.value).value_or(std::string(4, '\0'));
      if (!ipFirstOctetFirst_) b = std::string(b.rbegin(), b.rend());
      return fitted(b, size);
    }
    case ValueKind::Mac:
      return fitted(parseMac(def.value).value_or(std::string(6, '\0')), size);
    case ValueKind::Text:
    case ValueKind::TextZ:
    case ValueKind::Raw:
      return fitted(def.value, size);
  }
  return {};
}

std::optional<std::string> ParamStore::textReply(std::string_view name) const {
  std::lock_guard lock(m_);
  const auto i = findLocked(name);
  // findLocked would resolve "#202" as a key, so such names are turned away to keep the text path
  // to names.
  if (!i || name.starts_with('#')) return std::nullopt;
  const ParamDef& def = defs_[*i];
  if (def.kind == ValueKind::Raw) return def.value;
  if (def.kind == ValueKind::TextZ) return def.value + textLineEnd_ + '\0';
  return def.value + textLineEnd_;
}

void ParamStore::setTextLineEnd(std::string end) {
  std::lock_guard lock(m_);
  textLineEnd_ = std::move(end);
}

std::string ParamStore::textLineEnd() const {
  std::lock_guard lock(m_);
  return textLineEnd_;
}

// A refused value leaves the old one in place and doesn't trigger the callback. Only Ip and Mac
// are checked for form, so a Number can take a word.
ParamStore::SetResult ParamStore::setText(std::string_view name, std::string_view value) {
  SetResult r;
  {
    std::lock_guard lock(m_);
    const auto i = name.starts_with('#') ? std::nullopt : findLocked(name);
    if (!i) {
      defs_.push_back(ParamDef{{std::string(name)}, {}, ValueKind::Text, std::string(value), false});
      indexLocked(defs_.size() - 1);
      r = SetResult::Created;
    } else {
      auto& def = defs_[*i];
      if (def.readOnly) return SetResult::ReadOnly;
      if ((def.kind == ValueKind::Ip && !parseIp(value)) || (def.kind == ValueKind::Mac && !parseMac(value)))
        return SetResult::BadValue;
      def.value = value;
      r = SetResult::Stored;
    }
  }
  // Must stay outside the block above: changed() locks the same non-recursive mutex.
  changed();
  return r;
}

std::optional<std::string> ParamStore::keyReply(uint16_t key, uint8_t size) const {
  std::lock_guard lock(m_);
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return std::nullopt;
  return keyBytesLocked(defs_[it->second], size);
}

ParamStore::SetResult ParamStore::setKey(uint16_t key, std::string_view bytes) {
  SetResult r = SetResult::Stored;
  {
    std::lock_guard lock(m_);
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) {
      defs_.push_back(ParamDef{{}, {key}, ValueKind::Raw, std::string(bytes), false});
      indexLocked(defs_.size() - 1);
      r = SetResult::Created;
    } else {
      auto& def = defs_[it->second];
      if (def.readOnly) return SetResult::ReadOnly;
      const auto n = bytes.size();
      // Goes through an unsigned type so that a byte such as 0xFF isn't sign-extended when it is
      // widened.
      auto byte = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
      switch (def.kind) {
        case ValueKind::Number: {
          if (n < 1 || n > 4) return SetResult::BadSize;
          uint32_t u = 0;
          for (std::size_t i = 0; i < n; ++i) u |= static_cast<uint32_t>(byte(i)) << (8 * i);
          int64_t v = u;
          // Two- and four-byte values are signed, one- and three-byte values are not: FF FF is
          // stored as "-1", a single FF as "255".
          if (n == 2) v = static_cast<int16_t>(u);
          if (n == 4) v = static_cast<int32_t>(u);
          def.value = std::to_string(v);
          break;
        }
        case ValueKind::Text:
        case ValueKind::TextZ:
          // Drops the zero padding of a fixed-size field; without a zero byte, find gives npos and
          // the whole field is kept.
          def.value = std::string(bytes.substr(0, bytes.find('\0')));
          break;
        case ValueKind::Ip: {
          if (n != 4) return SetResult::BadSize;
          std::string b(bytes);
          if (!ipFirstOctetFirst_) b = std::string(b.rbegin(), b.rend());
          def.value = std::to_string(static_cast<uint8_t>(b[0])) + "." +
                      std::to_string(static_cast<uint8_t>(b[1])) + "." +
                      std::to_string(static_cast<uint8_t>(b[2])) + "." +
                      std::to_string(static_cast<uint8_t>(b[3]));
          break;
        }
        case ValueKind::Mac: {
          if (n != 6) return SetResult::BadSize;
          char t[18];
          std::snprintf(t, sizeof t, "%02X:%02X:%02X:%02X:%02X:%02X", byte(0), byte(1), byte(2), byte(3),
                        byte(4), byte(5));
          def.value = t;
          break;
        }
        case ValueKind::Raw:
          def.value = std::string(bytes);
          break;
      }
    }
  }
  changed();
  return r;
}

std::optional<std::string> ParamStore::value(std::string_view nameOrKey) const {
  std::lock_guard lock(m_);
  const auto i = findLocked(nameOrKey);
  if (!i) return std::nullopt;
  return defs_[*i].value;
}

// Skips the read-only and format checks of setText and setKey. An unknown "#<key id>" becomes a
// Raw parameter, any other unknown name a Text one.
void ParamStore::set(std::string_view nameOrKey, std::string_view value) {
  {
    std::lock_guard lock(m_);
    if (const auto i = findLocked(nameOrKey)) {
      defs_[*i].value = value;
    } else if (const auto key = keyRef(nameOrKey)) {
      defs_.push_back(ParamDef{{}, {*key}, ValueKind::Raw, std::string(value), false});
      indexLocked(defs_.size() - 1);
    } else {
      defs_.push_back(ParamDef{{std::string(nameOrKey)}, {}, ValueKind::Text, std::string(value), false});
      indexLocked(defs_.size() - 1);
    }
  }
  changed();
}

void ParamStore::setOnChange(std::function<void()> fn) {
  std::lock_guard lock(m_);
  onChange_ = std::move(fn);
}

// The callback is copied under the lock and run without it, so it may itself call save() or read
// values. It runs on the thread that made the change.
void ParamStore::changed() {
  std::function<void()> fn;
  {
    std::lock_guard lock(m_);
    fn = onChange_;
  }
  if (fn) fn();
}

bool ParamStore::save(const std::string& path) const {
  std::ostringstream out;
  {
    std::lock_guard lock(m_);
    for (const auto& def : defs_) {
      // Read-only values (version, counters, status) belong to the profile, not to the demo's changes.
      if (def.readOnly) continue;
      // The first name, or else the first key, is enough, since all names and keys of a definition
      // lead to the same value.
      const std::string id = !def.names.empty() ? def.names.front() : "#" + std::to_string(def.keys.front());
      out << escape(id) << '=' << escape(def.value) << '\n';
    }
  }
  // Written beside and renamed over, so that a crash never leaves half a file.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << out.str();
    // Flushing before the rename brings a write error to light while the old file is still
    // untouched.
    if (!f.flush()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Entries in the file that match no parameter are added, and those for read-only ones are skipped.
// The change callback is not called.
bool ParamStore::load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::string line;
  std::vector<std::pair<std::string, std::string>> values;
  while (std::getline(f, line)) {
    // Splits at the first '=', so a value may contain more of them.
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    values.emplace_back(unescape(line.substr(0, eq)), unescape(line.substr(eq + 1)));
  }
  {
    std::lock_guard lock(m_);
    for (const auto& [id, v] : values) {
      if (const auto i = findLocked(id)) {
        if (!defs_[*i].readOnly) defs_[*i].value = v;
      } else if (const auto key = keyRef(id)) {
        defs_.push_back(ParamDef{{}, {*key}, ValueKind::Raw, v, false});
        indexLocked(defs_.size() - 1);
      } else {
        defs_.push_back(ParamDef{{id}, {}, ValueKind::Text, v, false});
        indexLocked(defs_.size() - 1);
      }
    }
  }
  return true;
}

}  // namespace vprinter
