// Model application and the port probe of the main window: the names of the chosen model, the port
// last used with it, the open/detect/close that fixes the protocol generation and the resolution,
// the probe's record in PrtInfo.ini and the warning of the next run.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <exception>
#include <optional>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/VersionCompare.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "mainwindow/ModelControls.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/mdlModelSettings.h"
#include "parameters/ParamPageShell.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"

namespace {

using shell::kPermFwVersionCheck;

// Permission number of the online firmware-version check.

TPortWords PortWords() {
  // Kind numbers run from 1 to 4 and the array from 0, so kind 4 fills words[3]. The words are
  // fetched anew on each call and so follow the language table in force at that moment.
  TPortWords words;
  for (int kind = 1; kind <= 4; ++kind) PortTypeTextFromIndex(kind, words[kind - 1]);
  return words;
}

// The ZPL label of the debug extras: writes an RFID tag and reads it back.
QString RfidTestLabel() {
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
  // fromUtf8 is needed for the Chinese text in one of the lines. The last line gets its CR LF too,
  // so repeated copies of the label stay separate lines.
  for (const char* line : lines) label += QString::fromUtf8(line) + QStringLiteral("\r\n");
  return label;
}

}  // namespace

// ---- Names ----

void TfrmSetTool::GetSelectedModelNames(QString& shownName, QString& canonicalName) const {
  // With nothing chosen (index -1) the shown name is empty, whatever text the combo still
  // displays, and the canonical name is derived from that empty name.
  shownName = ComboBox5->currentIndex() >= 0 ? ComboBox5->currentText() : QString();
  canonicalName = CanonicalModelName(shownName, false);
}

void TfrmSetTool::GetModelNamesByIndex(int index, QString& shownName) const {
  shownName = ComboBox5->itemText(index);
}

void TfrmSetTool::SelectModelByName(const QString& shownName) {
  const int found = ComboBox5->findText(shownName);
  // An unknown name leaves the present choice as it is, and the caller is not told.
  if (found >= 0) ComboBox5->setCurrentIndex(found);
}

void TfrmSetTool::SelectModelIfNone(const QString& shownName) {
  if (ComboBox5->currentIndex() < 0) SelectModelByName(shownName);
}

void TfrmSetTool::SavePortTypeForModel(const QString& shownName, int portKindIndex) {
  // The leading :: is needed: inside the class the plain name finds this method, which hides the
  // free function of the same name.
  if (gKotugiVar) ::SavePortTypeForModel(*gKotugiVar, shownName, portKindIndex);
}

void TfrmSetTool::SelectPortTypeByText(const QString& text) {
  ::SelectPortTypeByText(*cbbPortType, text);
}

void TfrmSetTool::GetReprintAfterErrorSupport(bool& style1, bool& style2) const {
  // The first feature is a veto: a model that has it gets false even if it has the second one too.
  // Both styles receive the same answer.
  const bool supported = !FeatureSupported(FTNNo_ReprintAfterError_SupportStyle__02_IsN) &&
                         FeatureSupported(FTNNo_ReprintAfterError_SupportStyle__01_IsY);
  style1 = supported;
  style2 = supported;
}

// ---- Detection ----

int TfrmSetTool::DetectCmdGeneration(TKeepGeneration keep) {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  // Asks for the version without the resolution. The result reaches the window through
  // ShowDetection, and keep is handed on to the detection. The callers open the port first.
  return DetectAndShow(
      canonical, TDetectQueries::Version, [this](const TDetection& found) { ShowDetection(found); }, keep);
}

int TfrmSetTool::DetectCmdGenerationAndDpi() {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  // This method opens no port itself; ApplySelectedModel holds a session open around the call.
  return DetectAndShow(canonical, TDetectQueries::VersionAndDpi,
                       [this](const TDetection& found) { ShowDetection(found); });
}

// ---- Model application ----

void TfrmSetTool::ApplySelectedModel() {
  // Under another operation's run the port stays as the run has it: no new descriptor, no open, no
  // detection; the generation and resolution found before stay.
  const bool portFree = !PortHeldByAnotherRun();
  if (EditionHidesSpaceCaptionsOnModel()) {
    fonts_->HideStorageCaption();
    files_->HideSpaceCaption();
    firmware_->HideStorageCaption();
  }
  // Kept as the index that ComboBox5Change goes back to when it refuses another model.
  FModelIndex = ComboBox5->currentIndex();
  paramShell_->DisableWrite();

  const QString shown = ComboBox5->currentIndex() >= 0 ? ComboBox5->currentText() : QString();
  // ComboBox5Change compares its name with the one stored below, so both must be built with the
  // same flag; otherwise an unchanged model could look like another one.
  const QString canonical = CanonicalModelName(shown, true);
  if (gKotugiVar) {
    gKotugiVar->SetPrtModel(canonical);
    gKotugiVar->SetShownModelName(shown);
    gKotugiVar->SetShownModelName2(shown);
  }
  // Set ahead of the steps below because the window reads the current model from here,
  // FillPrintSpeedList for one.
  gCurrentFtnModel = canonical;

  if (portFree) {
    // The port-kind combo is refilled here; its change handler must not act on the half-done fill.
    const QScopedValueRollback quiet(FPortTypeChangeEnabled, false);
    const TPortWords words = PortWords();
    cbbPortType->clear();
    cbbPortType->addItems(PortKindsForModel(canonical, words));
    // Qt selects the first item added to an empty combo. Index -1 removes that accidental choice,
    // so that a kind is selected by RestoreSavedPort or not at all.
    cbbPortType->setCurrentIndex(-1);
    TSavedPort saved;
    // The editions in this list start without the saved port: their first pass leaves saved at its
    // defaults and sets the flag, and later passes read the saved port like the other editions.
    if (!IsModelInList(gOemCo, FirstApplyIgnoresSavedPortEditions) || FSavedPortAllowed) {
      if (gKotugiVar) saved = ReadSavedPort(*gKotugiVar, shown);
    } else {
      FSavedPortAllowed = true;
    }
    if (gKotugiVar && gKotugiVar->DevPrt) {
      // A result of 0 names no port kind, so the ModelPortKind from before stays.
      const int modelPortKind = RestoreSavedPort(*cbbPortType, saved, words);
      if (modelPortKind != 0 && gGlobalVar) gGlobalVar->ModelPortKind = modelPortKind;
    }
    SavePortTypeForModel(shown, PortTypeIndexFromText(cbbPortType->currentText()));
    // Called directly because the change handler is muted in this block; without it the descriptor
    // and the device's port kind would still be those of the previous model.
    ApplyPortType();
  }

  if (portFree) {
    // A failed open is not reported here: the queries get no answer, the generation becomes 0, and
    // the probe records the failure for the next run.
    std::optional<TPortSession> port;
    // Opened before the detection and held to the end of this block, so the version, resolution
    // and language queries share one session. ProbePrinterPort opens its own later.
    if (gKotugiVar && gKotugiVar->DevPrt) port.emplace(PortBox::Quiet, PortRoute::Channel);
    DetectCmdGenerationAndDpi();
    if (IsModelInList(canonical, FirstFamilyModels)) ParameterServices().ReadPrinterLanguage(*this);
  }

  // From here on the steps also run while another operation holds the port. They then go by the
  // generation and resolution found earlier.
  ParameterServices().FillReprintAfterErrorCombo(*this);

  if (gKotugiVar) SaveLastSelectedModel(*gKotugiVar, shown);
  gCmdsDll.CmdsSetPrinterDefName(shown);
  gCmdsDll.CmdsSetPrinterBasName(canonical);
  LoadAppPermissionFlag();
  if (gKotugiVar) gKotugiVar->RebuildPostPrintActions();
  ParameterServices().FillPaperSensorCombo(*this, 2);
  ParameterServices().FillSensorSelectCombo(*this, 2);

  ParameterServices().ApplyPageModel(*this);
  ModelControls().Apply(*this);

  // Asked on the first application of a model and not again. ComboBox5Change calls this method
  // before ProbePrinterPort, so the warning is built from the record as it was before this run's
  // probe writes to it.
  if (!FProbeWarned) WarnIfLastProbeFailed();
}

void TfrmSetTool::LoadFactoryDefaultSettings() {
  if (!paramShell_->ProductionLineShown(*this)) return;
  if (DebugModeOn()) {
    // The question comes once per window; its answer is kept and also decides later calls. Outside
    // debug mode the defaults load without a question.
    if (!FLoadDefaultsAsked) {
      FLoadDefaultsAsked = true;
      FLoadDefaultsAnswer = gGlobalVar->AskMsgForm(QStringLiteral("是否载入上次读取的信息？"),
                                                   gGlobalVar->MsgBoxHeight, gGlobalVar->MsgBoxWidth);
    }
    if (!FLoadDefaultsAnswer) return;
  }
  ParameterServices().LoadDefaultSettings(*this, ComboBox5->currentText());
}

void TfrmSetTool::ComboBox5Change() {
  // Another model under a running operation would change what the run goes by (its protocol path,
  // its features): the choice goes back. The same model again is applied without the port.
  if (CanonicalModelName(ComboBox5->currentText(), true) != gCurrentFtnModel && RefuseWhenPrinterBusy()) {
    // If setting the index brings this handler up again, the names match by then, so the refusal
    // is not reached a second time and the old model is simply applied.
    ComboBox5->setCurrentIndex(FModelIndex);
    return;
  }
  // The model must be applied before the probe, which takes its name from the combo and opens the
  // port that was set up here.
  ApplySelectedModel();
  if (!PortHeldByAnotherRun()) {
    // The panel object lives to the end of the block, so the waiting text covers the whole probe.
    const auto waiting = shell::WaitingPanelScope(this, pnlWaiting,
                                                  LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
    ProbePrinterPort();
  }
  DownloadServices().UpdateFileTypeControls(*files_);
}

// ---- The port probe and the next run's warning ----

void TfrmSetTool::ProbePrinterPort() {
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  // A device that is not created is not probed, and its record stays as it was.
  if (!dev || dev->Created == 0) return;
  // The port and the probe's record are a running operation's to keep.
  if (PortHeldByAnotherRun()) return;
  try {
    std::optional<TPortSession> port;
    // Without an open port the probe ends here, so the recording of the model and the online check
    // below are both left out.
    if (!ProbeOpenDevicePort(*gKotugiVar, port)) return;
    QString shown, canonical;
    GetSelectedModelNames(shown, canonical);

    if (DebugModeOn()) {
      const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
      // The message appears once a day: a stored date other than today's shows it and is then
      // replaced, so the next probe on the same day finds them equal and skips it.
      if (gKotugiVar->ReadPrtInfoValue(gKotugiVar->PrtInfoSec_Is1, gKotugiVar->PrtInfoKey_Is1Date) != today) {
        gGlobalVar->ShowMsgFormSized(QStringLiteral("__:从设备读取到的机型:"), 113, 396);
        gKotugiVar->WritePrtInfoValue(gKotugiVar->PrtInfoSec_Is1, gKotugiVar->PrtInfoKey_Is1Date, today);
      }
      setWindowTitle(LangText(QStringLiteral("Caption")) + QStringLiteral("  ") +
                     shell::CaptionVersionText() + QStringLiteral("  ") + QStringLiteral(" (") + gToolType +
                     QStringLiteral(" ") + gOemCo + QStringLiteral(")"));
      TestMainLog(QStringLiteral("test - 从设备读取到的机型:"));
    }

    // Reached when the port opened and nothing above threw, so the model is recorded after a probe
    // that got through.
    RecordProbedModel(*gKotugiVar, canonical);
    // Closed before the online check, so a slow answer from the service does not keep the
    // printer's port occupied.
    port->Close();

    // The check needs both the user's setting "1" and a permission value of 1; either one missing
    // skips it.
    if (gKotugiVar->CheckFwWhenSelPrt == QLatin1String("1") && gGlobalVar &&
        gGlobalVar->GetPermissionByNo(kPermFwVersionCheck) == 1) {
      QString latest, link, out3, out4, out5;
      if (gCmdsDll.CmdsGetPrtFirmwareLastOutputInfo(gKotugiVar->FwVerServiceAddr, shown, latest, link, out3,
                                                    out4, out5)) {
        const QString zero = QStringLiteral("{0}");
        // This text is the base for both outcomes. If latest is newer than the printer's version,
        // the other message replaces it whole; if not, a second text is appended to it after a
        // blank.
        firmware_->LatestVersionEdit()->setText(
            ReplaceFirst(LangText(QStringLiteral("Lang_All_00210077_11")), zero, latest));
        // The version of the last version query stands in the firmware page's edit.
        if (IsNewerFirmwareVersion(latest, firmware_->CurrentVersionEdit()->text()))
          firmware_->LatestVersionEdit()->setText(
              ReplaceFirst(LangText(QStringLiteral("Lang_All_00210068_11")), zero, latest));
        else
          firmware_->LatestVersionEdit()->setText(firmware_->LatestVersionEdit()->text() +
                                                  QStringLiteral(" ") +
                                                  LangText(QStringLiteral("Lang_All_00210072_11")));
      }
    }
  } catch (const std::exception& e) {
    // The session is declared inside the try block, so it is already destroyed when this message
    // appears. The exception goes no further, and the model change carries on.
    if (gGlobalVar)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                           QString::fromUtf8(e.what()) + QStringLiteral(" (ERRNO:20191009_144701)"));
  }
}

void TfrmSetTool::WarnIfLastProbeFailed() {
  // Set before the early return and before the question is shown, so this counts as the one
  // attempt even when there is nothing to read or the dialog lets another model change in.
  FProbeWarned = true;
  if (!gKotugiVar) return;
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  const QString text = LastProbeWarningText(*gKotugiVar, canonical);
  // An empty text means there is nothing to warn about. The answer to the question is not used.
  if (!text.isEmpty()) TGlobalFunc().Confirm(text);
}

// ---- Debug extras ----

void TfrmSetTool::ApplyDebugExtras() {
  if (!DebugModeOn()) return;
  SwitchLanguage();
  setMinimumSize(0, 0);
  // QWIDGETSIZE_MAX is Qt's own default maximum; together with the zero minimum it lifts any fixed
  // size from the window.
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Each of the four copies is a complete label from ^XA to ^XZ.
  console_->ShowOnFirstPage(RfidTestLabel().repeated(4));
}
