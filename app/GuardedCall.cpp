#include "app/GuardedCall.h"

#include "app/BoxSink.h"
#include "app/mdlGlobalVar.h"

#include <atomic>

namespace {
std::atomic<uint64_t> gLastHandlerEpoch{0};
thread_local uint64_t tHandlerEpoch = 0;
}  // namespace

uint64_t CurrentHandlerEpoch() noexcept {
  return tHandlerEpoch;
}

THandlerScope::THandlerScope() noexcept : previous_(tHandlerEpoch) {
  tHandlerEpoch = ++gLastHandlerEpoch;
}

THandlerScope::~THandlerScope() {
  tHandlerEpoch = previous_;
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
