// The shared worker stop: a bounded wait that keeps serving, and the keeper that frees a worker
// left running only once it has ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "app/WorkerStop.h"
#include "common/CaseNames.h"
#include "common/Wait.h"

namespace {

using gem_test::PrintTo;

class BodyThread : public QThread {
 public:
  explicit BodyThread(std::function<void(QThread&)> body, QObject* parent = nullptr)
      : QThread(parent), body_(std::move(body)) {
    WatchWorkerEnd(this);
  }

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
    SeeWorkerEnd(t);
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

// The shared objects a worker left behind still reaches are freed after it, never under it; with no
// such worker they are freed at once.
TEST(WorkerStop, WhatADetachedWorkerReachesIsFreedOnlyAfterItEnds) {
  const int before = DetachedWorkersRunning();
  ASSERT_EQ(before, 0) << "an earlier test left a worker behind";
  int freedNow = 0;
  AfterDetachedWorkers([&] { ++freedNow; }, 20);
  EXPECT_EQ(freedNow, 1) << "nothing runs: freed at once";

  std::atomic<bool> release{false};
  std::atomic<bool> stillReading{false};
  auto* t = new BodyThread([&](QThread&) {
    while (!release) QThread::msleep(2);
    stillReading = true;  // its last look at what it uses
  });
  t->start();
  DetachWorkers({t}, {}, "test");
  int freed = 0;
  bool readerDoneWhenFreed = false;
  QElapsedTimer waited;
  waited.start();
  AfterDetachedWorkers(
      [&] {
        ++freed;
        readerDoneWhenFreed = stillReading.load();
      },
      100);
  EXPECT_GE(waited.elapsed(), 90) << "it waited for the worker a while";
  EXPECT_EQ(freed, 0) << "freed under a running worker";
  testwait::WaitServingEvents([] { return false; }, 250);
  EXPECT_EQ(freed, 0);
  release = true;
  EXPECT_TRUE(FinishDetachedWorkers(3000));
  EXPECT_EQ(freed, 1);
  EXPECT_TRUE(readerDoneWhenFreed);
  EXPECT_EQ(DetachedWorkersRunning(), 0);
}

// What a worker leaves behind (written plainly, no lock) is its owner's once the owner has seen it
// end, whichever way: the owner reads it and frees the worker with it. Qt's own end of the thread is
// invisible to a race checker; each row is the end as one kind of owner sees it, and the worker has
// ended before the owner looks, so that no wait of Qt's carries the hand-over by chance.
enum class SeenBy { Stop, Wait, FinishedHandler, Keeper };
struct LeftCase {
  const char* name;
  SeenBy seenBy;
  int runs;  // the same thread object started again after it ended (a reused download worker)
};

class LeftBehind : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LeftBehind, IsTheOwnersOnceItSawTheWorkerEnd) {
  const LeftCase& c = GetParam();
  struct Results {
    std::vector<int> values;
    QString text;
  };
  auto* results = new Results;
  int run = 0;
  auto* t = new BodyThread([&](QThread&) {
    ++run;
    for (int i = 0; i < 64; ++i) results->values.push_back(run * 100 + i);
    results->text = QStringLiteral("run %1").arg(run);
  });
  QPointer<QThread> thread(t);
  std::atomic<int> handled{0};
  QString seenInHandler;
  if (c.seenBy == SeenBy::FinishedHandler)
    QObject::connect(t, &QThread::finished, t, [&] {
      SeeWorkerEnd(t);
      seenInHandler = results->text;
      ++handled;
    });
  for (int r = 1; r <= c.runs; ++r) {
    SCOPED_TRACE(r);
    t->start();
    ASSERT_TRUE(testwait::WaitUntil([&] { return t->isFinished(); }, 5000));
    switch (c.seenBy) {
      case SeenBy::Stop:
        ASSERT_TRUE(StopWorkersWithin({t}, nullptr, 1000, "test"));
        break;
      case SeenBy::Wait:
        ASSERT_TRUE(WaitWorkersWithin({t}, nullptr, 1000, "test"));
        break;
      case SeenBy::FinishedHandler:
        ASSERT_TRUE(testwait::WaitServingEvents([&] { return handled.load() == r; }, 5000));
        EXPECT_EQ(seenInHandler, QStringLiteral("run %1").arg(r));
        break;
      case SeenBy::Keeper:
        break;
    }
    if (c.seenBy != SeenBy::Keeper) {
      ASSERT_EQ(results->values.size(), 64u * r);
      EXPECT_EQ(results->values.back(), r * 100 + 63);
      EXPECT_EQ(results->text, QStringLiteral("run %1").arg(r));
    }
  }
  if (c.seenBy == SeenBy::Keeper) {
    // Handed over after it ended: the keeper frees the thread and what it wrote into.
    auto* holder = new QObject;
    QObject::connect(holder, &QObject::destroyed, [results] { delete results; });
    QPointer<QObject> kept(holder);
    DetachWorkers({t}, {holder}, "test");
    EXPECT_TRUE(testwait::WaitServingEvents([&] { return !thread && !kept; }, 3000));
    return;
  }
  delete t;
  delete results;
}

const LeftCase kLeftCases[] = {
    {"seen by the stop", SeenBy::Stop, 1},
    {"seen by the wait", SeenBy::Wait, 1},
    {"seen by its finished handler", SeenBy::FinishedHandler, 1},
    {"seen by the keeper", SeenBy::Keeper, 1},
    {"seen by the wait after a second run", SeenBy::Wait, 2},
    {"seen by its finished handler after a third run", SeenBy::FinishedHandler, 3},
};
INSTANTIATE_TEST_SUITE_P(WorkerStop, LeftBehind, ::testing::ValuesIn(kLeftCases));

}  // namespace
