#pragma once
// The caption rule of the main window's own controls: which language key each shows, by the
// control's object name. The pages (the parameter page with its shell, the function tests, the
// console, the fonts, files and firmware pages) caption their own controls.
#include <QList>
#include <QString>
#include <vector>

#include "app/ui/LangWidgets.h"

class QObject;
class QWidget;

// A step of the language sequence that comes right after a row's captions.
enum class TCaptionThen {
  None,
  // The parameter page's shell and page caption themselves, then the page's layout for the model.
  ParameterPage,
};

struct TCaptionRow {
  const char* key;       // the language key (section of the current language)
  const char* controls;  // the object names that show its text, separated by blanks
  TCaptionThen then = TCaptionThen::None;
};

// The rows in the order of the window's pages: printer panel, (the parameter page), state box,
// system page, menus.
const std::vector<TCaptionRow>& CaptionRuleRows();

// The control of that name on form, leaving out the hosted frames and the form's own dialogs (their
// controls may share names with the window's); null when there is none.
QObject* FindFormControl(const QWidget* form, const QString& name, const QList<const QWidget*>& frames);
