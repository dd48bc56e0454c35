#pragma once
// The parallel-port dialog: "LPT1" to "LPT4" as the port descriptor.
#include <QDialog>

class QComboBox;
class QPushButton;

class TfrmLPTSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmLPTSet(QWidget* owner = nullptr);

  void SetLastPortPrefix(const QString& prefix) { LastPortPrefix = prefix; }
  void InitLanguage();
  // Shows the port in use when it is of this dialog's kind (called at every show).
  void TakePortInUse();

  QComboBox* cbbLPT = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QString LastPortPrefix;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnOKClick();
};
