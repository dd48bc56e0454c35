#include "platform/Clock.h"

#include "platform/blocking/Blocking.h"
#include "platform/blocking/HookSlot.h"

#include <chrono>
#include <thread>

namespace plat {
namespace {
THookSlot<ClockHooks> gHooks;

ClockHooks CurrentHooks() { return gHooks.Get(); }
}  // namespace

void Sleep(uint32_t milliseconds) {
  ClockHooks h = CurrentHooks();
  if (h.sleep) {
    h.sleep(milliseconds);
    return;
  }
  RealSleep(milliseconds);
}

void RealSleep(uint32_t milliseconds) {
  // A pause is a wait like a port read: on the UI thread the window keeps answering through it.
  plat::RunBlocking([milliseconds] { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); });
}

uint32_t GetTickCount() {
  ClockHooks h = CurrentHooks();
  if (h.tick) return h.tick();
  using namespace std::chrono;
  // Wraps like the Windows counter does after about 49.7 days.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ClockHooks SetClockHooks(ClockHooks hooks) {
  return gHooks.Swap(std::move(hooks));
}

}  // namespace plat
