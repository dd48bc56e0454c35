#include "downloads/ota/FrameDownFirmwareOta.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/FileDialog.h"
#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/WorkerStop.h"
#include "app/mdlGlobalVar.h"
#include "downloads/firmware/FirmwareWorkers.h"
#include "downloads/ota/uDownFirmwareOtaThread.h"
#include "downloads/xfer/XferState.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace {

bool HasOta() {
  return FeatureSupported(QStringLiteral("FTNNo_DownloadDFU_Ota"));
}

bool FactoryMode() {
  return gKotugiVar && gKotugiVar->FactoryMode;
}

}  // namespace

TfraDownFirmware::TfraDownFirmware(QWidget* parent, std::function<void()> busy, std::function<void()> done)
    : QFrame(parent), FOnBusy(std::move(busy)), FOnFinished(std::move(done)), sync_(new TWorkerSync(this)) {
  setObjectName(QStringLiteral("FOtaFrame"));
  resize(593, 86);
  setMinimumHeight(86);
  // It covers the firmware group's own controls, which the models with this frame do not use.
  setAutoFillBackground(true);
  lblSelectFile = new QLabel(this);
  lblSelectFile->setObjectName(QStringLiteral("lblSelectFile"));
  lblSelectFile->setGeometry(8, 8, 90, 21);
  txtFileName = new QLineEdit(this);
  txtFileName->setObjectName(QStringLiteral("txtFileName"));
  txtFileName->setReadOnly(true);
  txtFileName->setGeometry(100, 8, 330, 21);
  btnSF = new QPushButton(QStringLiteral("..."), this);
  btnSF->setObjectName(QStringLiteral("btnSF"));
  btnSF->setGeometry(434, 7, 30, 23);
  btnDown = new QPushButton(this);
  btnDown->setObjectName(QStringLiteral("btnDown"));
  btnDown->setGeometry(470, 7, 115, 23);
  btnDown->setEnabled(false);
  btnDown->hide();
  btnDownload = new QPushButton(this);
  btnDownload->setObjectName(QStringLiteral("btnDownload"));
  btnDownload->setGeometry(470, 34, 115, 23);
  btnDownload->setEnabled(false);
  proDFU = new QProgressBar(this);
  proDFU->setObjectName(QStringLiteral("proDFU"));
  proDFU->setGeometry(8, 38, 456, 17);
  proDFU->setTextVisible(false);
  proDFU->hide();
  lblProgressInfo = new QLabel(this);
  lblProgressInfo->setObjectName(QStringLiteral("lblProgressInfo"));
  lblProgressInfo->setGeometry(8, 60, 577, 21);
  lblProgressInfo->hide();

  ConnectGuarded(btnSF, &QPushButton::clicked, "fraDownFirmware.btnSFClick", [this] { btnSFClick(); });
  ConnectGuarded(btnDownload, &QPushButton::clicked, "fraDownFirmware.btnDownloadClick",
                 [this] { btnDownloadClick(); });
  ConnectGuarded(btnDown, &QPushButton::clicked, "fraDownFirmware.btnDownClick", [this] { btnDownClick(); });
  ResetState();
  InitLanguage();
}

TfraDownFirmware::~TfraDownFirmware() {
  // The window may go without StopOtaThread: the worker stops at its next look, and none of its
  // calls reaches this frame any more.
  serial_ = 0;
  if (FOtaThread) {
    FOtaThread->requestInterruption();
    sync_->Abandon();
    if (WaitWorkersWithin({FOtaThread}, nullptr, kWorkerStopDeadlineMs, "fraDownFirmware.destroy"))
      delete FOtaThread;
    else
      sync_ = sync_->ReplaceLeavingWorkers({FOtaThread}, "fraDownFirmware.destroy");
    FOtaThread = nullptr;
  }
}

void TfraDownFirmware::InitLanguage() {
  lblSelectFile->setText(LangText(QStringLiteral("lblSelectFile")));
  // A running button keeps its cancel caption, in the new language: its press is then still the
  // cancel.
  const QString cancel = LangText(QStringLiteral("msgCC"));
  btnDownload->setText(Running() && state_ == TState::Upgrade ? cancel : StartCaption(TState::Upgrade));
  btnDown->setText(Running() && state_ == TState::Download ? cancel : StartCaption(TState::Download));
  btnDown->setVisible(FactoryMode());
}

void TfraDownFirmware::RefreshSelectFileLabel() {
  lblSelectFile->update();
  lblSelectFile->hide();
  lblSelectFile->show();
}

bool TfraDownFirmware::Running() const {
  return FOtaThread && FOtaThread->isRunning();
}

void TfraDownFirmware::StopOtaThread() {
  if (FOtaThread) {
    FOtaThread->requestInterruption();
    // Its end handler comes as a queued call; the serial lets this stop run it here instead, once.
    const bool ended = sync_->WaitServing({FOtaThread}, "fraDownFirmware.StopOtaThread");
    OnThreadFinished(serial_);
    if (ended)
      delete FOtaThread;
    else
      sync_ = sync_->ReplaceLeavingWorkers({FOtaThread}, "fraDownFirmware.StopOtaThread");
    FOtaThread = nullptr;
  }
  FOpInfo.reset();
}

void TfraDownFirmware::btnSFClick() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter = NamedFilter("Lang_Filter_Binary", QStringLiteral("*.bin")) + QLatin1Char('|') +
                   NamedFilter("Lang_Filter_AllFiles", QStringLiteral("*.*"));
  const QString path = ShowBox(request).text;
  if (path.isEmpty()) return;
  TakeFile(path);
}

void TfraDownFirmware::TakeFile(const QString& path) {
  // The choice is the frame's own: the run under way keeps the file its worker took.
  txtFileName->setText(path);
  if (Running()) return;
  proDFU->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
  if (!btnDown->isHidden()) btnDown->setEnabled(FactoryMode());
}

void TfraDownFirmware::btnDownloadClick() {
  if (HasOta()) StartOrCancelOta(TState::Upgrade, kOtaModeUpgrade);
}

void TfraDownFirmware::btnDownClick() {
  if (HasOta()) StartOrCancelOta(TState::Download, kOtaModeDownload);
}

QPushButton* TfraDownFirmware::StateButton() const {
  return state_ == TState::Download ? btnDown : btnDownload;
}

QString TfraDownFirmware::StartCaption(TState state) {
  return state == TState::Download ? LangText(QStringLiteral("Lang_Word_Download"))
                                   : LangText(QStringLiteral("msgDFU"));
}

void TfraDownFirmware::PrepareRunUi() {
  if (FOnBusy) FOnBusy();
  finishedFired_ = false;
  StateButton()->setText(LangText(QStringLiteral("msgCC")));
  (state_ == TState::Download ? btnDownload : btnDown)->setEnabled(false);
  proDFU->setValue(0);
  lblProgressInfo->setText(QString());
  proDFU->repaint();
  lblProgressInfo->repaint();
}

void TfraDownFirmware::StartOrCancelOta(TState pressed, int32_t mode) {
  try {
    // The running button's press is its cancel; the other button's press changes nothing of the run
    // (its start asks first, and is refused while the run holds the printer).
    if (pressed == state_ && StateButton()->text() == LangText(QStringLiteral("msgCC"))) {
      if (FOtaThread) StopOtaThread();
      lblProgressInfo->setText(
          LangText(QStringLiteral("Lang_All_00210080_55"))
              .replace(QStringLiteral("{0}"), LangText(QStringLiteral("Lang_All_00210080_11"))) +
          LangText(QStringLiteral("msgRP")));
      lblProgressInfo->repaint();
      return;
    }
    // The one question of a start, before anything of this frame changes.
    PrinterClaim claim = TPrinterClaim::Try();
    if (!claim) return;
    // The worker of an earlier run goes first, so that its end cannot be taken for this run's.
    StopOtaThread();
    state_ = pressed;
    PrepareRunUi();
    FOpInfo = std::make_shared<TDownFirmwareOtaOpInfo>();
    FOtaThread = new TDownFirmwareOtaThread(sync_);
    const quint64 serial = ++serial_;
    // Emitted on the worker's thread: the handler runs here, queued.
    ConnectGuarded(FOtaThread, &QThread::finished, this, "fraDownFirmware.OnThreadTerminate",
                   [this, serial] { OnThreadFinished(serial); });
    FOtaThread->FileName = txtFileName->text().trimmed();
    FOtaThread->Mode = mode;
    FOtaThread->OpInfo = FOpInfo;
    FOtaThread->OnStatusText = [this](const QString& text) {
      lblProgressInfo->setText(text);
      lblProgressInfo->repaint();
    };
    FOtaThread->OnShowLabel = [this](bool show) { lblProgressInfo->setVisible(show); };
    FOtaThread->OnProgressPos = [this](int pos) {
      proDFU->setValue(pos);
      proDFU->repaint();
    };
    FOtaThread->OnProgressMax = [this](int max) {
      proDFU->setMaximum(max);
      proDFU->repaint();
    };
    FOtaThread->OnSetProperty = [this](const QString& name, const QString& value) {
      SetPropertyByName(name, value);
    };
    FOtaThread->Claim = std::move(claim);
    FOtaThread->start();
  } catch (const std::exception& e) {
    if (gGlobalVar)
      gGlobalVar->ShowError(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                            QString::fromUtf8(e.what()) + QStringLiteral("(ERRNO:20191029_104001)"));
  }
}

void TfraDownFirmware::SetPropertyByName(const QString& name, const QString& value) {
  if (!FOpInfo) return;
  if (name == FOpInfo->ProgressVisibleName)
    proDFU->setVisible(value == FOpInfo->TrueText);
  else if (name == FOpInfo->LabelVisibleName)
    lblProgressInfo->setVisible(value == FOpInfo->TrueText);
}

void TfraDownFirmware::OnThreadFinished(quint64 serial) {
  if (serial != serial_ || finishedFired_) return;
  finishedFired_ = true;
  SeeWorkerEnd(FOtaThread);
  if (FOnFinished) FOnFinished();
  StateButton()->setText(StartCaption(state_));
}
