#include "parameters/ParamSync.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <exception>

void RunSynchronised(QObject* receiver, const std::function<void()>& fn) {
  if (!receiver || QThread::currentThread() == receiver->thread()) {
    fn();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      receiver,
      [&] {
        try {
          fn();
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void StopWorkersServing(QObject* receiver, const QList<QThread*>& threads) {
  for (QThread* t : threads)
    if (t) t->requestInterruption();
  for (;;) {
    bool running = false;
    for (QThread* t : threads)
      if (t && t->isRunning()) running = true;
    if (!running) break;
    // Only the workers' own calls are served here: no other event of the window runs while it stops.
    if (receiver) QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    for (QThread* t : threads)
      if (t && t->isRunning()) t->wait(5);
  }
}
