#pragma once
// The Wi-Fi enterprise certificate dialog: a PKCS #12 bundle split and sent as three PEM blocks, or
// three PEM files sent one by one, and the enterprise server settings (domain, or user name and
// password). The printer work is in core/WifiCertCore.h.
#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wificert {
class TPkcs12Split;
}

class TForm28 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm28(QWidget* owner);
  ~TForm28() override;

  // 1 EAP-TLS, 2 EAP-PEAP: the security type chosen on the Wi-Fi tab.
  void SetSecurityMode(int mode) { FSecurityMode = mode; }
  int SecurityMode() const { return FSecurityMode; }
  // The outcome of the last conversion or download step.
  bool StepOk() const { return FStepOk; }
  // A bundle split is under way (the download button comes back when it has ended).
  bool Converting() const;

  void InitLanguage();
  void LayoutForMode();
  void ReadServerSettings();
  void cmbDownloadTypeChange();
  void btnSelect1();
  void btnSelect2(QPushButton* sender);
  void btnDownloadClick();
  void btnDownloadPem(QPushButton* sender);
  void HttpSet();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void ConversionEnded(bool ok, const QString& message);

  int FSecurityMode = 1;
  bool FStepOk = false;
  wificert::TPkcs12Split* split_ = nullptr;

  QLabel* lblDownloadType = nullptr;
  QComboBox* cmbDownloadType = nullptr;
  QGroupBox* GCertificateDownload = nullptr;
  QLabel* lblCertificate = nullptr;
  QLineEdit* txtlblCertificate = nullptr;
  QPushButton* btnSelcetCa = nullptr;
  QLabel* lblCertPassword = nullptr;
  QLineEdit* txtcertPassword = nullptr;
  QPushButton* btnDownload = nullptr;
  QGroupBox* gDownloadPem = nullptr;
  struct PemRow {
    QLabel* label;
    QLineEdit* path;
    QPushButton* select;
    QPushButton* download;
    const char* file;
  };
  PemRow rows_[3] = {};
  QGroupBox* gDomainSet = nullptr;
  QLabel* lblUsername = nullptr;
  QLabel* lblPassword = nullptr;
  QLabel* lblDomain = nullptr;
  QLineEdit* txtUsername = nullptr;
  QLineEdit* txtPassword = nullptr;
  QLineEdit* txtDomain = nullptr;
  QPushButton* btnSet = nullptr;
  QPushButton* btnClose = nullptr;
};

class QComboBox;
// The Wi-Fi tab's entry to the dialog: makes btnDownloadSecret beside the security type, shown
// while an enterprise type is chosen, and opens the dialog for that type when pressed. The button
// comes back (the one made before, on a second call; null without a tab or combo).
QPushButton* InstallWifiSecretButton(QWidget* wifiTab, QComboBox* cmbSecretType);
// Shows btnDownloadSecret exactly when an enterprise type is chosen and the type is offered.
void cmbSecretTypeClick(QWidget* wifiTab);
