/*
 * Keeps one list of caption labels and writes each storage answer to the labels in it.
 */
#include "downloads/StorageSpace.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

#include "app/editions/mdlOemClass.h"
#include "downloads/DownloadServices.h"

namespace {

// UI thread only, as the labels are.
QList<QPointer<QLabel>>& Labels() {
  static QList<QPointer<QLabel>> labels;
  return labels;
}

}  // namespace

void ShowStorageOn(QLabel* label) {
  QList<QPointer<QLabel>>& labels = Labels();
  // Labels destroyed since the last call read as null and are dropped here; the check below keeps
  // one label from being entered twice.
  labels.removeAll(nullptr);
  if (label && !labels.contains(label)) labels.append(label);
}

bool AskStorageSpace(bool* boxed) {
  QString caption;
  if (boxed) *boxed = false;
  if (!DownloadServices().StorageSpace(caption)) {
    if (boxed) *boxed = DownloadServices().StorageSpaceBoxed();
    return false;
  }
  const bool hidden = EditionHidesSpaceCaptions();
  for (const QPointer<QLabel>& label : Labels()) {
    if (!label) continue;
    label->setText(caption);
    label->setVisible(!hidden);
  }
  return true;
}
