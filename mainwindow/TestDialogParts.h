#pragma once
// What the function-test page's dialogs share: the key filter of their number edits, their joined
// texts and the clamping of a number edit.
#include <QObject>
#include <QString>

class QLineEdit;

namespace testdlg {

// Lets digits (and, when asked, "-") through as typed characters; Backspace, Enter and Delete are
// no characters of text here and pass too; every other character is dropped.
class TNumberKeyFilter : public QObject {
 public:
  TNumberKeyFilter(QObject* parent, bool allowMinus) : QObject(parent), allowMinus_(allowMinus) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool allowMinus_;
};
void InstallNumberKeyFilter(QLineEdit* edit, bool allowMinus);

// "Set" + "successful" + "!" of the language object, joined without separator.
QString SetSuccessText();

// An empty edit becomes "0"; a whole number is held within [low, high]. False (and the edit left
// as typed) for a text that is not a whole number.
bool ClampNumberEdit(QLineEdit* edit, int low, int high);
// The message for a text that is not a whole number.
QString NotANumberText(const QString& text);

}  // namespace testdlg
