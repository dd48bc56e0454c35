// The shared worker stop: a bounded wait that keeps serving, and the keeper that frees a worker
// left running only once it has ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "app/WorkerStop.h"
#include "common/Wait.h"

namespace {

class BodyThread : public QThread {
 public:
  explicit BodyThread(std::function<void(QThread&)> body, QObject* parent = nullptr)
      : QThread(parent), body_(std::move(body)) {}

 protected:
  void run() override { body_(*this); }

 private:
  std::function<void(QThread&)> body_;
};

// Spins until asked to stop.
void UntilAsked(QThread& t) {
  while (!t.isInterruptionRequested()) QThread::msleep(2);
}

struct StopCase {
  const char* name;
  int holdMs;        // how long the worker goes on after the request, without a served call
  bool needsServe;   // the worker ends only once the owner has answered its call
  bool serves;       // the owner serves while it waits
  bool ends;         // the stop sees it end within the deadline
};

TEST(WorkerStop, TheWaitEndsWithTheWorkersOrAtTheDeadline) {
  constexpr int kDeadlineMs = 300;
  const StopCase cases[] = {
      {"ends at its next look", 0, false, false, true},
      {"ends after a short hold", 100, false, false, true},
      {"ends once its call is served", 0, true, true, true},
      {"waits for a call nobody serves", 0, true, false, false},
      {"holds past the deadline", 900, false, true, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> answered{false};
    std::atomic<int> served{0};
    std::atomic<bool> asked{false};
    auto* t = new BodyThread([&](QThread& self) {
      UntilAsked(self);
      asked = true;
      if (c.holdMs) QThread::msleep(c.holdMs);
      if (c.needsServe)
        for (int i = 0; i < 1000 && !answered; ++i) QThread::msleep(2);
    });
    t->start();
    QThread::msleep(20);
    QElapsedTimer timer;
    timer.start();
    const bool ended = StopWorkersWithin(
        {t, nullptr},
        c.serves ? std::function<void()>([&] {
          ++served;
          answered = true;
        })
                 : std::function<void()>(),
        kDeadlineMs, "test");
    const qint64 took = timer.elapsed();
    EXPECT_EQ(ended, c.ends);
    if (c.serves) {
      EXPECT_GT(served.load(), 0);
    }
    if (c.ends) {
      EXPECT_TRUE(t->isFinished());
      EXPECT_LT(took, kDeadlineMs);
    } else {
      EXPECT_GE(took, kDeadlineMs);
      EXPECT_LT(took, kDeadlineMs + 150);
    }
    answered = true;
    t->wait();
    EXPECT_TRUE(asked.load()) << "the stop asks the worker first";
    delete t;
  }
}

TEST(WorkerStop, WaitingWithoutTheRequestLeavesTheWorkerUnasked) {
  std::atomic<bool> go{false};
  auto* t = new BodyThread([&](QThread&) {
    while (!go) QThread::msleep(2);
  });
  t->start();
  EXPECT_FALSE(WaitWorkersWithin({t}, nullptr, 100, "test"));
  EXPECT_FALSE(t->isInterruptionRequested());
  go = true;
  EXPECT_TRUE(WaitWorkersWithin({t}, nullptr, 2000, "test"));
  delete t;
}

TEST(WorkerStop, ADetachedWorkerOutlivesItsOwnerAndIsFreedWithWhatItUsesOnceItEnds) {
  std::atomic<bool> release{false};
  auto owner = std::make_unique<QObject>();
  auto* used = new QObject(owner.get());  // what the worker still reads
  auto* t = new BodyThread(
      [&](QThread& self) {
        UntilAsked(self);
        while (!release) QThread::msleep(2);
      },
      owner.get());
  QPointer<QThread> thread(t);
  QPointer<QObject> kept(used);
  t->start();
  ASSERT_FALSE(StopWorkersWithin({t}, nullptr, 50, "test"));
  const int before = DetachedWorkersRunning();
  DetachWorkers({t}, {used}, "test");
  EXPECT_EQ(DetachedWorkersRunning(), before + 1);
  EXPECT_EQ(t->parent(), nullptr);
  EXPECT_EQ(used->parent(), nullptr);
  // The owner goes while the worker still runs: neither the thread nor what it uses goes with it.
  owner.reset();
  ASSERT_TRUE(thread);
  ASSERT_TRUE(kept);
  // Still running after a few keeper rounds: still kept.
  testwait::WaitServingEvents([] { return false; }, 350);
  EXPECT_TRUE(thread);
  EXPECT_TRUE(kept);
  release = true;
  EXPECT_TRUE(testwait::WaitServingEvents([&] { return !thread && !kept; }, 3000));
  EXPECT_EQ(DetachedWorkersRunning(), before);
}

}  // namespace
