#pragma once
// A call that may block for a while: a port's open, write or read, or a pause. It runs in place
// unless a waiter is installed. The program installs one that runs a call made on its UI thread on
// a helper thread while the UI thread goes on with its event loop, so that the window paints and
// answers the desktop while it waits for the printer (app/UiWaits.h).
#include <functional>

namespace plat {

enum class Blocked {
  MayDrop,  // may be left out once the operation that makes it is being stopped
  MustRun,  // gives something back (a close): runs whatever happens
};

// How a blocking call went.
enum class BlockingOutcome {
  InPlace,     // it ran on the calling thread, which waited for it
  Responsive,  // it ran elsewhere while the calling thread's event loop went on
  Dropped,     // it was left out: the operation that made it is being stopped
};

// Runs call, or has it run, and returns once it has ended: true. False when the waiter dropped it
// without running it: the caller fails as it would on a port that gave up.
bool RunBlocking(const std::function<void()>& call, Blocked kind = Blocked::MayDrop);

using BlockingWaiter = std::function<BlockingOutcome(const std::function<void()>& call, Blocked kind)>;
// Installs the waiter for the whole process (empty: calls run in place); returns the previous one.
BlockingWaiter SetBlockingWaiter(BlockingWaiter waiter);

// For tests: told of every blocking call once it has ended, on the thread that made it.
using BlockingObserver = std::function<void(BlockingOutcome)>;
BlockingObserver SetBlockingObserver(BlockingObserver observer);

}  // namespace plat
