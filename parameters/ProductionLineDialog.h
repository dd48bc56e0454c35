#pragma once
// The factory-mode production-line dialog: reads the printer's identity (model name, manufacturer,
// printer name, head-film manufacturer, screen and logo names) and its two self-test switches when
// it opens, and writes the ticked values on the set button. The values are picked from lists kept
// in files beside the program; each row's edit button opens the list editor (TForm4).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "parameters/core/ProductionLineRules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm5 : public QDialog {
 public:
  // folder: the program folder that holds the pick lists, with a trailing "/". The generation,
  // model and permission are those in force when the dialog is made.
  TForm5(QWidget* parent, const QString& folder);

  // Set once the set button has passed its input check; the opener probes the port afterwards.
  bool FWriteTried = false;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* label = nullptr;
    QCheckBox* tick = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* edit = nullptr;
    void SetVisible(bool on) const;
  };
  struct SwitchGroup {
    QGroupBox* group = nullptr;
    QButtonGroup* entries = nullptr;
    QCheckBox* tick = nullptr;
    QLineEdit* notice = nullptr;
    int Entry() const;
    void SetEntry(int entry) const;
  };

  void FormCreate();
  void SetCaptions();
  void FormShow();
  bool ReadShowValues();
  void LoadZHeadCloseList();
  void LoadPrinterList(bool openFlag);
  void ReadModelName(bool openFlag);
  bool ReadRow(TProdRow row, QComboBox* combo, bool ignoreCase, bool failOnEmpty);
  void ReadSwitches();
  void ReadSwitch(SwitchGroup& g, bool ethernet, const QString& ftnIsN);
  void btnIPOKClick();
  // Whether the set button writes the row (its tick, and the printer-name row's feature).
  bool Written(TProdRow row) const;
  bool KeyTextsFit() const;
  void WriteRows();
  void WriteCompany();
  void WritePrinterName();
  void WriteModel();
  void WriteSwitches();
  // Sends the row's text; a row without a value is named instead.
  void WriteRow(TProdRow row);
  void cmbZHeadCloseChange();
  void ComboBox1Change();
  void OpenEditor(TProdRow row);
  void FillFromFile(QComboBox* combo, const char* file, prodline::TPickRead rule, bool clearFirst);
  void RefillOnEnter(QComboBox* combo, const char* file);

  bool Ftn(const QString& name) const;
  Row& RowOf(TProdRow row) { return rows_[static_cast<int>(row)]; }
  QString File(const char* name) const { return folder_ + QString::fromLatin1(name); }

  QString folder_;
  TProdContext ctx_;
  uint8_t access_ = 1;
  // The switch word as read when the dialog opened; a write keeps its other bits.
  std::optional<uint32_t> switchWord_;
  bool switchWordAsked_ = false;
  // The lines of the last write's items that had no value to send.
  QStringList notSent_;

  std::array<Row, 6> rows_;
  SwitchGroup eth_;
  SwitchGroup com_;
  QLineEdit* txtSupport_PrtModelB = nullptr;
  QPushButton* btnIPOK = nullptr;
  QPushButton* btnIPCancel = nullptr;
};
