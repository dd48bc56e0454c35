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

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TPacketRun;
struct TFilesWidgets;
struct TFontsWidgets;

// The files page's download controls and the tick that sends the blocks: the transfer's own. The
// window's build step makes them straight into the controller, which reads them from here; the
// window's names of them refer to these.
struct TXferWidgets {
  QPushButton* btnDLFile = nullptr;
  QLabel* Label9 = nullptr;  // download progress
  QProgressBar* ProgressBar2 = nullptr;
  QTimer* timDFU = nullptr;  // one block a tick
};

// What the controller takes from the window: the window, the files and fonts pages' controls (read
// where those pages keep them), the window's fields and its detection.
struct TXferForm {
  QWidget* form = nullptr;
  const TFilesWidgets* files = nullptr;
  const TFontsWidgets* fonts = nullptr;
  QString* FDownloadKind = nullptr;
  const int32_t* FFileTypeBitmaps = nullptr;
  const int32_t* FFileTypeLabels = nullptr;
  const QString* FFontStoreNameR = nullptr;
  // TfrmSetTool.DetectCmdGenerationAndDpi: the generation (0 when the printer did not answer).
  std::function<int()> DetectCmdGenerationAndDpi;
};

class TXferController : public QObject {
  Q_OBJECT
 public:
  // The controller comes before its controls: the window builds them into `w`, then binds it.
  explicit TXferController(QObject* parent);
  ~TXferController() override;
  void Bind(const TXferForm& form);
  // The window goes: the worker stopped (a block on its way is waited for) and the port a running
  // transfer held given back without a word. No press or tick does anything after it.
  void Stop();

  TXferWidgets w;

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
  bool stopped_ = false;
  int generation_ = 0;
  bool fonts_ = false;
  TRunHold run_;
};

// The scratch file of a picture's 1-bit bitmap: "CBT.bmp" in a folder of the user's own
// (LOCALAPPDATA), created owner-only.
QString XferScratchBitmapPath();
