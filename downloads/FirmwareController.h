#pragma once
// The window side of a firmware upgrade from the firmware page: the download button's start and
// cancel on both generations (sender and progress workers) and for the type-1 family (the type-1
// worker), the end messages, and the stop of every worker when the window goes.
//
// The window is locked for every upgrade (LockUiForDfu) and unlocked at each of its ends. A cancel
// waits until the sender has stopped before the button shows its start caption again, and a start
// waits until the workers of the run before it have ended: two runs never overlap and no second
// progress worker ever runs.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "printer/PortOwner.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TDFUInfoThread;
class TDFUThread;
class TDFUType1OpInfo;
class TDFUType1Thread;
class TWorkerSync;
struct TDfuRun;

// The firmware page's own controls (the screen-file group is the screen-file controller's). The
// window's build step makes them straight into the controller, which reads them from here; the
// window's names of them refer to these.
struct TFirmwareWidgets {
  QWidget* pnlDFU = nullptr;
  QGroupBox* grpDownDFU = nullptr;
  QGroupBox* grpCheckPrtFwVer = nullptr;
  QLineEdit* edtPFwCurrVer = nullptr;
  QLineEdit* edtPFwLastOutVer = nullptr;
  QPushButton* btnSwtToTstPgm = nullptr;
  QLabel* lblSpace = nullptr;
  QLabel* lblSelectFile = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* btnSF = nullptr;
  QPushButton* btnDownload = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lblProgressInfo = nullptr;
  QGroupBox* grpDownloadEnvVar = nullptr;
  QLabel* lblEnvVar = nullptr;
  QPushButton* btnEnvVar = nullptr;
  QGroupBox* grpSwtToTstPgm = nullptr;
};

// What the controller takes from the window: the window, its cancel flag and its steps.
struct TFirmwareForm {
  QWidget* form = nullptr;
  int32_t* FDfuCancel = nullptr;
  std::function<int()> DetectCmdGeneration;
  std::function<void()> LockUiForDfu;
  std::function<void()> UnlockUiAfterDfu;
};

class TFirmwareController : public QObject {
  Q_OBJECT
 public:
  // The controller comes before its controls: the window builds them into `w`, then binds it.
  explicit TFirmwareController(QObject* parent);
  ~TFirmwareController() override;
  void Bind(const TFirmwareForm& form) { f_ = form; }

  TFirmwareWidgets w;

  // btnDownloadClick: start or cancel, by the button's caption; type-1 models go to
  // StartStopDfuDownload.
  void btnDownloadClick();
  void StartStopDfuDownload(PrinterClaim claim);
  // Stops and frees the type-1 worker (running its calls while it waits).
  void StopDfuType1Thread();
  // The window's destroy step: every worker stopped, none of their calls run any more.
  void StopAll();
  // True while a worker of an upgrade runs.
  bool Running() const;
  // The type-1 rule: the feature, or a model of the first family (the empty model among them).
  static bool IsType1Model();

  static QString IdleCaption();     // msgDFU
  static QString RunningCaption();  // msgCC

 private:
  void StartBlocks(PrinterClaim claim);
  void CancelBlocks();
  void WaitForBlockWorkers();
  void OnSenderEnd(bool done);
  void OnProgress(int32_t index);
  void OnCancelled();
  void OnType1Finished(quint64 serial);
  void OnType1Visibility(const QString& name, const QString& value);

  TFirmwareForm f_;
  TWorkerSync* sync_;
  std::shared_ptr<TDfuRun> run_;
  TDFUThread* sender_ = nullptr;
  TDFUInfoThread* progress_ = nullptr;
  TDFUType1Thread* type1_ = nullptr;
  std::shared_ptr<TDFUType1OpInfo> type1Info_;
  quint64 type1Serial_ = 0;
  bool type1Active_ = false;  // from its start until its termination handler ran
  // (the type-1 worker holds its run's claim for as long as its body runs)
  bool stopped_ = false;
};
