#pragma once
// The language texts applied to widgets: the language list and the language font.
#include <QString>

class QComboBox;
class QWidget;

// list when not empty, else the current language's "cbbLanguageList"; split at "," into the combo.
void FillLanguageCombo(QComboBox* combo, const QString& list);

// Gives the form and its labels (except one named "lblUnit"), buttons, check and radio boxes, list
// views, group boxes, edits, rich edits, page controls, combo boxes and panels (plain QFrames) the
// language's font name and size. Widgets that follow their parent's font follow it as before; others
// keep their own. When gLangFontSize or gLangFontCharset is no decimal integer nothing changes and
// the result is false (a bad language file must not take the dialogs down).
bool ApplyLanguageFont(QWidget* form);
