/*
 * Supports number entry in the test dialogs and supplies their messages. The key filter stops
 * unwanted characters as they are typed; the clamp then checks the whole text, which can also have
 * got there without a key press.
 */
#include "mainwindow/TestDialogParts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"

namespace testdlg {

bool TNumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Moving the focus and leaving the dialog are not typing: they pass whatever the edit holds.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
      return QObject::eventFilter(watched, event);
    const QString text = key->text();
    // Keys that carry no single character, such as the arrows, are not judged here and pass on.
    if (text.size() == 1) {
      const QChar c = text.at(0);
      // Backspace, carriage return and delete arrive as characters 8, 13 and 127 and must pass for
      // editing to work.
      const bool control = c.unicode() == 8 || c.unicode() == 13 || c.unicode() == 127;
      const bool passes = control || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                          (allowMinus_ && c == QLatin1Char('-'));
      // Returning true ends the event here, so the edit never receives the key.
      if (!passes) return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void InstallNumberKeyFilter(QLineEdit* edit, bool allowMinus) {
  edit->installEventFilter(new TNumberKeyFilter(edit, allowMinus));
}

QString SetSuccessText() {
  return LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_Success")) +
         LangText(QStringLiteral("Lang_Word_Exclamation"));
}

bool ClampNumberEdit(QLineEdit* edit, int low, int high) {
  // An empty edit counts as 0 and is then clamped like any number: with low 1 it ends up as 1.
  if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
  bool ok = false;
  const int value = edit->text().toInt(&ok);
  // Text that does not fit an int is left as it stands, for the caller to report.
  if (!ok) return false;
  if (value > high) edit->setText(QString::number(high));
  if (value < low) edit->setText(QString::number(low));
  return true;
}

QString NotANumberText(const QString& text) {
  QString message = LangFileText(QStringLiteral("msgNotWholeNumber"));
  return message.replace(QStringLiteral("{0}"), text);
}

}  // namespace testdlg
