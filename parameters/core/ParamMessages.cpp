/*
 * Turns captions and language texts into message lines closed by CR LF, and measures a text by the
 * size of its ANSI conversion, so that a two-byte character counts twice.
 */
#include "parameters/core/ParamMessages.h"

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "platform/AnsiCodePage.h"

QString ParamFailureLine(const QString& caption, const QString& key) {
  QString name = caption.trimmed();
  const QString colon = LangText(QStringLiteral("Lang_Word_Colon"));
  // U+FF1A is the full-width colon, accepted like the ASCII one.
  if (!name.endsWith(QLatin1Char(':')) && !name.endsWith(QChar(0xFF1A))) name += colon;
  return name + QLatin1Char(' ') + LangText(key) + QStringLiteral("\r\n");
}

bool KeyTextFits(const QString& text, int size) {
  return plat::ToAnsi(text).size() <= size;
}

QString KeyTextTooLongLine(const QString& caption, int size) {
  return FormatLangText(LangText(QStringLiteral("Lang_Cert_TooLong")), {caption.trimmed(), QString::number(size)}) +
         QStringLiteral("\r\n");
}
