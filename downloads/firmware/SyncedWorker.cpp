/*
 * Gives a worker thread blocking wrappers that run the page's handlers through TWorkerSync::Call;
 * an unset handler makes no call, and after an abandon the wrapper returns without running it.
 */
#include "downloads/firmware/SyncedWorker.h"

#include "app/WorkerLangTexts.h"
#include "app/WorkerStop.h"
#include "downloads/firmware/FirmwareWorkers.h"

TSyncedWorker::TSyncedWorker(TWorkerSync* sync, QObject* parent) : QThread(parent), sync_(sync) {
  WatchWorkerEnd(this);
  WorkerTakesLangTexts(this);
}

void TSyncedWorker::SyncStatusText(const QString& text) {
  // Capturing by reference works because Call keeps this frame waiting.
  if (OnStatusText) sync_->Call([&] { OnStatusText(text); });
}
void TSyncedWorker::SyncShowLabel(bool show) {
  if (OnShowLabel) sync_->Call([&] { OnShowLabel(show); });
}
void TSyncedWorker::SyncProgressPos(int pos) {
  if (OnProgressPos) sync_->Call([&] { OnProgressPos(pos); });
}
void TSyncedWorker::SyncProgressMax(int max) {
  if (OnProgressMax) sync_->Call([&] { OnProgressMax(max); });
}
void TSyncedWorker::SyncSetProperty(const QString& name, const QString& value) {
  if (OnSetProperty) sync_->Call([&] { OnSetProperty(name, value); });
}
