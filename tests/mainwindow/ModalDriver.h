#pragma once
// Drives a dialog that a handler shows modally: the step runs on the dialog once it is up, inside
// its own event loop; the dialog is closed afterwards if the step left it open (a failed check
// must not leave the test waiting in exec()).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/UiWaits.h"

namespace mwtest {

// Arms the driver; call it just before the action that shows the dialog. `ran` (when given) tells
// whether a modal dialog came up at all.
// Drivers armed earlier that saw no dialog are still waiting; a new one replaces them, so a stale
// driver (holding the locals of an earlier step) cannot take the next dialog.
inline std::vector<QPointer<QTimer>>& PendingModalDrivers() {
  static std::vector<QPointer<QTimer>> pending;
  return pending;
}
inline void StopModalDrivers() {
  for (const QPointer<QTimer>& t : PendingModalDrivers())
    if (t) delete t.data();
  PendingModalDrivers().clear();
}

inline void WhenModalShown(std::function<void(QDialog&)> step, bool* ran = nullptr) {
  StopModalDrivers();
  if (ran) *ran = false;
  auto* timer = new QTimer();
  PendingModalDrivers().push_back(timer);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, step = std::move(step), ran] {
    // While the UI thread waits for the printer a press is held until the wait is over, as the
    // user's would be: the step comes once the dialog takes input again.
    if (UiWaitHolds()) return;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (clock->elapsed() > 5000) timer->deleteLater();  // nothing came up
      return;
    }
    timer->stop();
    timer->deleteLater();
    // A step may arm the next driver: this one goes on its own, not through that.
    auto& pending = PendingModalDrivers();
    pending.erase(std::remove(pending.begin(), pending.end(), QPointer<QTimer>(timer)), pending.end());
    if (ran) *ran = true;
    QPointer<QDialog> guard(dialog);
    step(*dialog);
    if (guard && guard->isVisible()) guard->reject();
  });
  timer->start();
}

}  // namespace mwtest
