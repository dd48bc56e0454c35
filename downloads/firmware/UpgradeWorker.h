#pragma once
// The base of the firmware upgrade workers (the type-1 worker and the OTA worker): the start their
// runs share. A run tells a missing image first; then, after the checks that are its own, it shows
// its progress row empty and takes the device channel it talks through.
#include <QObject>
#include <QString>

#include "downloads/firmware/SyncedWorker.h"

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
 protected:
  TUpgradeWorker(TWorkerSync* sync, QObject* parent);

  // A missing image is told on the status line, with the progress bar and its label shown, and
  // fails the run: true then, and the run ends. An image that is there leaves everything alone.
  bool TellImageMissing(const QString& fileName, const TUpgradeRows& rows);
  // The progress row shown, empty, then the device channel; without a channel the run fails by the
  // exception its body's catch takes.
  TDevPrt& ShowEmptyProgress(const TUpgradeRows& rows);
};
