#pragma once
// Small helpers of the model-dependent controls: showing or hiding a control the way its container
// wants it (a tab page by its tab, a tool-bar button by its action, anything else by itself).
#include <QString>

class QWidget;

// Null does nothing.
void SetControlShown(QWidget* control, bool shown);
// Shown as SetControlShown decides it: a tab page whose tab is visible, a tool-bar button whose
// action is visible, any other control not hidden by itself.
bool ControlShown(const QWidget* control);
