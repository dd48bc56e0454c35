#include "parameters/ParamWorkers.h"

#include "app/GuardedCall.h"
#include "app/WorkerLangTexts.h"
#include "parameters/ParamPage.h"
#include "parameters/ParamSync.h"
#include "printer/PrinterSession.h"

TParamWorker::TParamWorker() {
  WorkerTakesLangTexts(this);
}

void TPBThread::run() {
  std::lock_guard<std::mutex> g(running_);
  Guarded("TPBThread.Execute", [&] {
    try {
      page_.ProgressOnWorker(*this);
    } catch (const TCallsAbandoned&) {
      // The window went while this worker was held up: nothing is left to show.
    }
  });
}

void TInstallThread::run() {
  std::lock_guard<std::mutex> g(running_);
  {
    const TRunScope scope(claim_);
    Guarded("TInstallThread.Execute", [&] {
      try {
        page_.ReadAllOnWorker(*this);
      } catch (const TCallsAbandoned&) {
        // The window went while the read was held up: the port is still given back.
        CloseSharedPortAfterRun();
      }
    });
  }
  // The printer is free once this body has ended, whoever still waits for the thread.
  claim_.reset();
}
