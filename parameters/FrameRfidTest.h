#pragma once
// The RFID module of RFID printers: the read and write power, the position offset, a calibration
// and a read of the tag in the field, through the device channel.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfraRfidTest : public QWidget {
 public:
  explicit TfraRfidTest(QWidget* parent);

  void InitLanguage();
  void btnCalibrateClick();
  void btnPosOffset_GetClick();
  void btnPosOffset_SetClick();
  void btnReadPower_GetClick();
  void btnReadPower_SetClick();
  void btnWritePower_GetClick();
  void btnWritePower_SetClick();
  void btnRfid_GetClick();
  // On leaving one of the four number edits: held within its range (an odd read length passes and
  // is refused by the tag read).
  void CheckValue(QLineEdit* edit);
  void edtRfidChange();

  QLineEdit* edtReadLength = nullptr;
  QComboBox* cbxRfid = nullptr;
  QLineEdit* edtRfid = nullptr;
  QLabel* lblRfidInputLength = nullptr;
  QLineEdit* edtReadPower = nullptr;
  QLineEdit* edtWritePower = nullptr;
  QLineEdit* edtPosOffset = nullptr;
  QPushButton* btnRfid_Get = nullptr;
  QPushButton* btnReadPower_Get = nullptr;
  QPushButton* btnReadPower_Set = nullptr;
  QPushButton* btnWritePower_Get = nullptr;
  QPushButton* btnWritePower_Set = nullptr;
  QPushButton* btnPosOffset_Get = nullptr;
  QPushButton* btnPosOffset_Set = nullptr;
  QPushButton* btnCalibrate = nullptr;
  QLabel* lblReadLength = nullptr;
  QLabel* lblRfidLength = nullptr;
  QLabel* lblReadPower = nullptr;
  QLabel* lblWritePower = nullptr;
  QLabel* lblPosOffset = nullptr;

 private:
  // Reads one item into the edit, after dropping a stale reply.
  void ReadItem(const QByteArray& name, QLineEdit* edit, const char* tag);
  void SetItem(const QByteArray& name, QLineEdit* edit, bool checkPower, const char* tag);
  bool PowerInRange(QLineEdit* edit) const;
};

// The frame on the window's RFID tab, filling it; null when the window has no such tab.
QWidget* CreateRfidTestFrame(QWidget& form);
void InitRfidTestLanguage(QWidget& frame);
