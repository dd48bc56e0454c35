#include "printer/PortOwner.h"

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "printer/mdlPort.h"

namespace {
std::atomic<int> gClaims{0};
// Sessions alive on this thread: a session inside another one leaves the outer one's port open.
thread_local int tLiveSessions = 0;
}  // namespace

TPrinterClaim::TPrinterClaim() {
  ++gClaims;
}

TPrinterClaim::~TPrinterClaim() {
  --gClaims;
}

bool PrinterBusy() {
  return gClaims.load() > 0;
}

QString PrinterBusyText() {
  return LangText(QStringLiteral("_Err_PrinterBusy"));
}

bool RefuseWhenPrinterBusy() {
  if (!PrinterBusy()) return false;
  ShowErrorBox(PrinterBusyText());
  return true;
}

TPortSession::TPortSession(PortBox box) {
  const bool wasOpen = gPortOpenFlag.load() != 0;
  ok_ = EnsurePortOpenEx(error_, box == PortBox::Show);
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

void TPortSession::Close() {
  Count(false);
  if (done_ || !ok_) return;
  done_ = true;
  if (ClosesAtEnd()) ClosePortIfOpen();
}

void TPortSession::CloseQuiet() {
  Count(false);
  if (done_ || !ok_) return;
  done_ = true;
  if (ClosesAtEnd()) ClosePortQuiet();
}

void TPortSession::Keep() {
  Count(false);
  done_ = true;
}

bool TPortSession::Reopen(PortBox box) {
  // A port that a long run or an outer session holds is not this session's to drop.
  if (ok_ && !done_ && !ClosesAtEnd()) return true;
  ok_ = ReopenPort();
  if (!ok_ && box == PortBox::Show) ShowOpenPortFailure(gLastPortResult.load(), gPrinterHandle.load());
  done_ = !ok_;
  opened_ = ok_;
  error_ = ok_ ? QString() : OpenPortFailureText();
  Count(ok_);
  return ok_;
}
