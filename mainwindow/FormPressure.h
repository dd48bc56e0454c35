#pragma once
// Pressure calibration: the three values X, Y (0 or 1) and Z (100 to 400) in one setting.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TlblPressureX : public QDialog {
  Q_OBJECT
 public:
  explicit TlblPressureX(QWidget* owner);
  void InitLanguage();
  // Clamps one of the three edits; false for a text that is not a whole number (said in a box).
  bool CheckValue(QLineEdit* edit);
  void btnSetClick();

  QLabel* lblPressureX = nullptr;
  QLabel* lblPressureY = nullptr;
  QLabel* lblPressureZ = nullptr;
  QLineEdit* txtX = nullptr;
  QLineEdit* txtY = nullptr;
  QLineEdit* txtZ = nullptr;
  QPushButton* btnSet = nullptr;
};
