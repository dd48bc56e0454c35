/*
 * Adds a version check to the firmware group of the main window and runs it on a click or, through
 * CheckFirmwareAtStart, without one. AttachMainWindowCheck builds the controls and hands them to
 * the form's firmware controller; its two buttons lead to the online check and to the version
 * dialog. The check without a click writes its result into the same latest-version edit and needs
 * the printer's version to be in the current-version edit already.
 */
#include "mainwindow/FirmwareCheckControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/VersionCompare.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/firmware/FirmwareVersionCheck.h"
#include "downloads/firmware/FormCheckVer.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace fwcheck {

namespace {

using shell::kPermFwVersionCheck;

QString ShownModel() {
  return gKotugiVar ? gKotugiVar->GetShownModelName() : QString();
}

}  // namespace

void AttachMainWindowCheck(TfrmSetTool& form) {
  QGroupBox* group = form.Firmware().CheckGroup();
  // The button's object name marks a group that already has the controls, so a second call adds
  // nothing and connects nothing twice.
  if (!group || group->findChild<QPushButton*>(QStringLiteral("btnChkPrtFwVer"))) return;
  auto* label = new QLineEdit(group);
  label->setObjectName(QStringLiteral("edtLbl_PFwCurrVer"));
  label->setGeometry(10, 24, 150, 22);
  label->setReadOnly(true);
  // The columns run from 10 to 160, 166 to 456 and 466 to 626. The 26-pixel buttons start 2 pixels
  // above the 22-pixel edits, which puts both centres at 35 in the first row.
  form.Firmware().CurrentVersionEdit()->setGeometry(166, 24, 290, 22);
  form.Firmware().LatestVersionEdit()->setGeometry(166, 54, 290, 22);
  auto* check = new QPushButton(group);
  check->setObjectName(QStringLiteral("btnChkPrtFwVer"));
  check->setGeometry(466, 22, 160, 26);
  auto* dialog = new QPushButton(group);
  // btnChkPrtFwVerClick finds this button by its object name, so the two strings must stay the
  // same.
  dialog->setObjectName(QStringLiteral("btnCheckPrtFwVer"));
  dialog->setGeometry(466, 52, 160, 26);
  dialog->hide();
  auto* note = new QLabel(group);
  note->setObjectName(QStringLiteral("txtSupport_PFwCurrVer"));
  note->setGeometry(10, 54, 150, 22);
  note->hide();
  form.Firmware().AttachCheckControls(label, check, dialog, note);
  TfrmSetTool* window = &form;
  ConnectGuarded(check, &QPushButton::clicked, &form, "frmSetTool.btnChkPrtFwVerClick",
                 [window] { btnChkPrtFwVerClick(*window); });
  ConnectGuarded(dialog, &QPushButton::clicked, &form, "frmSetTool.btnCheckPrtFwVerClick",
                 [window] { btnCheckPrtFwVerClick(*window); });
}

void btnChkPrtFwVerClick(TfrmSetTool& form) {
  auto* dialogButton =
      form.Firmware().CheckGroup()->findChild<QPushButton*>(QStringLiteral("btnCheckPrtFwVer"));
  RunOnlineCheck(TCheckSite::MainWindow, FirmwareFamilyName(ShownModel()),
                 {&form, dialogButton, form.Firmware().CurrentVersionEdit(),
                  form.Firmware().LatestVersionEdit(), form.txtVersion});
}

void btnCheckPrtFwVerClick(TfrmSetTool& form) {
  ShowFirmwareVersionDialog(&form, ShownModel());
}

void CheckFirmwareAtStart(TfrmSetTool& form) {
  if (!gKotugiVar || gKotugiVar->CheckFwWhenRun != QLatin1String("1")) return;
  if (!gGlobalVar || gGlobalVar->GetPermissionByNo(kPermFwVersionCheck) != 1) return;
  // The model application has just read the printer's version; a printer that gave none has nothing
  // to compare.
  const QString current = form.Firmware().CurrentVersionEdit()->text();
  if (current.isEmpty()) return;
  QString latest, link, out3, out4, out5;
  // A failed query ends quietly and leaves the latest-version edit as it was; out3 to out5 only
  // fill the call's parameters.
  if (!gCmdsDll.CmdsGetPrtFirmwareLastOutputInfo(
          gKotugiVar->FwVerServiceAddr, FirmwareFamilyName(ShownModel()), latest, link, out3, out4, out5))
    return;
  const QString zero = QStringLiteral("{0}");
  // An equal version is not newer, so it takes the else branch, which reports in the edit and
  // opens no dialog.
  if (IsNewerFirmwareVersion(latest, current)) {
    form.Firmware().LatestVersionEdit()->setText(
        ReplaceFirst(LangText(QStringLiteral("Lang_All_00210068_11")), zero, latest));
    ShowNewFirmwareDialog(&form, latest, link);
  } else {
    // The version goes into the first text before the second is appended, so a "{0}" in the second
    // would stay as it stands.
    form.Firmware().LatestVersionEdit()->setText(
        ReplaceFirst(LangText(QStringLiteral("Lang_All_00210077_11")), zero, latest) + QStringLiteral(" ") +
        LangText(QStringLiteral("Lang_All_00210072_11")));
  }
}

}  // namespace fwcheck
