#pragma once
// Sleep and GetTickCount with one replaceable hook, so tests can record the pauses a protocol makes
// instead of waiting for them.
#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

void Sleep(uint32_t milliseconds);
uint32_t GetTickCount();

struct ClockHooks {
  std::function<void(uint32_t)> sleep;  // empty: real sleep
  std::function<uint32_t()> tick;       // empty: real monotonic milliseconds
};
// Installs hooks for the whole process; returns the previous ones. Thread-safe.
ClockHooks SetClockHooks(ClockHooks hooks);

// Test helper: records every Sleep and advances a virtual tick counter by it, so code that waits
// for a time-out by polling GetTickCount sees time pass at once. Restores the old hooks on exit.
class RecordingClock {
 public:
  RecordingClock();
  ~RecordingClock();
  RecordingClock(const RecordingClock&) = delete;
  RecordingClock& operator=(const RecordingClock&) = delete;
  std::vector<uint32_t> sleeps() const;
  void clear();
  void advance(uint32_t ms);
 private:
  struct State;
  State* state_;
  ClockHooks previous_;
};

}  // namespace plat
