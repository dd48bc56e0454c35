#pragma once
// The screen-file group of the firmware page, its controls and its tick: the kind and file choice,
// the start and cancel of a download, the timer tick that sends one block and then polls the
// printer's own installation progress, the common end, and the erase of a logo.
//
// The start talks to the printer on the UI thread, as the storage downloads' start does. The blocks
// go as every packet download's do (TPacketRun), with this printer's pauses, tries and trace; the
// progress reads that follow run on the same worker, so that the locked window keeps painting. One
// exchange is in flight at a time and the tick is off while it is.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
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
class TPageHost;
struct TModelRuleInput;

// The screen-file group of the firmware page and its tick: the controller's own, built by it.
struct TScreenFileWidgets {
  QGroupBox* grpDownScreenFile = nullptr;
  QLabel* lblDFUType = nullptr;
  QComboBox* cmbDFUType = nullptr;  // screen-file type
  QLabel* logoNumberCaption = nullptr;
  QLineEdit* logoNumber = nullptr;
  QLabel* fileCaption = nullptr;
  QLineEdit* chosenFile = nullptr;
  QPushButton* chooseFile = nullptr;  // "..."
  QLabel* kindCaption = nullptr;
  QComboBox* screenKind = nullptr;       // screen file or logo
  QPushButton* startDownload = nullptr;  // start and cancel
  QPushButton* eraseLogo = nullptr;
  QLabel* blockCaption = nullptr;  // block progress
  QProgressBar* blockProgress = nullptr;
  QLabel* installCaption = nullptr;  // the printer's installation progress
  QProgressBar* installProgress = nullptr;
  QTimer* tick = nullptr;  // one block, then one progress read, a tick
};

class TScreenFileController : public QObject {
 public:
  explicit TScreenFileController(QObject* parent);
  ~TScreenFileController() override;
  // The window's host: its texts, its lock of the other controls, its open dialog, its test log.
  void Bind(TPageHost& host);
  // The group and its inputs into the firmware page's panel, the tick on the host's window; the
  // start and erase buttons follow with BuildButtons, after the firmware group's controls, which
  // Tab visits before them. Wired as they are made.
  void Build(QWidget* panel);
  void BuildButtons();
  // The window goes: the worker stopped (an exchange on its way is waited for) and the port a
  // running download held given back without a word. No press or tick does anything after it.
  void Stop();
  // The window's teardown: the tick stopped (the window still holds it), then Stop.
  void Shutdown();
  bool Stopped() const { return stopped_; }

  // The tests' way to the group's controls.
  TScreenFileWidgets& TestWidgets() { return w; }

  // ---- The window's steps for the group ----
  // Start-up: the logo number and the file row take the places beside the type row.
  void LayoutGroup();
  // The model: the group where the model takes screen files. The types: the firmware methods the
  // model offers, the first chosen (the parameter page's layout asks for them in the language step
  // as well).
  void ApplyModel(const TModelRuleInput& facts);
  void ApplyModelTypes(const TModelRuleInput& facts);
  // The language step: the group's captions (the firmware page's step asks for it).
  void ApplyLanguage();
  // The screen-file types given, the first chosen; the kinds the printer takes.
  void FillTypes(const QStringList& types);
  void FillKinds(const QStringList& kinds);
  // The page entered: both progress rows hidden, the screen-file kind chosen (a running download
  // keeps its own).
  void Enter();
  // The form state's reset: the installation caption empty.
  void ClearInstallCaption();
  // The inputs a screen download locks with the window's other controls, in the lock's order.
  QList<QWidget*> LockedInputs() const;
  // The group enabled or not, and its hourglass, while another run of the page holds it.
  void SetGroupEnabled(bool enabled);
  void SetGroupBusyCursor(bool busy);

  void ScreenKindChange();
  // The file filter chooseFile offers for the selected kind.
  QString FileFilter() const;
  // chooseFile's press: the open dialog, then the choice.
  void ChooseFileClick();
  // After the dialog: the chosen path checked (a logo converted) and startDownload enabled.
  void FileChosen(const QString& path);
  void StartDownloadClick();
  void TickTimer();
  void EraseLogoClick();
  void FinishScreenDownload();

  // From the start until the end, a cancel or a failure.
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
  TScreenFileWidgets w;
  bool Start();
  // A start's press under the run's claim: the port, the lock, then the start.
  void Press();
  void Cancel();
  void FailStart(const QString& text);
  bool PrepareLogo(QByteArray& data, bool debug);
  bool AnnounceFirstGeneration(int32_t size, const QString& name);
  bool AnnounceSecondGeneration(int32_t size, const QString& name);
  // Whether the shown file was chosen, and checked, for the kind in force.
  bool ChoiceFitsKind() const;
  // No file chosen, and so nothing to start.
  void DropChoice();
  void AfterLastBlock();
  void Poll();
  void OnPollDone(quint64 serial, const QByteArray& bytes, int count);
  void EndDownload(bool atOnce);
  // A failed tick: the run ended (the page, the window and the printer given back), then its box.
  void FailRun(const QString& textKey);

  TPageHost* host_ = nullptr;
  TPacketRun* packets_;  // child: the block phase, and the worker of the progress reads
  std::unique_ptr<TScreenPoll> poll_;
  quint64 serial_ = 0;  // of the running download's progress reads; a cancel moves it on
  int generation_ = 0;
  uint32_t lastAnswerTick_ = 0;  // of the last progress answer, or of the first poll
  bool running_ = false;
  bool stopped_ = false;
  int chosenFor_ = -1;  // the kind item the shown file was chosen and checked for; -1: none
  TRunHold run_;
};
