/*
 * Runs whole printer exchanges as fixed sequences over the port layer. Some hold a TPortSession,
 * which closes the port when it goes out of scope; others call the port library directly and leave
 * the result in gLastPortResult. Those that reopen the port, replace the printer object or test a
 * descriptor first ask RefuseWhenPrinterBusy, so they do not disturb a running operation.
 */
#include "printer/PrinterSession.h"

#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlPort.h"

bool RunWithSharedPortOpen(const std::function<void()>& queries) {
  TPortSession port;
  if (!port) return false;
  queries();
  return true;
}

void OpenSharedPort() {
  gLastPortResult = SdkPortOpen(gCurrentPortText.get());
}

void CloseSharedPort() {
  SdkPortClose();
}

void DrainSharedPort() {
  QString drained;
  DrainInput(drained);
}

void RunOnReopenedSharedPort(const std::function<void()>& query) {
  if (RefuseWhenPrinterBusy()) return;
  CloseSharedPort();
  OpenSharedPort();
  DrainSharedPort();
  query();
  CloseSharedPort();
}

int32_t ReplacePrinterObject(TDevPrt* dev, const QString& model) {
  // The running operation's printer object stays.
  if (RefuseWhenPrinterBusy()) return kPortHeldByRun;
  // One library port per object, whichever route opened it: closing it here covers both.
  SdkPortClose();
  if (gPrinterHandle.load() != 0) SdkPrinterDestroy();
  ResetPortFlagForNewPrinterObject();
  const int32_t created = CreatePrinterObject(model);
  gLastPortResult = created;
  // The library reports success as 0 while the channel's flag uses 1, hence the inversion. dev may
  // be null; the object is then still replaced.
  if (dev) dev->Created = created == 0 ? 1 : 0;
  return created;
}

int32_t SetEthSwitchAndRestart(TDevPrt& dev, const QString& value) {
  // A failed open has shown its box; the setter then reports the failed write.
  TPortSession port(PortBox::Show, PortRoute::Channel);
  if (port.refused()) return -1;
  const int32_t result = dev.SetEthSwitch(false, value);
  // The restart runs while the session still holds the port, and only after result 1; with 0 or -1
  // nothing was set that a restart would apply.
  if (result == 1) dev.DoResetPrinter(false);
  return result;
}

void RunPortOpenTest(const QString& descriptor, const std::function<QString()>& query,
                     const std::function<void(const QString&)>& note) {
  if (RefuseWhenPrinterBusy()) return;
  // The open's number is only noted, not tested, so the query runs whatever it was.
  note(QString::number(SdkPortOpen(descriptor)));
  const QString answer = query();
  if (answer.isEmpty()) return;
  note(answer);
  SdkPortClose();
}

void CloseSharedPortIfOpen() {
  ClosePortIfOpen();
}

void CloseSharedPortAfterRun() {
  ClosePortQuiet();
}

void EndRunPort() {
  ClosePortIfOpen();
}

void EndRunPortQuiet() {
  ClosePortQuiet();
}

bool SharedPortOpen() {
  return gPortOpenFlag.load() != 0;
}

