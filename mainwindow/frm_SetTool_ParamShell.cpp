// The window services that the parameter page relies on: the print-speed list of the basic tab,
// the serial-number write of the printer box, the unit switch and the DPL control-code bytes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <exception>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/PrintSpeedList.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/mdlModelDetect.h"
#include "parameters/LengthUnits.h"
#include "parameters/ParamMessages.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

bool Ftn(const QString& name) {
  QString list;
  return IsFtnSupported(name, list);
}

// The five length edits of the parameter page with their unit labels; the pages that own them
// create them, so a missing one is skipped.
const char* const kLengthEdits[] = {"txtMaxiMumLen", "txtDLabelWidth", "txtDColumnOffse", "txtDRowOffset",
                                    "txtZPrintWidth"};
const char* const kUnitLabels[] = {"lblmm1", "lblmm2", "lblmm3", "lblmm4", "lblmm5"};

}  // namespace

void TfrmSetTool::FillPrintSpeedList() {
  auto* combo = findChild<QComboBox*>(QStringLiteral("cmbPrintSpeed"));
  if (!combo) return;
  TPrintSpeedModel model;
  GetSelectedModelNames(model.shown, model.canonical);
  model.canonical = gCurrentFtnModel.value();
  model.shownName2 = gKotugiVar ? gKotugiVar->GetShownModelName2() : model.shown;
  model.dpiText = gDpiText;
  combo->clear();
  combo->addItems(PrintSpeedItems(model));
}

namespace {

// Converts the shown lengths from one unit to the other through dots; a text that is no length
// stays as it is (the user sees what he typed and the next write reports it).
void SwitchLengthUnit(TfrmSetTool& form, const QString& unit) {
  TLengthContext from;
  from.unit = gLengthUnit;
  from.dpiText = gDpiText;
  from.dotsAsIs = Ftn(FTNNo_ZdzccdType1);
  TLengthContext to = from;
  to.unit = unit;
  gLengthUnit = unit;
  const QString caption = (unit == QLatin1String("Inch") ? form.rdoInch : form.rdoMM)->text();
  for (const char* name : kUnitLabels)
    if (auto* label = form.findChild<QLabel*>(QString::fromLatin1(name))) label->setText(caption);
  if (from.unit == to.unit) return;
  for (const char* name : kLengthEdits) {
    auto* edit = form.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit || edit->text().isEmpty()) continue;
    try {
      edit->setText(CcC(BbB(edit->text(), from), to));
    } catch (const EConvertError&) {
    }
  }
}

}  // namespace

void TfrmSetTool::rdoInchClick() {
  SwitchLengthUnit(*this, QStringLiteral("Inch"));
}

void TfrmSetTool::rdoMMClick() {
  SwitchLengthUnit(*this, QStringLiteral("mm"));
}

void TfrmSetTool::SetDplControlCodeBytes() {
  if (FDplCodeSet == QLatin1String("alternate")) {
    FDplStxByte = 0x7E;
    FDplCrByte = 0x0D;
    FDplSohByte = 0x5E;
  } else if (FDplCodeSet == QLatin1String("alternate-2")) {
    FDplStxByte = 0x7E;
    FDplCrByte = 0x7C;
    FDplSohByte = 0x5E;
  } else if (FDplCodeSet == QLatin1String("standard")) {
    FDplStxByte = 0x02;
    FDplCrByte = 0x0D;
    FDplSohByte = 0x01;
  }
}
