#pragma once
// The event-handler boundary. No exception may leave a Qt slot, a timer handler or a thread body:
// each such body runs inside Guarded, which catches anything and shows its text, tagged with the
// site, in an error box, as the event loop of a desktop framework would. Every signal connection
// of the program goes through ConnectGuarded, so that no handler can be connected without it:
//
//   ConnectGuarded(btnGet, &QPushButton::clicked, "frmSetTool.btnGetClick", [this] { btnGetClick(); });
#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/UiWaits.h"

// Shows "<siteTag>: <message>" in an error box (through gGlobalVar->ShowError when the global state
// exists, else straight through ShowBox). Never throws.
void ReportGuardedError(const char* siteTag, const QString& message) noexcept;

// Runs f; an exception that leaves it is reported and swallowed. Returns true when f completed.
template <class F>
bool Guarded(const char* siteTag, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    ReportGuardedError(siteTag, QString::fromUtf8(e.what()));
  } catch (...) {
    ReportGuardedError(siteTag, QStringLiteral("unknown error"));
  }
  return false;
}

// ---- One handler at a time on a thread ----
// Each run of a connected handler is a handler of its own, with a number no other run shares, also
// when it runs inside another one's nested event loop (a modal box, a dialog). What a handler may do
// on the printer's behalf is tied to that number, so that a handler that a nested loop runs never
// passes for the step that opened the loop.

// The number of the handler running on this thread; 0 outside any handler (a worker's body, a test
// that calls a function itself).
uint64_t CurrentHandlerEpoch() noexcept;

// The user's press that the running handler serves: a handler called straight from another one
// (a combo's change handler under its activation, a click made by code) belongs to the same press;
// one that a nested event loop runs (a box, a dialog) is a press of its own. 0 outside any handler.
uint64_t CurrentPressEpoch() noexcept;

// Runs when a press ends (the handler that began it returns), on the UI thread, with its number:
// what the press left untold is told there. One hook; an empty one does nothing.
void SetPressEndHook(std::function<void(uint64_t press)> hook);

// Runs a handler under a number of its own; the previous one is back afterwards.
class THandlerScope {
 public:
  THandlerScope() noexcept;
  ~THandlerScope();
  THandlerScope(const THandlerScope&) = delete;
  THandlerScope& operator=(const THandlerScope&) = delete;

 private:
  uint64_t previous_;
  uint64_t previousPress_;
  int previousLoopLevel_;
};

namespace guarded_detail {

// One run of a handler: a handler and an operation of its own.
template <class Handler, class... Args>
void Run(const char* siteTag, const Handler& handler, Args&&... args) {
  RunHeldBefore();
  const TUiOperation operation;
  const THandlerScope scope;
  Guarded(siteTag, [&] { handler(std::forward<Args>(args)...); });
}

// The guarded slot takes exactly the parameters of the handler, so that Qt matches them against the
// signal's leading arguments as it would for the handler itself. While the UI thread waits for an
// operation, a handler that the event loop would start is held, with copies of its arguments, until
// the operation has ended.
template <class Handler>
struct Slot : Slot<decltype(&Handler::operator())> {};
template <class C, class R, class... A>
struct Slot<R (C::*)(A...) const> {
  template <class Handler>
  static auto Make(const QObject* context, const char* siteTag, Handler handler) {
    auto shared = std::make_shared<const Handler>(std::move(handler));
    // The context's class as it stands once connected. While the context is being destroyed its
    // class is one of its bases again (a dialog's edits losing focus as the dialog's widget part
    // deletes them): what the handler captured is gone, so it does not run.
    const QMetaObject* whole = context->metaObject();
    return [context, siteTag, shared, whole](A... args) {
      if (!context->metaObject()->inherits(whole)) return;
      if (UiWaitHolds()) {
        HoldHandler(
            context,
            [siteTag, shared, saved = std::make_tuple(std::decay_t<A>(args)...)]() mutable {
              std::apply([&](auto&... a) { Run(siteTag, *shared, a...); }, saved);
            },
            sizeof...(A) == 0 ? shared.get() : nullptr);
        return;
      }
      Run(siteTag, *shared, std::forward<A>(args)...);
    };
  }
};

}  // namespace guarded_detail

// Connects signal of sender to handler (a lambda), which runs inside Guarded with siteTag (a string
// literal). The connection ends with the sender, whose window owns what the handler captures.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, const char* siteTag, Handler handler) {
  return QObject::connect(sender, signal, sender,
                          guarded_detail::Slot<Handler>::Make(sender, siteTag, std::move(handler)));
}

// The same, for a handler that captures an object other than the sender's window: the connection
// ends with that object (context) too.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       const char* siteTag, Handler handler) {
  return QObject::connect(sender, signal, context,
                          guarded_detail::Slot<Handler>::Make(context, siteTag, std::move(handler)));
}
