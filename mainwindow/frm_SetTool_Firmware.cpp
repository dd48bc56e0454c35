// The firmware page's own groups: the firmware group (file choice, the upgrade's start and cancel,
// its progress), the environment-block group and the switch to the printer's test program, with
// the lock of the window while an upgrade runs. The upgrade itself is downloads/FirmwareController;
// the environment block downloads/FirmwareEnvBlock.
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/FirmwareController.h"
#include "downloads/FirmwareEnvBlock.h"
#include "downloads/ScreenFiles.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

using ui::Make;

constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = 637;

void Box(BoxKind kind, const char* titleKey, const QString& text) {
  BoxRequest box;
  box.kind = kind;
  box.title = LangText(QString::fromLatin1(titleKey));
  box.text = text;
  ShowBox(box);
}

}  // namespace

void TfrmSetTool::BuildFirmwareControls() {
  // Top to bottom: the version check, the environment block, the firmware, the screen files, the
  // switch to the test program.
  firmware_->w.grpCheckPrtFwVer->setGeometry(kGroupLeft, 4, kGroupWidth, 90);

  firmware_->w.grpDownloadEnvVar =
      Make<QGroupBox>(firmware_->w.pnlDFU, "grpDownloadEnvVar", kGroupLeft, 96, kGroupWidth, 54);
  firmware_->w.lblEnvVar = Make<QLabel>(firmware_->w.grpDownloadEnvVar, "lblEnvVar", 10, 24, 120, 18);
  cmbEnvVar->setParent(firmware_->w.grpDownloadEnvVar);
  cmbEnvVar->setGeometry(136, 22, 270, 22);
  cmbEnvVar->show();
  firmware_->w.btnEnvVar = Make<QPushButton>(firmware_->w.grpDownloadEnvVar, "btnEnvVar", 416, 20, 210, 26);

  firmware_->w.grpDownDFU->setGeometry(kGroupLeft, 152, kGroupWidth, 116);
  firmware_->w.lblSelectFile = Make<QLabel>(firmware_->w.grpDownDFU, "lblSelectFile", 10, 24, 120, 18);
  firmware_->w.txtFileName = Make<QLineEdit>(firmware_->w.grpDownDFU, "txtFileName", 136, 22, 400, 22);
  firmware_->w.txtFileName->setReadOnly(true);
  firmware_->w.btnSF = Make<QPushButton>(firmware_->w.grpDownDFU, "btnSF", 542, 21, 84, 24);
  firmware_->w.btnSF->setText(QStringLiteral("..."));
  firmware_->w.btnDownload = Make<QPushButton>(firmware_->w.grpDownDFU, "btnDownload", 476, 54, 150, 28);
  firmware_->w.btnDownload->setEnabled(false);
  firmware_->w.lblProgressInfo = Make<QLabel>(firmware_->w.grpDownDFU, "lblProgressInfo", 10, 58, 456, 18);
  firmware_->w.lblProgressInfo->hide();
  firmware_->w.proDFU = Make<QProgressBar>(firmware_->w.grpDownDFU, "proDFU", 10, 88, 616, 16);
  firmware_->w.proDFU->setTextVisible(false);
  firmware_->w.proDFU->hide();

  screen_->w.grpDownScreenFile->setGeometry(kGroupLeft, 270, kGroupWidth, 150);

  firmware_->w.grpSwtToTstPgm =
      Make<QGroupBox>(firmware_->w.pnlDFU, "grpSwtToTstPgm", kGroupLeft, 422, 230, 52);
  firmware_->w.btnSwtToTstPgm->setParent(firmware_->w.grpSwtToTstPgm);
  firmware_->w.btnSwtToTstPgm->setGeometry(10, 18, 210, 28);
  firmware_->w.lblSpace->move(250, 450);

  TFirmwareForm form;
  form.form = this;
  form.FDfuCancel = &FDfuCancel;
  form.DetectCmdGeneration = [this] { return DetectCmdGeneration(); };
  form.LockUiForDfu = [this] { LockUiForDfu(); };
  form.UnlockUiAfterDfu = [this] { UnlockUiAfterDfu(); };
  firmware_->Bind(form);
}

void TfrmSetTool::ConnectFirmwareHandlers() {
  ConnectGuarded(firmware_->w.btnSF, &QPushButton::clicked, "frmSetTool.btnSFClick",
                 [this] { btnSFClick(); });
  ConnectGuarded(firmware_->w.btnDownload, &QPushButton::clicked, "frmSetTool.btnDownloadClick",
                 [this] { btnDownloadClick(); });
  ConnectGuarded(firmware_->w.btnEnvVar, &QPushButton::clicked, "frmSetTool.btnEnvVarClick",
                 [this] { btnEnvVarClick(); });
  ConnectGuarded(firmware_->w.btnSwtToTstPgm, &QPushButton::clicked, "frmSetTool.btnSwtToTstPgmClick",
                 [this] { btnSwtToTstPgmClick(); });
}

void TfrmSetTool::ApplyFirmwareLanguage() {
  // The caption rule gives the group's captions; a running upgrade keeps its cancel caption, now in
  // the new language.
  if (FirmwareRunning()) firmware_->w.btnDownload->setText(TFirmwareController::RunningCaption());
  // The group holds the factory-mode button alone: without it the group would stand empty.
  firmware_->w.grpSwtToTstPgm->setVisible(gAccessLevel == 0);
  FMsgEnvVarEmpty = LangText(QStringLiteral("Lang_EnvVarIsEmpty"));
  FMsgEnvFileMissing = LangText(QStringLiteral("Lang_EnvVarFileNotExists"));
}

void TfrmSetTool::btnSFClick() {
  dlgOpen->Filter = QStringLiteral("*.zip;*.ext4;*.img;*.bin|*.zip;*.ext4;*.img;*.bin|");
  if (!dlgOpen->Execute()) return;
  // The name goes into the announcement ("name,size,"): a quote, comma, semicolon or control byte
  // would change what the printer is told. The start takes the name from the shown file.
  if (const QString refused = UnsendableFileNameText(QFileInfo(dlgOpen->FileName).fileName());
      !refused.isEmpty()) {
    firmware_->w.txtFileName->clear();
    firmware_->w.btnDownload->setEnabled(false);
    Box(BoxKind::Error, "_MSG_Title_Error", refused);
    return;
  }
  firmware_->w.txtFileName->setText(dlgOpen->FileName);
  firmware_->w.proDFU->hide();
  firmware_->w.lblProgressInfo->hide();
  firmware_->w.btnDownload->setEnabled(true);
}

void TfrmSetTool::btnDownloadClick() {
  if (firmware_) firmware_->btnDownloadClick();
}

void TfrmSetTool::StopDfuType1Thread() {
  // The destroy step: every upgrade worker stops, its calls served while it does.
  if (firmware_) firmware_->StopAll();
  DownloadServices().StopDfuType1Thread(*this);
}

bool TfrmSetTool::FirmwareRunning() const {
  return firmware_ && firmware_->Running();
}

QString TfrmSetTool::GetDfuFailText() const {
  return LangText(QStringLiteral("msgRP"));
}

void TfrmSetTool::LockUiForDfu() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, firmware_->w.grpCheckPrtFwVer,
                                    firmware_->w.grpDownloadEnvVar, screen_->w.grpDownScreenFile,
                                    firmware_->w.btnSwtToTstPgm})
    w->setEnabled(false);
  firmware_->w.btnDownload->setText(TFirmwareController::RunningCaption());
  firmware_->w.proDFU->setValue(0);
  firmware_->w.lblProgressInfo->clear();
  firmware_->w.proDFU->repaint();
  firmware_->w.lblProgressInfo->repaint();
  if (gGlobalVar)
    for (QWidget* w : QList<QWidget*>{this, firmware_->w.btnDownload, firmware_->w.grpDownloadEnvVar,
                                      screen_->w.grpDownScreenFile, firmware_->w.grpDownDFU})
      gGlobalVar->SetBusyCursor(w);
}

void TfrmSetTool::UnlockUiAfterDfu() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, firmware_->w.grpCheckPrtFwVer,
                                    firmware_->w.grpDownloadEnvVar, screen_->w.grpDownScreenFile,
                                    firmware_->w.btnSwtToTstPgm})
    w->setEnabled(true);
  firmware_->w.btnDownload->setText(TFirmwareController::IdleCaption());
  firmware_->w.proDFU->setValue(0);
  firmware_->w.proDFU->repaint();
  if (gGlobalVar)
    for (QWidget* w : QList<QWidget*>{firmware_->w.grpDownloadEnvVar, screen_->w.grpDownScreenFile,
                                      firmware_->w.grpDownDFU, firmware_->w.btnDownload, this})
      gGlobalVar->SetDefaultCursor(w);
}

void TfrmSetTool::btnEnvVarClick() {
  DownloadEnvironmentBlock(gAppDir + QStringLiteral("env.txt"), cmbEnvVar->text(), this,
                           firmware_->w.btnEnvVar);
}

void TfrmSetTool::btnSwtToTstPgmClick() {
  // Another run's port result is not this press's to overwrite.
  if (RefuseWhenPrinterBusy()) return;
  const int result = SendDo(QByteArrayLiteral("\"switch_test\""));
  gLastPortResult = result;
  // A port that did not open has said so in its own box; nothing reached the printer.
  if (result == kCmdPortNotOpen) return;
  if (result == kCmdWriteFailed)
    Box(BoxKind::Error, "_MSG_Title_Error", LangText(QStringLiteral("_Err_WriteData")));
  else
    Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("msgSRP")));
}
