// What the download pages take from the window.
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/mdlModelSettings.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterServices.h"
#include "printer/mdlKotugiVar.h"

TDplCodes TfrmSetTool::DplCodes() const {
  // The values are matched by position, STX, CR, SOH, and all are plain bytes, so the compiler
  // would not notice two of them swapped.
  return TDplCodes{FDplStxByte, FDplCrByte, FDplSohByte};
}

TFileKinds TfrmSetTool::FileKinds() const {
  return TFileKinds{FFileTypeBitmaps, FFileTypeLabels, FFileTypeAutoform};
}

void TfrmSetTool::LockOthers(THostLock which) {
  if (which == THostLock::Upgrade) {
    // An upgrade keeps no record of the earlier states; UnlockOthers simply enables these three
    // again.
    for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter}) w->setEnabled(false);
    return;
  }
  // A screen download keeps what each control was, to give it back.
  ClearLockList();
  QList<QWidget*> locked{tlbUtility, pnlUtility, pnlPrinter};
  locked << firmware_->LockedForScreenDownload() << screen_->LockedInputs();
  // The states must be noted before LockInterface runs; afterwards each control would be recorded
  // as disabled and stay so after the unlock. Null entries in the list are skipped.
  for (QWidget* w : locked)
    if (w) AddLockedControl(w, w->isEnabled());
  LockInterface();
}

void TfrmSetTool::UnlockOthers(THostLock which) {
  if (which == THostLock::Upgrade) {
    for (QWidget* w : QList<QWidget*>{tlbUtility, pnlUtility, pnlPrinter}) w->setEnabled(true);
    return;
  }
  // Goes by the list that LockOthers filled, so the two calls must come in pairs with the same
  // kind of lock.
  UnlockInterface();
}

void TfrmSetTool::TestLog(const QString& line) {
  TestMainLog(line);
}

void TfrmSetTool::ReadPrinterLanguage() {
  ParameterServices().ReadPrinterLanguage(*this);
}

void TfrmSetTool::WritePrinterLanguage(QComboBox* combo) {
  ParameterServices().WritePrinterLanguage(*this, combo);
}

void TfrmSetTool::PrinterLanguageChanged() {
  ParameterServices().cmbPPLChange(*this, files_->PplCombo());
}

const QStringList* TfrmSetTool::CharSetList() const {
  // The list stays the window's own; the caller may read it but must not delete it.
  return FCharSetList.get();
}

QString TfrmSetTool::ProgramFolder() const {
  return gAppDir;
}

QString TfrmSetTool::ChosenModel() const {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  return canonical;
}

QString TfrmSetTool::ChosenModelShown() const {
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  return shown;
}

void TfrmSetTool::ShowDetection(const TDetection& found) {
  // Version and resolution are judged separately: an empty version reply keeps the version shown,
  // and a detection that did not ask for the resolution leaves the resolution alone.
  if (!found.versionReply.isEmpty()) {
    txtVersion->setText(found.versionReply);
    firmware_->ShowPrinterVersion(found.versionReply);
  }
  if (found.dpiAnswered) {
    if (gKotugiVar) RecordPrinterDpi(*gKotugiVar, found.dpiText);
    paramShell_->ShowResolution(found.dpiText);
  }
}
