/*
 * Holds the shared start of the firmware upgrade workers: the printer claim around a run's body,
 * the missing-image end and the empty progress row, all told to the page through synchronised
 * calls.
 */
#include "downloads/firmware/UpgradeWorker.h"

#include <QFile>
#include <stdexcept>
#include <utility>

#include "app/LangSeam.h"
#include "printer/mdlKotugiVar.h"

TUpgradeWorker::TUpgradeWorker(TWorkerSync* sync, QObject* parent) : TSyncedWorker(sync, parent) {}

void TUpgradeWorker::RunClaimed(const std::function<void()>& body,
                                const std::function<void(const QString& line)>& brokeDown) {
  // Moved into a local so the hold ends when this function returns, after brokeDown too, even if
  // the worker object lives on.
  const PrinterClaim claim = std::move(Claim);
  const TRunScope scope(claim);
  try {
    body();
  } catch (const std::exception& e) {
    brokeDown(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
              QString::fromUtf8(e.what()) + QStringLiteral(" (ERRNO:20190917_100301)"));
  }
}

bool TUpgradeWorker::TellImageMissing(const QString& fileName, const TUpgradeRows& rows) {
  if (QFile::exists(fileName)) return false;
  SyncStatusText(LangText(QStringLiteral("_Err_FileNotExist")));
  SyncSetProperty(rows.progressVisibleName, rows.trueText);
  SyncSetProperty(rows.labelVisibleName, rows.trueText);
  outcome_ = End::Failed;
  return true;
}

TDevPrt& TUpgradeWorker::ShowEmptyProgress(const TUpgradeRows& rows) {
  SyncShowLabel(true);
  SyncStatusText(QString());
  SyncSetProperty(rows.progressVisibleName, rows.trueText);
  SyncProgressPos(0);
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  // Thrown after the row is shown, so the page already has its empty bar when the run fails.
  if (!dev) throw std::runtime_error("no device channel");
  return *dev;
}
