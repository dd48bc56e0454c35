// A call carried from a worker into the UI thread's event loop: it runs there, queued or blocking,
// with what either side wrote plainly before the hand-over seen by the other, and a call whose
// context went first is dropped with what it holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "app/HandedCall.h"
#include "common/Wait.h"

namespace {

TEST(HandedCall, AQueuedCallRunsOnTheContextsThreadAndSeesWhatTheWorkerWroteBefore) {
  QObject context;
  std::atomic<bool> ran{false};
  std::vector<int> seen;
  QThread* ranOn = nullptr;
  std::atomic<bool> returnedFirst{false};
  std::thread worker([&] {
    // Written plainly, then handed over with the call: no lock of the test's own orders it.
    auto data = std::make_shared<std::vector<int>>();
    for (int i = 0; i < 100; ++i) data->push_back(i * 3);
    const bool posted = InvokeHandedOver(
        &context,
        [&, data] {
          seen = *data;
          ranOn = QThread::currentThread();
          ran = true;
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(posted);
    returnedFirst = !ran.load();
  });
  worker.join();
  EXPECT_TRUE(returnedFirst.load()) << "a queued call waits for the context's event loop";
  EXPECT_FALSE(ran.load());
  ASSERT_TRUE(testwait::WaitServingEvents([&] { return ran.load(); }, 3000));
  EXPECT_EQ(ranOn, context.thread());
  ASSERT_EQ(seen.size(), 100u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 297);
}

TEST(HandedCall, ABlockingCallReturnsOnceItRanAndHandsItsResultsBack) {
  QObject context;
  std::atomic<bool> done{false};
  QString answer;  // written on the UI thread, read by the worker after the call
  QString readBack;
  bool ranOnUi = false;
  std::thread worker([&] {
    InvokeHandedOver(
        &context,
        [&] {
          ranOnUi = QThread::currentThread() == context.thread();
          answer = QStringLiteral("answered on the UI thread");
        },
        Qt::BlockingQueuedConnection);
    readBack = answer;
    done = true;
  });
  EXPECT_TRUE(testwait::WaitServingEvents([&] { return done.load(); }, 3000));
  worker.join();
  EXPECT_TRUE(ranOnUi);
  EXPECT_EQ(readBack, QStringLiteral("answered on the UI thread"));
}

// Qt's last reference to a queued call may be the poster's: the context's thread runs it and the
// poster frees it, ordered only by Qt's own (unseen) count. Here that order is a relaxed flag, which
// orders nothing for a race checker: only the call's own hand-over keeps the free from racing the run.
TEST(HandedCall, ACallRunOnOneThreadAndFreedOnAnotherHandsWhatTheRunReadToTheFreer) {
  std::vector<int> held(64);
  for (int i = 0; i < 64; ++i) held[i] = i;
  std::atomic<int> sum{-1};
  auto fn = [&sum, held] {
    int s = 0;
    for (int v : held) s += v;
    sum = s;
  };
  auto call = std::make_unique<handed_detail::Call<decltype(fn)>>(std::move(fn), nullptr);
  auto* run = call.get();
  std::atomic<bool> ran{false};
  std::thread runner([&ran, run] {
    (*run)();
    ran.store(true, std::memory_order_relaxed);
  });
  while (!ran.load(std::memory_order_relaxed)) std::this_thread::yield();
  call.reset();  // frees the captured vector the run read on the other thread
  runner.join();
  EXPECT_EQ(sum.load(), 64 * 63 / 2);
}

TEST(HandedCall, ACallWhoseContextWentFirstIsDroppedWithWhatItHolds) {
  auto context = std::make_unique<QObject>();
  auto held = std::make_shared<int>(7);
  std::atomic<int> runs{0};
  std::thread worker([&, copy = held] {
    InvokeHandedOver(
        context.get(), [&runs, copy] { runs += *copy; }, Qt::QueuedConnection);
  });
  worker.join();
  EXPECT_EQ(held.use_count(), 2) << "the queued call holds its captures";
  context.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs.load(), 0);
  EXPECT_EQ(held.use_count(), 1) << "the dropped call released its captures";
}

}  // namespace
