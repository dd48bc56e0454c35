#pragma once
// The two developer windows: the string-key window (TfrmFormCommands), which reads and writes the
// printer's Wi-Fi string keys by name, and the debug test window (TfrmTestMain) with its log and
// its More menu. Each is one instance kept until shutdown.
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmFormCommands : public QWidget {
 public:
  TfrmFormCommands();
  void btnGetClick();
  void btnSetClick();
  // A value of a key, password or PIN is masked in the value box until shown on purpose.
  static bool IsSecretName(const QString& name);

  QComboBox* cmbStrKey = nullptr;
  QLineEdit* edtSKValue = nullptr;
  QCheckBox* chkShowValue = nullptr;
  QPushButton* btnGet = nullptr;
  QPushButton* btnSet = nullptr;

 private:
  void InitStrKeyCombo();
  void ApplyMask();
  QString SelectedName() const;  // with its quotes; empty when the combo's text is no key's
  QStringList keys_;
};

class TfrmTestMain : public QWidget {
 public:
  TfrmTestMain();
  void AddLogLine(const QString& text);
  void btnMoreClick();
  void mitemCmd_StrKey_GetClick();
  void mitemCmd_StrKey_SetClick();
  void mitemShowGFrmCommandsClick();
  void mitemMsgBoxClick();
  void mitemOpenPortTestClick();
  void btnTmp_DelCurClick();
  void btnReadDataEOF_1Click();

  QTabWidget* pagesA = nullptr;
  QTabWidget* pagesToolA = nullptr;
  QPlainTextEdit* mmoLog = nullptr;
  QLineEdit* edtTmp = nullptr;
  QPushButton* btnTmp_DelCur = nullptr;
  QPushButton* btnReadDataEOF_1 = nullptr;
  QPushButton* btnMore = nullptr;
  QMenu* PMenuMore = nullptr;
};

// The single instances (created on first use, freed at shutdown).
TfrmFormCommands* CreateFormCommands();
void FreeFormCommands();
TfrmTestMain* CreateTestMainWindow();
void FreeTestMainForm();
TfrmTestMain* TestMainWindow();
// A line in the test window's log when that window exists.
void TestMainLog(const QString& text);
