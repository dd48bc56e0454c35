#pragma once
// The TCP/IP dialog: four octets and a port number become "NET,a.b.c.d,port".
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmNetSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNetSet(QWidget* owner = nullptr);

  void SetLastPortPrefix(const QString& prefix) { LastPortPrefix = prefix; }
  void InitLanguage();
  // Shows the port in use when it is of this dialog's kind (called at every show).
  void TakePortInUse();
  // The octets as typed (no range test, possibly empty) and the trimmed port number.
  QString BuildDescriptor() const;
  // The key filter of the five edits: Backspace, Enter, the digits and Delete pass; every other
  // character key is swallowed.
  static bool CheckImportNumber(QChar key);

  QLineEdit* txtIP1 = nullptr;
  QLineEdit* txtIP2 = nullptr;
  QLineEdit* txtIP3 = nullptr;
  QLineEdit* txtIP4 = nullptr;
  QLineEdit* edtSubnetMask = nullptr;  // holds the port number
  QLabel* lblIP = nullptr;
  QLabel* lblSubnetMask = nullptr;
  QPushButton* btnIPOK = nullptr;
  QPushButton* btnIPCancel = nullptr;
  QString LastPortPrefix;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void btnIPOKClick();
};
