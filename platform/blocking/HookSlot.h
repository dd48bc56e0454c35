#pragma once
// A process-wide replaceable hook (a sink, or a test's seam), swapped and read from any thread. A
// reader takes a copy and calls it outside the lock, so a hook may swap hooks itself.
#include <mutex>
#include <utility>

namespace plat {

template <class T>
class THookSlot {
 public:
  // Puts next in place and gives back the hook it replaces.
  T Swap(T next) {
    std::lock_guard<std::mutex> g(lock_);
    std::swap(value_, next);
    return next;
  }
  T Get() const {
    std::lock_guard<std::mutex> g(lock_);
    return value_;
  }

 private:
  mutable std::mutex lock_;
  T value_{};
};

}  // namespace plat
