#pragma once
// The printer clock dialog: reads the printer's clock, takes the PC's time, and sets the clock in
// the form the printer's generation keeps it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tfrm_RTC : public QDialog {
 public:
  explicit Tfrm_RTC(QWidget* parent = nullptr);

  void InitLanguage();
  void ReadPrinterClock();
  void btnGetNowClick();
  void btnSetupClick();

  QLineEdit* txtYear = nullptr;
  QLineEdit* txtMonth = nullptr;
  QLineEdit* txtDate = nullptr;
  QLineEdit* txtHour = nullptr;
  QLineEdit* txtMinute = nullptr;
  QLineEdit* txtSecond = nullptr;
  QPushButton* btnGetNow = nullptr;
  QPushButton* btnGet = nullptr;
  QPushButton* btnSetup = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QList<QLineEdit*> Edits() const;
  QList<QLabel*> labels_;
};

// Creates the dialog, shows it modally and frees it.
void ShowRtcDialog();
