// The queue of communication events: the command plug-in's thread appends, the font-library poll
// thread takes them out, the UI thread clears the queue at shutdown.
#include <QScopeGuard>

#include "platform/NamedMutex.h"
#include "printer/mdlKotugiVar.h"

plat::NamedMutex* TKotugiVar::CedMutex() const {
  if (Env.cedMutexHolder) return Env.cedMutexHolder->get();
  return OwnCedMutex_.get();
}

void TKotugiVar::OpenCedMutex() {
  auto mutex = std::make_unique<plat::NamedMutex>();
  if (!mutex->open(QString::fromLatin1(kCedMutexName)))
    Log(QStringLiteral("event queue: the shared mutex could not be opened; the queue is guarded in-process"));
  if (Env.cedMutexHolder)
    *Env.cedMutexHolder = std::move(mutex);
  else
    OwnCedMutex_ = std::move(mutex);
}

void TKotugiVar::CloseCedMutex() {
  if (Env.cedMutexHolder)
    Env.cedMutexHolder->reset();
  else
    OwnCedMutex_.reset();
}

bool TKotugiVar::LockEvents() {
  const int waitMs = Env.cedLockWaitMs;
  if (!QueueLock_.try_lock_for(std::chrono::milliseconds(waitMs))) {
    Log(QStringLiteral("event queue: lock not had within %1 ms").arg(waitMs));
    return false;
  }
  // The queue belongs to this instance; another instance that holds the shared mutex too long
  // must not stall the plug-in's thread, so the walk goes on under the in-process lock alone.
  plat::NamedMutex* shared = CedMutex();
  NamedHeld_ = shared && shared->isOpen() && shared->lock(waitMs);
  if (shared && shared->isOpen() && !NamedHeld_)
    Log(QStringLiteral("event queue: the shared mutex was not had within %1 ms").arg(waitMs));
  return true;
}

void TKotugiVar::UnlockEvents() {
  if (NamedHeld_) {
    NamedHeld_ = false;
    if (plat::NamedMutex* shared = CedMutex()) shared->unlock();
  }
  QueueLock_.unlock();
}

namespace {
// Unlocks on every way out, also when the append throws.
[[nodiscard]] auto UnlockAtExit(TKotugiVar* store) {
  return qScopeGuard([store] { store->UnlockEvents(); });
}
}  // namespace

bool TKotugiVar::PushEvent(int32_t kind, int32_t subKind, int32_t num1, int32_t num2, const QString& text1,
                           const QString& text2, const QString& text3, const QString& text4,
                           const QString& text5, const QString& text6, const QString& text7) {
  auto event = std::make_unique<TTypCEDMsg>();
  event->Kind = kind;
  event->SubKind = subKind;
  event->Num1 = num1;
  event->Num2 = num2;
  event->Text1 = text1;
  event->Text2 = text2;
  event->Text3 = text3;
  event->Text4 = text4;
  event->Text5 = text5;
  event->Text6 = text6;
  event->Text7 = text7;
  event->Handled = false;
  {
    if (!LockEvents()) return false;
    const auto unlocker = UnlockAtExit(this);
    EventQueue.push_back(std::move(event));
  }
  {
    std::lock_guard<std::mutex> g(PushedLock_);
    PushedSinceWait_ = true;
  }
  Pushed_.notify_all();
  return true;
}

bool TKotugiVar::WaitForEvents(int ms) {
  std::unique_lock<std::mutex> g(PushedLock_);
  const bool pushed = Pushed_.wait_for(g, std::chrono::milliseconds(ms), [&] { return PushedSinceWait_; });
  PushedSinceWait_ = false;
  return pushed;
}

bool TKotugiVar::TakeEvent(TTypCEDMsg& event) {
  if (!LockEvents()) return false;
  const auto unlocker = UnlockAtExit(this);
  if (EventQueue.empty()) return false;
  std::unique_ptr<TTypCEDMsg> oldest = std::move(EventQueue.front());
  EventQueue.pop_front();
  oldest->Handled = true;
  event = *oldest;
  return true;
}

bool TKotugiVar::ClearEvents() {
  if (!LockEvents()) return false;
  const auto unlocker = UnlockAtExit(this);
  while (!EventQueue.empty()) EventQueue.pop_back();
  return true;
}
