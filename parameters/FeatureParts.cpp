/*
 * Gives feature pages shared helpers for reaching the printer, reporting results and limiting
 * typed keys. The messages end in ShowInfoText, which drops them without gGlobalVar, and RunTagged
 * turns an action's exception into such a message.
 */
#include "parameters/FeatureParts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <exception>

#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "printer/mdlKotugiVar.h"

namespace features {

TDevPrt* Channel() {
  return gKotugiVar ? gKotugiVar->DevPrt : nullptr;
}

void ShowInfoText(const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowInfo(text);
}

void ShowSetSuccess() {
  ShowInfoText(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_Success")) +
               LangText(QStringLiteral("Lang_Word_Exclamation")));
}

void ShowSetFailed() {
  ShowInfoText(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_fail")) +
               LangText(QStringLiteral("Lang_Word_Exclamation")));
}

void ShowBreakDown(const QString& message, const char* tag) {
  ShowInfoText(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + message +
               QString::fromLatin1(tag));
}

// Exceptions not derived from std::exception pass through to the caller.
void RunTagged(const char* tag, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    ShowBreakDown(QString::fromUtf8(e.what()), tag);
  }
}

bool TCharKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const QString text = static_cast<QKeyEvent*>(event)->text();
  // Keys without text, such as the arrows, go through untested. For the others, returning true
  // swallows the key.
  if (text.isEmpty()) return false;
  return !accept_(text.at(0));
}

// Each call adds a filter, so after two calls a key must pass both.
void InstallKeyFilter(QLineEdit* edit, std::function<bool(QChar)> accept) {
  edit->installEventFilter(new TCharKeyFilter(edit, std::move(accept)));
}

bool IsNumberKey(QChar key) {
  const char16_t k = key.unicode();
  // Codes 8, 13 and 127 keep Backspace, Enter and Delete working.
  return (k >= u'0' && k <= u'9') || k == 8 || k == 13 || k == 127;
}

}  // namespace features
