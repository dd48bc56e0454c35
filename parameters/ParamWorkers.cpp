#include "parameters/ParamWorkers.h"

#include "app/GuardedCall.h"
#include "parameters/ParamPage.h"

void TPBThread::run() {
  Guarded("TPBThread.Execute", [&] { page_.ProgressOnWorker(*this); });
}

void TInstallThread::run() {
  Guarded("TInstallThread.Execute", [&] { page_.ReadAllOnWorker(*this); });
}
