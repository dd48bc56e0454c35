#pragma once
// The base of the device-channel workers (the firmware upgrade workers, through TUpgradeWorker): they
// touch no control and reach their page only through synchronised calls (TWorkerSync), each of which
// runs one of the page's handlers below on the UI thread. The owner sets the handlers it uses.
#include <QString>
#include <QThread>
#include <functional>

class TWorkerSync;

class TSyncedWorker : public QThread {
  Q_OBJECT
 public:
  std::function<void(const QString&)> OnStatusText;
  std::function<void(bool)> OnShowLabel;
  std::function<void(int)> OnProgressPos;
  std::function<void(int)> OnProgressMax;
  std::function<void(const QString& name, const QString& value)> OnSetProperty;
  // An open or close of the channel's port failed: its error text, for the page's box.
  std::function<void(const QString&)> OnPortError;

  // How the last run ended (read after the worker ended).
  enum class End { None, Succeeded, Failed, Stopped };
  End Outcome() const { return outcome_; }

 protected:
  TSyncedWorker(TWorkerSync* sync, QObject* parent);

  void SyncStatusText(const QString& text);
  void SyncShowLabel(bool show);
  void SyncProgressPos(int pos);
  void SyncProgressMax(int max);
  void SyncSetProperty(const QString& name, const QString& value);

  TWorkerSync* sync_;
  End outcome_ = End::None;
};
