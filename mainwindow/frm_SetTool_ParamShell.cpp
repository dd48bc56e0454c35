// The window services that the parameter page relies on: the print-speed list of the basic tab,
// the serial-number write of the printer box, the unit switch and the DPL control-code set (its
// bytes and texts); and the shell's advanced-settings button, which opens the page's dialog.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <exception>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/PrintSpeedList.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterServices.h"
#include "printer/mdlModelDetect.h"
#include "parameters/core/DplRows.h"
#include "parameters/core/LengthUnits.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

void TfrmSetTool::FillPrintSpeedList() {
  QComboBox* combo = ParameterServices().PrintSpeedCombo(*this);
  if (!combo) return;
  TPrintSpeedModel model;
  GetSelectedModelNames(model.shown, model.canonical);
  model.canonical = gCurrentFtnModel.value();
  model.shownName2 = gKotugiVar ? gKotugiVar->GetShownModelName2() : model.shown;
  model.dpiText = gDpiText;
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(PrintSpeedItems(model));
  // Qt chooses the first item a combo gets: a speed nobody read or picked, which a write would send.
  combo->setCurrentIndex(-1);
}

void TfrmSetTool::SetDplCodeSet(const QString& set) {
  FDplCodeSet = set;
  // A name the table does not know leaves the last known set's bytes and texts; the bytes for the
  // files and fonts pages' commands are its texts' characters.
  if (const TDplCodeSet* s = FindDplCodeSet(FDplCodeSet)) {
    FDplSohByte = static_cast<uint8_t>(s->soh);
    FDplStxByte = static_cast<uint8_t>(s->stx);
    FDplCrByte = static_cast<uint8_t>(s->cr);
    FDplSohText = QString(QChar(s->soh));
    FDplStxText = QString(QChar(s->stx));
    FDplCrText = QString(QChar(s->cr));
    FDplEscText = QString(QChar(s->esc));
    FDplCountByText = QString(QChar(s->countBy));
  }
  UpdateDplCodeButtons();
}

void TfrmSetTool::btnAdvancedSettingsClick() {
  ParameterServices().ShowAdvancedSettings(*this);
}
