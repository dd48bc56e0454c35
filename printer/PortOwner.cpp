#include "printer/PortOwner.h"

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "printer/mdlPort.h"

namespace {
std::atomic<int> gClaims{0};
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
}

TPortSession::~TPortSession() {
  Close();
}

void TPortSession::Close() {
  if (done_ || !ok_) return;
  done_ = true;
  // A port found open while a long run holds the printer is the run's: it stays open.
  if (opened_ || !PrinterBusy()) ClosePortIfOpen();
}

void TPortSession::CloseQuiet() {
  if (done_ || !ok_) return;
  done_ = true;
  if (opened_ || !PrinterBusy()) ClosePortQuiet();
}

bool TPortSession::Reopen() {
  done_ = false;
  ok_ = ReopenPort();
  opened_ = ok_;
  return ok_;
}
