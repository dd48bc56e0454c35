#include "printer/PortOwner.h"

#include <QCoreApplication>
#include <QThread>
#include <map>
#include <mutex>
#include <utility>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/UiWaits.h"
#include "platform/Clock.h"
#include "platform/portlib/PortLib.h"
#include "printer/mdlPort.h"

namespace {

// Written only in this file, through its named calls; everyone else reads gPortOpenFlag.
std::atomic<int32_t> gPortOpenFlagValue{0};

// The run that holds the printer (0: none) and how many claims it has; the run the plug-in works for.
std::mutex gClaimLock;
int gLastRun = 0;     // under gClaimLock
int gClaimCount = 0;  // under gClaimLock
std::atomic<int> gActiveRun{0};
std::atomic<int> gPlugInRun{0};
std::atomic<int> gEndedRun{0};  // a run the window's end took the port from

// The run this thread works for, and the handler in which it began to (0 on a worker).
thread_local int tRun = 0;
thread_local uint64_t tRunEpoch = 0;
// Sessions alive on this thread: a session inside another one leaves the outer one's port open.
thread_local int tLiveSessions = 0;
// The handler that heard the busy message last.
thread_local uint64_t tBusySaidIn = 0;

constexpr int kNetCloseDelayMs = 1000;  // lets the printer take the last bytes before the socket goes

int ActingRun() {
  return tRun != 0 && tRunEpoch == CurrentHandlerEpoch() ? tRun : 0;
}

bool OnUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

QString CloseFailureText(PortRoute route) {
  return route == PortRoute::Channel ? LangText(QStringLiteral("Lang_Word_ClosePortFail"))
                                     : QStringLiteral("close error");
}

// What the running press met on the port (UI thread only).
struct PressTalk {
  uint64_t press = 0;
  bool opened = false;      // it opened the port itself
  int32_t failedOpen = 0;   // the library's result of an open of its own that failed
  int reads = 0;
  uint64_t bytes = 0;
};
// By press: a dialog's own presses run while the press that opened it is still going.
std::map<uint64_t, PressTalk> gTalks;

PressTalk* Talk() {
  const uint64_t press = CurrentPressEpoch();
  if (press == 0 || !OnUiThread()) return nullptr;
  PressTalk& talk = gTalks[press];
  talk.press = press;
  return &talk;
}

void NoteOpen(int32_t result) {
  PressTalk* talk = Talk();
  if (!talk) return;
  if (result == 0) {
    talk->opened = true;
    talk->failedOpen = 0;  // a later open that worked is what counts
  } else {
    talk->failedOpen = result;
  }
}

// The press is over: a printer it found gone or silent is told if nothing was told yet.
void TellWhatThePressMet(uint64_t press) {
  const auto found = gTalks.find(press);
  if (found == gTalks.end()) return;
  const PressTalk met = found->second;
  gTalks.erase(found);
  if (NoticeToldIn(press) || PortHeldByAnotherRun()) return;
  if (met.failedOpen != 0) {
    ShowOpenPortFailure(met.failedOpen, gPrinterHandle.load());
  } else if (met.opened && met.reads > 0 && met.bytes == 0) {
    ShowPortErrorBox(LangText(QStringLiteral("_Err_ReadData")) + QStringLiteral("\n\n") +
                     PortFailureDetail(PORTLIB_E_CONNECT_TIMEOUT, gCurrentPortText.get()));
  }
}

[[maybe_unused]] const bool gPressHookInstalled = [] {
  SetPressEndHook(TellWhatThePressMet);
  return true;
}();

// The port layer below asks the owner's one busy check before every call that reaches the library,
// and tells the press what its reads brought.
[[maybe_unused]] const bool gPortGateInstalled = [] {
  SetPortGate({RefuseWhenPrinterBusy, NotePortRead});
  return true;
}();

// The one busy check of the owner and of the port layer below it: true when another run holds the
// printer, after the busy message when the caller tells.
bool RefusedUnderRun(bool tell) {
  if (!PortHeldByAnotherRun()) return false;
  if (tell) SayPrinterBusy();
  return true;
}

// The guarded open of every route: refused under another run, nothing called when the flag already
// says open. reasonOf: the printer object whose own explanation goes under the box's text (0: none).
PortStep GuardedOpen(QString* errorText, bool showBox, PrtHandle reasonOf) {
  if (errorText) errorText->clear();
  if (PortHeldByAnotherRun()) {
    if (errorText) *errorText = PrinterBusyText();
    if (showBox) SayPrinterBusy();
    return PortStep::Failed;
  }
  if (gPortOpenFlagValue.load() != 0) return PortStep::AlreadyThere;
  const int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  NoteOpen(r);
  if (r == 0) {
    gPortOpenFlagValue = -1;
    return PortStep::Done;
  }
  if (errorText) *errorText = OpenPortFailureText();
  if (showBox) ShowOpenPortFailure(r, reasonOf);
  return PortStep::Failed;
}

// A failed close keeps the flag set: the port may still be open, and a later close tries again.
PortStep GuardedClose(QString* errorText, bool showBox, PortRoute route) {
  if (errorText) errorText->clear();
  if (RefusedUnderRun(showBox)) return PortStep::Failed;
  if (gPortOpenFlagValue.load() == 0) return PortStep::AlreadyThere;
  const int32_t r = SdkPortClose();
  gLastPortResult = r;
  if (r == 0) {
    gPortOpenFlagValue = 0;
    return PortStep::Done;
  }
  if (errorText || showBox) {
    const QString text = CloseFailureText(route);
    if (errorText) *errorText = text;
    if (showBox) ShowPortErrorBox(text);
  }
  return PortStep::Failed;
}

}  // namespace

const std::atomic<int32_t>& gPortOpenFlag = gPortOpenFlagValue;

// ---- One printer operation at a time ----

PrinterClaim TPrinterClaim::Try(ClaimBox box) {
  if (!ReplayingHeldInput()) {
    std::lock_guard<std::mutex> g(gClaimLock);
    const int active = gActiveRun.load();
    if (active == 0) {
      const int run = ++gLastRun;
      gClaimCount = 1;
      gActiveRun = run;
      return PrinterClaim(new TPrinterClaim(run));
    }
    if (ActingRun() == active) {
      ++gClaimCount;
      return PrinterClaim(new TPrinterClaim(active));
    }
  }
  if (box == ClaimBox::Show) SayPrinterBusy();
  return nullptr;
}

TPrinterClaim::~TPrinterClaim() {
  std::lock_guard<std::mutex> g(gClaimLock);
  if (--gClaimCount > 0) return;
  gClaimCount = 0;
  gActiveRun = 0;
  gPlugInRun = 0;
}

void TPrinterClaim::LendToPlugIn() {
  gPlugInRun = run_;
}

TRunScope::TRunScope(const PrinterClaim& claim) : TRunScope(claim.get()) {}

TRunScope::TRunScope(const TPrinterClaim* claim) : previousRun_(tRun), previousEpoch_(tRunEpoch) {
  if (!claim) return;
  tRun = claim->Run();
  tRunEpoch = CurrentHandlerEpoch();
}

TRunScope::~TRunScope() {
  tRun = previousRun_;
  tRunEpoch = previousEpoch_;
}

TPlugInPortCall::TPlugInPortCall() : previousRun_(tRun), previousEpoch_(tRunEpoch) {
  // A call the plug-in makes inside one of the run's own steps is that step's already.
  if (const int lent = gPlugInRun.load()) {
    tRun = lent;
    tRunEpoch = CurrentHandlerEpoch();
  }
}

TPlugInPortCall::~TPlugInPortCall() {
  tRun = previousRun_;
  tRunEpoch = previousEpoch_;
}

// A press the user made while an operation waited is handed on after it as made then: while the
// printer was busy.
bool PrinterBusy() {
  return gActiveRun.load() != 0 || ReplayingHeldInput();
}

bool PortHeldByAnotherRun() {
  if (ReplayingHeldInput()) return true;
  const int active = gActiveRun.load();
  return active != 0 && (ActingRun() != active || active == gEndedRun.load());
}

QString PrinterBusyText() {
  return LangText(QStringLiteral("_Err_PrinterBusy"));
}

void SayPrinterBusy() {
  if (!OnUiThread()) return;
  // Refused because the window's end took the port: the window is going, nobody hears it.
  const int active = gActiveRun.load();
  if (active != 0 && active == gEndedRun.load()) return;
  const uint64_t handler = CurrentHandlerEpoch();
  if (handler != 0) {
    if (tBusySaidIn == handler) return;
    tBusySaidIn = handler;
  }
  ShowErrorBox(PrinterBusyText());
}

bool RefuseWhenPrinterBusy() {
  return RefusedUnderRun(true);
}

void EndRunForShutdown() {
  const int active = gActiveRun.load();
  if (active != 0) gEndedRun = active;
  // The library's close wakes a call waiting on the device; whose port it was does not matter now.
  if (active != 0 || gPortOpenFlagValue.load() != 0) {
    ::PortClose(gPrinterHandle.load());
    gPortOpenFlagValue = 0;
  }
}

// ---- One exchange on the port ----

TPortSession::TPortSession(PortBox box, PortRoute route) : route_(route) {
  // A refusal is no failed open: even a quiet session's handler hears that the printer is busy.
  if (PortHeldByAnotherRun()) {
    refused_ = true;
    error_ = PrinterBusyText();
    SayPrinterBusy();
    return;
  }
  const bool wasOpen = gPortOpenFlag.load() != 0;
  const bool show = box == PortBox::Show;
  ok_ = route == PortRoute::Channel ? OpenChannelPort(error_, show) : EnsurePortOpenEx(error_, show);
  opened_ = ok_ && !wasOpen;
  outer_ = tLiveSessions > 0;
  if (ok_) Count(true);
}

TPortSession::~TPortSession() {
  Close();
}

void TPortSession::Count(bool live) {
  if (live == counted_) return;
  counted_ = live;
  tLiveSessions += live ? 1 : -1;
}

bool TPortSession::ClosesAtEnd() const {
  // What this session opened it closes. A port it found open is a leftover to close, unless an
  // outer session on this thread or a long run holds it: theirs stays open for them.
  return opened_ || (!outer_ && !PrinterBusy());
}

void TPortSession::Close(PortBox box) {
  Count(false);
  if (done_ || !ok_) return;
  done_ = true;
  if (!ClosesAtEnd()) return;
  GuardedClose(&error_, box == PortBox::Show, route_);
}

void TPortSession::CloseQuiet() {
  Count(false);
  if (done_ || !ok_) return;
  done_ = true;
  if (ClosesAtEnd()) ClosePortQuiet();
}

bool TPortSession::Reconnect(PortBox box) {
  if (refused_) return false;
  if (ok_ && !done_ && outer_) return true;
  Count(false);
  ClosePortQuiet();
  const bool show = box == PortBox::Show;
  ok_ = route_ == PortRoute::Channel ? OpenChannelPort(error_, show) : EnsurePortOpenEx(error_, show);
  done_ = !ok_;
  opened_ = ok_;
  Count(ok_);
  return ok_;
}

void TPortSession::CloseNow(PortBox box) {
  Count(false);
  if (refused_) return;
  done_ = true;
  GuardedClose(&error_, box == PortBox::Show, route_);
}

void TPortSession::Keep() {
  Count(false);
  done_ = true;
}

bool TPortSession::Reopen(PortBox box) {
  if (refused_) return false;
  // A port an outer session holds is not this session's to drop.
  if (ok_ && !done_ && outer_) return true;
  ok_ = ReopenPort();
  if (!ok_ && box == PortBox::Show) ShowOpenPortFailure(gLastPortResult.load(), gPrinterHandle.load());
  done_ = !ok_;
  opened_ = ok_;
  error_ = ok_ ? QString() : OpenPortFailureText();
  Count(ok_);
  return ok_;
}

// ---- The owner's opens and closes ----

bool OpenPortMsg() {
  if (RefuseWhenPrinterBusy()) return false;
  const int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  if (r == 0) return true;
  ShowOpenPortFailure(r, gPrinterHandle.load());
  return false;
}

bool EnsurePortOpen() {
  return GuardedOpen(nullptr, true, gPrinterHandle.load()) != PortStep::Failed;
}

bool OpenPortIfClosed() {
  return GuardedOpen(nullptr, true, gPrinterHandle.load()) != PortStep::Failed;
}

bool EnsurePortOpenEx(QString& errorText, bool showBox) {
  return GuardedOpen(&errorText, showBox, gPrinterHandle.load()) != PortStep::Failed;
}

bool OpenChannelPort(QString& errorText, bool showBox) {
  // The channel's box keeps to the plain open-port text (no library reason under it).
  return GuardedOpen(&errorText, showBox, 0) != PortStep::Failed;
}

void CloseChannelPort(QString& errorText, bool showBox) {
  GuardedClose(&errorText, showBox, PortRoute::Channel);
}

bool ReopenPort() {
  if (RefuseWhenPrinterBusy()) return false;
  // The flag follows the port: a failed open leaves it closed (so the next guarded open tries
  // again), a good one leaves it open (so the next guarded close really closes it).
  SdkPortClose();
  gPortOpenFlagValue = 0;
  const int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  NoteOpen(r);
  if (r == 0) gPortOpenFlagValue = -1;
  return r == 0;
}

bool ClosePortMsg() {
  if (RefuseWhenPrinterBusy()) return false;
  const int32_t r = SdkPortClose();
  gLastPortResult = r;
  if (r == 0) return true;
  ShowPortErrorBox(QStringLiteral("close error"));
  return false;
}

void ClosePortIfOpen() {
  GuardedClose(nullptr, true, PortRoute::Shared);
}

void ClosePortQuiet() {
  if (RefuseWhenPrinterBusy()) return;
  if (gPortOpenFlagValue.load() == 0) return;
  if (gCurrentPortText.get().startsWith(QLatin1String("NET"))) plat::Sleep(kNetCloseDelayMs);
  SdkPortClose();
  gPortOpenFlagValue = 0;
}

void DrainPrinterReplyOnPort() {
  if (RefuseWhenPrinterBusy()) return;
  constexpr int kDrainReplySize = 256;
  constexpr int kDrainReplyTries = 2;
  constexpr int kDrainReplyIntervalMs = 100;
  OpenPortIfClosed();
  gLastPortResult = ReadReplyTimedAndDrop(kDrainReplySize, kDrainReplyTries, kDrainReplyIntervalMs);
}

PortStep OpenPortForPlugIn() {
  return GuardedOpen(nullptr, false, 0);
}

PortStep ClosePortForPlugIn() {
  return GuardedClose(nullptr, false, PortRoute::Shared);
}

void ResetPortFlagAtStartUp() {
  if (PortHeldByAnotherRun()) return;  // the running operation's port stays as it is
  gPortOpenFlagValue = 0;
}

void ResetPortFlagForNewDescriptor() {
  if (PortHeldByAnotherRun()) return;  // the running operation's port stays as it is
  gPortOpenFlagValue = 0;
}

void ResetPortFlagForNewPrinterObject() {
  if (PortHeldByAnotherRun()) return;  // the running operation's port stays as it is
  gPortOpenFlagValue = 0;
}

void SetPortOpenFlagForTest(int32_t flag) {
  gPortOpenFlagValue = flag;
}

// The production-line dialog's hold: the owner's own open, which takes the library's result 5
// (already open) as open.
bool TAcceptingPortHold::Open(bool showBox) {
  if (RefusedUnderRun(showBox)) return false;
  if (gPortOpenFlagValue.load() != 0) return true;
  const int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  if (r != 0 && r != 5) {
    if (showBox) ShowPortErrorBox(OpenPortFailureText() + QStringLiteral(":") + QString::number(r));
    return false;
  }
  owner_ = true;
  gPortOpenFlagValue = -1;
  return true;
}

void TAcceptingPortHold::Close() {
  if (!owner_) return;
  owner_ = false;
  if (PortHeldByAnotherRun()) return;
  SdkPortClose();
  gPortOpenFlagValue = 0;
}

void NotePortRead(uint32_t bytes) {
  if (PressTalk* talk = Talk()) {
    ++talk->reads;
    talk->bytes += bytes;
  }
}
