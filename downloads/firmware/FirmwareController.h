#pragma once
// The firmware page: its controls (the screen-file group's are built in among them), the version
// edits the window's online check fills, the environment block's download, the switch to the test
// program, and the firmware upgrade: the download button's start and cancel on both generations
// (sender and progress workers) and for the type-1 family (the type-1 worker), the end messages, and
// the stop of every worker when the window goes.
//
// The window is locked for every upgrade (LockUiForDfu) and unlocked at each of its ends. A cancel
// waits until the sender has stopped before the button shows its start caption again, and a start
// waits until the workers of the run before it have ended: two runs never overlap and no second
// progress worker ever runs.
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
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
class TPageHost;
class TScreenFileController;
class TWorkerSync;
struct TDfuRun;
struct TModelRuleInput;

// The firmware page's own controls (the screen-file group is the screen-file controller's), built
// by the controller.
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
  QLineEdit* envValue = nullptr;  // the value the environment block takes
  QPushButton* btnEnvVar = nullptr;
  QGroupBox* grpSwtToTstPgm = nullptr;
  // The online version check's, which the window adds to grpCheckPrtFwVer (AttachCheckControls).
  QLineEdit* edtLbl_PFwCurrVer = nullptr;
  QPushButton* btnChkPrtFwVer = nullptr;
  QPushButton* btnCheckPrtFwVer = nullptr;  // the version dialog's, in debug mode
  QLabel* txtSupport_PFwCurrVer = nullptr;
};

class TFirmwareController : public QObject {
  Q_OBJECT
 public:
  explicit TFirmwareController(QObject* parent);
  ~TFirmwareController() override;
  // The window's host, and the screen-file group that shares the page (and its lock).
  void Bind(TPageHost& host, TScreenFileController& screens);
  // Every control of the page into the window's panel, wired: the screen-file group's among them,
  // so that Tab goes from the environment value through the screen file's inputs, the version, the
  // test program's switch and the firmware file to the screen file's start and erase.
  void Build(QWidget* panel);

  QWidget* Panel() const { return w.pnlDFU; }
  // The firmware group, which the window's OTA frame fills where the model has one.
  QGroupBox* FirmwareGroup() const { return w.grpDownDFU; }
  // The online version check's group and its two version edits (the printer's, the latest one).
  QGroupBox* CheckGroup() const { return w.grpCheckPrtFwVer; }
  QLineEdit* CurrentVersionEdit() const { return w.edtPFwCurrVer; }
  QLineEdit* LatestVersionEdit() const { return w.edtPFwLastOutVer; }
  // The tests' way to the page's controls.
  TFirmwareWidgets& TestWidgets() { return w; }

  // ---- The window's steps for the page ----
  // The model: the environment block where the model takes one, the file row where it has no OTA
  // frame, the online check where the edition allows it (never on detected models).
  void ApplyModel(const TModelRuleInput& facts);
  // The online check's caption, buttons and note, once the window has made them.
  void AttachCheckControls(QLineEdit* caption, QPushButton* check, QPushButton* dialog, QLabel* note);
  // The language step: the page's captions and the screen-file group's; a running upgrade keeps its
  // cancel caption, the test program's group shows in factory mode only.
  void ApplyLanguage();
  // The switch to the test program is for factory mode.
  void ApplyFactoryMode(bool factory);
  // The debug mode's value of the environment block.
  void PresetDebugEnvValue();
  // The storage caption: empty until the printer told its free space; hidden where the edition
  // hides it.
  void ClearStorageCaption();
  void HideStorageCaption();
  // The language step of the version group: its title and captions (the edition's own words where
  // it has them), the dialog's button in debug mode only; then its edits read-only and empty.
  void ApplyCheckLanguage();
  // The version group's title; its two edits read-only and empty.
  void SetCheckTitle(const QString& title);
  void ResetVersionEdits();
  // The version a detection read.
  void ShowPrinterVersion(const QString& version);
  // The controls a screen download locks with the window's other controls, in the lock's order.
  QList<QWidget*> LockedForScreenDownload() const;
  // While the OTA frame in the firmware group runs: the page's other groups locked, with the
  // hourglass; and given back.
  void SetOtaFrameBusy(bool busy);

  void btnSFClick();
  void btnEnvVarClick();
  void btnSwtToTstPgmClick();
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
  // The restart advice of a failed upgrade.
  static QString GetDfuFailText();  // msgRP

 private:
  TFirmwareWidgets w;
  void StartBlocks(PrinterClaim claim);
  void CancelBlocks();
  void WaitForBlockWorkers();
  void OnSenderEnd(bool done);
  void OnProgress(int32_t index);
  void OnCancelled();
  void OnType1Finished(quint64 serial);
  void OnType1Visibility(const QString& name, const QString& value);

  // The window locked for an upgrade but for the firmware group (the cancel stays at hand), and
  // unlocked again.
  void LockUiForDfu();
  void UnlockUiAfterDfu();
  // The version query and rule, the reply shown by the host; gCmdGeneration := the result.
  int DetectCmdGeneration();

  TPageHost* host_ = nullptr;
  TScreenFileController* screens_ = nullptr;
  // 0 while the upgrade may run, -1 after a cancel (the sender reads it).
  int32_t cancel_ = 0;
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
