// Where the shell calls into the window's other pages and dialogs (function tests, developer
// windows, model-dependent controls). Those pages replace these bodies;
// until they exist each call leaves the window as it is and opens nothing.
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterServices.h"

void TfrmSetTool::btnAdvancedSettingsClick() {
  ParameterServices().ShowAdvancedSettings(*this);
}
