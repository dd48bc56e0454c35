#pragma once
// The two workers of a firmware upgrade from the main window and the synchronised calls through
// which they reach the window:
//   TDFUThread      the sender: the blocks back to back, the end marker, the end message
//   TDFUInfoThread  the progress: the bar and its caption every 50 ms until the sender has ended
// Neither touches a control itself. A synchronised call runs on the UI thread while the worker waits;
// the window waits for a worker only through TWorkerSync::WaitServing, which keeps running those
// calls, so neither side can block the other, and waits a bounded time: a worker still running then
// is left to the worker keeper with its sync (ReplaceLeavingWorkers). Once the window goes away the
// calls are abandoned: a waiting worker is released without its call being run.
#include <QList>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "downloads/xfer/XferState.h"
#include "printer/PortOwner.h"

class TWorkerSync : public QObject {
  Q_OBJECT
 public:
  explicit TWorkerSync(QObject* parent = nullptr);
  ~TWorkerSync() override;
  // From a worker: runs fn on the owner's thread and returns once it ran (true), or false at once
  // (fn not run) when the calls were abandoned.
  bool Call(std::function<void()> fn);
  // From a worker: runs fn on the owner's thread soon, without waiting for it. Of the calls posted
  // to one slot before the owner gets to them only the last runs (a progress shown per block must
  // not hold the block up).
  void PostLatest(int slot, std::function<void()> fn);
  // On the owner's thread: runs the calls waiting now.
  void Serve();
  // On the owner's thread: waits for the threads to end, running their calls meanwhile, for at
  // most the stop deadline. True when every one has ended.
  bool WaitServing(const QList<QThread*>& threads, const char* who);
  // For threads WaitServing left running: abandons this sync's calls and hands the threads and this
  // sync to the worker keeper. The sync that replaces it for the owner's next run comes back.
  TWorkerSync* ReplaceLeavingWorkers(const QList<QThread*>& threads, const char* who);
  // Every waiting and later call returns false without running.
  void Abandon();

 private:
  struct Pending {
    std::function<void()> fn;
    std::map<int, std::function<void()>> before;  // posted earlier, not run yet
    bool ran = false;
  };
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Pending>> queue_;
  std::map<int, std::function<void()>> latest_;
  bool abandoned_ = false;
};

// What the two workers of one upgrade share with the window and each other.
struct TDfuRun {
  int generation = 0;
  TXferRun xfer;                 // the image and its blocks, as the start took them; only the sender reads it
  std::atomic<int32_t> sent{0};  // blocks sent, written by the sender, read by the progress worker
  int32_t* cancel = nullptr;  // the controller's cancel flag: 0 while the upgrade may run, -1 after a cancel
  std::atomic<bool> senderEnded{false};
  // Set before senderEnded when the sender stopped on the cancel (not when it finished anyway).
  std::atomic<bool> senderCancelled{false};
  std::mutex lock;
  std::condition_variable ended;  // wakes the progress worker at the sender's end
  // The printer is busy from the start until the sender has closed the port.
  PrinterClaim claim;
  bool Cancelled() const;
};

class TDFUThread : public QThread {
  Q_OBJECT
 public:
  // onEnd: on the UI thread, after the port was closed; done = every block went.
  TDFUThread(std::shared_ptr<TDfuRun> run, TWorkerSync* sync, std::function<void(bool done)> onEnd,
             QObject* parent = nullptr);

 protected:
  void run() override;

 private:
  std::shared_ptr<TDfuRun> run_;
  TWorkerSync* sync_;
  std::function<void(bool)> onEnd_;
};

class TDFUInfoThread : public QThread {
  Q_OBJECT
 public:
  // onProgress: the bar's position (block index x step); onCancelled: the cancel's message and the
  // bar hidden. Both on the UI thread.
  TDFUInfoThread(std::shared_ptr<TDfuRun> run, TWorkerSync* sync,
                 std::function<void(int32_t index)> onProgress, std::function<void()> onCancelled,
                 QObject* parent = nullptr);

 protected:
  void run() override;

 private:
  std::shared_ptr<TDfuRun> run_;
  TWorkerSync* sync_;
  std::function<void(int32_t)> onProgress_;
  std::function<void()> onCancelled_;
};

// The progress worker's period.
inline constexpr int kDfuProgressPeriodMs = 50;
