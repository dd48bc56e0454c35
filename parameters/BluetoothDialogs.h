#pragma once
// The Bluetooth module's dialogs: the advanced-settings dialog (a grid of feature buttons), the
// Bluetooth settings dialog it opens (simple pairing, multiple connections, random address,
// service mask, the module's version, its update mode and its reset) and the service-mask dialog of
// the More menu with its frame. Each is created when opened, shown modally and freed when closed.
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TfrmAdvancedSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAdvancedSettings(QWidget* parent = nullptr);
  void InitLanguage();
  void btnSetBTFunctionClick();

  QPointer<QWidget> pnlA;
  QPointer<QPushButton> btnSetBTFunction;
};

class TfrmSet_Bt_1 : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSet_Bt_1(QWidget* parent = nullptr);
  void InitLanguage();
  void ApplyBtFeatures();
  void btnGetClick();
  void btnSetClick();
  void btnBt_enter_otaClickClick();
  void btnBt_para_resetClick();

  QPointer<QWidget> pnlBt, pnlA;
  QPointer<QLabel> lblbt_simple_pairing, lblbt_multiconn, lblbt_randomaddr, lblbt_svcmask, lblBt_get_version;
  QPointer<QComboBox> cmbbt_simple_pairing, cmbbt_multiconn, cmbbt_randomaddr;
  QPointer<QLineEdit> edtbt_svcmask, edtBt_get_version;
  QPointer<QPushButton> btnBt_enter_otaClick, btnBt_para_reset, btnGet, btnSet;

 private:
  // False when a setting did not answer: the reading stops there.
  bool ReadBtSettings();
  // True when every setting it sent went out.
  bool WriteBtSettings();
  bool CheckSvcmaskInput();
  // The lines of the last write's settings that had no value to send.
  QStringList notSent_;
};

class TfraSet_Bt_svcmask : public QFrame {
  Q_OBJECT
 public:
  explicit TfraSet_Bt_svcmask(QWidget* parent = nullptr);
  void InitLanguage();
  void btnGetbt_svcmaskClick();
  void btnSetbt_svcmaskClick();

  QPointer<QLabel> lblbt_svcmask;
  QPointer<QLineEdit> edtbt_svcmask;
  QPointer<QPushButton> btnSetbt_svcmask, btnGetbt_svcmask;
  QString FInvalidMaskText;
};

class TfrmSet_Bt_svcmask : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSet_Bt_svcmask(QWidget* parent = nullptr);
  void InitLanguage();

  QPointer<TfraSet_Bt_svcmask> frame;
};

// The More menu's item and the page's advanced-settings button: create, show modally, free.
void ShowSetBtSvcmaskDialog(QWidget* parent);
void ShowAdvancedSettingsDialog(QWidget* parent);

// A service mask the module takes: exactly four characters once trimmed.
bool IsValidSvcmask(const QString& text);
