#pragma once
// Small language folders for the tests: INI files written as the program ships them (UTF-8 with a
// byte-order mark, CR LF), in a temporary program folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <utility>
#include <vector>

#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"

namespace langtest {

using Keys = std::vector<std::pair<QString, QString>>;
using Sections = std::vector<std::pair<QString, Keys>>;

inline void WriteIni(const QString& path, const Sections& sections) {
  QByteArray out("\xEF\xBB\xBF");
  for (const auto& [section, keys] : sections) {
    out += "[" + section.toUtf8() + "]\r\n";
    for (const auto& [k, v] : keys) out += k.toUtf8() + "=" + v.toUtf8() + "\r\n";
  }
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  f.write(out);
}

// A program folder in a temporary directory, with a trailing "/".
class ProgramFolder {
 public:
  ProgramFolder() { dir_.setAutoRemove(true); }
  QString path() const { return dir_.path() + "/"; }
  QString file(const QString& name) const { return path() + name; }
  void writeMaster(const Sections& sections) const { WriteIni(file("UtilityLanguage.ini"), sections); }
  void writeLanguage(const QString& id, const Keys& keys) const {
    WriteIni(file("UtilityLanguage_" + id + ".ini"), {{id, keys}});
  }
  TLangEnvironment env(QStringList args = {}, uint16_t systemId = 0x0409, bool debug = false) const {
    TLangEnvironment e;
    e.programDir = path();
    e.arguments = std::move(args);
    e.systemLangId = systemId;
    e.debugMode = debug;
    return e;
  }

 private:
  QTemporaryDir dir_;
};

// Every preloaded key with the value tag + ":" + key.
inline Keys AllKeysTagged(const QString& tag) {
  Keys keys;
  for (const QString& k : PreloadedLangKeys()) keys.emplace_back(k, tag + ":" + k);
  return keys;
}

// Restores the language globals a test changed.
class LangGlobalsGuard {
 public:
  LangGlobalsGuard()
      : dir_(gLangDir),
        file_(gLangFileName),
        id_(gLangId),
        fontName_(gLangFontName),
        fontSize_(gLangFontSize),
        fontCharset_(gLangFontCharset) {}
  ~LangGlobalsGuard() {
    gLangDir = dir_;
    gLangFileName = file_;
    gLangId = id_;
    gLangFontName = fontName_;
    gLangFontSize = fontSize_;
    gLangFontCharset = fontCharset_;
    FreeConstLangV();
  }

 private:
  QString dir_, file_, id_, fontName_, fontSize_, fontCharset_;
};

}  // namespace langtest
