#pragma once
// The worker that does the port exchanges of a running download off the UI thread: one block's
// write, pause and acknowledgement reads, or the pause before the end step. The UI thread posts one
// job at a time and gets its outcome back as a queued call, so the window keeps answering while a
// block is on its way. Owned by the transfer controller; created without running, started with the
// first job, stopped cooperatively by its owner. A job reaches its owner only through Reply.
#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "app/WorkerStop.h"
#include "printer/PortOwner.h"

class TDownloadPortThread : public QThread {
  Q_OBJECT
 public:
  explicit TDownloadPortThread(QObject* parent = nullptr);
  ~TDownloadPortThread() override;

  // Runs job on the worker (starting it when needed) as a step of claim's run: the worker keeps
  // the claim until the job has ended. One job at a time: a job posted while one runs waits for it.
  void Post(std::function<void()> job, PrinterClaim claim = {});
  // True once no job runs or waits (the port is free for the UI thread again); false when one still
  // runs after deadlineMs (a printer that stopped reading).
  bool WaitIdle(int deadlineMs = kWorkerStopDeadlineMs);
  // Runs fn on the UI thread once no job runs: at once when none does, else as soon as the running
  // job has ended, however long a printer that stopped reading keeps it. The UI thread never waits
  // for it; fn is dropped when the owner has left the thread behind.
  void WhenIdle(std::function<void()> fn);
  // Lets the running job finish, then ends the thread, waiting for it no longer than the stop
  // deadline. A job still running then goes on alone: the thread is handed to the worker keeper,
  // its replies are dropped, and the owner forgets it. `who` names the owner in the report.
  void Stop(const char* who = "TDownloadPortThread.Stop");
  // From inside a job: runs fn on the UI thread soon, without waiting for it; dropped when the
  // owner has left the thread behind by then. Whatever fn reaches, it checks on the UI thread.
  static void Reply(std::function<void()> fn);

 protected:
  void run() override;

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::function<void()> job_;
  PrinterClaim jobClaim_;
  bool busy_ = false;
  bool stopping_ = false;
  bool left_ = false;                           // UI thread only: the owner stopped waiting and went
  std::deque<std::function<void()>> replies_;   // under lock_: the jobs' replies not run yet
  std::deque<std::function<void()>> whenIdle_;  // under lock_: what waits for the running job's end

  void RunReplies();
};
