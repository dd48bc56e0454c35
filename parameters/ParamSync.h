#pragma once
// Synchronised calls of the parameter page's workers: a worker hands every control access and
// every box to the UI thread as a blocking queued call and waits for it. The owner stops its
// workers cooperatively and keeps serving their calls while it waits, so a stop cannot deadlock.
#include <QList>
#include <functional>

class QObject;
class QThread;

// Runs fn on receiver's thread and waits for it (at once when called there). An exception of fn
// travels back to the caller.
void RunSynchronised(QObject* receiver, const std::function<void()>& fn);

// Asks each thread to stop (requestInterruption), then waits for all of them while serving the
// synchronised calls they post to receiver and the boxes they post to the application.
void StopWorkersServing(QObject* receiver, const QList<QThread*>& threads);
