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

#include "downloads/RunHold.h"
#include "downloads/xfer/XferState.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TFilesPage;
class TFontsPage;
class TPacketRun;
class TPageHost;

// The files page's download controls and the tick that sends the blocks: the transfer's own, made
// by its Build.
struct TXferWidgets {
  QPushButton* btnDLFile = nullptr;
  QLabel* progressCaption = nullptr;
  QProgressBar* progressBar = nullptr;
  QTimer* blockTimer = nullptr;  // one block a tick
};

class TXferController : public QObject {
  Q_OBJECT
 public:
  explicit TXferController(QObject* parent);
  ~TXferController() override;
  // Makes the download button and the progress on the files page's panel, under its file path
  // (Tab goes from the page's file choice to the button and on to the page's lists), and the
  // block timer; wires them.
  void Build(TFilesPage& files);
  // The window and the two pages whose downloads run here: their choices are read at each start.
  void Bind(TPageHost& host, TFilesPage& files, TFontsPage& fonts);
  // The language step: a running download keeps its cancel caption, now in the new language.
  void ApplyLanguage();
  // The files page's language step: the download button's caption before any run.
  void ShowStartCaption();
  // The window goes: the timer and the worker stopped (a block on its way is waited for) and the
  // port a running transfer held given back without a word. No press or tick does anything after it.
  void Stop();

  // The files page's download button.
  QPushButton* DownloadButton() const { return w.btnDLFile; }
  // The tests' way to the transfer's controls.
  TXferWidgets& TestWidgets() { return w; }

  // btnDLFileClick: starts a download, or cancels the running one when the pressed button shows
  // the cancel caption. sender: btnDLFile, or btnDLFont after the fonts start chose its kind.
  void btnDLFileClick(QObject* sender);
  // A tick of the block timer: DownloadFile.
  void blockTimerTick();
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
  TXferWidgets w;
  // A start's steps, under the run's claim.
  void Start(QObject* sender);
  // The running button's press.
  void Cancel();
  void EndStep();
  // A failed start or tick: the box, the timer off, the port closed, the start caption back.
  void Fail(const QString& textKey);
  void FailQuiet();
  QPushButton* PressedButton() const;
  QLabel* ProgressLabel() const;
  QProgressBar* ProgressBar() const;
  // The generation and resolution asked on every press, kept in gCmdGeneration; 0 when the printer
  // did not answer.
  int DetectGenerationAndDpi();

  TPageHost* host_ = nullptr;
  TFilesPage* files_ = nullptr;
  TFontsPage* fonts_ = nullptr;
  TPacketRun* packets_;
  bool stopped_ = false;
  int generation_ = 0;
  bool fontsRun_ = false;
  TRunHold run_;
};

// The scratch file of a picture's 1-bit bitmap: "CBT.bmp" in a folder of the user's own
// (LOCALAPPDATA), created owner-only.
QString XferScratchBitmapPath();
