#pragma once
// The command console page of the main window (pnlCT): five command pages sent as text or as hex
// bytes, once or in a loop, with an optional read of the reply shown as hex.
//
// The loop is a state machine on UI-thread timers, so the window keeps answering while it runs:
// timSend sends once per interval; after a failed write timSend stops and the single-shot
// timSendResume brings it back after the failure wait (and the re-open), so a stop pressed during
// that wait ends the loop at once. Whether a loop runs is a flag of this object, never read back
// from the send button's caption.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "printer/PortOwner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class TfrmSetTool;
class TPortSession;
struct TModelRuleInput;

// The console page's controls, made by its Build into the panel it is given.
struct TConsoleWidgets {
  QWidget* pnlCT = nullptr;
  QTabWidget* tabCommandPages = nullptr;
  QList<QTextEdit*> editors;  // RE1 .. RE5, one a command page
  QTextEdit* firstEditor = nullptr;  // RE1
  // The text and hex buttons of each page in page order: rb11, rb12, rb21, ... rb52.
  QList<QRadioButton*> modeButtons;
  QRadioButton* firstTextMode = nullptr;  // rb11
  QRadioButton* firstHexMode = nullptr;   // rb12
  QLineEdit* edtlbl_FileLoadMethod = nullptr;
  QComboBox* cmbFileLoadMethod = nullptr;
  QTimer* timSend = nullptr;
  QTimer* timHintTip = nullptr;
  QPushButton* btnSend = nullptr;
  QCheckBox* chkRecycle = nullptr;
  QLineEdit* txtSleepTime = nullptr;
  QLineEdit* loopLimit = nullptr;  // Edit3: the sends after which the loop stops (empty: no limit)
  QCheckBox* chkSendAndRead = nullptr;
  QLineEdit* txtReadLen = nullptr;
  QPushButton* btnReadData = nullptr;
  QTextEdit* txtReadData = nullptr;
  QPushButton* btnLoadFile = nullptr;
  QLineEdit* txtLoadFileName = nullptr;
  QCheckBox* chkReconnectAfterDct = nullptr;
  QLabel* lblRecycleTimes = nullptr;
  QLabel* lblSendTip = nullptr;
  QPushButton* btnClearCurTab = nullptr;
  QPushButton* btnClearAllTab = nullptr;
  // Captions only: the language step's, and the repeat count's, which the model decides on.
  QLabel* lblRecycleTerTime = nullptr;
  QLabel* millisecondUnit = nullptr;  // Label4
  QLabel* lblCount = nullptr;
  QLabel* lblSendAndRead = nullptr;
  QLabel* lblReadDataLen = nullptr;
  QLabel* lblReadData = nullptr;
  QList<QLabel*> dataTypeLabels;  // Label18, Label20 .. Label23, one a command page
  // The DPL control-code buttons, always hidden.
  QList<QPushButton*> dplCodeButtons;
};

class TConsolePage : public QObject {
 public:
  // The page comes before its controls: Build makes them into the page panel the window gives it
  // and connects them.
  explicit TConsolePage(TfrmSetTool& form);
  ~TConsolePage() override;
  void Build(QWidget* panel);

  QWidget* Panel() const { return w.pnlCT; }
  // The first command page in text mode, showing that text.
  void ShowOnFirstPage(const QString& text);
  // The file-load methods: their caption (read-only, as the window's captions are), the methods of
  // the store, the one in force chosen when it is among them.
  void MarkLoadMethodCaptionReadOnly();
  void ShowLoadMethods(const QString& caption, const QStringList& methods, const QString& current);
  // The tests' way to the page's controls.
  TConsoleWidgets& TestWidgets() { return w; }

  // The window's steps for the page. The model: the repeat count is not ZN115 PLUS's. The language:
  // every caption of the page; a running loop keeps its stop caption.
  void ApplyModel(const TModelRuleInput& facts);
  void ApplyLanguage();
  // The DPL control-code buttons put away (the files page puts the codes into its commands).
  void HideDplCodeButtons();

  // The page's handlers, by their form names.
  void tabCommandPagesChange();
  void btnSendClick();
  void timSendTimer();
  void timSendResumeTimer();
  void timHintTipTimer();
  void btnReadDataClick();
  void btnLoadFileClick();
  void CommandChange();
  void btnClearCurTabClick();
  void btnClearAllTabClick();
  void chkRecycleClick();
  void txtSleepTimeExit();
  // The hex parser on the captured page text into the send bytes; "Command Error!" when it fails.
  bool CreateSendByteArray();
  // Ends a running loop: both timers stopped, the caption back, the port closed.
  void StopLoop();

  bool LoopRunning() const { return loopRunning_; }
  int SentCount() const { return sentCount_; }
  int ReconnectFails() const { return reconnectFails_; }
  // How long a failed loop write waits before the loop goes on (the printer may be restarting).
  static constexpr int kFailureWaitMs = 6000;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TConsoleWidgets w;
  void BuildCommandPages();
  void BuildControls();
  void Connect();
  QTextEdit* CurrentEditor() const;
  QRadioButton* CurrentHexButton() const;
  bool Utf8Chosen() const;
  void AppendReply(const QString& hex);
  void ShowSendTip();
  void EndLoopPort();

  TfrmSetTool& form_;
  // The current page is in hexadecimal mode (as captured last).
  bool FConsoleHexMode = false;
  // Console state: the page captured last in both encodings, what the next send writes, the read
  // length taken at the last send or read, the loop's counters.
  QByteArray cmdAnsi_;
  QByteArray cmdUtf8_;
  QByteArray sendBytes_;
  int readLen_ = 256;
  int sentCount_ = 0;
  int reconnectFails_ = 0;
  bool loopRunning_ = false;
  // The running loop's port and its hold on the printer.
  std::unique_ptr<TPortSession> loopPort_;
  PrinterClaim loopClaim_;
  QTimer* resume_ = nullptr;
  QPointer<QTimer> sendTimer_;
};
