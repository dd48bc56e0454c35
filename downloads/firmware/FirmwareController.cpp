/*
 * Runs the firmware panel: picking an image, sending it to the printer, switching to the test
 * program and showing the version check. An upgrade goes one of two ways: type-1 models get a
 * single worker with callbacks, the others a sender and a progress worker that share one TDfuRun.
 * Both ways lock the window with LockUiForDfu and release it with UnlockUiAfterDfu. The download
 * button's caption is part of the state, because a press under the running caption is a cancel.
 * The printer claim taken at the press moves into the run. StopAll ends everything for good.
 */
#include "downloads/firmware/FirmwareController.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <atomic>

#include "app/BoxSink.h"
#include "app/FileDialog.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/WorkerStop.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/PageHost.h"
#include "downloads/PageWords.h"
#include "downloads/RunHold.h"
#include "downloads/StorageSpace.h"
#include "downloads/firmware/FirmwareEnvBlock.h"
#include "downloads/firmware/FirmwareType1.h"
#include "downloads/firmware/FirmwareWorkers.h"
#include "downloads/screens/ScreenFiles.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "downloads/xfer/FirmwareSend.h"
#include "downloads/xfer/PortSteps.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/ModelRuleInput.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

using dlwords::Log;
using dlwords::TitledBox;
using ui::Make;

constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = 637;

QString UpgradeFailureText() {
  return LangText(QStringLiteral("msgUF")) + QStringLiteral("\r\n") + LangText(QStringLiteral("msgRP"));
}

// The hourglass on a control until the scope ends, whatever happens.
[[nodiscard]] auto BusyCursorOn(QWidget* w) {
  // The returned guard has to be kept in a named variable: a discarded one would put the default
  // cursor back before the work starts.
  if (gGlobalVar) gGlobalVar->SetBusyCursor(w);
  return qScopeGuard([w] {
    if (gGlobalVar) gGlobalVar->SetDefaultCursor(w);
  });
}

}  // namespace

TFirmwareController::TFirmwareController(QObject* parent) : QObject(parent), sync_(new TWorkerSync(this)) {}

TFirmwareController::~TFirmwareController() {
  // Does nothing more when the window has already called StopAll, which returns at once on
  // stopped_.
  StopAll();
}

void TFirmwareController::Bind(TPageHost& host, TScreenFileController& screens) {
  host_ = &host;
  screens_ = &screens;
}

// Bind has to come first, since screens_ is used here without a null check. Qt's tab order follows
// the order of creation, so moving a Make call changes where Tab goes even though the coordinates
// stay the same.
void TFirmwareController::Build(QWidget* panel) {
  // Top to bottom: the version check, the environment block, the firmware, the screen files, the
  // switch to the test program. Each control is made where Tab is to visit it.
  w.pnlDFU = panel;
  // The groups are placed by hand with 2 pixels between them: the version check covers 4 to 94,
  // this one 96 to 150 and the firmware group 152 to 268. A change of one height means moving the
  // groups below it.
  w.grpDownloadEnvVar = Make<QGroupBox>(panel, "grpDownloadEnvVar", kGroupLeft, 96, kGroupWidth, 54);
  w.envValue = Make<QLineEdit>(w.grpDownloadEnvVar, "cmbEnvVar", 136, 22, 270, 22);
  w.envValue->show();
  w.grpDownDFU = Make<QGroupBox>(panel, "grpDownDFU", kGroupLeft, 152, kGroupWidth, 116);
  w.grpDownDFU->setTitle(QStringLiteral("grpDownDFU"));
  screens_->Build(panel);
  w.grpCheckPrtFwVer = Make<QGroupBox>(panel, "grpCheckPrtFwVer", kGroupLeft, 4, kGroupWidth, 90);
  w.grpCheckPrtFwVer->setTitle(QStringLiteral("grpCheckPrtFwVer"));
  w.edtPFwCurrVer = Make<QLineEdit>(w.grpCheckPrtFwVer, "edtPFwCurrVer", 10, 24, 300, 22);
  w.edtPFwLastOutVer = Make<QLineEdit>(w.grpCheckPrtFwVer, "edtPFwLastOutVer", 10, 54, 300, 22);
  w.grpSwtToTstPgm = Make<QGroupBox>(panel, "grpSwtToTstPgm", kGroupLeft, 422, 230, 52);
  w.btnSwtToTstPgm = Make<QPushButton>(w.grpSwtToTstPgm, "btnSwtToTstPgm", 10, 18, 210, 28);
  w.btnSwtToTstPgm->setText(QStringLiteral("btnSwtToTstPgm"));
  // The storage caption stays empty until the printer told its free space.
  w.lblSpace = Make<QLabel>(panel, "lblSpace", 250, 450, 390, 18);
  w.lblSpace->setText(QStringLiteral("lblSpace"));
  ShowStorageOn(w.lblSpace);

  w.lblEnvVar = Make<QLabel>(w.grpDownloadEnvVar, "lblEnvVar", 10, 24, 120, 18);
  w.btnEnvVar = Make<QPushButton>(w.grpDownloadEnvVar, "btnEnvVar", 416, 20, 210, 26);

  w.lblSelectFile = Make<QLabel>(w.grpDownDFU, "lblSelectFile", 10, 24, 120, 18);
  w.txtFileName = Make<QLineEdit>(w.grpDownDFU, "txtFileName", 136, 22, 400, 22);
  w.txtFileName->setReadOnly(true);
  w.btnSF = Make<QPushButton>(w.grpDownDFU, "btnSF", 542, 21, 84, 24);
  w.btnSF->setText(QStringLiteral("..."));
  w.btnDownload = Make<QPushButton>(w.grpDownDFU, "btnDownload", 476, 54, 150, 28);
  // Stays disabled until btnSFClick has accepted a file name.
  w.btnDownload->setEnabled(false);
  w.lblProgressInfo = Make<QLabel>(w.grpDownDFU, "lblProgressInfo", 10, 58, 456, 18);
  w.lblProgressInfo->hide();
  w.proDFU = Make<QProgressBar>(w.grpDownDFU, "proDFU", 10, 88, 616, 16);
  w.proDFU->setTextVisible(false);
  w.proDFU->hide();
  screens_->BuildButtons();

  ConnectGuarded(w.btnSF, &QPushButton::clicked, this, "frmSetTool.btnSFClick", [this] { btnSFClick(); });
  ConnectGuarded(w.btnDownload, &QPushButton::clicked, this, "frmSetTool.btnDownloadClick",
                 [this] { btnDownloadClick(); });
  ConnectGuarded(w.btnEnvVar, &QPushButton::clicked, this, "frmSetTool.btnEnvVarClick",
                 [this] { btnEnvVarClick(); });
  ConnectGuarded(w.btnSwtToTstPgm, &QPushButton::clicked, this, "frmSetTool.btnSwtToTstPgmClick",
                 [this] { btnSwtToTstPgmClick(); });
}

void TFirmwareController::ApplyLanguage() {
  const auto text = [](const char* key) { return LangFileText(QString::fromLatin1(key)); };
  w.grpDownDFU->setTitle(text("grbDFU"));
  w.lblSelectFile->setText(text("lblSelectFile"));
  w.btnDownload->setText(text("msgDFU"));
  if (screens_) screens_->ApplyLanguage();
  w.grpDownloadEnvVar->setTitle(text("Lang_grpDownloadEnvVar"));
  w.btnEnvVar->setText(text("Lang_btnEnvVar"));
  w.lblEnvVar->setText(text("Lang_lblEnvVar"));
  w.btnSwtToTstPgm->setText(text("Lang_Word_SwitchToTest"));
  // The idle caption was just written above. During a run the running caption must go back in the
  // new language, because btnDownloadClick compares the button's text with RunningCaption() and
  // would otherwise take the next press for a new start.
  if (Running()) w.btnDownload->setText(RunningCaption());
  // The group holds the factory-mode button alone: without it the group would stand empty.
  w.grpSwtToTstPgm->setVisible(gAccessLevel == 0);
}

void TFirmwareController::ApplyModel(const TModelRuleInput& facts) {
  w.grpDownloadEnvVar->setVisible(facts.Ftn(FTNNo_DownloadEnvVar_0));
  w.lblSelectFile->setVisible(!facts.Ftn(FTNNo_DownloadDFU_Ota));
  w.grpDownDFU->update();
  // The check is offered only when all three conditions hold. With fwCheckAllowed true and
  // generation 1, for example, the button below is enabled but stays hidden, and so does the
  // latest-version field.
  const bool allowed = facts.fwCheckAllowed && facts.generation != 1 && !facts.In(DetectionModels);
  if (w.btnChkPrtFwVer) {
    w.btnChkPrtFwVer->setEnabled(facts.fwCheckAllowed);
    w.btnChkPrtFwVer->setVisible(allowed);
  }
  w.edtPFwLastOutVer->setVisible(allowed);
  if (w.txtSupport_PFwCurrVer) w.txtSupport_PFwCurrVer->hide();
}

// These four controls are handed in, not made by Build, so they can still be null when the model
// or language step runs. Code that uses them has to check first.
void TFirmwareController::AttachCheckControls(QLineEdit* caption, QPushButton* check, QPushButton* dialog,
                                              QLabel* note) {
  w.edtLbl_PFwCurrVer = caption;
  w.btnChkPrtFwVer = check;
  w.btnCheckPrtFwVer = dialog;
  w.txtSupport_PFwCurrVer = note;
}

void TFirmwareController::ApplyCheckLanguage() {
  const QString checkText = LangText(QStringLiteral("Lang_All_00210067_12"));
  if (w.btnCheckPrtFwVer) {
    w.btnCheckPrtFwVer->setVisible(DebugModeOn());
    w.btnCheckPrtFwVer->setText(checkText);
  }
  // An edition with its own texts for this language changes both the title and the caption key.
  // The title goes to the group and to the check button, so the two read the same.
  const bool own = EditionOwnTextsIn(gLangId);
  const QString title = own ? LangFileText(QStringLiteral("checkFw")) : checkText;
  if (w.edtLbl_PFwCurrVer)
    w.edtLbl_PFwCurrVer->setText(
        LangFileText(own ? QStringLiteral("currentVersion") : QStringLiteral("lblPrinterVersion")));
  SetCheckTitle(title);
  if (w.btnChkPrtFwVer) w.btnChkPrtFwVer->setText(title);
  if (gGlobalFunc && w.edtLbl_PFwCurrVer) gGlobalFunc->SetEditReadOnly(w.edtLbl_PFwCurrVer);
  // This also empties both version fields, so a version shown before a language step is gone until
  // ShowPrinterVersion is called again.
  ResetVersionEdits();
}

void TFirmwareController::ApplyFactoryMode(bool factory) {
  w.btnSwtToTstPgm->setVisible(factory);
}

void TFirmwareController::PresetDebugEnvValue() {
  w.envValue->setText(QStringLiteral("hn9kw0"));
}

void TFirmwareController::ClearStorageCaption() {
  w.lblSpace->clear();
}

void TFirmwareController::HideStorageCaption() {
  w.lblSpace->hide();
}

void TFirmwareController::SetCheckTitle(const QString& title) {
  w.grpCheckPrtFwVer->setTitle(title);
}

void TFirmwareController::ResetVersionEdits() {
  if (gGlobalFunc) {
    gGlobalFunc->SetEditReadOnly(w.edtPFwCurrVer);
    gGlobalFunc->SetEditReadOnly(w.edtPFwLastOutVer);
  }
  w.edtPFwCurrVer->clear();
  w.edtPFwLastOutVer->clear();
}

void TFirmwareController::ShowPrinterVersion(const QString& version) {
  w.edtPFwCurrVer->setText(version);
}

// Listing the firmware group locks its download button too, so no upgrade can be started from it
// while these controls are disabled. LockUiForDfu differs here: it leaves that group enabled.
QList<QWidget*> TFirmwareController::LockedForScreenDownload() const {
  return {w.grpCheckPrtFwVer, w.grpDownloadEnvVar, w.grpDownDFU, w.btnSwtToTstPgm};
}

void TFirmwareController::SetOtaFrameBusy(bool busy) {
  w.grpDownloadEnvVar->setEnabled(!busy);
  screens_->SetGroupEnabled(!busy);
  w.btnSwtToTstPgm->setEnabled(!busy);
  if (busy)
    w.grpDownloadEnvVar->setCursor(Qt::WaitCursor);
  else
    w.grpDownloadEnvVar->unsetCursor();
  screens_->SetGroupBusyCursor(busy);
}

void TFirmwareController::btnSFClick() {
  TFileDialog& dialog = host_->OpenDialog();
  dialog.Filter = NamedFilter("Lang_Filter_Firmware", QStringLiteral("*.zip;*.ext4;*.img;*.bin"));
  // A dismissed dialog leaves the earlier choice and the button as they were.
  if (!dialog.Execute()) return;
  // The name goes into the announcement ("name,size,"): a quote, comma, semicolon or control byte
  // would change what the printer is told. The start takes the name from the shown file.
  if (const QString refused = UnsendableFileNameText(QFileInfo(dialog.FileName).fileName());
      !refused.isEmpty()) {
    // The earlier choice is dropped as well, so the button cannot start a file other than the one
    // the user just tried to pick.
    w.txtFileName->clear();
    w.btnDownload->setEnabled(false);
    dlwords::Box(BoxKind::Error, "_MSG_Title_Error", refused);
    return;
  }
  // The new choice also hides the bar and text left over from an earlier run.
  w.txtFileName->setText(dialog.FileName);
  w.proDFU->hide();
  w.lblProgressInfo->hide();
  w.btnDownload->setEnabled(true);
}

void TFirmwareController::btnEnvVarClick() {
  DownloadEnvironmentBlock(host_->ProgramFolder() + QStringLiteral("env.txt"), w.envValue->text(),
                           host_->HostWindow(), w.btnEnvVar);
}

void TFirmwareController::btnSwtToTstPgmClick() {
  // Another run's port result is not this press's to overwrite.
  if (RefuseWhenPrinterBusy()) return;
  const int result = SendDo(QByteArrayLiteral("\"switch_test\""));
  gLastPortResult = result;
  // A port that did not open has said so in its own box; nothing reached the printer.
  if (result == kCmdPortNotOpen) return;
  // Any result other than the two failure codes counts as sent and gets the information box.
  if (result == kCmdWriteFailed)
    dlwords::Box(BoxKind::Error, "_MSG_Title_Error", LangText(QStringLiteral("_Err_WriteData")));
  else
    dlwords::Box(BoxKind::Info, "_MSG_Title_Message", LangText(QStringLiteral("msgSRP")));
}

// Used by both kinds of upgrade before their workers start. The firmware group itself is left
// enabled because its button is now the way to cancel; only its cursor changes.
void TFirmwareController::LockUiForDfu() {
  host_->LockOthers(THostLock::Upgrade);
  for (QWidget* control : QList<QWidget*>{w.grpCheckPrtFwVer, w.grpDownloadEnvVar})
    control->setEnabled(false);
  screens_->SetGroupEnabled(false);
  w.btnSwtToTstPgm->setEnabled(false);
  w.btnDownload->setText(RunningCaption());
  w.proDFU->setValue(0);
  w.lblProgressInfo->clear();
  w.proDFU->repaint();
  w.lblProgressInfo->repaint();
  if (gGlobalVar) {
    for (QWidget* control : QList<QWidget*>{host_->HostWindow(), w.btnDownload, w.grpDownloadEnvVar})
      gGlobalVar->SetBusyCursor(control);
    screens_->SetGroupBusyCursor(true);
    gGlobalVar->SetBusyCursor(w.grpDownDFU);
  }
}

// Enables the controls outright instead of restoring remembered states, so a control that was
// disabled before the run comes back enabled. The progress text is not touched: callers that want
// it hidden or replaced do so themselves.
void TFirmwareController::UnlockUiAfterDfu() {
  host_->UnlockOthers(THostLock::Upgrade);
  for (QWidget* control : QList<QWidget*>{w.grpCheckPrtFwVer, w.grpDownloadEnvVar}) control->setEnabled(true);
  screens_->SetGroupEnabled(true);
  w.btnSwtToTstPgm->setEnabled(true);
  w.btnDownload->setText(IdleCaption());
  w.proDFU->setValue(0);
  w.proDFU->repaint();
  if (gGlobalVar) {
    gGlobalVar->SetDefaultCursor(w.grpDownloadEnvVar);
    screens_->SetGroupBusyCursor(false);
    for (QWidget* control : QList<QWidget*>{w.grpDownDFU, w.btnDownload, host_->HostWindow()})
      gGlobalVar->SetDefaultCursor(control);
  }
}

// Asks the printer on each call and shows what was found. StartBlocks takes 0 as no usable answer
// and gives up.
int TFirmwareController::DetectCmdGeneration() {
  return DetectAndShow(host_->ChosenModel(), TDetectQueries::Version,
                       [this](const TDetection& found) { host_->ShowDetection(found); });
}

QString TFirmwareController::IdleCaption() {
  return LangText(QStringLiteral("msgDFU"));
}

QString TFirmwareController::RunningCaption() {
  return LangText(QStringLiteral("msgCC"));
}

QString TFirmwareController::GetDfuFailText() {
  return LangText(QStringLiteral("msgRP"));
}

// Either test is enough: the feature for the current model, or membership in the list.
bool TFirmwareController::IsType1Model() {
  return FeatureSupported(FTNNo_DownloadDFUType1) ||
         IsModelInList(AppliedModel(), FirstFamilyWithEmptyModels);
}

// A block run is judged by its threads, a type-1 run by a flag. The flag stays set after the
// thread has ended until OnType1Finished or a stop clears it, so the window still counts as busy
// while the end is being handled.
bool TFirmwareController::Running() const {
  return (sender_ && sender_->isRunning()) || (progress_ && progress_->isRunning()) || type1Active_;
}

void TFirmwareController::btnDownloadClick() {
  if (stopped_) return;
  // The running caption makes the press the run's own cancel; a start first asks whether another
  // run holds the printer, before anything is asked or changed.
  const bool cancel = w.btnDownload->text() == RunningCaption();
  // Stays empty on a cancel, because the run being cancelled holds its own claim, moved into run_
  // or type1_ when it started.
  PrinterClaim claim;
  if (!cancel) {
    claim = TPrinterClaim::Try();
    if (!claim) return;
  }
  const TRunScope scope(claim);
  // The first kind of firmware has a worker of its own.
  if (IsType1Model()) return StartStopDfuDownload(std::move(claim));
  // The button shows the busy cursor for the press.
  const auto busy = BusyCursorOn(w.btnDownload);
  Log(QStringLiteral("Action:btnDownloadClick,Step:Before,Res:..."));
  if (cancel) return CancelBlocks();
  StartBlocks(std::move(claim));
  Log(QStringLiteral("Action:btnDownloadClick,Step:After,Res:..."));
}

void TFirmwareController::WaitForBlockWorkers() {
  // The run before this one ends first: its threads may still be returning from their last call.
  const QList<QThread*> threads{sender_, progress_};
  // The threads are deleted only once they have ended, since destroying a running QThread aborts
  // the program. If the wait fails they are handed over with the old sync_, and the controller
  // goes on with a new one. Before the first run both pointers are null and the deletes do
  // nothing.
  if (sync_->WaitServing(threads, "FirmwareController.WaitForBlockWorkers")) {
    delete sender_;
    delete progress_;
  } else {
    sync_ = sync_->ReplaceLeavingWorkers(threads, "FirmwareController.WaitForBlockWorkers");
  }
  sender_ = nullptr;
  progress_ = nullptr;
}

void TFirmwareController::CancelBlocks() {
  // The workers are given the address of cancel_, so the UI thread writes it atomically. It has to
  // be set before the wait below, or the wait would last as long as the transfer.
  std::atomic_ref<int32_t>(cancel_).store(-1);
  // The sender stops before its next block and closes the port; the progress worker says so.
  WaitForBlockWorkers();
  w.btnDownload->setText(IdleCaption());
  UnlockUiAfterDfu();
}

// Everything that can refuse the start comes before the window is locked and the workers are made:
// file, port, generation, file contents, announcement. The claim is held by value, so an early
// return lets it go, and it moves into run_ only when no refusal is left.
void TFirmwareController::StartBlocks(PrinterClaim claim) {
  WaitForBlockWorkers();
  // No file, or one that is gone, starts nothing.
  const QString path = w.txtFileName->text().trimmed();
  if (path.isEmpty() || !QFile::exists(path)) return;

  // A fresh port for the run: one left open is closed first.
  QPushButton* button = w.btnDownload;
  button->setText(RunningCaption());
  // A clean start: a port left open is closed first.
  EndRunPortQuiet();
  if (!TRunHold::OpenPort()) {
    button->setText(IdleCaption());
    return;
  }
  // A start that ends before the workers run leaves the port closed and the button idle.
  const auto giveUp = [&](BoxKind kind, const QString& title, const QString& text) {
    EndRunPortQuiet();
    button->setText(IdleCaption());
    TitledBox(kind, title, text);
  };

  // The generation decides the way; a printer that fits none gets nothing.
  const int generation = DetectCmdGeneration();
  if (generation == 0)
    return giveUp(BoxKind::Error, LangText(QStringLiteral("_MSG_Title_Error")),
                  LangText(QStringLiteral("FormDownloadFont_ErrIO")));
  // What the printer sent unasked would be read as the first answer.
  QString drained;
  DrainInput(drained);

  // The block size, then the whole file.
  int32_t blockSize = kFirmwareBlockSize;
  // Only generation 1 is asked for its block size, as a reply of up to 4 bytes. FirmwareBlockSize
  // also gets the count, so it can tell a short reply from a full one. Other generations keep
  // kFirmwareBlockSize.
  if (generation == 1) {
    QByteArray reply;
    const int count = GetValBytes(QByteArray(kCmd_pack_length), reply, 4);
    blockSize = FirmwareBlockSize(reply, count);
  }
  QByteArray data;
  {
    // The inner scope closes the file before any block is sent. The run works on the bytes in
    // memory, so a change to the file afterwards does not reach the printer.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return giveUp(BoxKind::Error, LangText(QStringLiteral("_MSG_Title_Error")),
                    LangText(QStringLiteral("Lang_Xfer_FileUnreadable")));
    data = file.readAll();
    Log(QStringLiteral("Action:FileOpen,Step:After,Res:0,file:") + path);
  }
  // The run's own state: the image, its blocks and the chosen file's name, taken now.
  TXferRun state = BeginTransferRun(data, blockSize);
  state.fileName = QFileInfo(path).fileName();
  // Units the bar moves for each block. With generation 1 and 4096-byte blocks the step is 4096 /
  // 1024 = 4, so 10 blocks give a maximum of 40 and block 3 stands at 12. Other generations use 8,
  // which makes the same 10 blocks 80.
  state.progressStep = generation == 1 ? blockSize / 1024 : 8;
  BeginTransferState(state);
  Log(QStringLiteral("Action:bDFU,Step:After,Res:0,FileLen:%1").arg(state.data.size()));
  Log(QStringLiteral("Action:PackCount,Step:After,Res:0,iPackCount:%1").arg(state.blockCount));

  // Generation 1 gets no announcement here. The others are told the name and size first, and a
  // non-empty error text from their answer ends the start before the window is locked.
  if (generation != 1) {
    const QByteArray announcement = UpdateFirmwareAnnouncement(state.fileName, state.fileSize);
    Log(QStringLiteral("Action:写数据到下位机,Step:Before,Res:...,Data:") +
        QString::fromLatin1(announcement));
    const TPortReply answer = SendFirmwareAnnouncement(announcement);
    const QString error = AnnounceAnswerError(answer.bytes, answer.count);
    if (!error.isEmpty())
      return giveUp(BoxKind::Error, QString(), LangText(QStringLiteral("msgPNR")) + error);
  }

  // The window is locked and the progress shown from zero.
  cancel_ = 0;
  LockUiForDfu();
  w.proDFU->setMaximum(state.blockCount * state.progressStep);
  w.proDFU->setValue(0);
  w.proDFU->show();
  w.lblProgressInfo->show();

  // The progress worker first, then the sender.
  run_ = std::make_shared<TDfuRun>();
  run_->generation = generation;
  run_->xfer = std::move(state);
  run_->cancel = &cancel_;
  run_->claim = std::move(claim);
  // The handlers change widgets, which Qt allows only on the UI thread, so sync_ is passed to each
  // worker together with them.
  progress_ = new TDFUInfoThread(
      run_, sync_, [this](int32_t index) { OnProgress(index); }, [this] { OnCancelled(); }, this);
  sender_ = new TDFUThread(
      run_, sync_, [this](bool done) { OnSenderEnd(done); }, this);
  progress_->start();
  sender_->start();
}

void TFirmwareController::OnProgress(int32_t index) {
  if (!run_) return;
  const TXferRun& state = run_->xfer;
  const int32_t pos = index * state.progressStep;
  w.lblProgressInfo->setText(
      ProgressCaption(LangText(QStringLiteral("ProgressInfo")), index, state.blockCount, state.progressStep));
  // QProgressBar ignores a value above its maximum, so the position is capped. With 10 blocks of
  // step 8 the maximum is 80, and index 11 would give 88 and leave the bar where it was.
  w.proDFU->setValue(std::min(pos, w.proDFU->maximum()));
}

// Only reports the cancel and hides the progress. CancelBlocks unlocks the window after its wait
// for the workers.
void TFirmwareController::OnCancelled() {
  TitledBox(BoxKind::Error, QString(), UpgradeFailureText());
  w.proDFU->setValue(0);
  w.proDFU->hide();
  w.lblProgressInfo->hide();
}

void TFirmwareController::OnSenderEnd(bool done) {
  // The second line of the message depends on the generation of the run that ended. After a
  // failure the bar and text are not hidden as they are here; the unlock below only sets the bar
  // back to 0.
  if (done) {
    TitledBox(BoxKind::Info, LangText(QStringLiteral("_MSG_Title_Message")),
              LangText(QStringLiteral("msgUS")) + QStringLiteral("\r\n") +
                  (run_ && run_->generation == 1 ? LangText(QStringLiteral("msgSRP"))
                                                 : LangText(QStringLiteral("msgARP"))));
    w.proDFU->hide();
    w.lblProgressInfo->hide();
  } else {
    TitledBox(BoxKind::Error, QString(), UpgradeFailureText());
  }
  w.btnDownload->setText(IdleCaption());
  UnlockUiAfterDfu();
}

// ---- Type-1 family ----

void TFirmwareController::StartStopDfuDownload(PrinterClaim claim) {
  try {
    if (w.btnDownload->text() != RunningCaption()) {
      // Stopping comes before locking, because the stop of an active worker unlocks the window and
      // would undo the lock. It also resets type1Info_, so the check below makes a fresh one for
      // this run.
      StopDfuType1Thread();
      LockUiForDfu();
      if (!type1Info_) type1Info_ = std::make_shared<TDFUType1OpInfo>();
      type1_ = new TDFUType1Thread(sync_, this);
      // The number ties the finished handler to this worker. If this start takes 1 and a stop then
      // raises the counter to 2, the late signal still carries 1 and OnType1Finished ignores it;
      // the next start takes 3.
      const quint64 serial = ++type1Serial_;
      // Emitted on the worker's thread: the handler runs here, queued.
      ConnectGuarded(type1_, &QThread::finished, this, "FirmwareController.OnType1Finished",
                     [this, serial] { OnType1Finished(serial); });
      // The file name, the callbacks and the claim are all set before start(), since the worker
      // may read them from its own thread as soon as it runs.
      type1_->FileName = w.txtFileName->text().trimmed();
      type1_->OpInfo = type1Info_;
      type1_->OnStatusText = [this](const QString& text) {
        w.lblProgressInfo->setText(text);
        w.lblProgressInfo->repaint();
      };
      type1_->OnShowLabel = [this](bool show) { w.lblProgressInfo->setVisible(show); };
      type1_->OnProgressPos = [this](int pos) {
        w.proDFU->setValue(pos);
        w.proDFU->repaint();
      };
      type1_->OnProgressMax = [this](int max) {
        w.proDFU->setMaximum(max);
        w.proDFU->repaint();
      };
      type1_->OnSetProperty = [this](const QString& name, const QString& value) {
        OnType1Visibility(name, value);
      };
      type1_->OnPortError = [](const QString& text) { ShowPortErrorBox(text); };
      // Set before start() so that Running() is already true, and so that even a worker that ends
      // at once has its flag cleared afterwards, not before.
      type1Active_ = true;
      type1_->Claim = std::move(claim);
      type1_->start();
    } else if (type1_) {
      StopDfuType1Thread();
      // Written after the stop has unlocked the window, which leaves this label's text alone, so
      // the message remains.
      w.lblProgressInfo->setText(
          LangText(QStringLiteral("Lang_All_00210080_55"))
              .replace(QStringLiteral("{0}"), LangText(QStringLiteral("Lang_All_00210080_11"))) +
          LangText(QStringLiteral("msgRP")));
      w.lblProgressInfo->repaint();
    }
  } catch (const std::exception& e) {
    if (gGlobalVar)
      gGlobalVar->ShowError(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                            QString::fromUtf8(e.what()) + QStringLiteral("(ERRNO:20190916_184001)"));
  }
}

// The worker names the property to change as text, matched against the names in type1Info_. Other
// names are ignored, and a value other than TrueText hides the control. After a stop type1Info_ is
// null, so a late call changes nothing.
void TFirmwareController::OnType1Visibility(const QString& name, const QString& value) {
  if (!type1Info_) return;
  if (name == type1Info_->ProgressVisibleName)
    w.proDFU->setVisible(value == type1Info_->TrueText);
  else if (name == type1Info_->LabelVisibleName)
    w.lblProgressInfo->setVisible(value == type1Info_->TrueText);
}

// Ends a run that was not stopped from the window. The worker object is kept, because its outcome
// is read here; the next StopDfuType1Thread or StopAll disposes of it.
void TFirmwareController::OnType1Finished(quint64 serial) {
  // A worker stopped by the window was unlocked by the stop itself.
  if (serial != type1Serial_ || !type1_ || stopped_) return;
  SeeWorkerEnd(type1_);
  type1Active_ = false;
  // A missing file or a port that did not open has said so already; the restart advice is for a
  // printer that was told to take an image. A file that would not open gets the block upgrade's box.
  if (type1_->Outcome() == TDFUType1Thread::End::Failed && type1_->DfuSent())
    TitledBox(BoxKind::Error, QString(), UpgradeFailureText());
  else if (type1_->Outcome() == TDFUType1Thread::End::Failed && type1_->FileUnreadable())
    TitledBox(BoxKind::Error, LangText(QStringLiteral("_MSG_Title_Error")),
              LangText(QStringLiteral("Lang_Xfer_FileUnreadable")));
  // Reached for each outcome, including those that show no box here, so the window does not stay
  // locked after a quiet end.
  UnlockUiAfterDfu();
}

void TFirmwareController::StopDfuType1Thread() {
  if (type1_) {
    ++type1Serial_;  // its termination handler is this stop's
    type1_->requestInterruption();
    // As with the block workers, only a thread that has ended is deleted; one still running is
    // left to the old sync_ and replaced.
    if (sync_->WaitServing({type1_}, "FirmwareController.StopDfuType1Thread"))
      delete type1_;
    else
      sync_ = sync_->ReplaceLeavingWorkers({type1_}, "FirmwareController.StopDfuType1Thread");
    type1_ = nullptr;
    // A worker that ended by itself was already unlocked by OnType1Finished, which cleared the
    // flag. During StopAll's shutdown the window is left alone.
    if (type1Active_ && !stopped_) UnlockUiAfterDfu();
    type1Active_ = false;
  }
  type1Info_.reset();
}

// Final, unlike the other stops: stopped_ is never cleared here, and btnDownloadClick and
// OnType1Finished return on it.
void TFirmwareController::StopAll() {
  if (stopped_) return;
  stopped_ = true;
  // The window goes: the workers stop at their next look, and none of their calls touches it now.
  if (sender_) sender_->requestInterruption();
  if (progress_) progress_->requestInterruption();
  if (type1_) type1_->requestInterruption();
  sync_->Abandon();
  const QList<QThread*> threads{sender_, progress_, type1_};
  // Threads that miss the deadline are not deleted but passed on, so closing the window does not
  // destroy a QThread that still runs. The pointers are cleared either way.
  if (WaitWorkersWithin(threads, nullptr, kWorkerStopDeadlineMs, "FirmwareController.StopAll")) {
    delete sender_;
    delete progress_;
    delete type1_;
  } else {
    sync_ = sync_->ReplaceLeavingWorkers(threads, "FirmwareController.StopAll");
  }
  sender_ = nullptr;
  progress_ = nullptr;
  type1_ = nullptr;
}
