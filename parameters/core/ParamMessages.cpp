#include "parameters/core/ParamMessages.h"

#include "app/LangSeam.h"

QString ParamFailureLine(const QString& caption, const QString& key) {
  QString name = caption.trimmed();
  const QString colon = LangText(QStringLiteral("Lang_Word_Colon"));
  if (!name.endsWith(QLatin1Char(':')) && !name.endsWith(QChar(0xFF1A))) name += colon;
  return name + QLatin1Char(' ') + LangText(key) + QStringLiteral("\r\n");
}
