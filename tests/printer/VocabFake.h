#pragma once
// A setting vocabulary whose model, features, generation, grant, language and texts the test sets.
// The defaults are a text-command printer (tQ1V, generation 2) in English. Texts not given read as
// "key:<key>" (read from the language file now) or "loaded:<key>" (loaded with the language), so a list shows
// which source and key each entry took.
#include <QMap>
#include <QSet>
#include <QStringList>
#include <ostream>

#include "printer/mdlKotugiVar_Vocab.h"

// Readable failures for the Qt text types.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l.at(i).toStdString() << '"';
  *os << '}';
}

class TFakeVocab : public TSettingVocab {
 public:
  QString Model = QStringLiteral("tQ1V");
  QString Shown = QStringLiteral("tQ1V");
  bool Factory = false;
  QString Edition;
  QMap<QString, QString> UserCfg;  // setting + "|" + group -> value
  QSet<QString> Features;
  int Generation = 2;
  int Permission = 0;
  QString Lang = QStringLiteral("1033");
  QMap<QString, QString> Keys;
  QMap<QString, QString> Loaded;

  TFakeVocab& WithModel(const QString& m) {
    Model = m;
    Shown = m;
    return *this;
  }

 protected:
  QString VocabModel() const override { return Model; }
  QString VocabShownModel() const override { return Shown; }
  bool VocabFactoryMode() const override { return Factory; }
  QString VocabEditionCode() const override { return Edition; }
  QString VocabUserCfgValue(const QString& setting, const QString& group) override {
    return UserCfg.value(setting + '|' + group);
  }
  bool VocabFtn(const QString& ftnName) const override { return Features.contains(ftnName); }
  int VocabCmdGeneration() const override { return Generation; }
  int VocabPermissionValue() const override { return Permission; }
  QString VocabLangId() const override { return Lang; }
  QString VocabKeyText(const QString& key) const override { return Keys.value(key, "key:" + key); }
  QString VocabLoadedText(const QString& key) const override { return Loaded.value(key, "loaded:" + key); }
};

// A filler's output for one call.
template <typename Fill>
QStringList Filled(Fill fill) {
  QStringList list{QStringLiteral("stale=entry")};
  fill(&list);
  return list;
}
