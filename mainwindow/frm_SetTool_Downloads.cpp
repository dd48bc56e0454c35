// The download controls of the files and fonts pages, the handlers of a download (start, cancel,
// tick) and the UI-lock list. The transfer itself is downloads/XferController; this file gives it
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
#include "downloads/XferController.h"
#include "downloads/xfer/XferPlan.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"

namespace {

using shell::DebugMode;

using ui::Make;

// Double clicks on the screen-file group's two edits.
class DoubleClickFilter : public QObject {
 public:
  DoubleClickFilter(QObject* parent, std::function<void(QObject*)> onDoubleClick)
      : QObject(parent), onDoubleClick_(std::move(onDoubleClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) onDoubleClick_(watched);
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QObject*)> onDoubleClick_;
};

}  // namespace

void TfrmSetTool::BuildTransferControls() {
  // Files page: the download button under the path, the progress below it, the three lists.
  btnDLFile = Make<QPushButton>(pnlFiles, "btnDLFile", 560, 100, 80, 28);
  Label9 = Make<QLabel>(pnlFiles, "Label9", 10, 106, 400, 18);
  Label9->hide();
  ProgressBar2 = Make<QProgressBar>(pnlFiles, "ProgressBar2", 10, 128, 540, 16);
  ProgressBar2->setTextVisible(false);
  ProgressBar2->hide();
  lsbImage = Make<QListWidget>(pnlFiles, "lsbImage", 10, 160, 200, 270);
  lsbTemplate = Make<QListWidget>(pnlFiles, "lsbTemplate", 222, 160, 200, 270);
  lsbAutoTmp = Make<QListWidget>(pnlFiles, "lsbAutoTmp", 434, 160, 200, 270);

  // Fonts page: the font file, its download and progress, the stored fonts.
  txtFilePath_F = Make<QLineEdit>(pnlFont, "txtFilePath_F", 120, 42, 420, 22);
  txtFilePath_F->setReadOnly(true);
  Button2 = Make<QPushButton>(pnlFont, "Button2", 560, 41, 80, 24);
  Button2->setText(QStringLiteral("..."));
  btnDLFont = Make<QPushButton>(pnlFont, "btnDLFont", 560, 100, 80, 28);
  lblProgressInfo_F = Make<QLabel>(pnlFont, "lblProgressInfo_F", 10, 106, 400, 18);
  lblProgressInfo_F->hide();
  proDLFont = Make<QProgressBar>(pnlFont, "proDLFont", 10, 128, 540, 16);
  proDLFont->setTextVisible(false);
  proDLFont->hide();
  lvFonts = Make<QTreeWidget>(pnlFont, "lvFonts", 10, 160, 630, 270);
  lvFonts->setColumnCount(2);
  lvFonts->setRootIsDecorated(false);
  lvFonts->setSelectionBehavior(QAbstractItemView::SelectRows);

  TXferForm form;
  form.form = this;
  form.files = &files_->w;
  form.fonts = &fonts_->w;
  form.FDownloadKind = &FDownloadKind;
  form.FPrinterDpi = &FPrinterDpi;
  form.FFileTypeBitmaps = &FFileTypeBitmaps;
  form.FFileTypeLabels = &FFileTypeLabels;
  form.FFontStoreNameR = &FFontStoreNameR;
  form.DetectCmdGenerationAndDpi = [this] { return DetectCmdGenerationAndDpi(); };
  xfer_->Bind(form);
}

void TfrmSetTool::ConnectTransferHandlers() {
  ConnectGuarded(btnDLFile, &QPushButton::clicked, "frmSetTool.btnDLFileClick",
                 [this] { btnDLFileClick(btnDLFile); });
  // The fonts page's start: DPL printers take their own chunked download, the others the shared
  // start with the fonts kind and the page's own button.
  ConnectGuarded(btnDLFont, &QPushButton::clicked, "frmSetTool.btnDLFontClick", [this] {
    if (fonts_) fonts_->btnDLFontClick();
  });
  ConnectGuarded(timDFU, &QTimer::timeout, "frmSetTool.timDFUTimer", [this] { timDFUTimer(); });
  auto* filter = new DoubleClickFilter(this, [this](QObject* edit) {
    if (edit == Edit1) Guarded("frmSetTool.Edit1DblClick", [&] { Edit1DblClick(); });
    if (edit == Edit2) Guarded("frmSetTool.Edit2DblClick", [&] { Edit2DblClick(); });
  });
  Edit1->installEventFilter(filter);
  Edit2->installEventFilter(filter);
}

void TfrmSetTool::ApplyTransferLanguage() {
  // The language step gives both buttons their first caption; a running download keeps its cancel
  // caption, now in the new language.
  if (QPushButton* running = xfer_->RunningButton()) running->setText(TXferController::CancelCaption());
}

void TfrmSetTool::StopTransfer() {
  timDFU->stop();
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

void TfrmSetTool::Edit1DblClick() {
  if (DebugMode()) gGlobalVar->ShowTestError(QStringLiteral("Edit1_xx"));
}

void TfrmSetTool::Edit2DblClick() {
  if (DebugMode()) gGlobalVar->ShowTestError(QStringLiteral("Edit2_xx"));
}
