#pragma once
// The language of the printer's own display: read on the first generation, written on both.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmDisplayLang : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDisplayLang(QWidget* parent = nullptr);
  void InitLanguage();
  void ReadCurrentLanguage();
  bool CheckChoice();
  void btnSetClick();

  QLineEdit* edtLbl_DisplayLang = nullptr;
  QComboBox* cmbDisplayLang = nullptr;
  QPushButton* btnSet = nullptr;

 private:
  // The set on an open port; true when every write went out.
  bool WriteLanguage(const QString& value);
};
