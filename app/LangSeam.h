#pragma once
// Where the helpers of the application core get a language text by its key. The language routines
// plug their reader in at start-up; until then every key reads as the empty text.
#include <QString>
#include <functional>

using LangTextFn = std::function<QString(const QString& key)>;

// Installs the reader (empty: every key reads empty). Thread-safe.
void SetLangTextSource(LangTextFn source);
QString LangText(const QString& key);
