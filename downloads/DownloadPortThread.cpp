#include "downloads/DownloadPortThread.h"

#include <QCoreApplication>
#include <exception>

#include "app/GuardedCall.h"

TDownloadPortThread::TDownloadPortThread(QObject* parent) : QThread(parent) {
  setObjectName(QStringLiteral("TDownloadPortThread"));
}

TDownloadPortThread::~TDownloadPortThread() {
  Stop();
}

void TDownloadPortThread::Post(std::function<void()> job) {
  {
    std::unique_lock<std::mutex> g(lock_);
    changed_.wait(g, [&] { return !busy_; });
    job_ = std::move(job);
    busy_ = true;
    stopping_ = false;
  }
  changed_.notify_all();
  if (!isRunning()) start();
}

void TDownloadPortThread::WaitIdle() {
  std::unique_lock<std::mutex> g(lock_);
  changed_.wait(g, [&] { return !busy_; });
}

void TDownloadPortThread::Stop() {
  {
    std::lock_guard<std::mutex> g(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  requestInterruption();
  wait();
}

void TDownloadPortThread::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> g(lock_);
      changed_.wait(g, [&] { return job_ || stopping_; });
      if (!job_) return;  // stopping with nothing left to do
      job = std::move(job_);
      job_ = nullptr;
    }
    // An error is reported on the UI thread without waiting for it: the UI thread may itself be
    // waiting for this job to end.
    try {
      job();
    } catch (const std::exception& e) {
      const QString text = QString::fromUtf8(e.what());
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [text] { ReportGuardedError("TDownloadPortThread.run", text); },
          Qt::QueuedConnection);
    } catch (...) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [] { ReportGuardedError("TDownloadPortThread.run", QStringLiteral("unknown error")); },
          Qt::QueuedConnection);
    }
    {
      std::lock_guard<std::mutex> g(lock_);
      busy_ = false;
    }
    changed_.notify_all();
  }
}
