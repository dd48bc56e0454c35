/*
 * Downloads a font library file to the printer from a page with a file box, one button for start
 * and cancel, and a progress bar. StartOrStop claims the printer, clears what an earlier run left,
 * locks the inputs through BeginRun and takes one of two ways. Type 1 reads the file itself: the
 * handshake runs on the packet worker, OnAnnounced starts the packets and EndType1 closes the run.
 * Type 2 hands the path to the command plug-in and follows its progress in HandleCommEvent.
 * serial_ marks the current type-1 run, so late replies of a stopped one are dropped.
 */
#include "downloads/fontlib/FrameDownFontLib.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "app/FileDialog.h"
#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/WorkerStop.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/PacketRun.h"
#include "downloads/firmware/FirmwareWorkers.h"
#include "downloads/fontlib/uDownFontLibType1Thread.h"
#include "downloads/xfer/XferState.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

bool IsType1() {
  return FeatureSupported(QStringLiteral("FTNNo_DownloadFontLib_0_Type1"));
}

bool IsType2() {
  return FeatureSupported(QStringLiteral("FTNNo_DownloadFontLib_0_Type2")) ||
         IsModelInList(AppliedModel(), FirstFamilyWithEmptyModels);
}

// The value after the first occurrence of prefix, or nothing when the text does not hold it.
std::optional<QString> ValueOf(const QString& text, const QString& prefix) {
  // Cuts out the prefix and keeps the rest: "CurrPkgIdx:12" gives "12". A bare prefix gives an
  // empty value, which is different from nothing.
  const int at = text.indexOf(prefix);
  if (at < 0) return std::nullopt;
  QString rest = text;
  rest.remove(at, prefix.size());
  return rest;
}

// Reads a decimal number with blanks around it allowed. An empty text, other characters or a value
// beyond int throw, so the event handling that asked for the number ends there.
int Number(const QString& value) {
  bool ok = false;
  const int n = value.trimmed().toInt(&ok, 10);
  if (!ok) throw std::runtime_error(("not a number: " + value).toStdString());
  return n;
}

QString FontLibFailureText() {
  return LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_Space")) +
         LangText(QStringLiteral("Lang_Word_fail")) + LangText(QStringLiteral("Lang_Word_Exclamation"));
}

// Runs fn on the UI thread: at once there, else after the worker's step that asked for it.
void OnUiThread(std::function<void()> fn) {
  // Worker callbacks can arrive from the UI thread or from the worker; controls may be touched on
  // the UI thread alone, so a call from elsewhere goes through Reply.
  if (QThread::currentThread() == QCoreApplication::instance()->thread())
    fn();
  else
    TDownloadPortThread::Reply(std::move(fn));
}

// A library's packets: a whole 4,096 bytes each, and one more after them, short or empty.
int32_t FontLibPacketCount(qint64 size) {
  // 4,095 bytes make 1 packet, 4,096 make 2 (the second empty) and 10,000 make 3. An empty file
  // still makes 1.
  return static_cast<int32_t>(size / kFontLibPacketData + 1);
}

// Beyond this many packets the bar starts a little way in.
constexpr int32_t kProgressStepDivisor = 50;

}  // namespace

// ---- Progress log ----

TfrmProgressInfo::TfrmProgressInfo(QWidget* parent) : QWidget(parent, Qt::Window) {
  // Qt::Window makes this a window of its own although it has a parent; the parent still deletes
  // it.
  setObjectName(QStringLiteral("TfrmProgressInfo"));
  resize(610, 200);
  auto* fraPInfo = new QFrame(this);
  fraPInfo->setObjectName(QStringLiteral("fraPInfo"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(fraPInfo);
  mmoA = new QPlainTextEdit(fraPInfo);
  mmoA->setObjectName(QStringLiteral("mmoA"));
  mmoA->setReadOnly(true);
  mmoA->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* inner = new QVBoxLayout(fraPInfo);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(mmoA);
}

void TfrmProgressInfo::ShowLog() {
  setWindowTitle(LangText(QStringLiteral("Lang_Word_Progress")));
  show();
}

// ---- Page ----

TfraDownFontLib::TfraDownFontLib(QWidget* parent, std::function<void()> busy, std::function<void()> done)
    : QFrame(parent),
      FOnBusy(std::move(busy)),
      FOnDone(std::move(done)),
      sync_(new TWorkerSync(this)),
      tmPackets_(new QTimer(this)),
      packets_(new TPacketRun(this, "fraDownFontLib.destroy")) {
  setObjectName(QStringLiteral("FFontLibFrame"));
  resize(610, 202);
  grpTitle = new QGroupBox(this);
  grpTitle->setObjectName(QStringLiteral("grpTitle"));
  grpTitle->setGeometry(8, 8, 594, 186);
  lblSelectFile = new QLabel(grpTitle);
  lblSelectFile->setObjectName(QStringLiteral("lblSelectFile"));
  lblSelectFile->setGeometry(12, 30, 100, 21);
  txtFileName = new QLineEdit(grpTitle);
  txtFileName->setObjectName(QStringLiteral("txtFileName"));
  txtFileName->setGeometry(114, 30, 380, 21);
  btnSF = new QPushButton(QStringLiteral("..."), grpTitle);
  btnSF->setObjectName(QStringLiteral("btnSF"));
  btnSF->setGeometry(500, 29, 30, 23);
  btnDownload = new QPushButton(grpTitle);
  btnDownload->setObjectName(QStringLiteral("btnDownload"));
  btnDownload->setGeometry(114, 64, 120, 27);
  // Stays disabled until TakeFile has put a path into the file box.
  btnDownload->setEnabled(false);
  proA = new QProgressBar(grpTitle);
  proA->setObjectName(QStringLiteral("proA"));
  proA->setGeometry(12, 104, 570, 17);
  proA->setTextVisible(false);
  proA->hide();
  lblProgressInfo = new QLabel(grpTitle);
  lblProgressInfo->setObjectName(QStringLiteral("lblProgressInfo"));
  lblProgressInfo->setGeometry(12, 128, 570, 42);
  lblProgressInfo->setWordWrap(true);
  lblProgressInfo->hide();
  lblProgressInfo->setText(QString());
  tmShowDlgWhenThdFinished = new QTimer(this);
  tmShowDlgWhenThdFinished->setObjectName(QStringLiteral("tmShowDlgWhenThdFinished"));
  // Started at the end of a type-2 run. The message box then opens from the event loop, not from
  // inside HandleCommEvent.
  tmShowDlgWhenThdFinished->setInterval(1);
  tmShowDlgWhenThdFinished->setSingleShot(true);

  ConnectGuarded(btnSF, &QPushButton::clicked, "fraDownFontLib.btnSFClick", [this] { btnSFClick(); });
  ConnectGuarded(btnDownload, &QPushButton::clicked, "fraDownFontLib.btnDownloadClick",
                 [this] { btnDownloadClick(); });
  ConnectGuarded(tmShowDlgWhenThdFinished, &QTimer::timeout, "fraDownFontLib.tmShowDlgWhenThdFinishedTimer",
                 [this] { tmShowDlgWhenThdFinishedTimer(); });
  // The packets follow one another without a pause of the page's own.
  tmPackets_->setObjectName(QStringLiteral("tmPackets"));
  tmPackets_->setInterval(0);
  tmPackets_->setSingleShot(true);
  ConnectGuarded(tmPackets_, &QTimer::timeout, "fraDownFontLib.tmPacketsTimer", [this] { packets_->Tick(); });
}

TfraDownFontLib::~TfraDownFontLib() {
  // The window may go without the stops: the workers stop at their next look, and none of their
  // calls reaches this page any more.
  serial_ = 0;
  sync_->Abandon();
  // A type-1 step on its way gives up at its next look; the port it opened is closed without a
  // word, also under a step that ran past the deadline.
  if (FType1Thread) FType1Thread->RequestStop();
  packets_->StopWorker();
  if (FType1Thread) {
    const TRunScope scope(claim_);
    FType1Thread->CloseItsPort();
  }
  const QList<QThread*> threads{FPgThread};
  // A thread that ended in time is deleted here, and deleting null does nothing. A QThread still
  // running must not be deleted, so it leaves together with the sync it points to.
  if (StopWorkersWithin(threads, nullptr, kWorkerStopDeadlineMs, "fraDownFontLib.destroy"))
    delete FPgThread;
  else
    sync_ = sync_->ReplaceLeavingWorkers(threads, "fraDownFontLib.destroy");
  if (!FPluginToken.isEmpty()) gCmdsDll.CmdsPrtDownFontLibStop(FPluginToken);
}

void TfraDownFontLib::InitPage() {
  if (FInitialised) return;
  InitLanguage();
  FFrmProgressInfo = new TfrmProgressInfo(this);
  FLockList.clear();
  FInitialised = true;
}

void TfraDownFontLib::InitLanguage() {
  FTitle = gKotugiVar ? gKotugiVar->GetLangText(QStringLiteral("Lang_Word_DownFontLib"))
                      : LangText(QStringLiteral("Lang_Word_DownFontLib"));
  grpTitle->setTitle(FTitle);
  lblSelectFile->setText(LangText(QStringLiteral("lblSelectFile")));
  // StartOrStop tells a start from a cancel by comparing this caption with the same two texts. A
  // language change therefore has to rewrite it, or the button would match neither and do nothing.
  btnDownload->setText(FBusy ? LangText(QStringLiteral("msgCC")) : LangText(QStringLiteral("msgDL")));
}

void TfraDownFontLib::DonePage() {
  ClearLockList();
  delete FFrmProgressInfo;
  // The other methods test this pointer before they use the log window, so it must not keep the
  // deleted address.
  FFrmProgressInfo = nullptr;
}

void TfraDownFontLib::StopType1Download(const PrinterClaim& claim) {
  // The run's own stop, from its cancel or the window's close: its port is closed as its step, once
  // the step on its way is back (it gives up at its next look before a write or a read; a printer
  // that stopped reading keeps the port until its read does).
  if (FType1Thread) {
    ++serial_;  // its end is this stop's
    FType1Thread->RequestStop();
    // The closing step holds its own reference to the run and to the claim, because both members
    // may be empty before it gets its turn: FType1Thread is reset just below, and on a cancel
    // EndRun has already reset claim_. That is why the caller can pass the claim in.
    packets_->Stop([run = FType1Thread, held = claim ? claim : claim_] {
      const TRunScope scope(held);
      run->CloseItsPort();
    });
    FType1Thread.reset();
  }
  // From here SetPropertyByName ignores late property changes. The next start makes a fresh
  // object.
  FOpInfo.reset();
}

void TfraDownFontLib::StopType2Download() {
  if (FPgThread) {
    // The thread may be blocked in a synchronised call, so the wait has to serve those calls; a
    // plain wait here could block both sides until the deadline.
    FPgThread->requestInterruption();
    if (sync_->WaitServing({FPgThread}, "fraDownFontLib.StopType2Download"))
      delete FPgThread;
    else
      sync_ = sync_->ReplaceLeavingWorkers({FPgThread}, "fraDownFontLib.StopType2Download");
    FPgThread = nullptr;
  }
  if (!FPluginToken.isEmpty()) {
    // The token names the plug-in's download. It is cleared after the stop so that neither a
    // second stop nor the destructor ends the same one again.
    gCmdsDll.CmdsPrtDownFontLibStop(FPluginToken);
    FPluginToken.clear();
  }
}

QString TfraDownFontLib::PollError() const {
  return FPgThread ? FPgThread->Error() : QString();
}

void TfraDownFontLib::btnSFClick() {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  QString filter = NamedFilter("Lang_Filter_FontLibrary", QStringLiteral("*.prtf"));
  // The binary filter is offered when the model has Filter2 without Filter1. With both, or with
  // neither, the *.prtf filter stays.
  if (!FeatureSupported(QStringLiteral("FTNNo_DownloadFontLib_0_Filter1")) &&
      FeatureSupported(QStringLiteral("FTNNo_DownloadFontLib_0_Filter2")))
    filter = NamedFilter("Lang_Filter_Binary", QStringLiteral("*.bin"));
  request.filter = filter + QLatin1Char('|') + NamedFilter("Lang_Filter_AllFiles", QStringLiteral("*.*"));
  const QString path = ShowBox(request).text;
  if (path.isEmpty()) return;
  TakeFile(path);
}

void TfraDownFontLib::TakeFile(const QString& path) {
  txtFileName->setText(path);
  // A newly chosen file clears away the bar and the text of the run before it.
  proA->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
}

void TfraDownFontLib::btnDownloadClick() {
  if (IsType1() || IsType2()) StartOrStop();
}

void TfraDownFontLib::SetLabel(const QString& text) {
  lblProgressInfo->setText(text);
  // Drawn at once, because the caller may keep the UI thread busy before the next paint event is
  // handled.
  lblProgressInfo->repaint();
}

void TfraDownFontLib::StartOrStop() {
  try {
    const bool cancel = btnDownload->text() == LangText(QStringLiteral("msgCC"));
    // The caption is the state: a text that is neither cancel nor download does nothing.
    if (!cancel && btnDownload->text() != LangText(QStringLiteral("msgDL"))) return;
    // The one question of a start, before anything of the page changes; a cancel is the run's own
    // step, its claim held until its port is closed.
    PrinterClaim claim = cancel ? claim_ : TPrinterClaim::Try();
    // Without the printer a start ends before the page has changed. A cancel goes on even with an
    // empty claim, so the page can still be reset.
    if (!claim && !cancel) return;
    const TRunScope scope(claim);
    lblProgressInfo->setText(QString());
    proA->setValue(0);
    if (FFrmProgressInfo) FFrmProgressInfo->mmoA->clear();
    if (cancel) {
      // EndRun empties claim_, yet the printer stays held: the local claim is a copy and goes on
      // to StopType1Download, which keeps it until the port is closed.
      EndRun();
      StopType1Download(claim);
      if (FBusy) {
        btnDownload->setText(LangText(QStringLiteral("msgDL")));
        btnDownload->repaint();
        FBusy = false;
      }
      StopType2Download();
      return;
    }
    // A start clears the remains of the last run first. This also drops FOpInfo, so the run below
    // gets one with its default names and values.
    StopType1Download();
    if (FBusy) {
      btnDownload->setText(LangText(QStringLiteral("msgDL")));
      FBusy = false;
    }
    if (!FOpInfo) FOpInfo = std::make_shared<TDownFontLibType1OpInfo>();
    StopType2Download();
    if (DebugModeOn() && FFrmProgressInfo) FFrmProgressInfo->ShowLog();
    btnDownload->setText(LangText(QStringLiteral("msgCC")));
    btnDownload->repaint();
    FBusy = true;
    BeginRun(std::move(claim));
    const QString path = txtFileName->text().trimmed();
    // A model with both kinds takes the library once, by the program's own worker.
    if (IsType1()) {
      StartType1(path);
    } else if (IsType2()) {
      StartType2(path);
    }
  } catch (const std::exception& e) {
    if (gGlobalVar)
      gGlobalVar->ShowError(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                            QString::fromUtf8(e.what()) + QStringLiteral("(ERRNO:20190925_182501)"));
  }
}

bool TfraDownFontLib::StartType2(const QString& path) {
  // Events a run before this one left behind (its "ThdFinished:" among them) must not end this one.
  if (gKotugiVar) gKotugiVar->ClearEvents();
  FPgThread = new TDownFontLibType2_font_download_PgThread(sync_);
  // Set before start(), or the thread could meet an event while it has no handler.
  FPgThread->OnEvent = [this](const TTypCEDMsg& event) { HandleCommEvent(event); };
  FPgThread->start();
  QString text;
  int32_t number = 0;
  QString token;
  const uint8_t started = gCmdsDll.CmdsPrtDownFontLib(path, text, number, token);
  // Stored even when the plug-in refuses, because StopType2Download below needs it to stop what
  // may have been begun.
  FPluginToken = token;
  if (started) return true;
  // Without the plug-in, or when it refuses, no event will ever come: the run ends here.
  StopType2Download();
  EndRun();
  FBusy = false;
  lblProgressInfo->show();
  SetLabel(FontLibFailureText() + LangText(QStringLiteral("Lang_Word_Space")) +
           LangText(QStringLiteral("msgRP")));
  return false;
}

void TfraDownFontLib::BeginRun(PrinterClaim claim) {
  // Has to come before the controls' states are recorded. If a run left them locked, the list
  // would otherwise note them as disabled, and the next EndRun would leave them that way.
  if (!FLockList.isEmpty()) RestoreLockList();
  ClearLockList();
  if (FOnBusy) FOnBusy();
  claim_ = std::move(claim);
  // The second kind runs in the command plug-in, which reaches the printer from its own thread.
  if (claim_) claim_->LendToPlugIn();
  AddToLockList(txtFileName, txtFileName->isEnabled());
  AddToLockList(btnSF, btnSF->isEnabled());
  LockAll();
}

void TfraDownFontLib::EndRun() {
  // Released before FOnDone, so the owner's handler runs when this page no longer holds the
  // printer. EndRun may be called twice for one type-2 run; the second time the lock list is empty
  // and no control's enabled state changes.
  claim_.reset();
  if (FOnDone) FOnDone();
  RestoreLockList();
  btnDownload->setText(LangText(QStringLiteral("msgDL")));
}

void TfraDownFontLib::StartType1(const QString& path) {
  auto run = std::make_shared<TDownFontLibType1Thread>();
  FType1Thread = run;
  run->FileName = path;
  run->OpInfo = FOpInfo;
  run->PacketWritePauseMs = 50;
  run->AckReadPasses = 5;
  // Callbacks check two things on the UI thread: self is null once the page is gone, and the
  // serial differs once the run was stopped or replaced. Either way the call is dropped.
  const quint64 serial = ++serial_;
  QPointer<TfraDownFontLib> self(this);
  run->OnSetProperty = [self, serial](const QString& name, const QString& value) {
    OnUiThread([self, serial, name, value] {
      if (self && self->serial_ == serial) self->SetPropertyByName(name, value);
    });
  };
  // A stop's close has its box too; the window's close none.
  run->OnPortError = [self](const QString& text) {
    OnUiThread([self, text] {
      if (self && self->serial_ != 0) ShowPortErrorBox(text);
    });
  };
  runClock_.start();
  const TDownFontLibType1OpInfo info = *FOpInfo;
  // A missing file is told on the status line; the port is not touched.
  if (!QFile::exists(path)) {
    lblProgressInfo->setVisible(true);
    SetPropertyByName(info.ProgressVisibleName, info.TrueText);
    SetLabel(LangText(QStringLiteral("_Err_FileNotExist")));
    // Goes straight to the end without EndType1, which would overwrite the missing-file text with
    // the general failure text.
    return OnWorkerTerminate(serial);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return EndType1(false, true, QString());
  lblProgressInfo->setVisible(true);
  SetLabel(QString());
  SetPropertyByName(info.ProgressVisibleName, info.TrueText);
  // The progress counts the packets of the file's size.
  const qint64 size = file.size();
  // The maximum is one less than the packet count: 10,000 bytes give 2 for 3 packets. This fits
  // page.progress, which shows one less than blockIndex.
  proA->setMaximum(static_cast<int>(size / kFontLibPacketData));
  proA->repaint();
  proA->setValue(0);
  proA->repaint();
  const QByteArray data = file.readAll();
  // The maximum and the packet count come from the size, so a read that returned fewer or more
  // bytes than that can't be sent with them.
  if (data.size() != size) return EndType1(false, true, QString());
  // The run's own state: the library as read now, whatever is chosen while it goes.
  TXferRun state = BeginTransferRun(data, kFontLibPacketData);
  state.fileName = QFileInfo(path).fileName();
  state.blockCount = FontLibPacketCount(size);
  BeginTransferState(state);
  run->PacketCount = state.blockCount;
  // Waits here while the handshake runs on the worker; OnAnnounced moves it into the packet run.
  pending_ = std::move(state);

  TPacketRun::Page page;
  page.timer = tmPackets_;
  page.caption = [this] { return lblProgressInfo; };
  page.bar = [this] { return proA; };
  page.build = [](const TXferRun& r) {
    return BuildFontLibBlock(r.blockIndex, r.blockCount, r.data, r.offset);
  };
  // The lambda shares ownership of the run, so an exchange on its way still has its object after
  // StopType1Download has reset FType1Thread.
  page.exchange = [run](const TXferBlock& block) { return run->Exchange(block); };
  // The bar shows the packet just taken; the status line stays as the start left it.
  page.progress = [this] {
    proA->setValue(packets_->State().blockIndex - 1);
    proA->repaint();
  };
  page.failed = [this](const QString&) {
    EndType1(false, FType1Thread && FType1Thread->Raised(), QString());
  };
  page.ended = [this] { EndType1(true, false, QString()); };
  packets_->SetPage(std::move(page));

  // The port and the handshake on the worker; the packets follow.
  packets_->Worker().Post(
      [self, serial, run] {
        QString failure;
        const bool ok = run->Announce(failure);
        // The step works on the run alone and touches no control. Its result goes back to the UI
        // thread, where the serial decides whether the page still wants it.
        TDownloadPortThread::Reply([self, serial, ok, failure] {
          if (self && self->serial_ == serial) self->OnAnnounced(ok, failure);
        });
      },
      claim_);
}

void TfraDownFontLib::OnAnnounced(bool ok, const QString& failureText) {
  const TRunScope scope(claim_);
  if (!ok) return EndType1(false, FType1Thread && FType1Thread->Raised(), failureText);
  // With 200 packets the bar starts at 4 and with 51 at 1; with 50 or fewer it starts at 0.
  if (pending_.blockCount > kProgressStepDivisor) {
    proA->setValue(pending_.blockCount / kProgressStepDivisor);
    proA->repaint();
  }
  packets_->Begin(claim_, std::move(pending_));
  // Leaves a defined empty state in place of the moved-from one.
  pending_ = TXferRun();
}

void TfraDownFontLib::EndType1(bool success, bool raised, const QString& failureText) {
  // The packets stop before the port is closed, so no further packet is started on a closed port.
  // PortOpened is read before the close, since the text below asks whether the run ever got that
  // far.
  packets_->Stop();
  // Every end after the open closes the port again; a failed close has its box.
  const bool portOpened = FType1Thread && FType1Thread->PortOpened();
  if (FType1Thread) FType1Thread->CloseItsPort();
  const TDownFontLibType1OpInfo info = FOpInfo ? *FOpInfo : TDownFontLibType1OpInfo();
  // Whole seconds, cut and not rounded: 12,700 ms show as "(12S)". Shown in debug mode only.
  const QString seconds = DebugModeOn() ? QStringLiteral("(%1S)").arg(runClock_.elapsed() / 1000) : QString();
  QString text;
  if (success) {
    text = LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_Space")) +
           LangText(QStringLiteral("Lang_Word_Success")) + LangText(QStringLiteral("Lang_Word_Exclamation")) +
           LangText(QStringLiteral("Lang_Word_Space")) + LangText(QStringLiteral("msgRP")) + seconds;
  } else if (raised) {
    text = LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_fail")) +
           LangText(QStringLiteral("Lang_Word_Exclamation"));
  } else {
    // The handshake's own text wins over the general one. The text msgRP is added only if the port
    // had been opened, so a run that failed earlier doesn't show it.
    text = !failureText.isEmpty() ? failureText : FontLibFailureText();
    if (portOpened) text += LangText(QStringLiteral("Lang_Word_Space")) + LangText(QStringLiteral("msgRP"));
    text += seconds;
  }
  SetLabel(text);
  SetPropertyByName(info.LogAddName, text);
  // After a failure the bar stays visible where it stopped.
  if (success) SetPropertyByName(info.ProgressVisibleName, info.FalseText);
  OnWorkerTerminate(serial_);
}

void TfraDownFontLib::OnWorkerTerminate(quint64 serial) {
  // An end reported for an older run must not unlock the controls or release the claim of the
  // current one.
  if (serial != serial_) return;
  EndRun();
}

void TfraDownFontLib::SetPropertyByName(const QString& name, const QString& value) {
  // The names are compared with those in FOpInfo, the object the run was given, so both sides use
  // the same ones. An unknown name is ignored.
  if (!FOpInfo) return;
  if (name == FOpInfo->ProgressVisibleName) {
    proA->setVisible(value == FOpInfo->TrueText);
  } else if (name == FOpInfo->LogAddName) {
    if (FFrmProgressInfo) FFrmProgressInfo->mmoA->appendPlainText(value);
  } else if (name == FOpInfo->LogAppendName) {
    if (!FFrmProgressInfo) return;
    QPlainTextEdit* log = FFrmProgressInfo->mmoA;
    const QString all = log->toPlainText();
    // Appended pieces continue the last line until it is longer than 100 characters: after 100 the
    // next piece still joins it, after 101 an empty line is added first and the piece goes there.
    if (all.section(QLatin1Char('\n'), -1).size() > 100) log->appendPlainText(QString());
    log->moveCursor(QTextCursor::End);
    log->insertPlainText(value);
  }
}

void TfraDownFontLib::AddToLockList(QWidget* control, bool enabled) {
  if (control) FLockList.append({control, enabled});
}

void TfraDownFontLib::LockAll() {
  for (const TTyp_UlkIFace& entry : FLockList)
    if (entry.Control) entry.Control->setEnabled(false);
}

// Puts back the recorded state, not simply enabled: a control that was disabled before the run
// stays disabled. Emptying the list keeps a second call from undoing later changes.
void TfraDownFontLib::RestoreLockList() {
  for (const TTyp_UlkIFace& entry : FLockList)
    if (entry.Control) entry.Control->setEnabled(entry.Enabled);
  FLockList.clear();
}

void TfraDownFontLib::ClearLockList() {
  FLockList.clear();
}

void TfraDownFontLib::tmShowDlgWhenThdFinishedTimer() {
  tmShowDlgWhenThdFinished->stop();
  // The timer also starts after an end that left no message; then there is nothing to show and the
  // page stays as it is.
  if (FEndMessage.isEmpty()) return;
  const QString message = FEndMessage;
  // Emptied before the box opens, so another tick while it is up can't show the same message
  // again.
  FEndMessage.clear();
  if (gGlobalVar) gGlobalVar->ShowInfo(message);
  lblProgressInfo->setText(QString());
  proA->setValue(0);
  proA->hide();
}

void TfraDownFontLib::HandleCommEvent(const TTypCEDMsg& event) {
  // Other kinds of events pass without effect. Within kind 1 the sub-kind picks the text fields to
  // search, and a key that is absent leaves its control unchanged.
  if (event.Kind != 1) return;
  switch (event.SubKind) {
    case 1:
      SetLabel(event.Text1);
      break;
    case 2:
      // The index counts from 0, so "CurrPkgIdx:4" moves the bar to 5.
      if (auto v = ValueOf(event.Text3, QStringLiteral("CurrPkgIdx:"))) proA->setValue(Number(*v) + 1);
      // The caption needs both sizes; with one missing it keeps its last text.
      if (auto total = ValueOf(event.Text4, QStringLiteral("TotalSize:")))
        if (auto sent = ValueOf(event.Text5, QStringLiteral("DownedSizeNum:")))
          SetLabel(gKotugiVar ? gKotugiVar->FormatTransferSize(Number(*total), Number(*sent)) : QString());
      break;
    case 3:
      if (auto v = ValueOf(event.Text2, QStringLiteral("LblPInfo.Visible:")))
        lblProgressInfo->setVisible(*v == QStringLiteral("1"));
      // One event may carry any of these four settings, so they are tested one by one and not as
      // alternatives. For the two visibility keys a value other than "1" hides the control.
      if (auto v = ValueOf(event.Text2, QStringLiteral("proA.Visible:")))
        proA->setVisible(*v == QStringLiteral("1"));
      if (auto v = ValueOf(event.Text2, QStringLiteral("proA.Position:"))) proA->setValue(Number(*v));
      if (auto v = ValueOf(event.Text2, QStringLiteral("proA.Max:"))) proA->setMaximum(Number(*v));
      break;
    case 4: {
      const QString& t2 = event.Text2;
      if (auto v = ValueOf(t2, QStringLiteral("OpenPortState:")))
        SetLabel(*v == QStringLiteral("1") ? LangText(QStringLiteral("Lang_OpenPortSucc"))
                                           : LangText(QStringLiteral("Lang_OpenPortFail1")));
      // An event that holds the "_2" key is left to the branch below and doesn't end the run here.
      if (!t2.contains(QStringLiteral("DownResState_2:"))) {
        if (auto v = ValueOf(t2, QStringLiteral("DownResState:"))) {
          EndRun();
          if (*v == QStringLiteral("1"))
            SetLabel(LangText(QStringLiteral("Lang_Word_Download")) +
                     LangText(QStringLiteral("Lang_Word_Space")) +
                     LangText(QStringLiteral("Lang_Word_Success")) +
                     LangText(QStringLiteral("Lang_Word_Exclamation")));
          else
            SetLabel(FontLibFailureText() + LangText(QStringLiteral("Lang_Word_Space")) +
                     LangText(QStringLiteral("msgRP")));
          btnDownload->setText(LangText(QStringLiteral("msgDL")));
        }
      }
      if (auto v = ValueOf(t2, QStringLiteral("DownResState_2:"))) {
        // Needs both the seconds and the state "1". With "Res_DownSeconds:35" the message ends in
        // "(35s)"; it is kept in FEndMessage for the timer's box.
        if (auto secs = ValueOf(event.Text3, QStringLiteral("Res_DownSeconds:"));
            secs && *v == QStringLiteral("1")) {
          FEndMessage = LangText(QStringLiteral("Lang_Word_Download")) +
                        LangText(QStringLiteral("Lang_Word_Space")) +
                        LangText(QStringLiteral("Lang_Word_Success")) +
                        LangText(QStringLiteral("Lang_Word_Exclamation")) + QStringLiteral("(") + *secs +
                        QStringLiteral("s)");
          SetLabel(FEndMessage);
        }
      }
      if (auto v = ValueOf(t2, QStringLiteral("ThdFinished:"))) {
        EndRun();
        if (*v == QStringLiteral("1")) {
          btnDownload->setText(LangText(QStringLiteral("msgDL")));
          // The box shows the message stored by the earlier "DownResState_2:" event, if there was
          // one.
          tmShowDlgWhenThdFinished->start();
        }
      }
      if (auto v = ValueOf(t2, QStringLiteral("DownPkgResponseState:")); v && *v == QStringLiteral("0"))
        SetLabel(LangText(QStringLiteral("Lang_All_00210082_21")));
      if (auto v = ValueOf(t2, QStringLiteral("DownPkgResponseReadTimeNum:"))) {
        // The inner call fills {0} with the printer word and the outer one fills {1} with the
        // number from the event. The number is inserted as text, so it isn't checked here.
        const QString text =
            ReplaceFirst(ReplaceFirst(LangText(QStringLiteral("Lang_All_00210082_24")), QStringLiteral("{0}"),
                                      LangText(QStringLiteral("Lang_Word_Prt"))),
                         QStringLiteral("{1}"), *v);
        SetLabel(text);
      }
      break;
    }
    default:
      break;
  }
}
