#pragma once
// Drives a dialog that a handler shows modally: the step runs on the dialog once it is up, inside
// its own event loop; the dialog is closed afterwards if the step left it open (a failed check
// must not leave the test waiting in exec()).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace mwtest {

// Arms the driver; call it just before the action that shows the dialog. `ran` (when given) tells
// whether a modal dialog came up at all.
inline void WhenModalShown(std::function<void(QDialog&)> step, bool* ran = nullptr) {
  if (ran) *ran = false;
  auto* timer = new QTimer();
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, step = std::move(step), ran] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (clock->elapsed() > 5000) timer->deleteLater();  // nothing came up
      return;
    }
    timer->stop();
    timer->deleteLater();
    if (ran) *ran = true;
    QPointer<QDialog> guard(dialog);
    step(*dialog);
    if (guard && guard->isVisible()) guard->reject();
  });
  timer->start();
}

}  // namespace mwtest
