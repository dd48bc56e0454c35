/*
 * Runs a blocking call through the installed waiter, or in place without one, then reports how it
 * went to the observer.
 */
#include "platform/blocking/Blocking.h"

#include "platform/blocking/HookSlot.h"

namespace plat {
namespace {
THookSlot<BlockingWaiter> gWaiter;
THookSlot<BlockingObserver> gObserver;
}  // namespace

bool RunBlocking(const std::function<void()>& call, Blocked kind) {
  const BlockingWaiter waiter = gWaiter.Get();
  BlockingOutcome outcome = BlockingOutcome::InPlace;
  if (waiter)
    outcome = waiter(call, kind);
  else
    call();
  // Fetched after the call, so an observer installed while it ran is told; drops are reported too.
  if (const BlockingObserver observer = gObserver.Get()) observer(outcome);
  return outcome != BlockingOutcome::Dropped;
}

BlockingWaiter SetBlockingWaiter(BlockingWaiter waiter) {
  return gWaiter.Swap(std::move(waiter));
}

BlockingObserver SetBlockingObserver(BlockingObserver observer) {
  return gObserver.Swap(std::move(observer));
}

}  // namespace plat
