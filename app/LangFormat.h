#pragma once
// Language texts with placeholders are filled here and nowhere else. A text from a language file
// is data, never a printf format: a stray "%n" or a missing argument must not reach a C formatter.
#include <QString>
#include <QStringList>

// Fills the placeholders of a language text, left to right in one pass:
//   "%s" and "%d" take the values one after another (a missing value gives the empty text);
//   "{0}" to "{9}" take the value of their number, at their first occurrence only (as the texts'
//   own convention says; a later occurrence stays as written);
//   "%%" gives one "%"; any other "%" stays as it is.
// Filled-in values are never scanned again, so a value holding "%s" or "{0}" stays as it is.
QString FormatLangText(const QString& text, const QStringList& values);
