/*
 * Swaps Qt's message catalogue for a new language id. The old translator goes before the new id is
 * looked up, so an unknown id or a failed load ends with Qt's built-in English, not the previous
 * language.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The translator in use, or null. The application is its parent and may delete it first; the
// guarded pointer then clears itself, as it does after the delete in InstallQtTranslations.
QPointer<QTranslator>& Installed() {
  static QPointer<QTranslator> installed;
  return installed;
}

}  // namespace

QString QtTranslationLocale(const QString& langId) {
  static const struct {
    const char* id;
    const char* locale;
  } kLocales[] = {{"2052", "zh_CN"}, {"1028", "zh_TW"}, {"1036", "fr"}, {"1034", "es"}, {"1049", "ru"},
                  {"1041", "ja"},    {"1046", "pt_BR"}, {"1042", "ko"}};
  for (const auto& l : kLocales)
    if (langId == QLatin1String(l.id)) return QString::fromLatin1(l.locale);
  return {};
}

bool InstallQtTranslations(const QString& langId) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  if (QTranslator* old = Installed().data()) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
  const QString locale = QtTranslationLocale(langId);
  if (locale.isEmpty()) return false;
  auto* translator = new QTranslator(app);
  if (!translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  Installed() = translator;
  return true;
}
