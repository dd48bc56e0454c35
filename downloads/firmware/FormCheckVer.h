#pragma once
// The firmware-version dialog (the printer's name, its version, the online check) and the small
// dialog that announces a newer version with a button to its download.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmCheckVer : public QDialog {
 public:
  explicit TfrmCheckVer(QWidget* parent = nullptr);

  void ApplyLanguage();
  void SetPrinterName(const QString& name);
  void btnCheckPrtFwVerClick();

  QString FPrinterName;
  QTabWidget* pagecA = nullptr;
  QWidget* tabsA = nullptr;
  QLineEdit* edtLbl_PrtName = nullptr;
  QLineEdit* edtPrtName = nullptr;
  QLineEdit* edtLbl_PFwCurrVer = nullptr;
  QLineEdit* edtPFwCurrVer = nullptr;
  QPushButton* btnCheckPrtFwVer = nullptr;
  QLineEdit* edtPFwLastOutVer = nullptr;
  QLabel* txtSupport_PFwCurrVer = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
};

class TfrmCheckPrtFwVer : public QDialog {
 public:
  explicit TfrmCheckPrtFwVer(QWidget* parent = nullptr);

  void ApplyLanguage();
  void SetNewVersionInfo(const QString& version, const QString& link);
  void btnDownPrtFwVerClick();

  QString FLatestVersion;
  QString FDownloadLink;
  QLabel* pnlVer = nullptr;
  QPushButton* btnDownPrtFwVer = nullptr;
};

// Creates the version dialog for the printer name, shows it modally and frees it.
void ShowFirmwareVersionDialog(QWidget* parent, const QString& printerName);
// Creates the new-version dialog, shows it modally and frees it.
void ShowNewFirmwareDialog(QWidget* parent, const QString& version, const QString& link);
