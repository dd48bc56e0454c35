#pragma once
// Test double of the clock hook (platform/Clock.h): records every Sleep and advances a virtual tick
// counter by it, so code that waits for a time-out by polling GetTickCount sees time pass at once.
// Installs itself for its lifetime and puts the previous hooks back on exit.
#include <cstdint>
#include <vector>

#include "platform/Clock.h"

namespace plat {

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
