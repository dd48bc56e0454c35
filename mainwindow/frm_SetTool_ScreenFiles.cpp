// The screen-file group of the firmware page: the download kind, the screen-file type or the logo
// number, the file choice, the start and cancel, both progress rows and the logo erase. The
// download itself is downloads/ScreenFiles.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "app/GuardedCall.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/FirmwareController.h"
#include "downloads/ScreenFiles.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/frm_SetTool.h"

namespace {

using ui::Make;

}  // namespace

// Adds the label and two buttons to a group whose other widgets already exist in screen_->w, so
// screen_ and its controls must be built before this runs. The last step hands the window's texts
// and lock routines to screen_, which the click and timer handlers below rely on.
void TfrmSetTool::BuildScreenFileControls() {
  // The kind row under the file row; the start and the erase beside the file's "..." button.
  screen_->w.Label8 = Make<QLabel>(screen_->w.grpDownScreenFile, "Label8", 10, 80, 110, 18);
  screen_->w.ComboBox1->move(124, 78);
  screen_->w.ComboBox1->resize(180, 22);
  screen_->w.Button4 = Make<QPushButton>(screen_->w.grpDownScreenFile, "Button4", 520, 76, 106, 26);
  // Starts disabled, and nothing in the window's own handlers enables it: that is left to the
  // logic behind screen_.
  screen_->w.Button4->setEnabled(false);
  screen_->w.Button5 = Make<QPushButton>(screen_->w.grpDownScreenFile, "Button5", 410, 76, 106, 26);
  screen_->w.Button5->hide();
  screen_->w.lU->hide();
  screen_->w.pU->hide();
  screen_->w.pU->setTextVisible(false);
  screen_->w.Label6->hide();
  screen_->w.ProgressBar1->hide();
  screen_->w.ProgressBar1->setTextVisible(false);
  screen_->w.Edit1->setReadOnly(true);

  // The texts go in as addresses, so a reader sees the current wording after a language change
  // without a new Bind. The lambdas hold this, so the window has to outlive their use.
  TScreenFileForm form;
  form.FScreenProgressText1 = &FScreenProgressText1;
  form.FScreenProgressText2 = &FScreenProgressText2;
  form.FMsgLogoTooWide = &FMsgLogoTooWide;
  form.FMsgLogoTooHigh = &FMsgLogoTooHigh;
  form.LockForScreenDownload = [this] { LockForScreenDownload(); };
  form.UnlockInterface = [this] { UnlockInterface(); };
  form.TestLog = [](const QString& text) { TestMainLog(text); };
  screen_->Bind(form);
}

// Runs after BuildScreenFileControls, because Button4 and Button5 are created there and a
// connection needs the finished object.
void TfrmSetTool::ConnectScreenFileHandlers() {
  ConnectGuarded(screen_->w.ComboBox1, &QComboBox::currentIndexChanged, "frmSetTool.ComboBox1Change",
                 [this] { ComboBox1Change(); });
  ConnectGuarded(screen_->w.Button1, &QPushButton::clicked, "frmSetTool.Button1Click",
                 [this] { Button1Click(); });
  ConnectGuarded(screen_->w.Button4, &QPushButton::clicked, "frmSetTool.Button4Click",
                 [this] { Button4Click(); });
  ConnectGuarded(screen_->w.Button5, &QPushButton::clicked, "frmSetTool.Button5Click",
                 [this] { Button5Click(); });
  ConnectGuarded(screen_->w.Timer1, &QTimer::timeout, "frmSetTool.Timer1Timer", [this] { Timer1Timer(); });
}

// The timer stops first, so that no further tick starts work while Stop waits.
void TfrmSetTool::StopScreenDownload() {
  screen_->w.Timer1->stop();
  screen_->Stop();  // waits for an exchange on its way
}

void TfrmSetTool::ComboBox1Change() {
  screen_->ComboBox1Change();
}

// The filter is fetched at each click, so it follows the present kind choice. A cancelled dialog
// returns before FileChosen and leaves the earlier file in place.
void TfrmSetTool::Button1Click() {
  if (screen_->Stopped()) return;
  dlgOpen->Filter = screen_->FileFilter();
  if (!dlgOpen->Execute()) return;
  screen_->FileChosen(dlgOpen->FileName);
}

void TfrmSetTool::Button4Click() {
  screen_->Button4Click();
}

void TfrmSetTool::Timer1Timer() {
  screen_->Timer1Timer();
}

void TfrmSetTool::Button5Click() {
  screen_->Button5Click();
}

void TfrmSetTool::FinishScreenDownload() {
  screen_->FinishScreenDownload();
}

bool TfrmSetTool::ScreenDownloadRunning() const {
  return screen_->Running();
}

// Clearing the list first drops entries of an earlier lock. Each control is stored with its
// enabled state of this moment, so one that was already disabled is recorded as such; null entries
// are skipped.
void TfrmSetTool::LockForScreenDownload() {
  ClearLockList();
  for (QWidget* w :
       QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, firmware_->w.grpCheckPrtFwVer,
                       firmware_->w.grpDownloadEnvVar, firmware_->w.grpDownDFU, firmware_->w.btnSwtToTstPgm,
                       screen_->w.ComboBox1, screen_->w.cmbDFUType, screen_->w.Edit1, screen_->w.Button1})
    if (w) AddLockedControl(w, w->isEnabled());
  // Comes last: after the lock, isEnabled would report the locked state instead of the one to
  // remember.
  LockInterface();
}
