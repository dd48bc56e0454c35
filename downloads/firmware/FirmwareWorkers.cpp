/*
 * Carries calls from worker threads to the thread that owns a TWorkerSync, and runs the sender and
 * the progress worker of a firmware transfer on top of it. Call queues an entry and blocks until
 * Serve has run it; Serve is reached by a queued event or from WaitServing, so a thread waiting
 * for its workers still runs their calls. One mutex guards the queue, the posted slots and the
 * abandoned flag. The two workers share a TDfuRun, whose senderEnded makes the progress worker
 * show a last position and stop.
 */
#include "downloads/firmware/FirmwareWorkers.h"

#include <QDeadlineTimer>
#include <exception>

#include "app/GuardedCall.h"
#include "app/HandedCall.h"
#include "app/WorkerLangTexts.h"
#include "app/WorkerStop.h"
#include "downloads/xfer/FirmwareSend.h"
#include "printer/PrinterSession.h"
#include "printer/mdlPort.h"

TWorkerSync::TWorkerSync(QObject* parent) : QObject(parent) {}

TWorkerSync::~TWorkerSync() {
  Abandon();
}

bool TWorkerSync::Call(std::function<void()> fn) {
  auto pending = std::make_shared<Pending>();
  pending->fn = std::move(fn);
  {
    std::lock_guard<std::mutex> g(lock_);
    if (abandoned_) return false;
    // What the worker posted before this call runs before it, in the call: a progress text must not
    // land after the end's own text.
    pending->before.swap(latest_);
    // The entry is shared between the queue and the blocked worker, so clearing the queue in
    // Abandon leaves the worker a valid object to read ran from.
    queue_.push_back(pending);
  }
  InvokeHandedOver(
      this, [this] { Serve(); }, Qt::QueuedConnection);
  std::unique_lock<std::mutex> g(lock_);
  changed_.wait(g, [&] { return pending->ran || abandoned_; });
  return pending->ran;
}

void TWorkerSync::PostLatest(int slot, std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (abandoned_) return;
    // One event is enough per filled slot: three posts to slot 1 before the owner gets there leave
    // one event, which runs the third function.
    const bool posted = latest_.count(slot) != 0;
    latest_[slot] = std::move(fn);
    if (posted) return;
  }
  InvokeHandedOver(
      this,
      [this, slot] {
        std::function<void()> fn;
        {
          std::lock_guard<std::mutex> g(lock_);
          const auto it = latest_.find(slot);
          // The slot can be empty by now because a later Call took it into its own before list.
          if (it == latest_.end() || abandoned_) return;
          fn = std::move(it->second);
          latest_.erase(it);
        }
        Guarded("TWorkerSync.PostLatest", [&] { fn(); });
      },
      Qt::QueuedConnection);
}

void TWorkerSync::Serve() {
  // The lock is dropped while a call runs, so that call may itself use this object. One pass
  // drains the whole queue; events queued for entries already served find it empty.
  for (;;) {
    std::shared_ptr<Pending> next;
    {
      std::lock_guard<std::mutex> g(lock_);
      if (queue_.empty() || abandoned_) return;
      next = queue_.front();
      queue_.pop_front();
    }
    for (auto& posted : next->before) Guarded("TWorkerSync.PostLatest", [&] { posted.second(); });
    Guarded("TWorkerSync.Serve", [&] { next->fn(); });
    {
      // Set under the lock, or the worker could test ran, miss the change and then sleep through
      // the notification.
      std::lock_guard<std::mutex> g(lock_);
      next->ran = true;
    }
    changed_.notify_all();
  }
}

bool TWorkerSync::WaitServing(const QList<QThread*>& threads, const char* who) {
  return WaitWorkersWithin(
      threads, [this] { Serve(); }, kWorkerStopDeadlineMs, who);
}

TWorkerSync* TWorkerSync::ReplaceLeavingWorkers(const QList<QThread*>& threads, const char* who) {
  QObject* owner = parent();
  Abandon();
  DetachWorkers(threads, {this}, who);
  return new TWorkerSync(owner);
}

void TWorkerSync::Abandon() {
  {
    std::lock_guard<std::mutex> g(lock_);
    abandoned_ = true;
    queue_.clear();
    latest_.clear();
  }
  changed_.notify_all();
}

bool TDfuRun::Cancelled() const {
  // The flag is a plain integer, so atomic_ref makes the read atomic. Without a flag the run can't
  // be cancelled this way; a value other than 0, such as -1, cancels.
  return cancel && std::atomic_ref<int32_t>(*cancel).load() != 0;
}

TDFUThread::TDFUThread(std::shared_ptr<TDfuRun> run, TWorkerSync* sync, std::function<void(bool)> onEnd,
                       QObject* parent)
    : QThread(parent), run_(std::move(run)), sync_(sync), onEnd_(std::move(onEnd)) {
  setObjectName(QStringLiteral("TDFUThread"));
  WatchWorkerEnd(this);
  WorkerTakesLangTexts(this);
}

void TDFUThread::run() {
  const TRunScope scope(run_->claim);
  TDfuSendOutcome outcome;
  try {
    outcome = SendFirmwareImage(run_->generation, run_->xfer, run_->sent,
                                [this] { return isInterruptionRequested() || run_->Cancelled(); });
  } catch (const std::exception&) {
    outcome.end = TDfuSendEnd::Failed;
  }
  // The port is the sender's until here; a cancel closes it too, without a word.
  EndRunPortQuiet();
  run_->claim.reset();
  {
    std::lock_guard<std::mutex> g(run_->lock);
    run_->senderCancelled = outcome.end == TDfuSendEnd::Cancelled;
    run_->senderEnded = true;
  }
  run_->ended.notify_all();
  // A cancel is told by the progress worker, so onEnd_ stays silent here.
  if (outcome.end == TDfuSendEnd::Cancelled) return;
  const bool done = outcome.end == TDfuSendEnd::Done;
  sync_->Call([this, done] { onEnd_(done); });
}

TDFUInfoThread::TDFUInfoThread(std::shared_ptr<TDfuRun> run, TWorkerSync* sync,
                               std::function<void(int32_t)> onProgress, std::function<void()> onCancelled,
                               QObject* parent)
    : QThread(parent),
      run_(std::move(run)),
      sync_(sync),
      onProgress_(std::move(onProgress)),
      onCancelled_(std::move(onCancelled)) {
  setObjectName(QStringLiteral("TDFUInfoThread"));
  WatchWorkerEnd(this);
  WorkerTakesLangTexts(this);
}

void TDFUInfoThread::run() {
  while (!isInterruptionRequested()) {
    // Read before the block count: once it is true the count no longer changes, so the position
    // shown below is the final one.
    const bool ended = run_->senderEnded;
    // A cancel is told only when the sender really stopped on it: a sender that finished its last
    // block meanwhile reports its own outcome, and only that.
    if (ended && run_->senderCancelled) {
      sync_->Call([this] { onCancelled_(); });
      return;
    }
    const int32_t index = run_->sent.load(std::memory_order_acquire);
    if (!sync_->Call([this, index] { onProgress_(index); })) return;
    // The sender's end (success, failure or cancel) ends this worker: the last position is shown.
    if (ended) return;
    std::unique_lock<std::mutex> g(run_->lock);
    run_->ended.wait_for(g, std::chrono::milliseconds(kDfuProgressPeriodMs),
                         [&] { return run_->senderEnded.load(); });
  }
}
