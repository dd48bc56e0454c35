#pragma once
// The stand-alone command dialog: the console's five command pages with one text/hex choice for
// all of them, a send (once or in a loop, with an optional read) and a read button, on its own
// opens and closes of the printer port. The hex parser is the console page's.
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class TPortSession;
class TPrinterClaim;

class T_frmCommandTest : public QDialog {
 public:
  explicit T_frmCommandTest(QWidget* parent = nullptr);
  ~T_frmCommandTest() override;
  void btnSendClick();
  void timSendTimer();
  void btnReadDataClick();
  void btnLoadFileClick();
  void CommandChange();
  void btnClearCurTabClick();
  void btnClearAllTabClick();
  bool LoopRunning() const { return loopRunning_; }

  QTabWidget* tabCommandPages = nullptr;
  QList<QTextEdit*> editors;  // RE1 .. RE5
  QGroupBox* gpbDataType = nullptr;
  QRadioButton* rdoChar = nullptr;
  QRadioButton* rdoHex = nullptr;
  QPushButton* btnSend = nullptr;
  QCheckBox* chkRecycle = nullptr;
  QLineEdit* txtSleepTime = nullptr;
  QCheckBox* chkSendAndRead = nullptr;
  QLineEdit* txtReadLen = nullptr;
  QPushButton* btnReadData = nullptr;
  QTextEdit* txtReadData = nullptr;
  QPushButton* btnLoadFile = nullptr;
  QLineEdit* txtLoadFileName = nullptr;
  QLabel* lblRecycleTimes = nullptr;
  QLabel* lblSendTip = nullptr;
  QPushButton* btnClearCurTab = nullptr;
  QPushButton* btnClearAllTab = nullptr;
  QPushButton* btnClose = nullptr;
  QTimer* timSend = nullptr;
  QTimer* timHintTip = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitLanguage();
  void Capture();
  void StopLoop();
  // What every way out of the dialog does: a running loop stops, its port closes, the tip goes.
  void EndOnLeaving();
  void AppendReply(const QString& hex);
  QTextEdit* CurrentEditor() const;
  QByteArray cmdAnsi_;
  QByteArray sendBytes_;
  int readLen_ = 0;
  int loopCount_ = 0;
  bool sendAndRead_ = false;
  bool loopRunning_ = false;
  // The running loop's port and its hold on the printer.
  std::unique_ptr<TPortSession> loopPort_;
  std::unique_ptr<TPrinterClaim> loopClaim_;
  QString sendCaption1_, sendCaption2_, countText_;
};
