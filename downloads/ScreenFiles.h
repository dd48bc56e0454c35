#pragma once
// The window side of the screen files and logos on the firmware page: the kind and file choice,
// the start and cancel of a download, the timer tick that sends one block and then polls the
// printer's own installation progress, the common end, and the erase of a logo.
//
// The start talks to the printer on the UI thread, as the storage downloads' start does. The blocks
// go as every packet download's do (TPacketRun), with this printer's pauses, tries and trace; the
// progress reads that follow run on the same worker, so that the locked window keeps painting. One
// exchange is in flight at a time and Timer1 is off while it is.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "downloads/RunHold.h"
#include "downloads/xfer/LcdScreen.h"
#include "downloads/xfer/XferState.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TPacketRun;

// The screen-file group of the firmware page and its tick: the controller's own. The window's build
// step makes them straight into the controller, which reads them from here; the window's names of
// them refer to these.
struct TScreenFileWidgets {
  QGroupBox* grpDownScreenFile = nullptr;
  QLabel* lblDFUType = nullptr;
  QComboBox* cmbDFUType = nullptr;  // screen-file type
  QLabel* lLID = nullptr;
  QLineEdit* Edit2 = nullptr;  // logo number
  QLabel* Label3 = nullptr;    // caption of the file
  QLineEdit* Edit1 = nullptr;  // the chosen file
  QPushButton* Button1 = nullptr;  // "..."
  QLabel* Label8 = nullptr;        // caption of the kind
  QComboBox* ComboBox1 = nullptr;  // kind: screen file or logo
  QPushButton* Button4 = nullptr;  // start and cancel
  QPushButton* Button5 = nullptr;  // erases a logo
  QLabel* Label6 = nullptr;        // block progress
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* lU = nullptr;  // the printer's installation progress
  QProgressBar* pU = nullptr;
  QTimer* Timer1 = nullptr;  // one block, then one progress read, a tick
};

// What the controller takes from the window: its kept texts and its steps.
struct TScreenFileForm {
  const QString* FScreenProgressText1 = nullptr;  // "UInfo"
  const QString* FScreenProgressText2 = nullptr;  // "UInfo1"
  const QString* FMsgLogoTooWide = nullptr;
  const QString* FMsgLogoTooHigh = nullptr;
  // The UI-lock list filled with the window's other controls and locked; and unlocked.
  std::function<void()> LockForScreenDownload;
  std::function<void()> UnlockInterface;
  // A line in the developers' test window's log, while that window exists.
  std::function<void(const QString&)> TestLog;
};

class TScreenFileController : public QObject {
 public:
  // The controller comes before its controls: the window builds them into `w`, then binds it.
  explicit TScreenFileController(QObject* parent);
  ~TScreenFileController() override;
  void Bind(const TScreenFileForm& form);
  // The window goes: the worker stopped (an exchange on its way is waited for) and the port a
  // running download held given back without a word. No press or tick does anything after it.
  void Stop();
  bool Stopped() const { return stopped_; }

  TScreenFileWidgets w;

  void ComboBox1Change();
  // The file filter Button1 offers for the selected kind.
  QString FileFilter() const;
  // Button1Click after the dialog: the chosen path checked (a logo converted) and Button4 enabled.
  void FileChosen(const QString& path);
  void Button4Click();
  void Timer1Timer();
  void Button5Click();
  void FinishScreenDownload();

  // From the start until the end, a cancel or a failed start (a failed tick leaves it running,
  // locked, until the cancel).
  bool Running() const { return !stopped_ && running_; }
  int32_t FScreenPolling = 0;   // 0 while blocks are sent, -1 while the progress is polled
  int32_t FScreenFileKind = 0;  // TScreenFileKind
  // The converted logo: "CBT.png" in the user's own scratch folder.
  static QString LogoPngPath();
  // Time since the last progress answer (by the clock hook) after which the printer counts as gone:
  // the same on every link, and long enough for a screen firmware to install.
  static constexpr uint32_t kSilenceLimitMs = 60000;

  static QString IdleCaption();     // msgDL
  static QString RunningCaption();  // msgCC

 private:
  bool Start();
  // The press under the run's claim: the port, the lock, then the start or the cancel.
  void Press(bool start);
  void Cancel();
  void FailStart(const QString& text);
  bool PrepareLogo(QByteArray& data, bool debug);
  bool AnnounceFirstGeneration(int32_t size);
  bool AnnounceSecondGeneration(int32_t size);
  void AfterLastBlock();
  void Poll();
  void OnPollDone(quint64 serial, const QByteArray& bytes, int count);
  void EndDownload(bool atOnce);
  void StopWithBox(const QString& textKey);

  TScreenFileForm f_;
  TPacketRun* packets_;  // child: the block phase, and the worker of the progress reads
  std::unique_ptr<TScreenPoll> poll_;
  quint64 serial_ = 0;  // of the running download's progress reads; a cancel moves it on
  int generation_ = 0;
  uint32_t lastAnswerTick_ = 0;  // of the last progress answer, or of the first poll
  bool running_ = false;
  bool stopped_ = false;
  TRunHold run_;
};
