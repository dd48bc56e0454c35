// The download controls of the fonts page, the transfer's build and binding, and the UI-lock list.
// The transfer itself is downloads/XferController, which builds its own controls on the files
// page.
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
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
  // Files page: the download button under the path, the progress below it.
  xfer_->Build(*files_);

  // Fonts page: the font file, its download and progress, the stored fonts.
  fonts_->w.txtFilePath_F = Make<QLineEdit>(fonts_->w.pnlFont, "txtFilePath_F", 120, 42, 420, 22);
  fonts_->w.txtFilePath_F->setReadOnly(true);
  fonts_->w.Button2 = Make<QPushButton>(fonts_->w.pnlFont, "Button2", 560, 41, 80, 24);
  fonts_->w.Button2->setText(QStringLiteral("..."));
  fonts_->w.btnDLFont = Make<QPushButton>(fonts_->w.pnlFont, "btnDLFont", 560, 100, 80, 28);
  fonts_->w.lblProgressInfo_F = Make<QLabel>(fonts_->w.pnlFont, "lblProgressInfo_F", 10, 106, 400, 18);
  fonts_->w.lblProgressInfo_F->hide();
  fonts_->w.proDLFont = Make<QProgressBar>(fonts_->w.pnlFont, "proDLFont", 10, 128, 540, 16);
  fonts_->w.proDLFont->setTextVisible(false);
  fonts_->w.proDLFont->hide();
  fonts_->w.lvFonts = Make<QTreeWidget>(fonts_->w.pnlFont, "lvFonts", 10, 160, 630, 270);
  fonts_->w.lvFonts->setColumnCount(2);
  fonts_->w.lvFonts->setRootIsDecorated(false);
  fonts_->w.lvFonts->setSelectionBehavior(QAbstractItemView::SelectRows);

  xfer_->Bind(*this, *files_, *fonts_);
}

void TfrmSetTool::ConnectTransferHandlers() {
  // The fonts page's start: DPL printers take their own chunked download, the others the shared
  // start with the fonts kind and the page's own button.
  ConnectGuarded(fonts_->w.btnDLFont, &QPushButton::clicked, "frmSetTool.btnDLFontClick", [this] {
    if (fonts_) fonts_->btnDLFontClick();
  });
  auto* filter = new DoubleClickFilter(this, [this](QObject* edit) {
    if (edit == screen_->w.Edit1) Guarded("frmSetTool.Edit1DblClick", [&] { Edit1DblClick(); });
    if (edit == screen_->w.Edit2) Guarded("frmSetTool.Edit2DblClick", [&] { Edit2DblClick(); });
  });
  screen_->w.Edit1->installEventFilter(filter);
  screen_->w.Edit2->installEventFilter(filter);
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
