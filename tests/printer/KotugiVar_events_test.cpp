// The queue of communication events between the plug-in's thread and its consumers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "common/Wait.h"
#include "platform/NamedMutex.h"
#include "printer/KotugiTestEnv.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Checks the store's event queue from both ends: PushEvent on one side, and on the other
// TakeEvent, or LockEvents with direct access to EventQueue. A push that times out on a lock held
// through LockEvents fails, whereas one that times out on the named mutex of another instance is
// still queued. Both waits follow cedLockWaitMs, which the timing tests shorten to 300 ms.
// WaitForEvents is covered last, as the sleeping alternative to polling.
TEST_F(KotugiFolders, EventsPushedFromAnotherThreadArriveOnceAndInOrder) {
  TKotugiVar store(env());
  constexpr int kCount = 3000;
  std::atomic<int> refused{0};
  std::thread plugin([&] {
    for (int i = 0; i < kCount; ++i) {
      // The fields repeat the index, so a mixed-up event shows itself: for i = 8 the numbers are
      // 1, 8 and -8, and the first text is "8".
      if (!store.PushEvent(2, i % 7, i, -i, QString::number(i), "t2", "t3", "t4", "t5", "t6", "t7"))
        ++refused;
    }
  });
  std::vector<int> seen;
  QElapsedTimer clock;
  clock.start();
  // The 20-second limit turns a lost event into a failed count below instead of an endless loop.
  // The checks inside are EXPECT, since leaving the test early would destroy a thread not yet
  // joined and end the whole program.
  while (static_cast<int>(seen.size()) < kCount && clock.elapsed() < 20000) {
    TTypCEDMsg event;
    if (store.TakeEvent(event)) {
      EXPECT_TRUE(event.Handled);
      EXPECT_EQ(event.Kind, 2);
      EXPECT_EQ(event.Num2, -event.Num1);
      EXPECT_EQ(event.Text1, QString::number(event.Num1));
      EXPECT_EQ(event.Text7, "t7");
      seen.push_back(event.Num1);
    }
  }
  plugin.join();
  EXPECT_EQ(refused.load(), 0);
  ASSERT_EQ(static_cast<int>(seen.size()), kCount);
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[i], i) << "out of order or twice";
  TTypCEDMsg extra;
  EXPECT_FALSE(store.TakeEvent(extra));
}

TEST_F(KotugiFolders, AConsumerWalksTheQueueUnderTheLock) {
  TKotugiVar store(env());
  for (int i = 0; i < 3; ++i) store.PushEvent(2, 0, i, 0, "", "", "", "", "", "", "");
  // EventQueue is touched directly here, so the lock must be held from the first look to the last
  // change.
  ASSERT_TRUE(store.LockEvents());
  ASSERT_EQ(store.EventQueue.size(), 3u);
  EXPECT_FALSE(store.EventQueue.front()->Handled);
  EXPECT_EQ(store.EventQueue.back()->Num1, 2);
  store.EventQueue.front()->Handled = true;
  store.EventQueue.pop_front();
  store.UnlockEvents();
  EXPECT_TRUE(store.ClearEvents());
  ASSERT_TRUE(store.LockEvents());
  EXPECT_TRUE(store.EventQueue.empty());
  store.UnlockEvents();
}

// The lock waits of the tests below: long enough to tell a wait from none, short enough to be cheap.
constexpr int kShortLockWaitMs = 300;

TEST_F(KotugiFolders, AnotherInstanceHoldingTheSharedLockDelaysAPushOnlyBriefly) {
  EXPECT_EQ(TKotugiEnvironment{}.cedLockWaitMs, 3000) << "the program's own wait";
  TKotugiEnvironment e = env();
  e.cedLockWaitMs = kShortLockWaitMs;
  TKotugiVar store(e);
  // Another instance of the program, stuck while it holds the shared mutex.
  testwait::Latch held, release;
  std::thread other([&] {
    // A separate mutex object on another thread plays the other instance. The latch is counted
    // down even when locking fails, so the test does not sit waiting for it.
    plat::NamedMutex mutex;
    const bool locked = mutex.open(kCedMutexName) && mutex.lock(1000);
    held.countDown();
    if (!locked) return;
    release.wait(30000);
    mutex.unlock();
  });
  ASSERT_TRUE(held.wait());
  QElapsedTimer clock;
  clock.start();
  const bool pushed = store.PushEvent(2, 1, 7, 8, "", "", "", "", "", "", "");
  const qint64 waited = clock.elapsed();
  // The other thread is released and joined before the checks, so a failing one cannot leave it
  // running.
  release.countDown();
  other.join();
  EXPECT_TRUE(pushed);
  EXPECT_GE(waited, kShortLockWaitMs - 20) << "the push waited for the other instance";
  EXPECT_LT(waited, kShortLockWaitMs + 2000);
  TTypCEDMsg event;
  ASSERT_TRUE(store.TakeEvent(event));  // the event was queued all the same
  EXPECT_EQ(event.Num1, 7);
}

TEST_F(KotugiFolders, AStuckConsumerMakesAPushFailInsteadOfHanging) {
  TKotugiEnvironment e = env();
  e.cedLockWaitMs = kShortLockWaitMs;
  TKotugiVar store(e);
  ASSERT_TRUE(store.LockEvents());
  // Starts as true, so that the final check passes just when the push itself reported failure.
  std::atomic<bool> pushed{true};
  QElapsedTimer clock;
  clock.start();
  std::thread plugin([&] { pushed = store.PushEvent(2, 0, 1, 0, "", "", "", "", "", "", ""); });
  plugin.join();
  const qint64 waited = clock.elapsed();
  // Unlocked after the join, which keeps the lock held for the whole of the push's wait.
  store.UnlockEvents();
  EXPECT_FALSE(pushed.load());
  EXPECT_GE(waited, kShortLockWaitMs - 20) << "the push waited for the consumer first";
  EXPECT_LT(waited, kShortLockWaitMs + 2000);
  ASSERT_TRUE(store.LockEvents());
  EXPECT_TRUE(store.EventQueue.empty());
  store.UnlockEvents();
}

TEST_F(KotugiFolders, TheQueueMutexIsHeldWhereTheEnvironmentSays) {
  std::unique_ptr<plat::NamedMutex> holder;
  TKotugiEnvironment e = env();
  // The store puts its mutex into this outside pointer, so the pointer has to outlive the store.
  // The inner block ends the store while the holder can still be examined.
  e.cedMutexHolder = &holder;
  {
    TKotugiVar store(e);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->isOpen());
    EXPECT_EQ(holder->name(), kCedMutexName);
  }
  EXPECT_FALSE(holder) << "the store closes the mutex it opened";
}

// The consumer sleeps until a push, not for a fixed poll: woken by an accepted push, and only by one.
TEST_F(KotugiFolders, AWaitingConsumerWakesOnAnAcceptedPushOnly) {
  struct Case {
    const char* name;
    bool push;
    bool refused;  // the queue's lock is held past the push's own wait
    bool woken;
  };
  const Case cases[] = {
      {"accepted push", true, false, true},
      {"refused push", true, true, false},
      {"no push", false, false, false},
  };
  constexpr int kWaitMs = 1500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKotugiEnvironment e = env();
    e.cedLockWaitMs = kShortLockWaitMs;
    TKotugiVar store(e);
    // The -1 tells a wait that has not returned from one that returned false.
    std::atomic<int> woken{-1};
    std::atomic<qint64> waited{0};
    testwait::Latch waiting(1);
    std::thread consumer([&] {
      QElapsedTimer clock;
      clock.start();
      waiting.countDown();
      woken = store.WaitForEvents(kWaitMs) ? 1 : 0;
      waited = clock.elapsed();
    });
    ASSERT_TRUE(waiting.wait(5000));
    // Held until the consumer has finished: the push gives up after about 300 ms, and the consumer
    // must still sleep on to its full 1500 ms.
    if (c.refused) {
      ASSERT_TRUE(store.LockEvents());
    }
    if (c.push) {
      EXPECT_EQ(store.PushEvent(2, 0, 1, 0, "", "", "", "", "", "", ""), !c.refused);
    }
    consumer.join();
    if (c.refused) store.UnlockEvents();
    EXPECT_EQ(woken.load(), c.woken ? 1 : 0);
    // A woken consumer must be back within 1000 ms and an undisturbed one no sooner than 1480 ms,
    // so a wake caused by the refused push at about 300 ms would be caught.
    if (c.woken) {
      EXPECT_LT(waited.load(), kWaitMs - 500);
    } else {
      EXPECT_GE(waited.load(), kWaitMs - 20);
    }
  }
}

}  // namespace
