#pragma once
// "Advance Calibration": the calibration paper length and gap length, written to the printer.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* owner);
  void FormShow();
  void btnSetClick();

  QLabel* Label18 = nullptr;  // paper length
  QLabel* Label19 = nullptr;  // gap length
  QLabel* Label20 = nullptr;  // the unit of each
  QLabel* Label21 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QPushButton* btnSet = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};
