#include "app/GuardedCall.h"

#include "app/BoxSink.h"
#include "app/mdlGlobalVar.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <utility>

namespace {
std::atomic<uint64_t> gLastHandlerEpoch{0};
thread_local uint64_t tHandlerEpoch = 0;
thread_local uint64_t tPressEpoch = 0;
thread_local int tHandlerLoopLevel = -1;  // the event-loop depth the running handler began at

std::function<void(uint64_t)>& PressEndHook() {
  static std::function<void(uint64_t)> hook;
  return hook;
}

int LoopLevel() noexcept {
  const QThread* thread = QThread::currentThread();
  return thread ? thread->loopLevel() : 0;
}
}  // namespace

uint64_t CurrentHandlerEpoch() noexcept {
  return tHandlerEpoch;
}

uint64_t CurrentPressEpoch() noexcept {
  return tPressEpoch;
}

THandlerScope::THandlerScope() noexcept
    : previous_(tHandlerEpoch), previousPress_(tPressEpoch), previousLoopLevel_(tHandlerLoopLevel) {
  tHandlerEpoch = ++gLastHandlerEpoch;
  const int level = LoopLevel();
  // Straight under another handler, with no event loop between them: the same press.
  if (previous_ == 0 || level != previousLoopLevel_) tPressEpoch = tHandlerEpoch;
  tHandlerLoopLevel = level;
}

THandlerScope::~THandlerScope() {
  if (tPressEpoch == tHandlerEpoch) {
    const uint64_t press = tPressEpoch;
    try {
      if (const auto& hook = PressEndHook()) hook(press);
    } catch (...) {
      // What the hook would have told is lost; nothing may leave a handler's end.
    }
  }
  tHandlerEpoch = previous_;
  tPressEpoch = previousPress_;
  tHandlerLoopLevel = previousLoopLevel_;
}

void ReportGuardedError(const char* siteTag, const QString& message) noexcept {
  try {
    const QString text = QString::fromUtf8(siteTag) + QStringLiteral(": ") + message;
    if (gGlobalVar) {
      gGlobalVar->ShowError(text);
    } else {
      BoxRequest request;
      request.kind = BoxKind::Error;
      request.text = text;
      ShowBox(request);
    }
  } catch (...) {
    // The box itself failed: there is no one left to tell, and nothing may leave a handler.
    qWarning("%s: %s", siteTag, qPrintable(message));
  }
}

void SetPressEndHook(std::function<void(uint64_t press)> hook) {
  PressEndHook() = std::move(hook);
}
