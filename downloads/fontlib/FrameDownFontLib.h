#pragma once
// The font-library page: choose a library ("*.prtf" or "*.bin", by model) and replace the printer's
// built-in one. Type-1 models take it from the page's packet run, TDownFontLibType1Thread its
// printer side (the handshake, each packet's exchange with its resends); for type-2 models the
// command plug-in runs the download through the program's port callbacks and its communication
// events, handed over by the poll thread, drive the label, the bar and the end box. The download button is
// also the stop button while a run lasts; the run locks the window's tool bar, its two side panels
// and the page's own file controls.
#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <functional>
#include <memory>

#include "downloads/DownloadServices.h"  // TTyp_UlkIFace
#include "downloads/xfer/XferState.h"
#include "printer/PortOwner.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDownFontLibType1OpInfo;
class TDownFontLibType1Thread;
class TDownFontLibType2_font_download_PgThread;
class TPacketRun;
class TTypCEDMsg;
class TWorkerSync;

// The progress log of a type-1 download (shown in debug mode).
class TfrmProgressInfo : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmProgressInfo(QWidget* parent);
  QPlainTextEdit* mmoA = nullptr;
  void ShowLog();
};

class TfraDownFontLib : public QFrame {
  Q_OBJECT
 public:
  TfraDownFontLib(QWidget* parent, std::function<void()> busy, std::function<void()> done);
  ~TfraDownFontLib() override;

  void InitPage();
  void InitLanguage();
  void DonePage();
  // claim: the run's, when the caller has already let go of claim_ (its cancel).
  void StopType1Download(const PrinterClaim& claim = {});
  void StopType2Download();

  void btnSFClick();
  void btnDownloadClick();
  void TakeFile(const QString& path);
  void HandleCommEvent(const TTypCEDMsg& event);

  void AddToLockList(QWidget* control, bool enabled);
  void LockAll();
  void RestoreLockList();
  void ClearLockList();

  bool Busy() const { return FBusy; }
  TfrmProgressInfo* ProgressLog() const { return FFrmProgressInfo; }
  // The poll thread's ending error (empty while none).
  QString PollError() const;

 private:
  void StartOrStop();
  void BeginRun(PrinterClaim claim);
  void EndRun();
  // Type 1: the run's start on the page, its announcement on the packet run's worker, its end.
  void StartType1(const QString& path);
  void OnAnnounced(bool ok, const QString& failureText);
  void EndType1(bool success, bool raised, const QString& failureText);
  void OnWorkerTerminate(quint64 serial);
  void SetPropertyByName(const QString& name, const QString& value);
  void tmShowDlgWhenThdFinishedTimer();
  void SetLabel(const QString& text);
  bool StartType2(const QString& path);

  QGroupBox* grpTitle = nullptr;
  QLabel* lblSelectFile = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* btnSF = nullptr;
  QPushButton* btnDownload = nullptr;
  QProgressBar* proA = nullptr;
  QLabel* lblProgressInfo = nullptr;
  QTimer* tmShowDlgWhenThdFinished = nullptr;

  QString FTitle;
  bool FInitialised = false;
  bool FBusy = false;
  // Shared with the jobs on the packet run's worker, which may outlive a stop that ran past its
  // deadline.
  std::shared_ptr<TDownFontLibType1Thread> FType1Thread;
  std::shared_ptr<TDownFontLibType1OpInfo> FOpInfo;
  TfrmProgressInfo* FFrmProgressInfo = nullptr;
  TDownFontLibType2_font_download_PgThread* FPgThread = nullptr;
  QString FPluginToken;
  std::function<void()> FOnBusy;
  std::function<void()> FOnDone;
  QList<TTyp_UlkIFace> FLockList;
  QString FEndMessage;
  TWorkerSync* sync_;
  QTimer* tmPackets_;       // the packet run's tick
  TPacketRun* packets_;     // child: a type-1 run's packets, and the worker of its printer side
  QElapsedTimer runClock_;  // since the type-1 start, for the seconds of debug mode
  quint64 serial_ = 0;
  PrinterClaim claim_;  // the printer busy from BeginRun to EndRun
  TXferRun pending_;    // what the start took, handed to the packets once the handshake is done
};
