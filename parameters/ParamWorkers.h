#pragma once
// The two workers of the parameter page's read-all: the reader reads every group the model has,
// the progress thread mirrors the item counter into the reading panel's bar. Both are created
// suspended by the page, which owns them and stops them (TParamPage::StopWorkers).
#include <QPointer>
#include <QThread>
#include <mutex>

#include "printer/PortOwner.h"

class QProgressBar;
class QWidget;
class TParamPage;

// A worker whose body runs under its own lock: once the thread has ended, Joined() takes that lock,
// so whatever the body did is seen by the owner before it frees the worker.
class TParamWorker : public QThread {
  Q_OBJECT
 public:
  void Joined() { std::lock_guard<std::mutex> g(running_); }

 protected:
  // Made on the UI thread for one read-all: it reads the language texts of that moment.
  TParamWorker();
  std::mutex running_;
};

class TPBThread : public TParamWorker {
  Q_OBJECT
 public:
  explicit TPBThread(TParamPage& page) : page_(page) {}
  QPointer<QProgressBar> ProgressBar;  // the window's pgbReading
  QPointer<QWidget> Panel;             // the window's pnlReading

 protected:
  void run() override;

 private:
  TParamPage& page_;
};

class TInstallThread : public TParamWorker {
  Q_OBJECT
 public:
  // claim: the read-all's hold on the printer, which this worker keeps until its body has ended.
  TInstallThread(TParamPage& page, PrinterClaim claim) : page_(page), claim_(std::move(claim)) {}
  // On the worker, while its body runs.
  const PrinterClaim& Claim() const { return claim_; }

 protected:
  void run() override;

 private:
  TParamPage& page_;
  PrinterClaim claim_;
};
