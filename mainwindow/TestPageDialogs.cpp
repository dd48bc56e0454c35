#include "mainwindow/TestPageDialogs.h"

#include "app/Replaceable.h"

void TTestPageDialogs::ShowCodePageBatchPrint(QWidget&) {}

void TTestPageDialogs::ShowOutputCapture(QWidget&) {}

TTestPageDialogs& TestPageDialogs() {
  return Replaceable<TTestPageDialogs>::Current();
}

std::unique_ptr<TTestPageDialogs> SetTestPageDialogs(std::unique_ptr<TTestPageDialogs> dialogs) {
  return Replaceable<TTestPageDialogs>::Install(std::move(dialogs));
}
