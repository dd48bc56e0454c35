#include "downloads/FirmwareController.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <atomic>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/WorkerStop.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/FirmwareType1.h"
#include "downloads/FirmwareWorkers.h"
#include "downloads/PageWords.h"
#include "downloads/RunHold.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "downloads/xfer/FirmwareSend.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/ModelLists.h"
#include "printer/PrinterSession.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

using dlwords::Log;
using dlwords::T;
using dlwords::TitledBox;

QString UpgradeFailureText() {
  return T("msgUF") + QStringLiteral("\r\n") + T("msgRP");
}

// The hourglass on a control until the scope ends, whatever happens.
[[nodiscard]] auto BusyCursorOn(QWidget* w) {
  if (gGlobalVar) gGlobalVar->SetBusyCursor(w);
  return qScopeGuard([w] {
    if (gGlobalVar) gGlobalVar->SetDefaultCursor(w);
  });
}

}  // namespace

TFirmwareController::TFirmwareController(QObject* parent) : QObject(parent), sync_(new TWorkerSync(this)) {}

TFirmwareController::~TFirmwareController() {
  StopAll();
}

QString TFirmwareController::IdleCaption() {
  return T("msgDFU");
}

QString TFirmwareController::RunningCaption() {
  return T("msgCC");
}

bool TFirmwareController::IsType1Model() {
  QString list;
  const QString model = gKotugiVar ? gKotugiVar->GetPrtModel() : QString();
  return IsFtnSupported(FTNNo_DownloadDFUType1, list) || IsModelInList(model, FirstFamilyWithEmptyModels);
}

bool TFirmwareController::Running() const {
  return (sender_ && sender_->isRunning()) || (progress_ && progress_->isRunning()) || type1Active_;
}

void TFirmwareController::btnDownloadClick() {
  if (stopped_) return;
  // The first kind of firmware has a worker of its own.
  if (IsType1Model()) return StartStopDfuDownload();
  // The button shows the busy cursor for the press.
  const auto busy = BusyCursorOn(w.btnDownload);
  Log(QStringLiteral("Action:btnDownloadClick,Step:Before,Res:..."));
  // The running caption makes the press a cancel.
  if (w.btnDownload->text() == RunningCaption()) return CancelBlocks();
  StartBlocks();
  Log(QStringLiteral("Action:btnDownloadClick,Step:After,Res:..."));
}

void TFirmwareController::WaitForBlockWorkers() {
  // The run before this one ends first: its threads may still be returning from their last call.
  const QList<QThread*> threads{sender_, progress_};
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
  std::atomic_ref<int32_t>(*f_.FDfuCancel).store(-1);
  // The sender stops before its next block and closes the port; the progress worker says so.
  WaitForBlockWorkers();
  w.btnDownload->setText(IdleCaption());
  if (f_.UnlockUiAfterDfu) f_.UnlockUiAfterDfu();
}

void TFirmwareController::StartBlocks() {
  WaitForBlockWorkers();
  // No file, or one that is gone, starts nothing.
  const QString path = w.txtFileName->text().trimmed();
  if (path.isEmpty() || !QFile::exists(path)) return;
  // The name announced is the chosen file's, taken now: another page's download may have set the
  // shared name since the file was chosen.
  gXferFileName = QFileInfo(path).fileName();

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
  const int generation = f_.DetectCmdGeneration ? f_.DetectCmdGeneration() : 0;
  SetCmdGeneration(generation);
  if (generation == 0) return giveUp(BoxKind::Error, T("_MSG_Title_Error"), T("FormDownloadFont_ErrIO"));
  // What the printer sent unasked would be read as the first answer.
  QString drained;
  DrainInput(drained);

  // The block size, then the whole file.
  int32_t blockSize = kFirmwareBlockSize;
  if (generation == 1) {
    QByteArray reply;
    const int count = GetValBytes(QByteArray(kCmd_pack_length), reply, 4);
    blockSize = FirmwareBlockSize(reply, count);
  }
  QByteArray data;
  {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return giveUp(BoxKind::Error, T("_MSG_Title_Error"), T("Lang_Xfer_FileUnreadable"));
    data = file.readAll();
    Log(QStringLiteral("Action:FileOpen,Step:After,Res:0,file:") + path);
  }
  BeginTransferState(data, blockSize);
  gXferProgressStep = generation == 1 ? blockSize / 1024 : 8;
  Log(QStringLiteral("Action:bDFU,Step:After,Res:0,FileLen:%1").arg(gXferData.size()));
  Log(QStringLiteral("Action:PackCount,Step:After,Res:0,iPackCount:%1").arg(gXferBlockCount));

  if (generation != 1) {
    const QByteArray announcement = UpdateFirmwareAnnouncement(gXferFileName, gXferFileSize);
    Log(QStringLiteral("Action:写数据到下位机,Step:Before,Res:...,Data:") +
        QString::fromLatin1(announcement));
    SdkPortWrite(announcement);
    QByteArray answer(kAnnounceAnswerSize, '\0');
    uint32_t count = 0;
    for (int i = 0; i < kAnnounceAnswerTries && count == 0; ++i) {
      plat::Sleep(kAnnounceAnswerPauseMs);
      answer.fill('\0');
      gLastPortResult = SdkPortRead(answer.data(), kAnnounceAnswerSize, count);
    }
    const QString error = AnnounceAnswerError(answer, static_cast<int>(count));
    if (!error.isEmpty()) return giveUp(BoxKind::Error, QString(), T("msgPNR") + error);
  }

  // The window is locked and the progress shown from zero.
  *f_.FDfuCancel = 0;
  gXferOffset = 0;
  if (f_.LockUiForDfu) f_.LockUiForDfu();
  w.proDFU->setMaximum(gXferBlockCount * gXferProgressStep);
  w.proDFU->setValue(0);
  w.proDFU->show();
  w.lblProgressInfo->show();

  // The progress worker first, then the sender.
  run_ = std::make_shared<TDfuRun>();
  run_->generation = generation;
  run_->cancel = f_.FDfuCancel;
  run_->claim = std::make_unique<TPrinterClaim>();
  progress_ = new TDFUInfoThread(
      run_, sync_, [this](int32_t index) { OnProgress(index); }, [this] { OnCancelled(); }, this);
  sender_ = new TDFUThread(
      run_, sync_, [this](bool done) { OnSenderEnd(done); }, this);
  progress_->start();
  sender_->start();
}

void TFirmwareController::OnProgress(int32_t index) {
  const int32_t pos = index * gXferProgressStep;
  w.lblProgressInfo->setText(ProgressCaption(T("ProgressInfo"), index, gXferBlockCount, gXferProgressStep));
  w.proDFU->setValue(std::min(pos, w.proDFU->maximum()));
}

void TFirmwareController::OnCancelled() {
  TitledBox(BoxKind::Error, QString(), UpgradeFailureText());
  w.proDFU->setValue(0);
  w.proDFU->hide();
  w.lblProgressInfo->hide();
}

void TFirmwareController::OnSenderEnd(bool done) {
  if (done) {
    TitledBox(
        BoxKind::Info, T("_MSG_Title_Message"),
        T("msgUS") + QStringLiteral("\r\n") + (run_ && run_->generation == 1 ? T("msgSRP") : T("msgARP")));
    w.proDFU->hide();
    w.lblProgressInfo->hide();
  } else {
    TitledBox(BoxKind::Error, QString(), UpgradeFailureText());
  }
  w.btnDownload->setText(IdleCaption());
  if (f_.UnlockUiAfterDfu) f_.UnlockUiAfterDfu();
}

// ---- Type-1 family ----

void TFirmwareController::StartStopDfuDownload() {
  try {
    if (w.btnDownload->text() != RunningCaption()) {
      StopDfuType1Thread();
      if (f_.LockUiForDfu) f_.LockUiForDfu();
      if (!type1Info_) type1Info_ = std::make_shared<TDFUType1OpInfo>();
      type1_ = new TDFUType1Thread(sync_, this);
      const quint64 serial = ++type1Serial_;
      // Emitted on the worker's thread: the handler runs here, queued.
      ConnectGuarded(type1_, &QThread::finished, this, "FirmwareController.OnType1Finished",
                     [this, serial] { OnType1Finished(serial); });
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
      type1Active_ = true;
      type1Claim_ = std::make_unique<TPrinterClaim>();
      type1_->start();
    } else if (type1_) {
      StopDfuType1Thread();
      w.lblProgressInfo->setText(
          T("Lang_All_00210080_55").replace(QStringLiteral("{0}"), T("Lang_All_00210080_11")) + T("msgRP"));
      w.lblProgressInfo->repaint();
    }
  } catch (const std::exception& e) {
    if (gGlobalVar)
      gGlobalVar->ShowError(T("Lang_Word_BreakDown") + QStringLiteral(" ") + QString::fromUtf8(e.what()) +
                            QStringLiteral("(ERRNO:20190916_184001)"));
  }
}

void TFirmwareController::OnType1Visibility(const QString& name, const QString& value) {
  if (!type1Info_) return;
  if (name == type1Info_->ProgressVisibleName)
    w.proDFU->setVisible(value == type1Info_->TrueText);
  else if (name == type1Info_->LabelVisibleName)
    w.lblProgressInfo->setVisible(value == type1Info_->TrueText);
}

void TFirmwareController::OnType1Finished(quint64 serial) {
  // A worker stopped by the window was unlocked by the stop itself.
  if (serial != type1Serial_ || !type1_ || stopped_) return;
  SeeWorkerEnd(type1_);
  type1Active_ = false;
  type1Claim_.reset();
  // A missing file or a port that did not open has said so already; the restart advice is for a
  // printer that was told to take an image. A file that would not open gets the block upgrade's box.
  if (type1_->Outcome() == TDFUType1Thread::End::Failed && type1_->DfuSent())
    TitledBox(BoxKind::Error, QString(), UpgradeFailureText());
  else if (type1_->Outcome() == TDFUType1Thread::End::Failed && type1_->FileUnreadable())
    TitledBox(BoxKind::Error, T("_MSG_Title_Error"), T("Lang_Xfer_FileUnreadable"));
  if (f_.UnlockUiAfterDfu) f_.UnlockUiAfterDfu();
}

void TFirmwareController::StopDfuType1Thread() {
  if (type1_) {
    ++type1Serial_;  // its termination handler is this stop's
    type1_->requestInterruption();
    if (sync_->WaitServing({type1_}, "FirmwareController.StopDfuType1Thread"))
      delete type1_;
    else
      sync_ = sync_->ReplaceLeavingWorkers({type1_}, "FirmwareController.StopDfuType1Thread");
    type1_ = nullptr;
    if (type1Active_ && !stopped_ && f_.UnlockUiAfterDfu) f_.UnlockUiAfterDfu();
    type1Active_ = false;
  }
  type1Claim_.reset();
  type1Info_.reset();
}

void TFirmwareController::StopAll() {
  if (stopped_) return;
  stopped_ = true;
  // The window goes: the workers stop at their next look, and none of their calls touches it now.
  if (sender_) sender_->requestInterruption();
  if (progress_) progress_->requestInterruption();
  if (type1_) type1_->requestInterruption();
  sync_->Abandon();
  const QList<QThread*> threads{sender_, progress_, type1_};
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
