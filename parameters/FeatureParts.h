#pragma once
// What the user-variable frames, the RFID frame and the clock dialog share: the device channel,
// their boxes, a key filter for their edits and a caption helper.
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;
class TDevPrt;

namespace features {

// The session store's device channel; null before the store exists.
TDevPrt* Channel();

// "Set" + "successful" + "!" and "Set" + "failed" + "!" of the language object, in an information box.
void ShowSetSuccess();
void ShowSetFailed();
// The error box of these frames: "Lang_Word_BreakDown", a blank, the message and the site's tag.
void ShowBreakDown(const QString& message, const char* tag);
void ShowInfoText(const QString& text);

// Runs an action; an exception that leaves it ends in the error box with the tag.
void RunTagged(const char* tag, const std::function<void()>& action);

// Passes the typed characters that accept() allows; keys without a character always pass.
class TCharKeyFilter : public QObject {
 public:
  TCharKeyFilter(QObject* parent, std::function<bool(QChar)> accept)
      : QObject(parent), accept_(std::move(accept)) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(QChar)> accept_;
};
void InstallKeyFilter(QLineEdit* edit, std::function<bool(QChar)> accept);
// Digits, Backspace, Enter and Delete: the number edits of these frames.
bool IsNumberKey(QChar key);

}  // namespace features
