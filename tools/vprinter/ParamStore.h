#pragma once
// The printer's parameters, reachable by text name (getval/setval) and by key id (getkey/setkey).
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vprinter {

// How a parameter is kept and how it travels on the key path.
enum class ValueKind {
  Number,  // decimal text; key path: little-endian in the frame's value size (1 to 4 bytes)
  Text,    // key path: the text's bytes cut or zero-padded to the value size
  Ip,      // "a.b.c.d"; key path: 4 bytes, last octet first unless the profile says first octet first
  Mac,     // "AA:BB:CC:DD:EE:FF"; key path: 6 bytes in written order
  Raw,     // bytes as they are, on both paths (status bytes, blocks of unknown meaning)
  TextZ,   // as Text; a getval answer ends with a zero byte (the Wi-Fi name)
};

struct ParamDef {
  std::vector<std::string> names;  // text names; empty for a parameter reached only by key
  std::vector<uint16_t> keys;      // key ids; empty for a parameter reached only by name
  ValueKind kind = ValueKind::Text;
  std::string value;      // text form (Raw: the bytes)
  bool readOnly = false;  // setval/setkey are ignored (the printer measures or fixes it)
};

class ParamStore {
 public:
  enum class SetResult { Stored, Created, ReadOnly, BadSize, BadValue };

  ParamStore(std::vector<ParamDef> defs, bool ipFirstOctetFirst);

  // What the printer answers to getval of the name; nullopt for a name it does not know.
  std::optional<std::string> textReply(std::string_view name) const;
  // A printer that ends its text answers with a line end (for example "\r\n"): every getval answer
  // but a Raw one carries it after the value (before the closing zero of a TextZ). Empty: none.
  void setTextLineEnd(std::string end);
  std::string textLineEnd() const;
  // setval: an unknown name is taken as a new text parameter, so that what a test wrote reads back.
  SetResult setText(std::string_view name, std::string_view value);
  // What the printer answers to getkey of the id with the frame's value size; nullopt when unknown.
  std::optional<std::string> keyReply(uint16_t key, uint8_t size) const;
  // setkey: an unknown id is kept as raw bytes under that id.
  SetResult setKey(uint16_t key, std::string_view bytes);

  // For tests and the program: read or force a value by name or by "#<key id>", read-only or not.
  std::optional<std::string> value(std::string_view nameOrKey) const;
  void set(std::string_view nameOrKey, std::string_view value);

  // Persistence: one "name=value" line per parameter (a parameter without a name as "#<key id>"),
  // values escaped so that any byte survives. load() applies a file over the current values.
  bool save(const std::string& path) const;
  bool load(const std::string& path);
  // Called (outside the store's lock) after every change made through setText/setKey/set.
  void setOnChange(std::function<void()> fn);

 private:
  std::optional<std::size_t> findLocked(std::string_view nameOrKey) const;
  std::string keyBytesLocked(const ParamDef& def, uint8_t size) const;
  void indexLocked(std::size_t i);
  void changed();

  mutable std::mutex m_;
  std::vector<ParamDef> defs_;
  std::map<std::string, std::size_t, std::less<>> byName_;
  std::map<uint16_t, std::size_t> byKey_;
  bool ipFirstOctetFirst_;
  std::string textLineEnd_;
  std::function<void()> onChange_;
};

// "#202" -> 202; nullopt for a plain name.
std::optional<uint16_t> keyRef(std::string_view nameOrKey);

}  // namespace vprinter
