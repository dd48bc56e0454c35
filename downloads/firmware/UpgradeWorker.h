#pragma once
// The base of the firmware upgrade workers (the type-1 worker and the OTA worker): the start their
// runs share. A run tells a missing image first; then, after the checks that are its own, it shows
// its progress row empty and takes the device channel it talks through. Both hold the printer for
// the whole body and log a body that throws the same way.
#include <QObject>
#include <QString>
#include <functional>

#include "downloads/firmware/SyncedWorker.h"
#include "printer/PortOwner.h"

class TDevPrt;
class TWorkerSync;

// The property names and the value with which the start shows the page's rows.
struct TUpgradeRows {
  QString progressVisibleName;
  QString labelVisibleName;
  QString trueText;
};

class TUpgradeWorker : public TSyncedWorker {
  Q_OBJECT
 public:
  // The run's hold on the printer, given before the start; the body keeps it until it has ended.
  PrinterClaim Claim;

 protected:
  TUpgradeWorker(TWorkerSync* sync, QObject* parent);

  // Runs the body with the printer the run's until it has ended, whoever still waits for the thread.
  // An exception that escapes the body is a breakdown: `brokeDown` gets the log line that tells it
  // and decides how the run ends.
  void RunClaimed(const std::function<void()>& body,
                  const std::function<void(const QString& line)>& brokeDown);

  // A missing image is told on the status line, with the progress bar and its label shown, and
  // fails the run: true then, and the run ends. An image that is there leaves everything alone.
  bool TellImageMissing(const QString& fileName, const TUpgradeRows& rows);
  // The progress row shown, empty, then the device channel; without a channel the run fails by the
  // exception its body's catch takes.
  TDevPrt& ShowEmptyProgress(const TUpgradeRows& rows);
};
