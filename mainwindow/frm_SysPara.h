#pragma once
// The system-options dialog (TfrmSysPara): whether the printer's firmware version is checked at
// start and when the printer is changed, the firmware-version service's address (shown only, in
// debug mode), the developers' DPL page (only while the first debug marker exists) and, for models
// that offer it, the automatic command language, kept per printer. OK saves the two checks into
// PrtConfig_SysPm.ini and the session store at once, and the AUTO choice into the printer's user
// configuration. Lives for one showing.
#include <QDialog>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TObj_Ult_PrtParaManage;

class TfrmSysPara : public QDialog {
  Q_OBJECT
 public:
  // FormCreate: border, row objects, rows, texts, values.
  explicit TfrmSysPara(QWidget* owner = nullptr);
  ~TfrmSysPara() override;

  void CreateRowObjects();
  void BuildRows();
  void BuildFirmwareCheckRows();
  void BuildAutoProtocolRow();
  void InitLanguage();
  void LoadValues();
  // Saves the settings whose combo text maps to a value, says so and closes.
  void btnOkClick();

  QTabWidget* pagecA = nullptr;
  QWidget* tabsA = nullptr;
  QWidget* tabsB = nullptr;
  QWidget* tabsUserParaC = nullptr;
  QWidget* tabsUserParaD = nullptr;
  QLineEdit* edtLbl_CheckPrtFwVerWhenRun = nullptr;
  QComboBox* cmbCheckPrtFwVerWhenRun = nullptr;
  QLineEdit* edtLbl_CheckPrtFwVerWhenSelPrt = nullptr;
  QComboBox* cmbCheckPrtFwVerWhenSelPrt = nullptr;
  QLineEdit* edtLbl_PFwVServiceUrlAddr = nullptr;
  QLineEdit* edtPFwVServiceUrlAddr = nullptr;
  QLineEdit* txtSupport_PFwVServiceUrlAddr = nullptr;
  QLineEdit* edtLbl_DplModuleSwitch = nullptr;
  QComboBox* cmbDplModuleSwitch = nullptr;
  QComboBox* cmbDplModuleStyleA = nullptr;
  QLineEdit* edtLbl_ProtocolType_Auto_Support = nullptr;
  QComboBox* cmbProtocolType_Auto_Support = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

  std::unique_ptr<TObj_Ult_PrtParaManage> FFwCheckRows;
  std::unique_ptr<TObj_Ult_PrtParaManage> FAutoProtocolRows;
  std::unique_ptr<QStringList> FDplModuleSwitchList;
  std::unique_ptr<QStringList> FDplModuleStyleList;
  std::unique_ptr<QStringList> FAutoProtocolSupportList;
  bool FAutoRowShown = false;

 private:
  void BuildControls();
  void SetPageShown(QWidget* page, bool shown);
};
