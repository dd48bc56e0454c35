// The read-all and write-all engine of the parameter page: read-all through the reader and progress
// workers, the per-tab reads and sets, write-all on the UI thread with its fixed frame, and the
// drain of the printer's reply.
#include <QCheckBox>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <thread>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "parameters/NetworkGroups.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/ParamPage.h"
#include "parameters/ParamSync.h"
#include "parameters/ParamWorkers.h"
#include "parameters/ParameterServices.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr int kWaitingPanelWidth = 430;
constexpr int kLongReadItems = 60;
constexpr int kReadItems = 45;
constexpr uint32_t kWorkerEndPauseMs = 1000;
constexpr int kProgressPollMs = 100;
constexpr int kSuccessBoxHeight = 113;
constexpr int kSuccessBoxWidth = 396;

// The waiting panel over the window while a per-tab operation runs; hidden also on an error.
[[nodiscard]] auto WaitingPanel(QWidget& form, QWidget* panel) {
  if (gGlobalVar)
    gGlobalVar->ShowNotice(&form, panel, kWaitingPanelWidth,
                           LangText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
  return qScopeGuard([] {
    if (gGlobalVar) gGlobalVar->HideNotice();
  });
}

void ShowErrIO() {
  ShowErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
}

QList<const TParamGroup*> Ordered(bool read) {
  QList<const TParamGroup*> out;
  for (const TParamGroup& g : ParamGroupTable())
    if ((read ? g.readOrder : g.writeOrder) > 0) out << &g;
  std::stable_sort(out.begin(), out.end(), [read](const TParamGroup* a, const TParamGroup* b) {
    return read ? a->readOrder < b->readOrder : a->writeOrder < b->writeOrder;
  });
  return out;
}

// A group read: a failed group that lets debug mode go on shows its detail in the test box and
// keeps the result.
bool ReadGroup(const TParamGroup& g, TItemReader& r, TParamPage& page) {
  const bool ok = g.read(r);
  if (!ok && g.debugTestBox && r.Ctx().debug) {
    const QString detail = r.Detail();
    page.Ui([&] {
      if (gGlobalVar) gGlobalVar->ShowTestError(detail);
    });
    return true;
  }
  return ok;
}

}  // namespace

// ---- Read-all ----

bool TParamPage::ReadAllRunning() const {
  return (reader_ && reader_->isRunning()) || (progress_ && progress_->isRunning());
}

void TParamPage::btnGetClick() {
  if (ReadAllRunning()) return;
  // The one question before anything else: from here to its reader's end the printer is the
  // read-all's.
  PrinterClaim claim = TPrinterClaim::Try();
  if (!claim) return;
  const TRunScope scope(claim);
  host_->ApplySelectedModel();
  {
    const auto waiting = WaitingPanel(form_, host_->WaitingPanel());
    host_->ProbePrinterPort();
  }
  if (DebugModeOn()) gGlobalVar->WriteLog(QString());
  host_->ResetDevData();
  TPortSession session;
  if (!session) return;
  // Without a command generation the session closes the port again after the box.
  if (gCmdGeneration == 0) {
    ShowErrIO();
    return;
  }
  // The run takes the open port over and closes it at its end.
  session.Keep();
  readContext_ = TakeContext();
  StartReadAllWorkers(std::move(claim));
}

void TParamPage::StartReadAllWorkers(PrinterClaim claim) {
  if (!FinishWorkers()) return;
  if (Shell().btnGet) Shell().btnGet->setEnabled(false);
  if (Shell().btnSet) Shell().btnSet->setEnabled(false);
  // One printer operation at a time: the tabs' own buttons and the model and port choice wait too.
  for (const QPointer<QPushButton>& b : c.tabButtons)
    if (b) b->setEnabled(false);
  if (c.grpPort) c.grpPort->setEnabled(false);

  readClaim_ = claim;
  host_->ReadAllDone() = 0;
  readAllDone_ = 0;
  gReadAllProgressMax = readContext_.InList(LongReadAllModels) ? kLongReadItems : kReadItems;
  if (Shell().pgbReading) {
    Shell().pgbReading->setMaximum(gReadAllProgressMax.load());
    Shell().pgbReading->setValue(0);
  }
  gReadAllProgress = 0;

  progress_ = std::make_unique<TPBThread>(*this);
  progress_->ProgressBar = Shell().pgbReading;
  progress_->Panel = Shell().pnlReading;
  reader_ = std::make_unique<TInstallThread>(*this, std::move(claim));
  progress_->start();
  reader_->start();
}

// Threads of an earlier read-all that have ended (or are about to) are put away before new ones.
bool TParamPage::FinishWorkers() {
  QList<QThread*> threads;
  if (reader_) threads << reader_.get();
  if (progress_) threads << progress_.get();
  if (threads.isEmpty()) return true;
  // They have ended by now (a read-all runs one at a time); the stop only collects them. Ones that
  // have not keep the page's read-all: no second one starts beside them.
  if (!StopWorkersServing(this, threads)) return false;
  if (reader_) reader_->Joined();
  if (progress_) progress_->Joined();
  reader_.reset();
  progress_.reset();
  return true;
}

namespace {

// A step of the reader's: its error is shown, but calls abandoned by a window that went are the
// reader's way out, not an error (nobody is left to see a box, and none may block now).
template <class F>
bool ReaderStep(F&& body) {
  bool ran = false;
  Guarded("TInstallThread.Execute", [&] {
    try {
      body();
      ran = true;
    } catch (const TCallsAbandoned&) {
    }
  });
  return ran;
}

}  // namespace

void TParamPage::ReadAllOnWorker(TInstallThread& thread) {
  // The final steps run on every path, also when a group throws: the quiet close of a network port
  // lingers so the printer takes its last bytes; it runs inside the reader's closing pause instead
  // of before it, so the pause is not made longer by it (nothing else uses the port until the
  // buttons are back, and the claim tells every other handler so).
  const auto finalSteps = qScopeGuard([this, &thread] {
    ReaderStep([&] {
      std::thread closing([claim = thread.Claim()] {
        const TRunScope scope(claim);
        CloseSharedPortAfterRun();
      });
      if (!thread.isInterruptionRequested()) plat::Sleep(kWorkerEndPauseMs);
      closing.join();
      Ui([&] {
        if (Shell().pnlReading) Shell().pnlReading->hide();
        if (Shell().btnSet) Shell().btnSet->setEnabled(true);
        if (Shell().btnGet) Shell().btnGet->setEnabled(true);
        for (const QPointer<QPushButton>& b : c.tabButtons)
          if (b) b->setEnabled(true);
        if (c.grpPort) c.grpPort->setEnabled(true);
        // The page lets go; the reader's own hold ends with its body.
        readClaim_.reset();
        // The window's own flag, on the window's thread: a window that went is not reached.
        host_->ReadAllDone() = -1;
      });
    });
    readAllDone_ = -1;
  });

  bool opened = false;
  Ui([&] {
    // Opened again only when something closed it since the start (with its box on failure); the
    // run closes it at its end.
    TPortSession session;
    opened = session.ok();
    session.Keep();
  });
  if (!opened) return;
  gReadErrors.clear();
  gReadAllProgress = 0;
  bool result = true;
  // A group that throws ends the reading: its message is shown, and the final steps still run.
  const bool completed = ReaderStep([&] {
    QString scratch;
    DrainInput(scratch);
    Ui([&] { host_->FillPrintSpeedList(); });
    for (const TParamGroup* g : Ordered(true)) {
      if (thread.isInterruptionRequested()) break;
      if (!g->readGate(readContext_)) continue;
      TItemReader reader(*this, readContext_, &thread);
      if (!ReadGroup(*g, reader, *this)) result = false;
    }
  });
  if (completed && !result && !thread.isInterruptionRequested()) {
    const QString errors = gReadErrors;
    Ui([&] { ShowErrorBox(errors); });
  }
  readAllDone_ = -1;
}

void TParamPage::ProgressOnWorker(TPBThread& thread) {
  Ui([&] {
    QWidget* panel = thread.Panel;
    if (!panel) return;
    panel->setVisible(true);
    panel->move((form_.width() - panel->width()) / 2, (form_.height() - panel->height()) / 2 - 50);
    panel->raise();
  });
  const auto show = [&] {
    Ui([&] {
      QProgressBar* bar = thread.ProgressBar;
      if (bar) bar->setValue(std::min(gReadAllProgress.load(), bar->maximum()));
    });
  };
  while (readAllDone_ == 0 && !thread.isInterruptionRequested()) {
    show();
    // The bar is polled, not signalled; the wait ends early when the window stops the thread.
    for (int waited = 0;
         waited < kProgressPollMs && !thread.isInterruptionRequested() && readAllDone_ == 0;
         waited += 10)
      QThread::msleep(10);
  }
  show();
  if (!thread.isInterruptionRequested()) plat::Sleep(kWorkerEndPauseMs);
  Ui([&] {
    if (thread.Panel) thread.Panel->hide();
  });
  // No read-all runs any more: the counter says so to the window.
  gReadAllProgress = 0;
}

// ---- Per-tab read ----

const TParamGroup* TParamPage::GroupOfButton(QPushButton* button, bool read) const {
  const int index = c.tabButtons.indexOf(button);
  if (index < 0) return nullptr;
  const int number = 22 + index;
  for (const TParamGroup& g : ParamGroupTable())
    if ((read ? g.readButton : g.setButton) == number) return &g;
  return nullptr;
}

void TParamPage::readParam(QPushButton* button) {
  // While read-all runs the tabs' buttons wait for it; another page's long run says so.
  if (ReadAllRunning()) return;
  if (RefuseWhenPrinterBusy()) return;
  const TParamGroup* g = GroupOfButton(button, true);
  // A tab whose group is not on this page yet reads nothing.
  if (!g) return;
  // The counter tells the window whether a read-all runs; a tab's own read leaves it at 0.
  const auto progressBack = qScopeGuard([] { gReadAllProgress = 0; });
  const auto waiting = WaitingPanel(form_, host_->WaitingPanel());
  gReadErrors.clear();
  if (g->reappliesModel) host_->ApplySelectedModel();
  if (gCmdGeneration == 0) {
    ShowErrIO();
    CloseSharedPortIfOpen();
    return;
  }
  TPortSession session;
  if (!session) return;
  if (g->fillSpeedsFirst) host_->FillPrintSpeedList();
  const TParamSnapshot x = TakeContext();
  if (g->readGate(x)) {
    TItemReader reader(*this, x, nullptr);
    if (!ReadGroup(*g, reader, *this)) ShowErrorBox(gReadErrors);
  }
}

// ---- Write-all and per-tab set ----

void TParamPage::btnSetClick() {
  WriteAllParams();
}

namespace {

// Steps 6 to 12 of a write: save, drain, defaults, reset, the generation-1 drain, close, and the
// success box only when every send went out (else the failure lines).
void FinishWrite(TParamPage& page, TItemWriter& w, TPortSession* session) {
  const TParamSnapshot& x = w.Ctx();
  if (x.Ftn(FTNNo_DO_DO_save_param_zone__01_IsY) || x.InList(FirstFamilyWithEmptyModels) || x.generation == 1)
    w.Do(QStringLiteral("save_param_zone"), kKeyDo_save_param_zone);
  if (x.Ftn(FTNNo_CleanBufWhenSaveParaFinishStyle__01_IsY)) {
    QString scratch;
    DrainInput(scratch);
  }
  if (QWidget* button9 = page.Shell().Button9;
      button9 && button9->isVisibleTo(button9->parentWidget()))
    ParameterServices().SaveDefaultSettings(page.Form(), x.shownModel);
  if (SendDo(kCmd_reset_printer) != kCmdWritten)
    w.Failed(ParamFailureLine(QStringLiteral("reset_printer"), QStringLiteral("_Err_WriteData")));
  if (x.generation == 1) page.DrainPrinterReply();
  // The port is closed before the end message, whoever opened it.
  if (session)
    session->Close();
  else
    CloseSharedPortIfOpen();
  if (!w.Ok()) {
    ShowErrorBox((w.Failures() + w.Skips()).trimmed());
    return;
  }
  QString text = LangText(QStringLiteral("msgSSC"));
  if (!x.Ftn(FTNNo_SetSuccTipType1)) text += QStringLiteral("\r\n") + LangText(QStringLiteral("msgSRP"));
  if (!w.Skips().isEmpty()) text += QStringLiteral("\r\n") + w.Skips().trimmed();
  if (gGlobalVar) gGlobalVar->ShowMsgFormSized(text, kSuccessBoxHeight, kSuccessBoxWidth);
}

// Steps 3 and 4: the generation detected again (0 ends the write, and the port is closed), then
// the unlock in factory mode where the model needs it.
bool StartWrite(TParamPage& page, TParamSnapshot& x) {
  page.Host().DetectCmdGenerationAndDpi();
  if (gCmdGeneration == 0) {
    ShowErrIO();
    CloseSharedPortIfOpen();
    return false;
  }
  x = page.TakeContext();
  return true;
}

// The network addresses a write would send, checked before its first frame: a part that does not
// fit its byte is refused with a message and nothing goes out.
bool NetworkInputsOk(TParamPage& page, const TParamGroup* only) {
  TNetworkGroups* net = TNetworkGroups::Of(page);
  if (!net) return true;
  const TParamSnapshot x = page.TakeContext();
  const bool eth = !only || only->name == QLatin1String("ethernet");
  const bool wifi = !only || only->name == QLatin1String("wifi");
  QString message;
  if (net->CheckAddresses(x, eth, wifi, message)) return true;
  ShowInfoBox(message);
  return false;
}

void Unlock(TItemWriter& w) {
  const TParamSnapshot& x = w.Ctx();
  if ((x.Ftn(FTNNo_DO_unlock_para__01_IsY) || x.InList(FirstFamilyWithEmptyModels) || x.generation == 1) &&
      x.access == 0)
    w.Do(QStringLiteral("unlock_para"), kKeyDo_unlock_para);
}

}  // namespace

void TParamPage::WriteAllParams() {
  if (ReadAllRunning()) return;
  if (RefuseWhenPrinterBusy()) return;
  if (!ValidateParameterInputs()) return;
  if (!NetworkInputsOk(*this, nullptr)) return;
  {
    const TParamSnapshot now = TakeContext();
    for (const TParamGroup* g : Ordered(false))
      if (g->check && g->writeGate(now) && !g->check(*this, now)) return;
  }
  TPortSession session;
  if (!session) return;
  TParamSnapshot x;
  if (!StartWrite(*this, x)) return;
  TItemWriter w(*this, x);
  Unlock(w);
  for (const TParamGroup* g : Ordered(false))
    if (g->writeGate(x)) g->write(w);
  FinishWrite(*this, w, &session);
}

void TParamPage::SetParam(QPushButton* button) {
  if (ReadAllRunning()) return;
  if (RefuseWhenPrinterBusy()) return;
  // A tab whose group is not on this page yet sends nothing, not even the save and the restart.
  const TParamGroup* g = GroupOfButton(button, false);
  if (!g) return;
  if (!NetworkInputsOk(*this, g)) return;
  if (g->check && !g->check(*this, TakeContext())) return;
  TParamSnapshot x;
  if (!StartWrite(*this, x)) return;
  TItemWriter w(*this, x);
  Unlock(w);
  if (g->setGate(x)) g->write(w);
  FinishWrite(*this, w, nullptr);
}

void TParamPage::DrainPrinterReply() {
  DrainPrinterReplyOnPort();
}
