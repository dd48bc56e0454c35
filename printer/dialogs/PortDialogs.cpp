/*
 * Keeps the three port dialogs in guarded pointers and supplies the steps they share when shown
 * and when confirmed. An OK handler calls StoreAndSave, which publishes and saves the descriptor,
 * and then ResetOpenFlag. PortDefaultsFilePath gives the serial dialog the file for its defaults.
 */
#include "printer/dialogs/PortDialogs.h"

#include <QDialog>
#include <QFile>
#include <QIcon>

#include "app/mdlGlobalVar.h"
#include "printer/dialogs/frm_LPTSet.h"
#include "printer/dialogs/frm_NetSet.h"
#include "printer/dialogs/frm_RS232Set.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"

QPointer<TfrmLPTSet> frmLPTSet;
QPointer<TfrmNetSet> frmNetSet;
QPointer<TfrmRS232Set> frmRS232Set;

namespace portdialog {

void SetDialogStyle(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog->setSizeGripEnabled(false);
}

void LoadIcon(QDialog* dialog) {
  const QString path = GetExeDir() + QStringLiteral("icon/icon16.ico");
  if (QFile::exists(path)) dialog->setWindowIcon(QIcon(path));
}

void StoreAndSave(const QString& descriptor, const QString& lastPortPrefix) {
  gCurrentPortText = descriptor;
  // Without the store the descriptor still becomes the current port, but it is not saved here.
  if (gKotugiVar) {
    gKotugiVar->WriteSysPmValue(gKotugiVar->SysPmSec_LastPrtPort,
                                gKotugiVar->GetLastPrtPortKey(lastPortPrefix), descriptor);
  }
}

void ResetOpenFlag() {
  ResetPortFlagForNewDescriptor();
}

}  // namespace portdialog

QString PortDefaultsFilePath() {
  if (!gGlobalVar || gGlobalVar->UserDataDir.isEmpty()) return QString();
  return gGlobalVar->UserDataDir + QLatin1String(kPortDefaultsFile);
}

void CreatePortDialogs(QWidget* owner) {
  // A QPointer reads null once its dialog is destroyed, so a repeated call creates only what is
  // gone.
  if (!frmLPTSet) frmLPTSet = new TfrmLPTSet(owner);
  if (!frmNetSet) frmNetSet = new TfrmNetSet(owner);
  if (!frmRS232Set) frmRS232Set = new TfrmRS232Set(owner);
}

void FreePortDialogs() {
  // Deleting null does nothing, so a dialog already freed by its owner needs no test.
  delete frmRS232Set.data();
  delete frmNetSet.data();
  delete frmLPTSet.data();
}
