#pragma once
// The caption rule of the main window: which language key each control shows, by the control's
// object name. The rule is applied by name, so a control that a page has not built yet is passed
// over and gets its caption at the first language step after the page builds it.
#include <QList>
#include <QString>
#include <vector>

class QObject;
class QWidget;

// A step of the language sequence that comes right after a row's captions.
enum class TCaptionThen {
  None,
  LayoutParameterPage,
  FillMediaPowerUpCombo,
  FillHeadCloseCombo,
  FillPaperSensorCombo,
  FillSensorSelectCombo,
  FillDplControlCodesCombo,
};

struct TCaptionRow {
  const char* key;       // the language key (section of the current language)
  const char* controls;  // the object names that show its text, separated by blanks
  TCaptionThen then = TCaptionThen::None;
};

// The rows in the order of the window's pages: printer panel, parameter tabs, Bluetooth, Ethernet,
// Wi-Fi, state box, system page, menus. The function tests, the console, the fonts, files and
// firmware pages caption their own controls (their ApplyLanguage).
const std::vector<TCaptionRow>& CaptionRuleRows();

// The control of that name on form, leaving out the hosted frames and the form's own dialogs (their
// controls may share names with the window's); null when there is none.
QObject* FindFormControl(const QWidget* form, const QString& name, const QList<const QWidget*>& frames);

// Gives a control the text it shows: a button's, label's, edit's, panel's or menu item's text, a
// group box's or submenu's title, a page's tab text. False when the control shows no caption.
bool SetControlCaption(QObject* control, const QString& text);
// The caption as SetControlCaption sets it; empty for a control without one.
QString ControlCaption(const QObject* control);
