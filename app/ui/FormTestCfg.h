#pragma once
// The debug-mode dialog that can choose the edition pair at start-up. It closes itself after one
// second unless the memo is double-clicked.
#include <QDialog>
#include <QString>
#include <utility>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

class TfrmTestCfg : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmTestCfg(QWidget* parent = nullptr);

  QString ChosenToolType;
  QString ChosenOemCo;

  QTabWidget* pcMain = nullptr;
  QPlainTextEdit* mmoA = nullptr;
  QComboBox* cmbToolType = nullptr;
  QComboBox* cmbOemCo = nullptr;
  QPushButton* btnChangeA = nullptr;
  QComboBox* cmbToolBar = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  QTimer* tmCloseF = nullptr;

 public slots:
  void btnChangeAClick();
  void btnOkClick();
  void btnCancelClick();
  void tmCloseFTimer();
  void mmoADblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
};

// Shows the dialog modally and returns its (toolType, oemCo); both empty unless "Change" was used.
std::pair<QString, QString> ShowEditionConfigDialog();
