#pragma once
// The language texts applied to widgets: captions, the language list and the language font.
#include <QString>
#include <initializer_list>

class QComboBox;
class QObject;
class QWidget;

// Gives a control the text it shows: a button's, label's, edit's, panel's or menu item's text, a
// group box's or submenu's title, a page's tab text. False when the control shows no caption.
bool SetControlCaption(QObject* control, const QString& text);
// The caption as SetControlCaption sets it; empty for a control without one.
QString ControlCaption(const QObject* control);

// A control and the language key of its caption.
struct TCaptionKey {
  QObject* control;
  const char* key;
};
// Each control shows the current language's text of its key (LangFileText); a control not built
// (null) is passed over.
void ApplyCaptionKeys(std::initializer_list<TCaptionKey> rows);

// list when not empty, else the current language's "cbbLanguageList"; split at "," into the combo.
void FillLanguageCombo(QComboBox* combo, const QString& list);

// Gives the form and its labels (except one named "lblUnit"), buttons, check and radio boxes, list
// views, group boxes, edits, rich edits, page controls, combo boxes and panels (plain QFrames) the
// language's font name and size. Widgets that follow their parent's font follow it as before; others
// keep their own. When gLangFontSize or gLangFontCharset is no decimal integer nothing changes and
// the result is false (a bad language file must not take the dialogs down).
bool ApplyLanguageFont(QWidget* form);
