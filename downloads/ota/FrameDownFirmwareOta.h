#pragma once
// The OTA firmware frame of the firmware page: choose a "*.bin" image and upgrade the printer
// (do "ota", the printer's restart awaited, then the image) or, in factory mode, download it at once.
// The run goes on TDownFirmwareOtaThread; the frame only shows what the worker reports. Each start
// button is also its cancel button while its run lasts.
#include <QFrame>
#include <functional>
#include <memory>

#include "printer/PortOwner.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TDownFirmwareOtaOpInfo;
class TDownFirmwareOtaThread;
class TWorkerSync;

class TfraDownFirmware : public QFrame {
  Q_OBJECT
 public:
  enum class TState { Idle, Upgrade, Download };

  TfraDownFirmware(QWidget* parent, std::function<void()> busy, std::function<void()> done);
  ~TfraDownFirmware() override;

  void InitLanguage();
  void RefreshSelectFileLabel();
  // Stops and frees the worker (serving its calls meanwhile) and the operation names.
  void StopOtaThread();

  void btnSFClick();
  void btnDownloadClick();
  void btnDownClick();
  // The file chosen without the dialog (what btnSFClick does after an OK).
  void TakeFile(const QString& path);

  TState State() const { return state_; }
  // True while a worker runs.
  bool Running() const;

 private:
  void ResetState() { state_ = TState::Idle; }
  // The press of the button of `pressed`: the running button's cancel, or a start after its claim.
  void StartOrCancelOta(TState pressed, int32_t mode);
  void PrepareRunUi();
  void OnThreadFinished(quint64 serial);
  void SetPropertyByName(const QString& name, const QString& value);
  QPushButton* StateButton() const;
  static QString StartCaption(TState state);

  QLabel* lblSelectFile = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* btnSF = nullptr;
  QPushButton* btnDownload = nullptr;
  QPushButton* btnDown = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lblProgressInfo = nullptr;

  TDownFirmwareOtaThread* FOtaThread = nullptr;
  std::shared_ptr<TDownFirmwareOtaOpInfo> FOpInfo;
  TState state_ = TState::Idle;
  std::function<void()> FOnBusy;
  std::function<void()> FOnFinished;
  TWorkerSync* sync_;
  quint64 serial_ = 0;  // of the running worker; its end handler is ignored once this moved on
  bool finishedFired_ = true;
};
