#include "parameters/ParamSync.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <set>

#include "app/HandedCall.h"
#include "app/WorkerStop.h"

namespace {

// One synchronised call waiting for the UI thread.
struct Call {
  const std::function<void()>* fn = nullptr;
  QObject* receiver = nullptr;  // compared only, never dereferenced
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  std::exception_ptr error;
};

// The calls waiting, oldest first. The hand-over is our own locks, not the library's event queue,
// so the ordering of the two threads' accesses is plain to see (also for a race checker that cannot
// look into the library): the queue's lock hands the call over, the call's own lock, held by the
// worker from before it is queued until it waits, hands the results back.
std::mutex gQueueLock;
std::deque<std::shared_ptr<Call>> gQueue;
std::set<QObject*> gAbandoned;  // under gQueueLock

// Runs the waiting calls on the UI thread.
void ServeCalls() {
  for (;;) {
    std::shared_ptr<Call> call;
    {
      std::lock_guard<std::mutex> g(gQueueLock);
      if (gQueue.empty()) return;
      call = gQueue.front();
      gQueue.pop_front();
    }
    std::lock_guard<std::mutex> g(call->lock);
    try {
      (*call->fn)();
    } catch (...) {
      call->error = std::current_exception();
    }
    call->finished = true;
    call->done.notify_all();
  }
}

}  // namespace

void RunSynchronised(QObject* receiver, const std::function<void()>& fn) {
  if (!receiver || QThread::currentThread() == receiver->thread()) {
    fn();
    return;
  }
  auto call = std::make_shared<Call>();
  call->fn = &fn;
  call->receiver = receiver;
  std::unique_lock<std::mutex> held(call->lock);
  {
    std::lock_guard<std::mutex> g(gQueueLock);
    if (gAbandoned.count(receiver)) throw TCallsAbandoned();
    gQueue.push_back(call);
  }
  // The posted event only wakes the UI thread; it carries nothing.
  InvokeHandedOver(
      receiver, [] { ServeCalls(); }, Qt::QueuedConnection);
  call->done.wait(held, [&] { return call->finished; });
  if (call->error) std::rethrow_exception(call->error);
}

bool StopWorkersServing(QObject* receiver, const QList<QThread*>& threads) {
  // Only the workers' own calls are served here: no other event of the window runs while it stops.
  return StopWorkersWithin(
      threads,
      [receiver] {
        ServeCalls();
        if (receiver) QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
      },
      kWorkerStopDeadlineMs, "TParamPage.StopWorkers");
}

void AbandonCalls(QObject* receiver) {
  std::deque<std::shared_ptr<Call>> dropped;
  {
    std::lock_guard<std::mutex> g(gQueueLock);
    gAbandoned.insert(receiver);
    for (auto it = gQueue.begin(); it != gQueue.end();) {
      if ((*it)->receiver == receiver) {
        dropped.push_back(*it);
        it = gQueue.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Each waiting worker gets the abandonment instead of its call's run.
  for (const std::shared_ptr<Call>& call : dropped) {
    std::lock_guard<std::mutex> g(call->lock);
    call->error = std::make_exception_ptr(TCallsAbandoned());
    call->finished = true;
    call->done.notify_all();
  }
}

void ForgetAbandoned(QObject* receiver) {
  std::lock_guard<std::mutex> g(gQueueLock);
  gAbandoned.erase(receiver);
}
