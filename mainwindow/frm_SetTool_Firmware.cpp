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
  grpCheckPrtFwVer->setGeometry(kGroupLeft, 4, kGroupWidth, 90);

  grpDownloadEnvVar = Make<QGroupBox>(pnlDFU, "grpDownloadEnvVar", kGroupLeft, 96, kGroupWidth, 54);
  lblEnvVar = Make<QLabel>(grpDownloadEnvVar, "lblEnvVar", 10, 24, 120, 18);
  cmbEnvVar->setParent(grpDownloadEnvVar);
  cmbEnvVar->setGeometry(136, 22, 270, 22);
  cmbEnvVar->show();
  btnEnvVar = Make<QPushButton>(grpDownloadEnvVar, "btnEnvVar", 416, 20, 210, 26);

  grpDownDFU->setGeometry(kGroupLeft, 152, kGroupWidth, 116);
  lblSelectFile = Make<QLabel>(grpDownDFU, "lblSelectFile", 10, 24, 120, 18);
  txtFileName = Make<QLineEdit>(grpDownDFU, "txtFileName", 136, 22, 400, 22);
  txtFileName->setReadOnly(true);
  btnSF = Make<QPushButton>(grpDownDFU, "btnSF", 542, 21, 84, 24);
  btnSF->setText(QStringLiteral("..."));
  btnDownload = Make<QPushButton>(grpDownDFU, "btnDownload", 476, 54, 150, 28);
  btnDownload->setEnabled(false);
  lblProgressInfo = Make<QLabel>(grpDownDFU, "lblProgressInfo", 10, 58, 456, 18);
  lblProgressInfo->hide();
  proDFU = Make<QProgressBar>(grpDownDFU, "proDFU", 10, 88, 616, 16);
  proDFU->setTextVisible(false);
  proDFU->hide();

  grpDownScreenFile->setGeometry(kGroupLeft, 270, kGroupWidth, 150);

  grpSwtToTstPgm = Make<QGroupBox>(pnlDFU, "grpSwtToTstPgm", kGroupLeft, 422, 230, 52);
  btnSwtToTstPgm->setParent(grpSwtToTstPgm);
  btnSwtToTstPgm->setGeometry(10, 18, 210, 28);
  lblSpace->move(250, 450);

  TFirmwareForm form;
  form.form = this;
  form.FDfuCancel = &FDfuCancel;
  form.DetectCmdGeneration = [this] { return DetectCmdGeneration(); };
  form.LockUiForDfu = [this] { LockUiForDfu(); };
  form.UnlockUiAfterDfu = [this] { UnlockUiAfterDfu(); };
  firmware_->Bind(form);
}

void TfrmSetTool::ConnectFirmwareHandlers() {
  ConnectGuarded(btnSF, &QPushButton::clicked, "frmSetTool.btnSFClick", [this] { btnSFClick(); });
  ConnectGuarded(btnDownload, &QPushButton::clicked, "frmSetTool.btnDownloadClick",
                 [this] { btnDownloadClick(); });
  ConnectGuarded(btnEnvVar, &QPushButton::clicked, "frmSetTool.btnEnvVarClick", [this] { btnEnvVarClick(); });
  ConnectGuarded(btnSwtToTstPgm, &QPushButton::clicked, "frmSetTool.btnSwtToTstPgmClick",
                 [this] { btnSwtToTstPgmClick(); });
}

void TfrmSetTool::ApplyFirmwareLanguage() {
  // The caption rule gives the group's captions; a running upgrade keeps its cancel caption, now in
  // the new language.
  if (FirmwareRunning()) btnDownload->setText(TFirmwareController::RunningCaption());
  // The group holds the factory-mode button alone: without it the group would stand empty.
  grpSwtToTstPgm->setVisible(gAccessLevel == 0);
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
    txtFileName->clear();
    btnDownload->setEnabled(false);
    Box(BoxKind::Error, "_MSG_Title_Error", refused);
    return;
  }
  txtFileName->setText(dlgOpen->FileName);
  proDFU->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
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
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, grpCheckPrtFwVer, grpDownloadEnvVar,
                                    grpDownScreenFile, btnSwtToTstPgm})
    w->setEnabled(false);
  btnDownload->setText(TFirmwareController::RunningCaption());
  proDFU->setValue(0);
  lblProgressInfo->clear();
  proDFU->repaint();
  lblProgressInfo->repaint();
  if (gGlobalVar)
    for (QWidget* w : QList<QWidget*>{this, btnDownload, grpDownloadEnvVar, grpDownScreenFile, grpDownDFU})
      gGlobalVar->SetBusyCursor(w);
}

void TfrmSetTool::UnlockUiAfterDfu() {
  for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter, grpCheckPrtFwVer, grpDownloadEnvVar,
                                    grpDownScreenFile, btnSwtToTstPgm})
    w->setEnabled(true);
  btnDownload->setText(TFirmwareController::IdleCaption());
  proDFU->setValue(0);
  proDFU->repaint();
  if (gGlobalVar)
    for (QWidget* w : QList<QWidget*>{grpDownloadEnvVar, grpDownScreenFile, grpDownDFU, btnDownload, this})
      gGlobalVar->SetDefaultCursor(w);
}

void TfrmSetTool::btnEnvVarClick() {
  DownloadEnvironmentBlock(gAppDir + QStringLiteral("env.txt"), cmbEnvVar->text(), this, btnEnvVar);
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
