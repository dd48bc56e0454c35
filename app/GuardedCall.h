#pragma once
// The event-handler boundary. No exception may leave a Qt slot, a timer handler or a thread body:
// each such body runs inside Guarded, which catches anything and shows its text, tagged with the
// site, in an error box, as the event loop of a desktop framework would.
//
//   connect(btnGet, &QPushButton::clicked, this, [this] { Guarded("frmSetTool.btnGetClick", [&] { ... }); });
#include <QString>
#include <exception>
#include <utility>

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
