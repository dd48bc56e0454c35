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
  CloseSharedPort();
  OpenSharedPort();
  DrainSharedPort();
  query();
  CloseSharedPort();
}

int32_t ReplacePrinterObject(TDevPrt* dev, const QString& model) {
  // One library port per object, whichever route opened it: closing it here covers both.
  SdkPortClose();
  if (gPrinterHandle.load() != 0) SdkPrinterDestroy();
  if (dev) {
    dev->PortOpened = 0;
    dev->Handle = 0;
  }
  ResetPortFlagForNewPrinterObject();
  const int32_t created = CreatePrinterObject(model);
  gLastPortResult = created;
  if (dev) {
    dev->Handle = gPrinterHandle.load();
    dev->Created = created == 0 ? 1 : 0;
  }
  return created;
}

int32_t SetEthSwitchAndRestart(TDevPrt& dev, const QString& value) {
  // A failed open has shown its box; the setter then reports the failed write.
  dev.OpenPort(true);
  const int32_t result = dev.SetEthSwitch(false, value);
  if (result == 1) dev.DoResetPrinter(false);
  dev.ClosePort(true);
  return result;
}

void RunPortOpenTest(const QString& descriptor, const std::function<QString()>& query,
                     const std::function<void(const QString&)>& note) {
  note(QString::number(SdkPortOpen(descriptor)));
  const QString answer = query();
  if (answer.isEmpty()) return;
  note(answer);
  SdkPortClose();
}

void KeepDetectedCmdGeneration(int generation) {
  SetCmdGeneration(generation);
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

