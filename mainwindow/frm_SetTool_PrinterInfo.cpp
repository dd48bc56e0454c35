// The printer-information and printer-state boxes of the printer panel: what the connected printer
// reports about itself (version, serial number, cutter counter, printed length) and its status
// bytes, and the factory-mode write of the serial number. Each action opens the port, talks and
// closes it again, on the UI thread with its button disabled, so one exchange runs at a time.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/core/ParamMessages.h"
#include "printer/PortOwner.h"
#include "printer/PrinterInfo.h"
#include "printer/PrinterStatus.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

// Key id 1 holds the serial number as a text of this many bytes.
constexpr uint8_t kSerialNoKeySize = 32;

void ErrorBox(const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowError(text);
}

QString WithArgument(const QString& templ, const QString& argument) {
  return TGlobalFunc().ReplaceFirst(templ, QStringLiteral("{0}"), argument);
}

// A query brought nothing at all: no byte and no text.
bool Missing(const QString& text, int count) {
  return count == 0 && text.isEmpty();
}

QString Ask(const TInfoQuery& query, int& count) {
  count = 0;
  return query.twoReads ? GetValExTwoReads(query.name, count) : GetValEx(query.name, count);
}

// The button of a running action: disabled now, enabled again when the action ends (also by an
// error), so that a second click cannot start a second exchange meanwhile.
[[nodiscard]] auto BusyButton(QPushButton* button) {
  button->setEnabled(false);
  return qScopeGuard([button] { button->setEnabled(true); });
}

// One step of the serial-number write; true when it reported success.
bool RunSerialStep(TSerialStep step, const QString& typed, const QString& trimmed) {
  uint8_t ok = 0;
  const auto access = static_cast<uint8_t>(gAccessLevel);
  switch (step) {
    case TSerialStep::UnlockParams:
      return KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_unlock_para)) == 0 && ok == 1;
    case TSerialStep::KeyText:
      return SetKeyText(kKeyTypeText, ok, false, access, kKeyId_serial_no, trimmed, false,
                        kSerialNoKeySize) == 0 &&
             ok == 1;
    case TSerialStep::TextSetVal:
      // The text path sends the serial number as it was typed, blanks included.
      return SetValTraced(QByteArray(kCmd_serial_no), typed) == kCmdWritten;
    case TSerialStep::SaveParams:
      return KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_save_param_zone)) == 0 && ok == 1;
    case TSerialStep::Reset:
      return SendDo(QByteArray(kCmd_reset_printer)) == kCmdWritten;
  }
  return false;
}

}  // namespace

void TfrmSetTool::ConnectPrinterInfoHandlers() {
  ConnectGuarded(btnGetState, &QPushButton::clicked, "frmSetTool.btnGetStateClick",
                 [this] { btnGetStateClick(); });
  ConnectGuarded(btnGetPrinterInfo, &QPushButton::clicked, "frmSetTool.btnGetPrinterInfoClick",
                 [this] { btnGetPrinterInfoClick(); });
  ConnectGuarded(Button11, &QPushButton::clicked, "frmSetTool.Button11Click", [this] { WriteSerialNo(); });
}

void TfrmSetTool::ApplyPrinterInfoLanguage() {
  lblVersion->setText(LangFileText(QStringLiteral("lblVersion")));
  lblNO->setText(LangFileText(QStringLiteral("lblNo")));
  lblCutTimes->setText(LangFileText(QStringLiteral("lblCutTimes")));
  lblPrtL->setText(LangFileText(QStringLiteral("lblPrtL")));
  Label2->setText(LangFileText(QStringLiteral("lblPrintLengthUnit")));
  btnGetPrinterInfo->setText(LangFileText(QStringLiteral("btnGetPrinterInfo")));
  btnGetState->setText(LangFileText(QStringLiteral("btnGetState")));
}

// ---- Printer state ----

// The late reply of an earlier query, which may still be on its way, must not be taken for the
// status bytes.
void TfrmSetTool::DrainPrinterReply() {
  DrainPrinterReplyOnPort();
}

void TfrmSetTool::btnGetStateClick() {
  if (RefuseWhenPrinterBusy()) return;
  const auto busy = BusyButton(btnGetState);
  REStatus->clear();
  TPortSession port;
  if (!port) return;  // the port layer has said why
  DetectCmdGeneration();
  if (gCmdGeneration == 0) {
    // Nothing is asked of a printer whose protocol is unknown.
    ErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return;
  }
  const QString model = AppliedModel();
  const TStatusColumn column = StatusColumnFor(gCmdGeneration, model);
  // A late reply of an earlier query would be taken for the status bytes; the printers of the
  // extended column answer in time.
  if (column == TStatusColumn::Generation2Plain) DrainPrinterReply();
  QByteArray bytes;
  const int count = GetValBytes5(QByteArray(kCmd_printer_status), bytes);
  REStatus->setPlainText(
      StatusText(column, model, bytes, count, [](const QString& key) { return LangFileText(key); }));
}

// ---- Printer information ----

void TfrmSetTool::btnGetPrinterInfoClick() {
  if (RefuseWhenPrinterBusy()) return;
  const auto busy = BusyButton(btnGetPrinterInfo);
  const auto waiting =
      shell::WaitingPanelScope(this, pnlWaiting, LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
  TPortSession port;
  if (!port) {
    if (!port.error().isEmpty()) shell::ShowWaitingPanel(this, pnlWaiting, port.error());
    return;
  }
  // The generation it stores is what the reading starts from; a version that did not come leaves the
  // one the window had.
  DetectCmdGeneration(TKeepGeneration::OnAnswer);
  ReadPrinterInfo();
}

void TfrmSetTool::ReadPrinterInfo() {
  const QString model = AppliedModel();
  int count = 0;

  const TVersionQueries versionQueries = VersionQueriesFor(model, gCmdGeneration);
  QString version = Ask(versionQueries.first, count);
  if (!versionQueries.fallback.name.isEmpty() && (count == 0 || version.isEmpty())) {
    version = Ask(versionQueries.fallback, count);
    if (count == 0 || version.isEmpty()) return;
  }
  txtVersion->setText(version);
  KeepInfoVersionGeneration(model, version, count);
  const TInfoPlan plan = PrinterInfoPlanFor(model, gCmdGeneration, gPermissionValue);

  switch (plan.serialWay) {
    case TSerialRead::KeyText: {
      uint8_t ok = 0;
      QString serial;
      // A key read that brought no byte is no answer: the box keeps what it showed.
      if (GetKeyText(kKeyTypeText, ok, false, static_cast<uint8_t>(gAccessLevel), kKeyId_serial_no,
                     kSerialNoKeySize, serial) > 0 &&
          ok == 1)
        txtNO->setText(serial);
      break;
    }
    case TSerialRead::Text: {
      const QString serial = Ask(plan.serial, count);
      if (Missing(serial, count)) return;
      txtNO->setText(serial);
      break;
    }
    case TSerialRead::Skipped:
      break;
  }

  if (plan.readCutter) {
    QString cutter = Ask(plan.cutter, count);
    if (Missing(cutter, count)) return;
    if (plan.cutterShortNumber && !cutter.isEmpty()) cutter = ShortNumberText(cutter);
    txtCutTimes1->setText(cutter);
  }

  // A step before may have closed the port; the mileage is read on an open one.
  TPortSession mileage;
  if (!mileage) return;
  const QString length = Ask(plan.mileage, count);
  if (Missing(length, count)) return;
  QString shown;
  if (!FormatPrintedLength(length, gCmdGeneration, gLengthUnit, model, shown)) {
    ErrorBox(WithArgument(LangText(QStringLiteral("_Err_LengthNotNumber")), length));
    return;
  }
  txtMileage1->setText(shown);
}

// ---- Serial-number write ----

void TfrmSetTool::WriteSerialNo() {
  const QString typed = txtNO->text();
  const QString trimmed = typed.trimmed();
  if (trimmed.isEmpty()) return;
  if (!IsSerialNoSendable(typed)) {
    ErrorBox(LangText(QStringLiteral("_Err_SerialNoChars")));
    return;
  }
  // A key text longer than its frame would reach the printer cut (in a two-byte code page with half
  // a character): refused whole. The generation known now decides it before any frame; the one
  // detected below, before the write's first.
  const auto stepsFor = [&](int generation) {
    return SerialWriteStepsFor(AppliedModel(), generation, gAccessLevel == 0, gPermissionValue);
  };
  const auto refusedAsTooLong = [&](const std::vector<TSerialStep>& steps) {
    if (std::find(steps.begin(), steps.end(), TSerialStep::KeyText) == steps.end() ||
        KeyTextFits(trimmed, kSerialNoKeySize))
      return false;
    QString caption = lblNO->text().trimmed();
    if (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A))) caption.chop(1);
    ErrorBox(KeyTextTooLongLine(caption, kSerialNoKeySize).trimmed());
    return true;
  };
  if (refusedAsTooLong(stepsFor(gCmdGeneration))) return;
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  DetectCmdGeneration();
  if (gCmdGeneration == 0) {
    ErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
    return;
  }
  const std::vector<TSerialStep> steps = stepsFor(gCmdGeneration);
  if (refusedAsTooLong(steps)) return;
  // Every step is made even after one failed, so the printer still gets its reset; the box names
  // each step that failed.
  QStringList failed;
  for (const TSerialStep step : steps)
    if (!RunSerialStep(step, typed, trimmed)) failed << SerialStepName(step);
  port.Close();
  if (!failed.isEmpty()) {
    ErrorBox(WithArgument(LangText(QStringLiteral("_Err_SerialNoStep")), failed.join(QStringLiteral(", "))));
    return;
  }
  if (gGlobalVar)
    gGlobalVar->ShowInfo(LangText(QStringLiteral("msgSSC")) + QStringLiteral("\r\n") +
                         LangText(QStringLiteral("msgSRP")));
}
