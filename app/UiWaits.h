#pragma once
// The window never stops answering while it waits for the printer. A wait made on the UI thread (a
// pause, a port's open, write or read: platform/blocking/Blocking.h) runs on a helper thread while
// the UI thread goes on with its event loop: it paints, runs timers and answers the desktop.
// Meanwhile nothing else starts: the user's input is held, and so is a handler that the event loop
// would start (a timer's, a queued signal's). Once the operation that waited has ended, both follow
// in the order they came; the input under the busy rule, so that a press made during the operation
// that would reach the printer hears that the printer is busy and sends nothing, while a page switch
// or a typed text is not lost. The busy cursor shows while the operation waits. A modal box shown
// inside a wait (a worker's box) takes input as any box does.
#include <functional>

class QObject;

// The waiter, for as long as this lives: made after the application object and before any window.
// Its end waits for the helper threads, which by then have nothing left to do.
class TResponsiveWaits {
 public:
  TResponsiveWaits();
  ~TResponsiveWaits();
  TResponsiveWaits(const TResponsiveWaits&) = delete;
  TResponsiveWaits& operator=(const TResponsiveWaits&) = delete;
};

// One operation on the UI thread: a handler, or a call that a worker handed over. What was held
// during its waits follows once the outermost operation has ended.
class TUiOperation {
 public:
  TUiOperation() noexcept;
  ~TUiOperation();
  TUiOperation(const TUiOperation&) = delete;
  TUiOperation& operator=(const TUiOperation&) = delete;

 private:
  bool counted_;
};

// While this lives, waits on the UI thread wait in place: a window's destroy step, where nothing of
// the window may run any more.
class TWaitsInPlace {
 public:
  TWaitsInPlace() noexcept;
  ~TWaitsInPlace();
  TWaitsInPlace(const TWaitsInPlace&) = delete;
  TWaitsInPlace& operator=(const TWaitsInPlace&) = delete;

 private:
  bool counted_;
};

// True on the UI thread while it waits for an operation, with no modal loop above the wait and no
// call handed over inside it: a handler that would start now is held (HoldHandler) instead.
bool UiWaitHolds();
// Holds fn until the operation has ended; it then runs, unless context went meanwhile. A call with
// a key (a handler without arguments) that is held already is not held twice: a timer that fires
// again meanwhile runs its handler once, as after a wait in place.
void HoldHandler(const QObject* context, std::function<void()> fn, const void* key = nullptr);
// A handler about to start outside any operation: what an ended operation held runs first, also
// when its turn in the event loop has not come yet.
void RunHeldBefore();
// True on the UI thread while a press held during an operation is handed on after it: the owner of
// the printer port refuses it with the busy message.
bool ReplayingHeldInput();
// True on the UI thread while the operation that waits is being stopped because its window closes:
// the rest of its waits are left out and its boxes are not shown.
bool UiOperationStopping();
