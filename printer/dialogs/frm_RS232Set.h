#pragma once
// The serial-port dialog: port, baud rate, data bits, parity, stop bits and flow control become a
// serial port descriptor such as "COM1,115200,n,8,1,c".
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TfrmRS232Set : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRS232Set(QWidget* owner = nullptr);

  // The printer whose last port the next confirmation saves.
  void SetLastPortPrefix(const QString& prefix) { LastPortPrefix = prefix; }
  void InitLanguage();
  // Shows the port in use when it is of this dialog's kind (called at every show).
  void TakePortInUse();
  // The descriptor of the lists' current texts.
  QString BuildDescriptor() const;
  // The serial defaults value, e.g. "115200,n,8,1,c".
  QString BuildPortDefaults() const;

  QComboBox* cbbComNO = nullptr;
  QComboBox* cbbBaudRate = nullptr;
  QComboBox* cbbDataBits = nullptr;
  QComboBox* cbbParity = nullptr;
  QComboBox* cbbStopBits = nullptr;
  QComboBox* cbbFlowControl = nullptr;
  QLabel* lblComNO = nullptr;
  QLabel* lblBaudRate = nullptr;
  QLabel* lblDataBits = nullptr;
  QLabel* lblParity = nullptr;
  QLabel* lblStopBits = nullptr;
  QLabel* lblFlowControl = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // The remembered selections (list indexes), so that the dialog reopens on the last choice.
  int ComNOIndex = 0;
  int BaudRateIndex = 6;
  int DataBitsIndex = 1;
  int ParityIndex = 0;
  int StopBitsIndex = 0;
  int FlowControlIndex = 1;
  QString LastPortPrefix;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void btnOKClick();
  void WritePortDefaults() const;
};
