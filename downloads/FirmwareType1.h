#pragma once
// The type-1 firmware worker: do "dfu", the file's own 76-byte head, the go-ahead byte, the body in
// 1024-byte writes back to back, the result byte and, on success, do "reset_printer", all over the
// device command channel. It reports only through its five synchronised calls; the window owns it,
// creates it suspended, stops it cooperatively and frees it.
//
// Every end after the open closes the channel's port again, and every end the user should know of
// says so in the status text: a missing go-ahead, a file shorter than its head or a read error are
// failures like a refused result.
#include <QString>
#include <QThread>
#include <functional>
#include <memory>

class TWorkerSync;

// The property names and values of the visibility calls.
class TDFUType1OpInfo {
 public:
  const QString ProgressVisibleName = QStringLiteral("proDFU.Visible");
  const QString LabelVisibleName = QStringLiteral("lblProgressInfo.Visible");
  const QString TrueText = QStringLiteral("1");
  const QString FalseText = QStringLiteral("0");
};

class TDFUType1Thread : public QThread {
  Q_OBJECT
 public:
  explicit TDFUType1Thread(TWorkerSync* sync, QObject* parent = nullptr);

  QString FileName;
  std::shared_ptr<TDFUType1OpInfo> OpInfo;
  std::function<void(const QString&)> OnStatusText;
  std::function<void(bool)> OnShowLabel;
  std::function<void(int)> OnProgressPos;
  std::function<void(int)> OnProgressMax;
  std::function<void(const QString& name, const QString& value)> OnSetProperty;
  // An open or close of the channel's port failed: its error text, for the window's box.
  std::function<void(const QString&)> OnPortError;

  // How the last run ended (read after the worker ended).
  enum class End { None, Succeeded, Failed, Stopped };
  End Outcome() const { return outcome_; }

 protected:
  void run() override;

 private:
  void SyncStatusText(const QString& text);
  void SyncShowLabel(bool show);
  void SyncProgressPos(int pos);
  void SyncProgressMax(int max);
  void SyncSetProperty(const QString& name, const QString& value);
  void PostProgress(const QString& text, int pos);
  void Execute();

  TWorkerSync* sync_;
  End outcome_ = End::None;
};
