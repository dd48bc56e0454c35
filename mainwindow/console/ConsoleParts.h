#pragma once
// Pieces the console page, the stand-alone command dialog and the test-page dialogs share: the
// command pages' text in the CR LF form the printer gets, and the number edits.
#include <QLineEdit>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include "app/mdlFunction.h"
#include "platform/AnsiCodePage.h"

namespace console {

// A rich edit hands its text on with CR LF line ends; the console's bytes keep that form.
inline QString PageText(const QTextEdit* editor) {
  QString text = editor->toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

inline void SetPageText(QTextEdit* editor, QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  editor->setPlainText(text);
}

// A loaded file's text. A UTF-8 byte-order mark says how the file is encoded and is not part of
// the command: it is dropped, and the rest is read as UTF-8 whatever the chosen encoding.
inline QString LoadedText(const QByteArray& bytes, bool utf8) {
  static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
  if (bytes.startsWith(kUtf8Mark)) return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
  return utf8 ? QString::fromUtf8(bytes) : plat::FromAnsi(bytes);
}

// The edit's whole number; a typing error throws, so nothing is sent on it.
inline int NumberOf(const QLineEdit* edit) {
  bool ok = false;
  const int n = edit->text().trimmed().toInt(&ok);
  if (!ok)
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(edit->text()).toStdString());
  return n;
}

}  // namespace console
