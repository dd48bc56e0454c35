/*
 * Builds the main window, choosing the form by the edition profile; when the global state or the
 * profile is missing, the full window is made.
 */
#include "mainwindow/MainWindowStartup.h"

#include "app/editions/mdlOemClass.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_SetTool2.h"

QWidget* CreateMainWindow() {
  QWidget* window = nullptr;
  const TOemClass* edition = gGlobalVar ? gGlobalVar->EditionProfile.get() : nullptr;
  if (edition && edition->ReducedMainWindow == 1)
    window = new TfrmSetTool2();
  else
    window = new TfrmSetTool();
  window->show();
  return window;
}
