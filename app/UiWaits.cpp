#include "app/UiWaits.h"

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/GuardedCall.h"
#include "platform/blocking/Blocking.h"

namespace {

bool OnTheWaitersUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

int LoopLevel() {
  return QThread::currentThread()->loopLevel();
}

// ---- The helper threads that make the UI thread's blocking calls ----

struct Job {
  const std::function<void()>* call = nullptr;
  QAbstractEventDispatcher* wake = nullptr;  // the UI thread's, told when the call has ended
  std::exception_ptr error;
  std::atomic<bool> done{false};
};

// A call runs on an idle helper, or on a new one when all are busy: a wait can begin inside another
// (a worker's box inside a pause), and each needs a thread of its own.
class THelpers {
 public:
  ~THelpers() {
    {
      std::lock_guard<std::mutex> g(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Start(const std::shared_ptr<Job>& job) {
    std::lock_guard<std::mutex> g(lock_);
    queue_.push_back(job);
    if (idle_ > 0)
      changed_.notify_one();
    else
      threads_.emplace_back([this] { Loop(); });
  }

 private:
  void Loop() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> g(lock_);
        ++idle_;
        changed_.wait(g, [&] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      try {
        (*job->call)();
      } catch (...) {
        job->error = std::current_exception();
      }
      QAbstractEventDispatcher* wake = job->wake;
      job->done.store(true, std::memory_order_release);
      wake->wakeUp();
    }
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> queue_;  // under lock_
  int idle_ = 0;                            // under lock_
  bool stopping_ = false;                   // under lock_
  std::vector<std::thread> threads_;        // under lock_
};

// ---- What was held while the UI thread waited (UI thread only) ----

struct Held {
  enum class Kind { Handler, Input, Close };
  Kind kind = Kind::Handler;
  QPointer<QObject> target;  // the handler's context, or the input's receiver
  std::function<void()> fn;
  std::unique_ptr<QEvent> event;
  const void* key = nullptr;  // a handler held once however often it is started meanwhile
};

// A wait in progress: the loop level and the operation depth it began at. A modal loop above it
// (a higher level) or a call handed over inside it (a deeper operation) is not held.
struct Pump {
  int loopLevel;
  int opDepth;
};

class TInputHold;

struct State {
  THelpers* helpers = nullptr;
  pid_t pid = 0;  // the process the helpers belong to
  TInputHold* filter = nullptr;
  QObject* drainer = nullptr;
  std::vector<Pump> pumps;
  int opDepth = 0;
  int inPlace = 0;  // waits in place (TWaitsInPlace)
  bool stopping = false;
  bool cursorShown = false;
  bool drainPosted = false;
  int replayLevel = -1;  // the loop level of a held press being handed on, -1: none
  std::deque<Held> held;
};
State gState;

bool HoldingNow() {
  if (gState.pumps.empty()) return false;
  const Pump& top = gState.pumps.back();
  return top.loopLevel == LoopLevel() && top.opDepth == gState.opDepth;
}

void ShowBusyCursor() {
  if (gState.cursorShown || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  gState.cursorShown = true;
}

void Drain();

void PostDrain() {
  if (gState.drainPosted || !gState.drainer) return;
  gState.drainPosted = true;
  QMetaObject::invokeMethod(
      gState.drainer,
      [] {
        gState.drainPosted = false;
        Drain();
      },
      Qt::QueuedConnection);
}

// The operation has ended (no wait and no operation left on the UI thread): the cursor goes back,
// and what was held follows from the event loop.
void OperationEnded() {
  if (!gState.pumps.empty() || gState.opDepth > 0) return;
  if (gState.cursorShown) {
    QGuiApplication::restoreOverrideCursor();
    gState.cursorShown = false;
  }
  gState.stopping = false;
  if (!gState.held.empty()) PostDrain();
}

// Each held item runs as an operation of its own, in the order it came.
void Drain() {
  if (!gState.pumps.empty() || gState.opDepth > 0) return;  // posted again when that one ends
  while (!gState.held.empty()) {
    Held h = std::move(gState.held.front());
    gState.held.pop_front();
    if (!h.target) continue;
    const TUiOperation op;
    switch (h.kind) {
      case Held::Kind::Handler:
        h.fn();
        break;
      case Held::Kind::Input: {
        const int previous = gState.replayLevel;
        gState.replayLevel = LoopLevel();
        Guarded("HeldInput", [&] { QCoreApplication::sendEvent(h.target, h.event.get()); });
        gState.replayLevel = previous;
        break;
      }
      case Held::Kind::Close:
        QMetaObject::invokeMethod(h.target, "close");
        break;
    }
  }
}

bool IsUserInput(QObject* receiver, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::NativeGesture:
      return receiver->isWidgetType();
    case QEvent::MouseMove:
      // A move with a button down belongs to the press it follows (a drag, a selection).
      return receiver->isWidgetType() && static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
    case QEvent::Shortcut:
      return true;
    default:
      return false;
  }
}

// Holds the user's input while the UI thread waits, and from then on until what was held has been
// handed on, so that it keeps its order.
class TInputHold : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    const bool close = e->type() == QEvent::Close && e->spontaneous() && receiver->isWidgetType();
    if (!close && !IsUserInput(receiver, e)) return false;
    if (!HoldingNow()) {
      // What an ended operation held comes before this, although its turn in the event loop has
      // not come yet.
      Drain();
      return false;
    }
    Held h;
    h.target = receiver;
    if (close) {
      // The window closes once the operation has stopped; it stops at its next wait.
      e->ignore();
      h.kind = Held::Kind::Close;
      gState.stopping = true;
    } else {
      h.kind = Held::Kind::Input;
      h.event.reset(e->clone());
    }
    gState.held.push_back(std::move(h));
    return true;
  }
};

// The waiter on the UI thread: the call goes to a helper and the event loop runs until it has ended.
plat::BlockingOutcome WaitResponsively(const std::function<void()>& call, plat::Blocked kind) {
  QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
  // A child process made by fork has none of the helper threads (nor their locks' state).
  if (!OnTheWaitersUiThread() || !dispatcher || !gState.helpers || gState.inPlace > 0 ||
      ::getpid() != gState.pid) {
    call();
    return plat::BlockingOutcome::InPlace;
  }
  if (gState.stopping && kind == plat::Blocked::MayDrop) return plat::BlockingOutcome::Dropped;
  auto job = std::make_shared<Job>();
  job->call = &call;
  job->wake = dispatcher;
  gState.helpers->Start(job);
  gState.pumps.push_back(Pump{LoopLevel(), gState.opDepth});
  ShowBusyCursor();
  while (!job->done.load(std::memory_order_acquire))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  gState.pumps.pop_back();
  OperationEnded();
  if (job->error) std::rethrow_exception(job->error);
  return plat::BlockingOutcome::Responsive;
}

}  // namespace

TResponsiveWaits::TResponsiveWaits() {
  gState.helpers = new THelpers;
  gState.pid = ::getpid();
  gState.drainer = new QObject;
  gState.filter = new TInputHold;
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(gState.filter);
  plat::SetBlockingWaiter(WaitResponsively);
}

TResponsiveWaits::~TResponsiveWaits() {
  plat::SetBlockingWaiter(nullptr);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(gState.filter);
  delete gState.filter;
  delete gState.drainer;
  delete gState.helpers;
  gState = State{};
}

TUiOperation::TUiOperation() noexcept : counted_(OnTheWaitersUiThread()) {
  if (counted_) ++gState.opDepth;
}

TUiOperation::~TUiOperation() {
  if (!counted_) return;
  --gState.opDepth;
  OperationEnded();
}

TWaitsInPlace::TWaitsInPlace() noexcept : counted_(OnTheWaitersUiThread()) {
  if (counted_) ++gState.inPlace;
}

TWaitsInPlace::~TWaitsInPlace() {
  if (counted_) --gState.inPlace;
}

bool UiWaitHolds() {
  return OnTheWaitersUiThread() && HoldingNow();
}

void RunHeldBefore() {
  if (OnTheWaitersUiThread()) Drain();
}

void HoldHandler(const QObject* context, std::function<void()> fn, const void* key) {
  if (key)
    for (const Held& held : gState.held)
      if (held.key == key && held.target == context) return;
  Held h;
  h.key = key;
  h.kind = Held::Kind::Handler;
  h.target = const_cast<QObject*>(context);
  h.fn = std::move(fn);
  gState.held.push_back(std::move(h));
}

bool ReplayingHeldInput() {
  return OnTheWaitersUiThread() && gState.replayLevel >= 0 && gState.replayLevel == LoopLevel();
}

bool UiOperationStopping() {
  return OnTheWaitersUiThread() && gState.stopping;
}
