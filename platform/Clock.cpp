#include "platform/Clock.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace plat {
namespace {
std::mutex gHookLock;
ClockHooks gHooks;

ClockHooks CurrentHooks() {
  std::lock_guard<std::mutex> g(gHookLock);
  return gHooks;
}
}  // namespace

void Sleep(uint32_t milliseconds) {
  ClockHooks h = CurrentHooks();
  if (h.sleep) {
    h.sleep(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint32_t GetTickCount() {
  ClockHooks h = CurrentHooks();
  if (h.tick) return h.tick();
  using namespace std::chrono;
  // Wraps like the Windows counter does after about 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ClockHooks SetClockHooks(ClockHooks hooks) {
  std::lock_guard<std::mutex> g(gHookLock);
  std::swap(gHooks, hooks);
  return hooks;
}

struct RecordingClock::State {
  mutable std::mutex lock;
  std::vector<uint32_t> sleeps;
  uint32_t now = 1000;
};

RecordingClock::RecordingClock() : state_(new State) {
  State* s = state_;
  previous_ = SetClockHooks({[s](uint32_t ms) {
                               std::lock_guard<std::mutex> g(s->lock);
                               s->sleeps.push_back(ms);
                               s->now += ms;
                             },
                             [s]() {
                               std::lock_guard<std::mutex> g(s->lock);
                               return s->now;
                             }});
}

RecordingClock::~RecordingClock() {
  SetClockHooks(previous_);
  delete state_;
}

std::vector<uint32_t> RecordingClock::sleeps() const {
  std::lock_guard<std::mutex> g(state_->lock);
  return state_->sleeps;
}

void RecordingClock::clear() {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->sleeps.clear();
}

void RecordingClock::advance(uint32_t ms) {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->now += ms;
}

}  // namespace plat
