#include "parameters/core/ParamMessages.h"

#include "app/BoxSink.h"
#include "app/LangSeam.h"

namespace {

void Box(BoxKind kind, const char* titleKey, const QString& text) {
  BoxRequest box;
  box.kind = kind;
  box.title = LangText(QString::fromLatin1(titleKey));
  box.text = text;
  ShowBox(box);
}

}  // namespace

void ParamErrorBox(const QString& text) {
  Box(BoxKind::Error, "_MSG_Title_Error", text);
}

void ParamInfoBox(const QString& text) {
  Box(BoxKind::Info, "_MSG_Title_Message", text);
}

QString ParamFailureLine(const QString& caption, const QString& key) {
  QString name = caption.trimmed();
  const QString colon = LangText(QStringLiteral("Lang_Word_Colon"));
  if (!name.endsWith(QLatin1Char(':')) && !name.endsWith(QChar(0xFF1A))) name += colon;
  return name + QLatin1Char(' ') + LangText(key) + QStringLiteral("\r\n");
}
