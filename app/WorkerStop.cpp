#include "app/WorkerStop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <functional>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "app/mdlGlobalVar.h"

namespace {

// The keeper's look at its threads; coarse, as nothing waits for it.
constexpr int kKeeperPeriodMs = 100;

// A watched thread's runs: counted on the thread itself as each starts and as it leaves the
// system thread, the very last thing it does, after all of Qt's wind-up (the finished() handlers,
// the deferred deletes, the thread's storage). Shared, as that last act comes after the thread
// object may have gone; a child of the thread object holds the owner's side.
struct TRuns {
  std::mutex lock;
  std::condition_variable changed;
  unsigned started = 0;
  unsigned left = 0;
};

class TEndMark : public QObject {
 public:
  explicit TEndMark(QThread* thread) : QObject(thread), runs(std::make_shared<TRuns>()) {
    setObjectName(QStringLiteral("gem_worker_end"));
  }
  std::shared_ptr<TRuns> runs;
};

TEndMark* EndMarkOf(QThread* thread) {
  for (QObject* child : thread->children())
    if (auto* mark = dynamic_cast<TEndMark*>(child)) return mark;
  return nullptr;
}

// The runs of the watched threads this system thread serves; counted as left when it exits.
class TLeaving {
 public:
  ~TLeaving() {
    for (const std::shared_ptr<TRuns>& r : runs_) {
      {
        std::lock_guard<std::mutex> g(r->lock);
        ++r->left;
      }
      r->changed.notify_all();
    }
  }
  void Add(std::shared_ptr<TRuns> r) { runs_.push_back(std::move(r)); }

 private:
  std::vector<std::shared_ptr<TRuns>> runs_;
};

struct Kept {
  QList<QThread*> threads;
  QList<QObject*> objects;
};

// Lives on the UI thread, a child of the application.
class TWorkerKeeper : public QObject {
 public:
  explicit TWorkerKeeper(QObject* parent) : QObject(parent) {
    timer_.setInterval(kKeeperPeriodMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Sweep(); });
  }
  ~TWorkerKeeper() override {
    // The program ends: a thread that still runs after one more deadline is left to the process's
    // end (freeing it would pull the memory from under it).
    for (Kept& k : kept_) {
      bool ended = true;
      for (QThread* t : k.threads)
        if (!t->wait(QDeadlineTimer(kWorkerStopDeadlineMs))) ended = false;
      if (ended) Free(k);
    }
  }

  void Take(Kept k) {
    for (QThread* t : k.threads) t->setParent(nullptr);
    for (QObject* o : k.objects) o->setParent(nullptr);
    kept_.push_back(std::move(k));
    timer_.start();
  }

  int Running() const {
    int n = 0;
    for (const Kept& k : kept_)
      for (QThread* t : k.threads)
        if (!t->isFinished()) ++n;
    return n;
  }

  // fn runs once every kept thread has ended (at the sweep that finds them so).
  void After(std::function<void()> fn) {
    after_.push_back(std::move(fn));
    timer_.start();
  }
  void SweepNow() { Sweep(); }

 private:
  void Sweep() {
    for (auto it = kept_.begin(); it != kept_.end();) {
      bool ended = true;
      for (QThread* t : it->threads)
        if (!t->isFinished()) ended = false;
      if (!ended) {
        ++it;
        continue;
      }
      Free(*it);
      it = kept_.erase(it);
    }
    if (!kept_.empty()) return;
    timer_.stop();
    std::vector<std::function<void()>> due;
    due.swap(after_);
    for (const std::function<void()>& fn : due) {
      try {
        fn();
      } catch (...) {
        // A freeing step that fails has nobody to tell at this point; the others still run.
      }
    }
  }
  static void Free(Kept& k) {
    // isFinished() holds from the start of Qt's wind-up; the wait in SeeWorkerEnd covers the rest.
    for (QThread* t : k.threads) SeeWorkerEnd(t);
    for (QObject* o : k.objects) delete o;
    for (QThread* t : k.threads) delete t;
    k.threads.clear();
    k.objects.clear();
  }

  QTimer timer_;
  std::vector<Kept> kept_;
  std::vector<std::function<void()>> after_;
};

QPointer<TWorkerKeeper> gKeeper;

TWorkerKeeper* Keeper() {
  if (!gKeeper && QCoreApplication::instance()) gKeeper = new TWorkerKeeper(QCoreApplication::instance());
  return gKeeper;
}

bool AnyRunning(const QList<QThread*>& threads) {
  for (QThread* t : threads)
    if (t && t->isRunning()) return true;
  return false;
}

void Report(const QString& text) {
  qWarning("%s", qUtf8Printable(text));
  WriteDebugLog(text);
}

}  // namespace

bool StopWorkersWithin(const QList<QThread*>& threads, const std::function<void()>& serve, int deadlineMs,
                       const char* who) {
  for (QThread* t : threads)
    if (t) t->requestInterruption();
  return WaitWorkersWithin(threads, serve, deadlineMs, who);
}

bool WaitWorkersWithin(const QList<QThread*>& threads, const std::function<void()>& serve, int deadlineMs,
                       const char* who) {
  QDeadlineTimer deadline(deadlineMs);
  for (;;) {
    if (serve) serve();
    if (!AnyRunning(threads)) {
      for (QThread* t : threads)
        if (t) SeeWorkerEnd(t);
      return true;
    }
    if (deadline.hasExpired()) break;
    for (QThread* t : threads)
      if (t && t->isRunning()) {
        t->wait(QDeadlineTimer(5));
        break;
      }
  }
  Report(QStringLiteral("%1: a worker did not stop within %2 ms; it is left to end on its own")
             .arg(QString::fromUtf8(who))
             .arg(deadlineMs));
  return false;
}

void DetachWorkers(const QList<QThread*>& threads, const QList<QObject*>& keepAlive, const char* who) {
  Kept k;
  for (QThread* t : threads)
    if (t) k.threads << t;
  for (QObject* o : keepAlive)
    if (o) k.objects << o;
  TWorkerKeeper* keeper = Keeper();
  if (!keeper) {
    // No event loop to free them later: the last resort is the wait the stop avoided.
    for (QThread* t : k.threads) SeeWorkerEnd(t);
    for (QObject* o : k.objects) delete o;
    for (QThread* t : k.threads) delete t;
    return;
  }
  Report(QStringLiteral("%1: %2 worker(s) detached").arg(QString::fromUtf8(who)).arg(k.threads.size()));
  keeper->Take(std::move(k));
}

int DetachedWorkersRunning() {
  return gKeeper ? gKeeper->Running() : 0;
}

void AfterDetachedWorkers(const std::function<void()>& fn, int deadlineMs) {
  // No events are served here: this runs in a window's destroy step.
  QDeadlineTimer deadline(deadlineMs);
  while (DetachedWorkersRunning() > 0 && !deadline.hasExpired()) QThread::msleep(5);
  if (gKeeper) gKeeper->SweepNow();
  if (DetachedWorkersRunning() == 0) {
    fn();
    return;
  }
  Report(QStringLiteral("AfterDetachedWorkers: %1 worker(s) still run; what they reach is freed after them")
             .arg(DetachedWorkersRunning()));
  gKeeper->After(fn);
}

bool FinishDetachedWorkers(int deadlineMs) {
  QDeadlineTimer deadline(deadlineMs);
  for (;;) {
    if (gKeeper) gKeeper->SweepNow();
    if (DetachedWorkersRunning() == 0) return true;
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

void WatchWorkerEnd(QThread* thread) {
  if (!thread || EndMarkOf(thread)) return;
  auto* mark = new TEndMark(thread);
  // Direct: runs on the new thread itself, first thing, before run().
  QObject::connect(
      thread, &QThread::started, mark,
      [runs = mark->runs] {
        {
          std::lock_guard<std::mutex> g(runs->lock);
          ++runs->started;
        }
        thread_local TLeaving leaving;
        leaving.Add(runs);
      },
      Qt::DirectConnection);
}

void SeeWorkerEnd(QThread* thread) {
  if (!thread) return;
  // isRunning() and isFinished() already tell the end once Qt begins to wind the thread up; the
  // wait lasts until Qt is done, and the count until the system thread has left, moments later.
  thread->wait();
  TEndMark* mark = EndMarkOf(thread);
  if (!mark) return;
  TRuns& r = *mark->runs;
  std::unique_lock<std::mutex> g(r.lock);
  if (!r.changed.wait_for(g, std::chrono::milliseconds(kWorkerStopDeadlineMs),
                          [&] { return r.left >= r.started; }))
    Report(QStringLiteral("SeeWorkerEnd: a thread ended but did not leave within %1 ms").arg(kWorkerStopDeadlineMs));
}
