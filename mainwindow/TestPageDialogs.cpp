#include "mainwindow/TestPageDialogs.h"

#include "app/Replaceable.h"
#include "mainwindow/console/TestPageForms.h"

void TTestPageDialogs::ShowCodePageBatchPrint(QWidget&) {
  ShowCodePageBatchDialog();
}

void TTestPageDialogs::ShowOutputCapture(QWidget& form) {
  ShowOutputCaptureDialog(form);
}

TTestPageDialogs& TestPageDialogs() {
  return Replaceable<TTestPageDialogs>::Current();
}

std::unique_ptr<TTestPageDialogs> SetTestPageDialogs(std::unique_ptr<TTestPageDialogs> dialogs) {
  return Replaceable<TTestPageDialogs>::Install(std::move(dialogs));
}
