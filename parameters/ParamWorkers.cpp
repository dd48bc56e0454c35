#include "parameters/ParamWorkers.h"

#include "app/GuardedCall.h"
#include "parameters/ParamPage.h"

void TPBThread::run() {
  std::lock_guard<std::mutex> g(running_);
  Guarded("TPBThread.Execute", [&] { page_.ProgressOnWorker(*this); });
}

void TInstallThread::run() {
  std::lock_guard<std::mutex> g(running_);
  Guarded("TInstallThread.Execute", [&] { page_.ReadAllOnWorker(*this); });
}
