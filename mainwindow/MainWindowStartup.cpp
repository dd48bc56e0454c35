#include "mainwindow/MainWindowStartup.h"

#include "app/editions/mdlOemClass.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadServices.h"
#include "mainwindow/frm_SetTool.h"

QWidget* CreateMainWindow() {
  QWidget* window = nullptr;
  const TOemClass* edition = gGlobalVar ? gGlobalVar->EditionProfile.get() : nullptr;
  if (edition && edition->ReducedMainWindow == 1) window = DownloadServices().CreateReducedMainWindow();
  // Without the reduced window the edition still gets a working program: the full window.
  if (!window) window = new TfrmSetTool();
  window->show();
  return window;
}
