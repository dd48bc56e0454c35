#pragma once
// The one way a window stops its workers: ask, wait a bounded time while still answering their
// synchronised calls, and hand a worker that is still busy then (a read held up by a slow link) to
// a keeper instead of waiting on. The keeper frees it, and whatever it still uses, once it has
// ended, so the window can go at once and nothing is freed under a running worker.
#include <QList>
#include <functional>

class QObject;
class QThread;

// How long a stop waits for its workers before it leaves them to the keeper. Below the two
// seconds a user waits for a closing window, with room for the window's own steps.
inline constexpr int kWorkerStopDeadlineMs = 1200;

// Asks each thread to stop (requestInterruption), then waits for all of them for up to deadlineMs,
// calling serve between short waits (the workers' synchronised calls). True when every thread has
// ended; false (and a line in the debug log and on the console, naming who) when one still runs.
// Null entries are skipped.
bool StopWorkersWithin(const QList<QThread*>& threads, const std::function<void()>& serve, int deadlineMs,
                       const char* who);
// The same wait without the request: for threads told to end some other way (a cancel flag) or
// already on their way out.
bool WaitWorkersWithin(const QList<QThread*>& threads, const std::function<void()>& serve, int deadlineMs,
                       const char* who);

// Takes threads that have not ended and the objects they still use (keepAlive): each loses its
// parent and is freed on the UI thread once every one of the threads has ended. The caller forgets
// them. A worker handed over must no longer reach its window: its calls are abandoned before.
void DetachWorkers(const QList<QThread*>& threads, const QList<QObject*>& keepAlive, const char* who);

// The threads handed to the keeper that still run.
int DetachedWorkersRunning();

// What the workers handed to the keeper may still reach (the program's shared objects) is freed
// by fn only once none of them runs: fn runs now when none runs within deadlineMs (the wait serves
// no events), else on the UI thread as soon as the last one has ended.
void AfterDetachedWorkers(const std::function<void()>& fn, int deadlineMs);
// The program's end: waits up to deadlineMs (serving events) for the workers the keeper holds, so
// that what waits for them (AfterDetachedWorkers) still runs. True when none is left.
bool FinishDetachedWorkers(int deadlineMs);

// Qt's own end of a thread (the join a wait or a finished() handler relies on) synchronises through
// primitives a race checker cannot see into when Qt is not built with it, so what a worker did would
// look unguarded to whoever reads its results or frees it after it ended. These two make that
// hand-over plain: each run counts itself under a lock of ours as it starts and, the very last thing
// its system thread does, as it leaves; the owner, once it has seen the thread ended, waits for that
// count under the same lock (moments at most) before it takes the work over.
// Called once for a new thread, before its first start (its constructor).
void WatchWorkerEnd(QThread* thread);
// On the owner's thread, once thread has been seen ended (a wait, isRunning() or isFinished(), its
// finished() handler), before what it left is read or freed: waits the moments Qt and the system
// still need to wind the thread up. A thread never watched or never started is let by. The stops and
// the keeper above do it themselves.
void SeeWorkerEnd(QThread* thread);
