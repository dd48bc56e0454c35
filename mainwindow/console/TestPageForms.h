#pragma once
// Two dialogs of the function-test page: the code-page batch print (TForm24), which sets each code
// page of the model's table in turn and has the printer print its configuration page, and the
// output capture (TForm23), which puts the printer into its text-dump mode and appends what it
// sends to HexDump.txt, as text or as hex. Both are driven by a UI-thread timer; each holds the
// shared port open from its start to its stop and closes it when closed during a run.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

#include "printer/PortOwner.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QGroupBox;
class TPortSession;

class TForm24 : public QDialog {
 public:
  explicit TForm24(QWidget* parent = nullptr);
  ~TForm24() override;
  // The code-page table of the current model and generation into cmbCodepage.
  void FillCodePages();
  void Button1Click();
  void Button2Click();
  void timeReadTimer();
  int TickCount() const { return ticks_; }

  QComboBox* cmbCodepage = nullptr;
  QLineEdit* txtPrintTime = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QTimer* timeRead = nullptr;

 protected:
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SendCodePage(const QString& item);
  // Stops the timer and lets go of the run's port and printer.
  void EndRun();
  QStringList table_;
  int next_ = 0;
  int end_ = 0;
  int ticks_ = 0;
  // The run's port and its hold on the printer, from the start to the stop.
  std::unique_ptr<TPortSession> port_;
  PrinterClaim claim_;
};

class TForm23 : public QDialog {
 public:
  explicit TForm23(QWidget* parent = nullptr);
  ~TForm23() override;
  void btnStartClick();
  void btnEndClick();
  void timeReadTimer();
  QString FileName() const { return fileName_; }
  // The pause between the end's OK and the close of the port: the printer leaves its dump mode.
  static constexpr int kEndPauseMs = 3000;
  static constexpr int kTickMs = 10;

  QPushButton* btnStart = nullptr;
  QPushButton* btnEnd = nullptr;
  QGroupBox* gpbSaveType = nullptr;
  QRadioButton* rdoText = nullptr;
  QRadioButton* rdoHex = nullptr;
  QTimer* timeRead = nullptr;

 protected:
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitLanguage();
  void SetRunningState();
  void SetStoppedState();
  // One read; true when a chunk was appended. Raises on a file error.
  bool ReadAndAppend();
  QString fileName_;
  QString printerDataTip_, exitPrintModeTip_, saveMessage_, saveEmptyTip_;
  bool running_ = false;
  std::unique_ptr<TPortSession> port_;
  PrinterClaim claim_;
};

// The function-test page's openings of the two dialogs.
void ShowCodePageBatchDialog();
void ShowOutputCaptureDialog(QWidget& owner);
