#pragma once
// Waiting in tests: for a condition another thread makes true, for a step of another thread
// (a latch), always bounded so that a fault fails the test instead of hanging it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace testwait {

// Polls until the condition holds or the time is up; for effects on another thread.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Serves the UI thread's events until the condition holds or the time is up: for effects of
// timers, queued calls and workers that call back into the UI thread. Between two rounds it rests
// a millisecond: a loop that only polled would take the core from the workers and the virtual
// printer it waits for.
inline bool WaitServingEvents(const std::function<bool()>& condition, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A one-way gate between threads: one side counts down, the other waits (bounded) until the
// count reaches zero. Unlike std::latch the wait has a time-out.
class Latch {
 public:
  explicit Latch(int count = 1) : count_(count) {}
  Latch(const Latch&) = delete;
  Latch& operator=(const Latch&) = delete;

  void countDown() {
    std::lock_guard<std::mutex> g(lock_);
    if (count_ > 0 && --count_ == 0) cv_.notify_all();
  }
  bool wait(int ms = 5000) {
    std::unique_lock<std::mutex> g(lock_);
    return cv_.wait_for(g, std::chrono::milliseconds(ms), [&] { return count_ == 0; });
  }
  bool done() const {
    std::lock_guard<std::mutex> g(lock_);
    return count_ == 0;
  }

 private:
  mutable std::mutex lock_;
  std::condition_variable cv_;
  int count_;
};

}  // namespace testwait
