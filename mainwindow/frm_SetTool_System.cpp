// The system page's handlers besides the language choice: the system options, the about box, the
// help file and the length-unit switch.
#include <QFile>
#include <QRadioButton>
#include <QSignalBlocker>
#include <optional>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "mainwindow/frm_About.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_SysPara.h"
#include "parameters/ParameterServices.h"

void TfrmSetTool::btnSysParaClick() {
  TfrmSysPara dialog;
  dialog.exec();
}

void TfrmSetTool::btnAboutClick() {
  TfrmAbout dialog;
  dialog.exec();
}

void TfrmSetTool::btnHelpClick() {
  const QString help = gAppDir + QStringLiteral("Help.chm");
  if (!QFile::exists(help)) {
    ShowErrorBox(LangText(QStringLiteral("_Err_FileNotExist")) + QLatin1Char('\n') + help);
    return;
  }
  if (!gGlobalFunc || !gGlobalFunc->ShellOpen(help))
    ShowErrorBox(ReplaceFirst(LangText(QStringLiteral("_Err_NoProgramToOpen")), QStringLiteral("{0}"), help));
}

void TfrmSetTool::rdoInchClick() {
  SwitchLengthUnit(true);
}

void TfrmSetTool::rdoMMClick() {
  SwitchLengthUnit(false);
}

void TfrmSetTool::SwitchLengthUnit(bool toInch) {
  const QString unitCaption = (toInch ? rdoInch : rdoMM)->text();
  if (const std::optional<QString> refused =
          ParameterServices().SwitchPageLengthUnit(*this, toInch, unitCaption)) {
    // The radio buttons show the unit the lengths are still in.
    const QSignalBlocker inch(rdoInch), mm(rdoMM);
    (toInch ? rdoMM : rdoInch)->setChecked(true);
    ShowErrorBox(
        ReplaceFirst(LangText(QStringLiteral("_Err_UnitLengthNotNumber")), QStringLiteral("{0}"), *refused));
    return;
  }
  gLengthUnit = toInch ? QStringLiteral("Inch") : QStringLiteral("mm");
}
