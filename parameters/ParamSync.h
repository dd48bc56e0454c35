#pragma once
// Synchronised calls of the parameter page's workers: a worker hands every control access and
// every box to the UI thread as a blocking queued call and waits for it. The owner stops its
// workers cooperatively and keeps serving their calls while it waits, so a stop cannot deadlock.
#include <QList>
#include <exception>
#include <functional>

class QObject;
class QThread;

// What a synchronised call throws, without running, once its receiver's calls were abandoned: the
// worker unwinds without touching the window again.
struct TCallsAbandoned : std::exception {
  const char* what() const noexcept override { return "synchronised calls abandoned"; }
};

// Runs fn on receiver's thread and waits for it (at once when called there). An exception of fn
// travels back to the caller.
void RunSynchronised(QObject* receiver, const std::function<void()>& fn);

// Asks each thread to stop (requestInterruption), then waits for all of them while serving the
// synchronised calls they post to receiver and the boxes they post to the application, for at most
// the stop deadline. True when every one has ended.
bool StopWorkersServing(QObject* receiver, const QList<QThread*>& threads);

// From now on every call to receiver, waiting or new, throws TCallsAbandoned in its worker. Undone by
// ForgetAbandoned when the receiver goes (its address may come back).
void AbandonCalls(QObject* receiver);
void ForgetAbandoned(QObject* receiver);
