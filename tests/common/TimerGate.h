#pragma once
// Holds back the time-outs of chosen UI-thread timers, found by object name, so that a test can
// look at a timer that is armed without racing it: while held, a timer stays armed however slow
// the machine is. release() lets it run out at once. An event filter on the application sees each
// timer's events before the timer does.
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QTimerEvent>

class TimerGate : public QObject {
 public:
  explicit TimerGate(const QStringList& names) : held_(names.begin(), names.end()) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TimerGate() override { QCoreApplication::instance()->removeEventFilter(this); }
  TimerGate(const TimerGate&) = delete;
  TimerGate& operator=(const TimerGate&) = delete;

  // The timer's time-outs pass again; when it is armed, it runs out now instead of at the end of
  // its interval (the event its interval would bring is posted at once).
  void release(QTimer* timer) {
    held_.remove(timer->objectName());
    if (timer->isActive()) QCoreApplication::postEvent(timer, new QTimerEvent(timer->timerId()));
  }
  // How many time-outs reached the timer of that name (held ones do not count).
  int fired(const QString& name) const { return fired_.value(name); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) {
      if (auto* timer = qobject_cast<QTimer*>(watched)) {
        const QString name = timer->objectName();
        if (held_.contains(name)) return true;
        if (static_cast<QTimerEvent*>(event)->timerId() == timer->timerId()) ++fired_[name];
      }
    }
    return false;
  }

 private:
  QSet<QString> held_;
  QHash<QString, int> fired_;
};
