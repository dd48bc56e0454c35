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


#include "downloads/firmware/UpgradeWorker.h"

class TWorkerSync;

// The property names and values of the visibility calls.
class TDFUType1OpInfo {
 public:
  const QString ProgressVisibleName = QStringLiteral("proDFU.Visible");
  const QString LabelVisibleName = QStringLiteral("lblProgressInfo.Visible");
  const QString TrueText = QStringLiteral("1");
  const QString FalseText = QStringLiteral("0");
};

class TDFUType1Thread : public TUpgradeWorker {
  Q_OBJECT
 public:
  explicit TDFUType1Thread(TWorkerSync* sync, QObject* parent = nullptr);

  QString FileName;
  std::shared_ptr<TDFUType1OpInfo> OpInfo;

  // do "dfu" went to the printer: from here on a failure may have left it half upgraded (read after
  // the worker ended).
  bool DfuSent() const { return dfuSent_; }
  // The chosen file could not be opened: the run ended before the port was touched.
  bool FileUnreadable() const { return fileUnreadable_; }

 protected:
  void run() override;

 private:
  bool dfuSent_ = false;
  bool fileUnreadable_ = false;
  void PostProgress(const QString& text, int pos);
  void Execute();
};
