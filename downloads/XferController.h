#pragma once
// The window side of a download from the files page or the fonts page: the start press (or the
// cancel press of the same button), the timer tick that sends one block, the progress caption and
// bar, and the end step with the listing of what the printer now stores.
//
// Everything the user sees happens on the UI thread; the port exchange of each block (write, pause,
// acknowledgement) runs on the packet run's worker, so the window answers while a block is on its
// way. One block is in flight at a time and the timer is off while it is.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include "downloads/RunHold.h"
#include "downloads/xfer/XferState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TPacketRun;

// What the controller uses of the main window: its controls, its fields and its detection.
struct TXferForm {
  QWidget* form = nullptr;
  QPushButton* btnDLFile = nullptr;
  QPushButton* btnDLFont = nullptr;
  QLabel* Label9 = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  QLabel* lblProgressInfo_F = nullptr;
  QProgressBar* proDLFont = nullptr;
  QComboBox* cmbFileType = nullptr;
  QComboBox* cmbPPL = nullptr;
  QComboBox* cmbImageTimes = nullptr;
  QComboBox* cmbFontID = nullptr;
  QLineEdit* txtFilePath = nullptr;
  QLineEdit* txtFilePath_F = nullptr;
  QTimer* timDFU = nullptr;
  QString* FDownloadKind = nullptr;
  int32_t* FPrinterDpi = nullptr;
  const int32_t* FFileTypeBitmaps = nullptr;
  const int32_t* FFileTypeLabels = nullptr;
  const QString* FFontStoreNameR = nullptr;
  // TfrmSetTool.DetectCmdGenerationAndDpi: the generation (0 when the printer did not answer).
  std::function<int()> DetectCmdGenerationAndDpi;
};

class TXferController : public QObject {
  Q_OBJECT
 public:
  TXferController(const TXferForm& form, QObject* parent);
  ~TXferController() override;

  // btnDLFileClick: starts a download, or cancels the running one when the pressed button shows
  // the cancel caption. sender: btnDLFile, or btnDLFont after the fonts start chose its kind.
  void btnDLFileClick(QObject* sender);
  // timDFUTimer: the timer off, then DownloadFile.
  void timDFUTimer();
  // Sends the next block (on the packet run's worker).
  void DownloadFile();
  // True from the announcement until the end step, a failure or a cancel.
  bool Running() const;
  // The button that shows the cancel caption of the running transfer; null while none runs.
  QPushButton* RunningButton() const { return Running() ? PressedButton() : nullptr; }
  // The button captions of the current language.
  static QString StartCaption();
  static QString CancelCaption();

 private:
  void StartOrCancel(QObject* sender);
  void EndStep();
  // A failed start or tick: the box, the timer off, the port closed, the start caption back.
  void Fail(const QString& textKey);
  void FailQuiet();
  QPushButton* PressedButton() const;
  QLabel* ProgressLabel() const;
  QProgressBar* ProgressBar() const;

  TXferForm f_;
  TPacketRun* packets_;
  int generation_ = 0;
  bool fonts_ = false;
  TRunHold run_;
};

// The scratch file of a picture's 1-bit bitmap: "CBT.bmp" in a folder of the user's own
// (LOCALAPPDATA), created owner-only.
QString XferScratchBitmapPath();
