#pragma once
// Small helpers of the model-dependent controls: finding a control of the window by its name, and
// showing or hiding a control the way its container wants it (a tab page by its tab, a tool-bar
// button by its action, anything else by itself).
#include <QString>

class QWidget;

// Finds the window's own descendants by name, skipping those of dialogs and other windows that the
// window owns (the port dialogs have controls of the same names as the serial tab).
class TControlFinder {
 public:
  explicit TControlFinder(QWidget& window) : window_(window) {}
  QWidget* operator()(const QString& name) const;
  QWidget* operator()(const char* name) const { return (*this)(QString::fromLatin1(name)); }

 private:
  QWidget& window_;
};

// Null does nothing.
void SetControlShown(QWidget* control, bool shown);
// Shown as SetControlShown decides it: a tab page whose tab is visible, a tool-bar button whose
// action is visible, any other control not hidden by itself.
bool ControlShown(const QWidget* control);
