// The system page's handlers besides the language choice: the system options, the about box, the
// help file and the length-unit switch.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <optional>
#include <vector>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "mainwindow/frm_About.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_SysPara.h"

namespace {

// The five lengths of the parameter page the switch converts, and their unit labels. They are found
// by name: the parameter page builds them.
const char* const kLengthEdits[] = {"txtMaxiMumLen", "txtZPrintWidth", "txtDLabelWidth", "txtDColumnOffse",
                                    "txtDRowOffset"};
const char* const kUnitLabels[] = {"lblmm1", "lblmm2", "lblmm3", "lblmm4", "lblmm5"};
const char* const kRowOffsetEdit = "txtDRowOffset";
constexpr long double kInchPerMm = 0.03937007874015748L;
constexpr long double kMmPerInch = 25.4L;

// The system's decimal separator, no group separators either way (1234.5 is "1234.50").
QLocale NumberLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

}  // namespace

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
  const QLocale locale = NumberLocale();
  struct Length {
    QLineEdit* edit;
    long double value;
  };
  // Every length is read before one is written: a text that is no number leaves all as they were.
  std::vector<Length> lengths;
  for (const char* name : kLengthEdits) {
    QLineEdit* edit = findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit || edit->text().isEmpty()) continue;
    const QString text = edit->text();
    bool ok = false;
    long double value = 0;
    if (toInch && qstrcmp(name, kRowOffsetEdit) != 0) {
      value = text.toInt(&ok);
    } else {
      value = locale.toDouble(text, &ok);
      // The row offset may hold a decimal millimetre value; one that is no number counts as 0.
      if (toInch && !ok) {
        value = 0;
        ok = true;
      }
    }
    if (!ok) {
      // The radio buttons show the unit the lengths are still in.
      const QSignalBlocker inch(rdoInch), mm(rdoMM);
      (toInch ? rdoMM : rdoInch)->setChecked(true);
      ShowErrorBox(
          ReplaceFirst(LangText(QStringLiteral("_Err_UnitLengthNotNumber")), QStringLiteral("{0}"), text));
      return;
    }
    lengths.push_back({edit, value});
  }
  const QString unitCaption = (toInch ? rdoInch : rdoMM)->text();
  for (const char* name : kUnitLabels)
    if (QLabel* label = findChild<QLabel*>(QString::fromLatin1(name))) label->setText(unitCaption);
  for (const Length& length : lengths) {
    const long double converted = length.value * (toInch ? kInchPerMm : kMmPerInch);
    length.edit->setText(locale.toString(static_cast<double>(converted), 'f', toInch ? 2 : 0));
  }
  gLengthUnit = toInch ? QStringLiteral("Inch") : QStringLiteral("mm");
}
