#include "downloads/DownloadPortThread.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <exception>

#include "app/GuardedCall.h"
#include "app/HandedCall.h"
#include "app/WorkerLangTexts.h"
#include "app/WorkerStop.h"

TDownloadPortThread::TDownloadPortThread(QObject* parent) : QThread(parent) {
  setObjectName(QStringLiteral("TDownloadPortThread"));
  WatchWorkerEnd(this);
}

TDownloadPortThread::~TDownloadPortThread() {
  // Reached after Stop ended the thread, or from the worker keeper once it ended on its own.
  {
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  SeeWorkerEnd(this);  // waits for the thread's end
}

void TDownloadPortThread::Post(std::function<void()> job, PrinterClaim claim) {
  // The thread is kept for its page's runs, through language switches: a job reads the language
  // texts as they stand as it is posted.
  job = [texts = TakeLangTexts(), job = std::move(job)] {
    const TLangTextsScope scope(texts);
    job();
  };
  {
    std::unique_lock<std::mutex> g(lock_);
    changed_.wait(g, [&] { return !busy_; });
    job_ = std::move(job);
    jobClaim_ = std::move(claim);
    busy_ = true;
    stopping_ = false;
  }
  changed_.notify_all();
  if (!isRunning()) start();
}

bool TDownloadPortThread::WaitIdle(int deadlineMs) {
  std::unique_lock<std::mutex> g(lock_);
  return changed_.wait_for(g, std::chrono::milliseconds(std::max(deadlineMs, 0)), [&] { return !busy_; });
}

void TDownloadPortThread::WhenIdle(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (busy_) {
      whenIdle_.push_back(std::move(fn));
      return;
    }
  }
  if (!left_) Guarded("TDownloadPortThread.WhenIdle", [&] { fn(); });
}

void TDownloadPortThread::Stop(const char* who) {
  {
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (StopWorkersWithin({this}, nullptr, kWorkerStopDeadlineMs, who)) return;
  left_ = true;
  DetachWorkers({this}, {}, who);
}

void TDownloadPortThread::Reply(std::function<void()> fn) {
  auto* self = qobject_cast<TDownloadPortThread*>(QThread::currentThread());
  if (!self) return;
  {
    std::lock_guard<std::mutex> g(self->lock_);
    self->replies_.push_back(std::move(fn));
  }
  // The posted call only wakes the UI thread and carries nothing: the reply goes over under our own
  // lock, where the order of the two threads' accesses is plain to see. The thread object is the
  // context: it lives on the UI thread until the thread has ended.
  InvokeHandedOver(
      self, [self] { self->RunReplies(); }, Qt::QueuedConnection);
}

void TDownloadPortThread::RunReplies() {
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard<std::mutex> g(lock_);
      if (replies_.empty()) return;
      fn = std::move(replies_.front());
      replies_.pop_front();
    }
    if (!left_) Guarded("TDownloadPortThread.Reply", [&] { fn(); });
  }
}

void TDownloadPortThread::run() {
  for (;;) {
    std::function<void()> job;
    PrinterClaim claim;
    {
      std::unique_lock<std::mutex> g(lock_);
      changed_.wait(g, [&] { return job_ || stopping_; });
      if (!job_) return;  // stopping with nothing left to do
      job = std::move(job_);
      job_ = nullptr;
      claim = std::move(jobClaim_);
    }
    // An error is reported on the UI thread without waiting for it: the UI thread may itself be
    // waiting for this job to end.
    try {
      const TRunScope scope(claim);
      job();
    } catch (const std::exception& e) {
      const QString text = QString::fromUtf8(e.what());
      InvokeHandedOver(
          QCoreApplication::instance(), [text] { ReportGuardedError("TDownloadPortThread.run", text); },
          Qt::QueuedConnection);
    } catch (...) {
      InvokeHandedOver(
          QCoreApplication::instance(),
          [] { ReportGuardedError("TDownloadPortThread.run", QStringLiteral("unknown error")); },
          Qt::QueuedConnection);
    }
    // The run's printer is given back with the job's end (the job's own captures go with it).
    job = nullptr;
    claim.reset();
    bool idleWaiters = false;
    {
      std::lock_guard<std::mutex> g(lock_);
      busy_ = false;
      idleWaiters = !whenIdle_.empty();
      while (!whenIdle_.empty()) {
        replies_.push_back(std::move(whenIdle_.front()));
        whenIdle_.pop_front();
      }
    }
    changed_.notify_all();
    if (idleWaiters)
      InvokeHandedOver(
          this, [this] { RunReplies(); }, Qt::QueuedConnection);
  }
}
