#pragma once
// The language of the printer's own display: read on the first generation, written on both.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TPortSession;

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
  enum class TWriteOutcome {
    Written,            // every write went out (and the printer is back after its reset)
    Failed,             // a write did not go out
    NotBackAfterReset,  // all went out, but the port did not open again after the reset
  };
  // The set on the port the session holds.
  TWriteOutcome WriteLanguage(TPortSession& port, const QString& value);
};
