/*
 * Keeps the recorded sleeps and the virtual tick in one State, which the installed hooks and the
 * methods share under its mutex.
 */
#include "support/RecordingClock.h"

#include <mutex>

namespace plat {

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
                               // No real wait: from 1000, a 250 ms sleep makes the next tick read
                               // 1250.
                               s->now += ms;
                             },
                             [s]() {
                               std::lock_guard<std::mutex> g(s->lock);
                               return s->now;
                             }});
}

RecordingClock::~RecordingClock() {
  // Must come before the delete, as the installed hooks still point into the State.
  SetClockHooks(previous_);
  delete state_;
}

std::vector<uint32_t> RecordingClock::sleeps() const {
  std::lock_guard<std::mutex> g(state_->lock);
  return state_->sleeps;
}

void RecordingClock::clear() {
  std::lock_guard<std::mutex> g(state_->lock);
  // The tick is kept, so time does not jump back.
  state_->sleeps.clear();
}

void RecordingClock::advance(uint32_t ms) {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->now += ms;
}

}  // namespace plat
