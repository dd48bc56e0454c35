#pragma once
// A call carried into another thread's event loop (QMetaObject::invokeMethod, queued or blocking)
// with its hand-over plain to a race checker. Qt makes a call object around the function on the
// calling thread and runs and frees it on the other one; its event queue and semaphore synchronise
// that through primitives the sanitizer cannot see into when Qt is not built with it. Here the
// function itself marks both hand-overs with an atomic of its own: published once Qt's call object
// around it is complete, taken over before it runs or is destroyed, and for a blocking call its
// results handed back before the caller goes on. In a normal build that is a few atomic operations.
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <type_traits>
#include <utility>

#include "app/UiWaits.h"

namespace handed_detail {

template <class F>
class Call {
 public:
  Call(F fn, std::atomic<int>* back) : fn_(std::move(fn)), back_(back) { Publish(); }
  // Qt moves the function into its call object; the last move is the one that lands there, after
  // the object's own fields were set.
  Call(Call&& other) noexcept(std::is_nothrow_move_constructible_v<F>)
      : fn_(std::move(other.fn_)), back_(other.back_) {
    Publish();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  Call& operator=(Call&&) = delete;
  // Qt frees its call object on whichever side holds the last reference: queued or blocking, that
  // may be the caller, after the other thread ran it.
  ~Call() {
    Take();
    if (back_) (void)back_->load(std::memory_order_acquire);
  }

  void operator()() {
    Take();
    // The caller of a blocking call, and whichever side frees the call (Qt's last reference may be
    // the caller's, queued or blocking), take over what the run touched, even when it threw. The
    // call object is not touched after that.
    struct Ran {
      Call& call;
      ~Ran() {
        if (call.back_) call.back_->store(1, std::memory_order_release);
        call.Publish();
      }
    } ran{*this};
    // On the UI thread the call is an operation of its own: handlers it starts are not held, and
    // what its waits hold follows its end.
    const TUiOperation operation;
    fn_();
  }

 private:
  void Publish() { published_.store(1, std::memory_order_release); }
  void Take() { (void)published_.load(std::memory_order_acquire); }

  std::atomic<int> published_{0};
  F fn_;
  std::atomic<int>* back_;
};

}  // namespace handed_detail

// Runs fn (no arguments, no result) in context's thread as QMetaObject::invokeMethod(context, fn,
// type) does: queued, blocking queued (the caller waits until fn ran) or direct. A queued call is
// dropped, as there, when context goes first.
template <class F>
bool InvokeHandedOver(QObject* context, F fn, Qt::ConnectionType type) {
  std::atomic<int> back{0};
  const bool blocking = type == Qt::BlockingQueuedConnection;
  const bool posted = QMetaObject::invokeMethod(
      context, handed_detail::Call<F>(std::move(fn), blocking ? &back : nullptr), type);
  // The blocking call's results, written on the other thread, are the caller's from here.
  if (blocking) (void)back.load(std::memory_order_acquire);
  return posted;
}
