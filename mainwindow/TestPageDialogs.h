#pragma once
// The two dialogs of the function-test page that belong to the output-capture and code-page units:
// the code-page batch print (TForm24) and the output capture (TForm23), opened by the default
// object (mainwindow/console/TestPageForms); tests install one of their own.
#include <memory>

class QWidget;

class TTestPageDialogs {
 public:
  virtual ~TTestPageDialogs() = default;
  // TForm24 with no owner: its code pages filled, shown modally, freed when it closes.
  virtual void ShowCodePageBatchPrint(QWidget& form);
  // TForm23 owned by the main window, shown.
  virtual void ShowOutputCapture(QWidget& form);
};

TTestPageDialogs& TestPageDialogs();
// Installs an object (null: the default again); returns the one it replaces.
std::unique_ptr<TTestPageDialogs> SetTestPageDialogs(std::unique_ptr<TTestPageDialogs> dialogs);
