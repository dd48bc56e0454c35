#include "printer/PrinterSession.h"

#include "printer/mdlDevPrt.h"
#include "printer/mdlPort.h"

bool RunWithSharedPortOpen(const std::function<void()>& queries) {
  if (!OpenPortIfClosed()) return false;
  queries();
  ClosePortIfOpen();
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

int32_t SetEthSwitchAndRestart(TDevPrt& dev, const QString& value) {
  // A failed open has shown its box; the setter then reports the failed write.
  dev.OpenPort(true);
  const int32_t result = dev.SetEthSwitch(false, value);
  if (result == 1) dev.DoResetPrinter(false);
  dev.ClosePort(true);
  return result;
}
