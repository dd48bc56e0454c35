// The download controls of the files page, the handlers of a download (start, cancel, tick) and
// the UI-lock list. The transfer itself is downloads/XferController; this file gives it
// the window's controls and fields.
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/FilesPage.h"
#include "downloads/FontsPage.h"
#include "downloads/ScreenFiles.h"
#include "downloads/XferController.h"
#include "downloads/xfer/XferPlan.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"

namespace {

using shell::DebugMode;

using ui::Make;

}  // namespace

void TfrmSetTool::BuildTransferControls() {
  // Files page: the download button under the path, the progress below it, the three lists.
  xfer_->w.btnDLFile = Make<QPushButton>(files_->w.pnlFiles, "btnDLFile", 560, 100, 80, 28);
  xfer_->w.Label9 = Make<QLabel>(files_->w.pnlFiles, "Label9", 10, 106, 400, 18);
  xfer_->w.Label9->hide();
  xfer_->w.ProgressBar2 = Make<QProgressBar>(files_->w.pnlFiles, "ProgressBar2", 10, 128, 540, 16);
  xfer_->w.ProgressBar2->setTextVisible(false);
  xfer_->w.ProgressBar2->hide();
  files_->w.lsbImage = Make<QListWidget>(files_->w.pnlFiles, "lsbImage", 10, 160, 200, 270);
  files_->w.lsbTemplate = Make<QListWidget>(files_->w.pnlFiles, "lsbTemplate", 222, 160, 200, 270);
  files_->w.lsbAutoTmp = Make<QListWidget>(files_->w.pnlFiles, "lsbAutoTmp", 434, 160, 200, 270);

  TXferForm form;
  form.form = this;
  form.files = &files_->w;
  form.fonts = &fonts_->w;
  form.FDownloadKind = &FDownloadKind;
  form.FFileTypeBitmaps = &FFileTypeBitmaps;
  form.FFileTypeLabels = &FFileTypeLabels;
  form.FFontStoreNameR = &FFontStoreNameR;
  form.DetectCmdGenerationAndDpi = [this] { return DetectCmdGenerationAndDpi(); };
  xfer_->Bind(form);
}

void TfrmSetTool::ConnectTransferHandlers() {
  ConnectGuarded(xfer_->w.btnDLFile, &QPushButton::clicked, "frmSetTool.btnDLFileClick",
                 [this] { btnDLFileClick(xfer_->w.btnDLFile); });
  ConnectGuarded(xfer_->w.timDFU, &QTimer::timeout, "frmSetTool.timDFUTimer", [this] { timDFUTimer(); });
}

void TfrmSetTool::ApplyTransferLanguage() {
  // The language step gives both buttons their first caption; a running download keeps its cancel
  // caption, now in the new language.
  if (QPushButton* running = xfer_->RunningButton()) running->setText(TXferController::CancelCaption());
}

void TfrmSetTool::StopTransfer() {
  xfer_->w.timDFU->stop();
  xfer_->Stop();  // waits for a block on its way
}

void TfrmSetTool::btnDLFileClick(QObject* sender) {
  xfer_->btnDLFileClick(sender);
}

void TfrmSetTool::timDFUTimer() {
  xfer_->timDFUTimer();
}

void TfrmSetTool::DownloadFile() {
  xfer_->DownloadFile();
}

bool TfrmSetTool::DownloadRunning() const {
  return xfer_->Running();
}

void TfrmSetTool::AddLockedControl(QWidget* control, bool enabled) {
  auto* entry = new TTyp_UlkIFace;
  entry->Control = control;
  entry->Enabled = enabled;
  FLockList->append(entry);
}

void TfrmSetTool::LockInterface() {
  for (TTyp_UlkIFace* entry : *FLockList)
    if (entry && entry->Control) entry->Control->setEnabled(false);
  if (DebugMode()) {
    btnUnlockIFace->show();
    btnUnlockIFace->raise();
  }
}
