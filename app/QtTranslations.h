#pragma once
// Qt's own texts (the standard buttons of message boxes and dialogs, the file dialog) in the
// chosen user-interface language: Debian ships Qt's translations (qt6-translations-l10n); the
// catalogue of the language id is installed beside the program's own texts, the one before it
// taken out. An id without a catalogue (English, any other id) leaves Qt's built-in English.
#include <QString>

// The catalogue name Qt's translations use for a language id ("1049" -> "ru"; empty: none).
QString QtTranslationLocale(const QString& langId);
// Installs Qt's catalogue for the language id into the running application. True when one was
// installed.
bool InstallQtTranslations(const QString& langId);
