// Model choice: the names of the selected model, the port restored for it, and the port probe with
// its record in PrtInfo.ini. The printer's protocol generation and resolution are not detected
// here: ApplySelectedModel leaves gCmdGeneration and the resolution globals as they are.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <stdexcept>

#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/ModelControls.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/mdlModelDetect.h"
#include "mainwindow/mdlModelSettings.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

void TfrmSetTool::GetModelNamesByIndex(int index, QString& shownName) const {
  shownName = index >= 0 && index < ComboBox5->count() ? ComboBox5->itemText(index) : QString();
}

void TfrmSetTool::GetSelectedModelNames(QString& shownName, QString& canonicalName) const {
  GetModelNamesByIndex(ComboBox5->currentIndex(), shownName);
  canonicalName = CanonicalModelName(shownName, false);
}

void TfrmSetTool::SelectModelByName(const QString& shownName) {
  const int index = ComboBox5->findText(shownName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) ComboBox5->setCurrentIndex(index);
}

void TfrmSetTool::SelectModelIfNone(const QString& shownName) {
  if (ComboBox5->currentIndex() < 0) SelectModelByName(shownName);
}

void TfrmSetTool::SelectPortTypeByText(const QString& text) {
  ::SelectPortTypeByText(*cbbPortType, text);
}

void TfrmSetTool::SavePortTypeForModel(const QString& shownName, int portKindIndex) {
  if (gKotugiVar) ::SavePortTypeForModel(*gKotugiVar, shownName, portKindIndex);
}

void TfrmSetTool::ComboBox5Change() {
  ApplySelectedModel();
  if (gGlobalVar) {
    gGlobalVar->ShowNotice(this, pnlWaiting, 430, LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
    struct Hide {
      ~Hide() {
        if (gGlobalVar) gGlobalVar->HideNotice();
      }
    } hide;
    ProbePrinterPort();
  } else {
    ProbePrinterPort();
  }
  UpdateFileTypeControls();
}

void TfrmSetTool::ApplySelectedModel() {
  FModelIndex = ComboBox5->currentIndex();
  btnSet->setEnabled(false);

  QString shown;
  GetModelNamesByIndex(FModelIndex, shown);
  const QString canonical = CanonicalModelName(shown, true);
  if (gKotugiVar) {
    gKotugiVar->SetPrtModel(canonical);
    gKotugiVar->SetShownModelName(shown);
    gKotugiVar->SetShownModelName2(shown);
  }
  gCurrentFtnModel = canonical;

  // Port restore; the port-kind combo's change handler stays quiet while it is refilled.
  if (gKotugiVar && gKotugiVar->DevPrt) {
    struct Restore {
      bool& flag;
      ~Restore() { flag = true; }
    } restore{FPortTypeChangeEnabled};
    FPortTypeChangeEnabled = false;
    TPortWords words;
    for (int kind = 1; kind <= 4; ++kind) PortTypeTextFromIndex(kind, words[kind - 1]);
    cbbPortType->clear();
    cbbPortType->addItems(PortKindsForModel(canonical, words));
    cbbPortType->setCurrentIndex(-1);
    TSavedPort saved;
    if (!FirstApplyIgnoresSavedPortEditions.contains(QLatin1Char(',') + gOemCo + QLatin1Char(',')) ||
        FSavedPortAllowed)
      saved = ReadSavedPort(*gKotugiVar, shown);
    else
      FSavedPortAllowed = true;
    const int modelPortKind = RestoreSavedPort(*cbbPortType, saved, words, *gKotugiVar->DevPrt);
    if (gGlobalVar && modelPortKind != 0) gGlobalVar->ModelPortKind = modelPortKind;
    SavePortTypeForModel(shown, PortTypeIndexFromText(cbbPortType->currentText()));
    ApplyPortType();
  }

  // The printer's generation and resolution are not asked here: gCmdGeneration and the resolution
  // globals keep what they hold.
  ParameterServices().FillReprintAfterErrorCombo(*this);
  if (gKotugiVar) SaveLastSelectedModel(*gKotugiVar, shown);
  ModelControls().Apply(*this);
}

void TfrmSetTool::ProbePrinterPort() {
  if (!gKotugiVar || !gKotugiVar->DevPrt || !gKotugiVar->DevPrt->Created) return;
  try {
    if (!ProbeOpenDevicePort(*gKotugiVar)) return;
    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);
    RecordProbedModel(*gKotugiVar, canonical);
    gKotugiVar->DevPrt->ClosePort(true);
  } catch (const std::exception& e) {
    if (gGlobalVar)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                           QString::fromUtf8(e.what()) + QStringLiteral(" (ERRNO:20191009_144701)"));
  }
}

void TfrmSetTool::ApplyDebugExtras() {
  if (!gGlobalVar || gGlobalVar->DebugMode == 0) return;
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  rb11->setChecked(true);
  static const char* const lines[] = {"^XA",
                                      "^CI14",
                                      "^PW584",
                                      "^FO10,40^A0N,20,20^FN1^FS",
                                      "^FO30,60",
                                      "^A@N,30,30,E:SIMSUN.TTF",
                                      "^FDRFID测试用例001^FS",
                                      "^FO200,100^BY2^BCN,100,Y,N,N^FD>;00015059909918^FS",
                                      "^RFW,H,2,4,1^FD30303030^FS",
                                      "^RFR,H,2,4,1^FN1^FS",
                                      "^FH^HV1,,12 byte of EPC:,_0D_0A^FS",
                                      "^XZ"};
  QString label;
  for (const char* line : lines) label += QString::fromUtf8(line) + QStringLiteral("\r\n");
  RE1->setPlainText(label.repeated(4));
}
