/*
 * Builds the key table from app/LangKeys.inc, the same list that makes the TLangKey enum, so an
 * enum value is also the row number in kKeys. Lookups by id index the table directly, and lookups
 * by name go through a hash of lower-cased keys that is built on first use.
 */
#include "app/LangKeys.h"

#include <QHash>
#include <array>

namespace {

constexpr std::array<TLangKeyInfo, kLangKeyCount> kKeys = {{
#define GEM_LANG_KEY(ident, key, way) {key, TLangKeyWay::way},
#include "app/LangKeys.inc"
}};

const QHash<QString, TLangKey>& KeyIndex() {
  static const QHash<QString, TLangKey> index = [] {
    QHash<QString, TLangKey> h;
    // Inserting an equal key replaces the earlier entry, so of two keys that differ only in case
    // the later row would win.
    for (int i = 0; i < kLangKeyCount; ++i)
      h.insert(QString::fromLatin1(kKeys[i].key).toLower(), TLangKey(i));
    return h;
  }();
  return index;
}

}  // namespace

const TLangKeyInfo& LangKeyInfo(TLangKey id) {
  // at() throws std::out_of_range for TLangKey::Count or any other value outside the table; a
  // negative id turns into a huge size_t and fails the same way.
  return kKeys.at(static_cast<size_t>(id));
}

QString LangKeyName(TLangKey id) {
  return QString::fromLatin1(LangKeyInfo(id).key);
}

const QStringList& PreloadedLangKeys() {
  static const QStringList keys = [] {
    QStringList l;
    for (const auto& k : kKeys) l << QString::fromLatin1(k.key);
    return l;
  }();
  return keys;
}

QStringList PluginCapableLangKeys() {
  QStringList l;
  for (const auto& k : kKeys)
    if (k.way == TLangKeyWay::Plugin) l << QString::fromLatin1(k.key);
  return l;
}

std::optional<TLangKey> FindLangKey(const QString& key) {
  auto it = KeyIndex().constFind(key.toLower());
  if (it == KeyIndex().constEnd()) return std::nullopt;
  return *it;
}
