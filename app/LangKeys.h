#pragma once
// The keys of the texts that the language object loads ahead of use, in their loading order. The
// table itself is app/LangKeys.inc so that other code (language-file checks) can walk it too.
#include <QString>
#include <QStringList>
#include <optional>

enum class TLangKeyWay {
  File,    // always read from the language files
  Plugin,  // from the language plug-in when it is bound, else from the files
};

enum class TLangKey : int {
#define GEM_LANG_KEY(ident, key, way) ident,
#include "app/LangKeys.inc"
  Count
};

inline constexpr int kLangKeyCount = static_cast<int>(TLangKey::Count);

struct TLangKeyInfo {
  const char* key;
  TLangKeyWay way;
};

const TLangKeyInfo& LangKeyInfo(TLangKey id);
QString LangKeyName(TLangKey id);
// Every preloaded key, in loading order.
const QStringList& PreloadedLangKeys();
// The keys that may come from the language plug-in.
QStringList PluginCapableLangKeys();
// The entry of a key, compared without regard to case as the language files do; none when the key
// is not preloaded.
std::optional<TLangKey> FindLangKey(const QString& key);
