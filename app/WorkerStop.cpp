#include "app/WorkerStop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#include "app/mdlGlobalVar.h"

namespace {

// The keeper's look at its threads; coarse, as nothing waits for it.
constexpr int kKeeperPeriodMs = 100;

// A watched thread's count of ended runs: a child of the thread object, so it goes with it. Bumped
// on the thread itself as the last act of a run (finished() comes after run() returned and before Qt
// marks the thread not running); read on the owner's thread once Qt says it ended.
class TEndMark : public QObject {
 public:
  explicit TEndMark(QThread* thread) : QObject(thread) { setObjectName(QStringLiteral("gem_worker_end")); }
  std::atomic<unsigned> ends{0};
};

TEndMark* EndMarkOf(QThread* thread) {
  for (QObject* child : thread->children())
    if (auto* mark = dynamic_cast<TEndMark*>(child)) return mark;
  return nullptr;
}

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
    if (kept_.empty()) timer_.stop();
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

void WatchWorkerEnd(QThread* thread) {
  if (!thread || EndMarkOf(thread)) return;
  auto* mark = new TEndMark(thread);
  // Direct: runs on the ending thread itself, after everything its run did.
  QObject::connect(
      thread, &QThread::finished, mark, [mark] { mark->ends.fetch_add(1, std::memory_order_release); },
      Qt::DirectConnection);
}

void SeeWorkerEnd(QThread* thread) {
  if (!thread) return;
  // isRunning() and isFinished() already tell the end once Qt begins to wind the thread up, before
  // finished() is emitted; the wait (short then) lasts until Qt is done, after that signal. So this
  // load comes after the last run's bump and orders everything that run did before what the caller
  // does next.
  thread->wait();
  if (TEndMark* mark = EndMarkOf(thread)) (void)mark->ends.load(std::memory_order_acquire);
}
