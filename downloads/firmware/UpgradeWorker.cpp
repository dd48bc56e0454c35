#include "downloads/firmware/UpgradeWorker.h"

#include <QFile>
#include <stdexcept>

#include "app/LangSeam.h"
#include "printer/mdlKotugiVar.h"

TUpgradeWorker::TUpgradeWorker(TWorkerSync* sync, QObject* parent) : TSyncedWorker(sync, parent) {}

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
  if (!dev) throw std::runtime_error("no device channel");
  return *dev;
}
