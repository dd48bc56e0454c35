// The More menu of the parameter page and its Test submenu (debug mode only), with the Test
// submenu's calls into the developer windows and its raw read of one setting.
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <stdexcept>

#include "app/LangSeam.h"
#include "app/TraceSink.h"
#include "app/mdlConstVar.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadServices.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_SetTool2.h"
#include "parameters/ParamPageShell.h"
#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"
#include "printer/dialogs/frm_Byte2Str.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

constexpr int kRawReadTries = 11;
constexpr int kRawReadSize = 1024;

// The device channel, which these items cannot do without; its absence is an error of the item.
TDevPrt* DevPrt() {
  TDevPrt* dev = shell::DeviceChannel();
  if (!dev) throw std::runtime_error("the device channel does not exist");
  return dev;
}

using shell::Info;

// A switch read of the device channel: the value in an information box when the printer answered.
void ShowSwitch(int32_t (TDevPrt::*get)(bool, QString&)) {
  QString value;
  if ((DevPrt()->*get)(true, value) == 1) Info(value);
}

// The Ethernet switch's failure box: the interruption, what went wrong, the site's number.
void ShowEthSwitchBreakDown(const QString& message) {
  if (gGlobalVar)
    gGlobalVar->ShowError(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + message +
                          QStringLiteral(" (ERRNO:20191121_180401)"));
}

void SetEthSwitch(const QString& value) {
  TDevPrt* dev = DevPrt();
  try {
    const int32_t result = SetEthSwitchAndRestart(*dev, value);
    const QString set = LangText(QStringLiteral("Lang_Word_Set"));
    const QString exclamation = LangText(QStringLiteral("Lang_Word_Exclamation"));
    if (result == 1)
      Info(set + LangText(QStringLiteral("Lang_Word_Success")) + exclamation);
    else if (result == -1)
      // Refused (a word where the key path takes a number) or not written: never silently.
      ShowEthSwitchBreakDown(set + LangText(QStringLiteral("Lang_Word_fail")) + exclamation);
  } catch (const std::exception& e) {
    ShowEthSwitchBreakDown(QString::fromUtf8(e.what()));
  }
}

}  // namespace

void TfrmSetTool::btnMoreClick() {
  PMenuMore->popup(QCursor::pos() + QPoint(0, 10));
}

void TfrmSetTool::mitemResetPrinterClick() {
  if (RefuseWhenPrinterBusy()) return;
  DevPrt()->DoResetPrinter(true);
}

void TfrmSetTool::CreateTestMainForm() {
  CreateTestMainWindow()->show();
}

void TfrmSetTool::mitemFrmTestMainClick() {
  CreateTestMainForm();
}

void TfrmSetTool::mitemGetPrtBasNameClick() {
  if (!DebugModeOn()) return;
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  Info(QStringLiteral("Test - PrtDefName:") + shown + QStringLiteral(",PrtBasName:") + canonical);
}

void TfrmSetTool::mitemChangeCurPrtNameClick() {
  if (!gGlobalFunc) return;
  const QString name = gGlobalFunc->InputText(QStringLiteral("Please Input ModelName"),
                                              QStringLiteral("ModelName:"), QStringLiteral("tZ4K"));
  const int found = ComboBox5->findText(name);
  if (found < 0) {
    Info(QStringLiteral("无此机型"));
    return;
  }
  ComboBox5->setCurrentIndex(found);
  ComboBox5Change();
}

void TfrmSetTool::mitemSetDefPrtClick() {
  if (!gGlobalFunc || !gKotugiVar) return;
  const QString section = QStringLiteral("T1");
  const QString key = QStringLiteral("DefPrt");
  const QString current = gKotugiVar->ReadPrtInfoValue(section, key);
  const QString name =
      gGlobalFunc->InputText(QStringLiteral("Please Input ModelName"), QStringLiteral("ModelName:"), current);
  gKotugiVar->WritePrtInfoValue(section, key, name);
}

void TfrmSetTool::mitemFrmByte2StrClick() {
  if (!gKotugiVar) return;
  // One window for the whole run, kept (and freed) by the session store.
  if (!gKotugiVar->Byte2StrForm) gKotugiVar->Byte2StrForm = new TfrmByte2Str();
  static_cast<TfrmByte2Str*>(gKotugiVar->Byte2StrForm)->show();
}

void TfrmSetTool::mitemFs_fatfs_format_diskClick() {
  if (RefuseWhenPrinterBusy()) return;
  DevPrt()->DoFormatDisk(true);
}

void TfrmSetTool::mitemMFWidthClick() {
  if (gGlobalVar) gGlobalVar->ShowMsgFormSized(QString::number(width()), 113, 396);
}

void TfrmSetTool::mitemTestInputDataClick() {
  if (!DebugModeOn()) return;
  paramShell_->FillSampleWifiAddresses();
}

void TfrmSetTool::mitemShowFrmSetTool2Click() {
  // The reduced window makes a printer object and a model of its own.
  if (RefuseWhenPrinterBusy()) return;
  ShowSetTool2Modal(this);
}

void TfrmSetTool::mitemPortCloseClick() {
  if (RefuseWhenPrinterBusy()) return;
  CloseSharedPort();
}

void TfrmSetTool::mitemPortOpenClick() {
  if (RefuseWhenPrinterBusy()) return;
  OpenSharedPort();
}

void TfrmSetTool::mitemClearReadBuffer_1Click() {
  if (RefuseWhenPrinterBusy()) return;
  DrainSharedPort();
}

void TfrmSetTool::DebugGetValRaw(const QString& name) {
  // The port is as the caller left it. The reply is traced as hex: it may hold any byte.
  const QByteArray frame = QByteArray("\x1B\x1C& V1 getval \"") + UnicodeToAnsi(name) + QByteArray("\"\r\n");
  SdkPortWrite(frame);
  QByteArray reply;
  for (int i = 0; i < kRawReadTries; ++i) {
    QByteArray buffer(kRawReadSize, '\0');
    uint32_t count = 0;
    gLastPortResult = SdkPortRead(buffer.data(), kRawReadSize, count);
    reply += buffer.left(static_cast<qsizetype>(std::min<uint32_t>(count, kRawReadSize)));
  }
  const QString text = gLastPortResult.load() != 0 ? QString() : BytesToHexSpacedAll(reply);
  TraceText(text);
  TestMainLog(QStringLiteral("DebugGetValRaw ") + name + QLatin1Char(':') + text);
}

void TfrmSetTool::mitem_QZ_GetVal_PARA_use_capacityClick() {
  if (RefuseWhenPrinterBusy()) return;
  RunOnReopenedSharedPort([this] { DebugGetValRaw(QStringLiteral("use_capacity")); });
}

void TfrmSetTool::mitemPaperWidthClick() {
  if (RefuseWhenPrinterBusy()) return;
  ShowSwitch(&TDevPrt::GetPaperWidth);
}

void TfrmSetTool::mitemNetSwitchGetClick() {
  if (RefuseWhenPrinterBusy()) return;
  ShowSwitch(&TDevPrt::GetEthSwitch);
}

void TfrmSetTool::mitemNetSwitchSetOnClick() {
  if (RefuseWhenPrinterBusy()) return;
  SetEthSwitch(gConstVar ? gConstVar->TestEthSwitchOn : QStringLiteral("on"));
}

void TfrmSetTool::mitemNetSwitchSetOffClick() {
  if (RefuseWhenPrinterBusy()) return;
  SetEthSwitch(gConstVar ? gConstVar->TestEthSwitchOff : QStringLiteral("off"));
}

void TfrmSetTool::mitemWSwitchGetClick() {
  if (RefuseWhenPrinterBusy()) return;
  ShowSwitch(&TDevPrt::GetWlanSwitch);
}

void TfrmSetTool::mitemWKeyRequireGetClick() {
  if (RefuseWhenPrinterBusy()) return;
  ShowSwitch(&TDevPrt::GetWlanKeyRequire);
}

void TfrmSetTool::mitemDownFontsClick() {
  if (RefuseWhenPrinterBusy()) return;
  DownloadServices().ShowDownFontsDialog();
}

void TfrmSetTool::mitemDownFonts_2Click() {
  if (RefuseWhenPrinterBusy()) return;
  DownloadServices().ShowDownPaperRollKeyFontDialog();
}
