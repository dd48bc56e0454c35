// The opener of the production-line dialog on the parameter page (factory mode only).
#include "app/BoxSink.h"
#include "app/LangMessages.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ProductionLineDialog.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

// The pause before the probe after a write: the printer restarts on the reset.
constexpr int kProbeAfterWriteMs = 1000;

}  // namespace

void TfrmSetTool::Button9Click() {
  {
    // The version query leaves the port open; the dialog opens and closes it itself, so that its own
    // steps decide when the port closes.
    TPortSession port(PortBox::Quiet);
    if (port.refused()) return;
    DetectCmdGeneration();
    port.CloseQuiet();
  }
  if (gCmdGeneration == 0) {
    ShowErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return;
  }
  const QString folder = gKotugiVar ? gKotugiVar->Environment().programDir : GetExeDir();
  bool tried = false;
  {
    TForm5 dialog(this, folder);
    dialog.exec();
    tried = dialog.FWriteTried;
  }
  if (!tried) return;
  const auto waiting =
      shell::WaitingPanelScope(this, pnlWaiting, LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
  plat::Sleep(kProbeAfterWriteMs);
  ProbePrinterPort();
}
