// Model choice: the names of the selected model, the port restored for it, and the port probe with
// its record in PrtInfo.ini. The printer's protocol generation and resolution are not detected
// here: ApplySelectedModel leaves gCmdGeneration and the resolution globals as they are.
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <stdexcept>

#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

QString Now() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss-zzz"));
}

bool InList(const QString& list, const QString& name) {
  return list.contains(QLatin1Char(',') + name + QLatin1Char(','));
}

// The descriptor last used with each port kind 1 to 4.
SharedPortText& LastPortText(int kind) {
  switch (kind) {
    case 2:
      return gLastComPortText;
    case 3:
      return gLastLptPortText;
    case 4:
      return gLastNetPortText;
    default:
      return gLastUsbPortText;
  }
}

}  // namespace

void TfrmSetTool::GetModelNamesByIndex(int index, QString& shownName) const {
  shownName = index >= 0 && index < ComboBox5->count() ? ComboBox5->itemText(index) : QString();
}

void TfrmSetTool::GetSelectedModelNames(QString& shownName, QString& canonicalName) const {
  GetModelNamesByIndex(ComboBox5->currentIndex(), shownName);
  if (shownName == QStringLiteral("Rovosa")) {
    canonicalName = shownName;
    return;
  }
  MapPrinterName(shownName, 1, canonicalName);
}

void TfrmSetTool::SelectModelByName(const QString& shownName) {
  const int index = ComboBox5->findText(shownName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) ComboBox5->setCurrentIndex(index);
}

void TfrmSetTool::SelectModelIfNone(const QString& shownName) {
  if (ComboBox5->currentIndex() < 0) SelectModelByName(shownName);
}

void TfrmSetTool::SelectPortTypeByText(const QString& text) {
  const int index = cbbPortType->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) cbbPortType->setCurrentIndex(index);
}

void TfrmSetTool::SavePortTypeForModel(const QString& shownName, int portKindIndex) {
  if (!gKotugiVar) return;
  const QString section = gKotugiVar->SysPmSec_LastPrtPort;
  gKotugiVar->WriteSysPmValue(section, gKotugiVar->GetLastPrtKey(shownName), shownName);
  gKotugiVar->WriteSysPmValue(section, gKotugiVar->GetLastPortTypeIdKey(shownName), QString::number(portKindIndex));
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

  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  if (gKotugiVar) {
    gKotugiVar->SetPrtModel(canonical);
    gKotugiVar->SetShownModelName(shown);
    gKotugiVar->SetShownModelName2(shown);
  }
  gCurrentFtnModel = canonical;

  // Port restore; the port-kind combo's change handler stays quiet while it is refilled.
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  FPortTypeChangeEnabled = false;
  try {
    QStringList kinds;
    QString list;
    QString word;
    for (int kind = 1; kind <= 4; ++kind) {
      PortTypeTextFromIndex(kind, word);
      kinds.append(word);
    }
    if (IsFtnSupported(QStringLiteral("FTNNo_PortType1"), list))
      kinds = {kinds[0]};
    else if (InList(QStringLiteral(",MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,,VG-MVZ-G55,DZM-615V,"), canonical))
      kinds = {kinds[0], kinds[1], kinds[3]};
    cbbPortType->clear();
    cbbPortType->addItems(kinds);
    cbbPortType->setCurrentIndex(-1);

    QString savedKind, savedPort;
    if (!InList(QStringLiteral(",gemesok_LESUKIK,gemesok_KARELA,gemesok_FEDODOL,gemesok_FIPOVO,"), gOemCo) ||
        FSavedPortAllowed) {
      if (gKotugiVar) {
        const QString section = gKotugiVar->SysPmSec_LastPrtPort;
        gKotugiVar->ReadSysPmValue(section, gKotugiVar->GetLastPrtKey(shown));
        savedKind = gKotugiVar->ReadSysPmValue(section, gKotugiVar->GetLastPortTypeIdKey(shown));
        savedPort = gKotugiVar->ReadSysPmValue(section, gKotugiVar->GetLastPrtPortKey(shown));
      }
    } else {
      FSavedPortAllowed = true;
    }

    const int kind = savedKind.size() == 1 ? savedKind.toInt() : 0;
    if (kind >= 1 && kind <= 4) {
      PortTypeTextFromIndex(kind, word);
      SelectPortTypeByText(word);
      if (gGlobalVar) gGlobalVar->ModelPortKind = kind;
      const QString descriptor = savedPort.isEmpty() ? LastPortText(kind).get() : savedPort;
      if (dev) dev->PortText = descriptor;
      gCurrentPortText = descriptor;
      if (kind != 1) LastPortText(kind) = descriptor;
    }
    if (cbbPortType->currentIndex() < 0) {
      cbbPortType->setCurrentIndex(0);
      if (gGlobalVar) gGlobalVar->ModelPortKind = 1;
      if (dev) dev->PortText = gLastUsbPortText.get();
      gCurrentPortText = gLastUsbPortText.get();
    }
    SavePortTypeForModel(shown, PortTypeIndexFromText(cbbPortType->currentText()));
    ApplyPortType();
  } catch (...) {
    FPortTypeChangeEnabled = true;
    throw;
  }
  FPortTypeChangeEnabled = true;

  ParameterServices().FillReprintAfterErrorCombo(*this);
  if (gKotugiVar) gKotugiVar->WriteSysPmValue(QStringLiteral("SysPm"), gKotugiVar->SysPmKey_LastSelPrtName, shown);
  if (gKotugiVar) gKotugiVar->LastSelPrtName = shown;
}

void TfrmSetTool::ProbePrinterPort() {
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  if (!dev || !dev->Created) return;
  try {
    const QString section = gKotugiVar->PrtInfoSec_OpenPort;
    // "UnKnown" stays behind when the open never returns, which the next run notices.
    gKotugiVar->WritePrtInfoValue(section, QStringLiteral("OpenPortBeforeInfo"), QStringLiteral("Dt:") + Now());
    gKotugiVar->WritePrtInfoValue(section, QStringLiteral("OpenPortPrtPort"), dev->PortText);
    gKotugiVar->WritePrtInfoValue(section, gKotugiVar->PrtInfoKey_OpenPortRes, QStringLiteral("UnKnown"));
    const bool opened = dev->OpenPort(false);
    gKotugiVar->WritePrtInfoValue(section, QStringLiteral("OpenPortAfterInfo"), QStringLiteral("Dt:") + Now());
    if (!opened) {
      gKotugiVar->WritePrtInfoValue(section, gKotugiVar->PrtInfoKey_OpenPortRes, QStringLiteral("Failed"));
      gKotugiVar->WritePrtInfoValue(section, QStringLiteral("OpenPortTime"), Now());
      return;
    }
    gKotugiVar->WritePrtInfoValue(section, gKotugiVar->PrtInfoKey_OpenPortRes, QStringLiteral("Succ"));
    gKotugiVar->WritePrtInfoValue(section, QStringLiteral("OpenPortTime"), Now());
    const QString nameSection = gKotugiVar->PrtInfoSec_PrtName;
    gKotugiVar->WritePrtInfoValue(nameSection, QStringLiteral("Get_PrtName_BeforeInfo"), QStringLiteral("Dt:") + Now());
    gKotugiVar->WritePrtInfoValue(nameSection, gKotugiVar->PrtInfoKey_PrtNameRes, QStringLiteral("UnKnown"));
    gKotugiVar->WritePrtInfoValue(nameSection, QStringLiteral("Get_PrtName_AfterInfo"), QStringLiteral("Dt:") + Now());
    gKotugiVar->WritePrtInfoValue(nameSection, gKotugiVar->PrtInfoKey_PrtNameRes, QStringLiteral("Succ"));

    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);
    gKotugiVar->WritePrtInfoValue(QStringLiteral("PrtInfo"), QStringLiteral("PrinterName"), canonical);
    gKotugiVar->WritePrtInfoValue(QStringLiteral("PrtInfo"), QStringLiteral("PrtName"), QString());
    gKotugiVar->WritePrtInfoValue(QStringLiteral("PrtInfo"), QStringLiteral("PrtNameReadTime:"), Now());
    dev->ClosePort(true);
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
