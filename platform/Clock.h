#pragma once
// Sleep and GetTickCount with one replaceable hook, so tests can record the pauses a protocol makes
// instead of waiting for them (the recording double is in tests/support, not in the program).
#include <cstdint>
#include <functional>

namespace plat {

void Sleep(uint32_t milliseconds);
// The pause itself, without the hook (for a hook that records a pause and still makes it).
void RealSleep(uint32_t milliseconds);
uint32_t GetTickCount();

struct ClockHooks {
  std::function<void(uint32_t)> sleep;  // empty: real sleep
  std::function<uint32_t()> tick;       // empty: real monotonic milliseconds
};
// Installs hooks for the whole process; returns the previous ones. Thread-safe.
ClockHooks SetClockHooks(ClockHooks hooks);

}  // namespace plat
