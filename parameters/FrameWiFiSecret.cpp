/*
 * Runs a modal dialog that loads Wi-Fi certificates and enterprise server settings into a printer,
 * and places the button that opens it on the Wi-Fi tab. Build makes the controls once; each real
 * show then lays them out for the security mode and reads the server settings, so the mode has to
 * be set before exec. A bundle is split asynchronously by split_, whose finished signal leads to
 * ConversionEnded and the download, while single PEM files are sent straight from their row.
 * FStepOk carries the outcome of the latest step.
 */
#include "parameters/FrameWiFiSecret.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/mdlFunction.h"
#include "app/ui/LangWidgets.h"
#include "app/ui/WidgetFactory.h"
#include "parameters/core/WifiCertCore.h"
#include "printer/mdlKotugiVar.h"

namespace {

constexpr int kFormWidth = 520;
constexpr int kFormHeight = 470;
// Vertical plan: the certificate group starts at 54 and is 120 high, so with the gap of 10 the
// server group starts at 184. That one is 130 high and ends at 314, above the close button at 380.
constexpr int kGroupTop = 54;
constexpr int kGroupGap = 10;
constexpr int kCloseTop = 380;
constexpr int kSecretRowHeight = 22;

using ui::Make;

// The chosen file's path, or empty when the dialog was cancelled or the name was refused (said in a
// box): a name with a blank or a character above 255 would not reach the printer intact.
QString ChooseFile(const QString& filter) {
  BoxRequest request;
  request.kind = BoxKind::OpenFile;
  request.filter = filter;
  const QString path = ShowBox(request).text;
  if (path.isEmpty()) return {};
  // Only the file name is checked, not its folder: a blank in a directory name does not cause a
  // refusal. An empty answer means the name is accepted.
  const QString refusal = CheckAsciiFileName(QFileInfo(path).fileName());
  if (!refusal.isEmpty()) {
    ShowErrorBox(refusal);
    return {};
  }
  return path;
}

}  // namespace

TForm28::TForm28(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form28"));
  setModal(true);
  resize(kFormWidth, kFormHeight);
  // Build must come first: InitLanguage writes through the control pointers without testing them
  // for null.
  Build();
  InitLanguage();
  ApplyLanguageFont(this);
  // A width that changed since the first resize is kept, while the height goes back to 470.
  resize(width(), kFormHeight);
}

TForm28::~TForm28() = default;

void TForm28::Build() {
  lblDownloadType = Make<QLabel>(this, "lblDownloadType", 16, 18, 150, kSecretRowHeight);
  cmbDownloadType = Make<QComboBox>(this, "cmbDownloadType", 170, 16, 320, kSecretRowHeight);
  // Two empty entries reserve indexes 0 (bundle) and 1 (PEM files). InitLanguage fills them with
  // setItemText, which has no effect on an index that does not exist.
  cmbDownloadType->addItems({QString(), QString()});

  GCertificateDownload = Make<QGroupBox>(this, "GCertificateDownload", 10, kGroupTop, 500, 120);
  lblCertificate = Make<QLabel>(GCertificateDownload, "lblCertificate", 10, 26, 164, kSecretRowHeight);
  txtlblCertificate =
      Make<QLineEdit>(GCertificateDownload, "txtlblCertificate", 178, 24, 256, kSecretRowHeight);
  txtlblCertificate->setReadOnly(true);
  btnSelcetCa = Make<QPushButton>(GCertificateDownload, "btnSelcetCa", 440, 23, 40, 24);
  btnSelcetCa->setText(QStringLiteral("..."));
  lblCertPassword = Make<QLabel>(GCertificateDownload, "lblCertPassword", 10, 58, 164, kSecretRowHeight);
  txtcertPassword = Make<QLineEdit>(GCertificateDownload, "txtcertPassword", 178, 56, 200, kSecretRowHeight);
  txtcertPassword->setEchoMode(QLineEdit::Password);
  btnDownload = Make<QPushButton>(GCertificateDownload, "btnDownload", 178, 86, 120, 26);

  // Takes the same rectangle as the bundle group; cmbDownloadTypeChange keeps one of the two
  // hidden.
  gDownloadPem = Make<QGroupBox>(this, "gDownloadPem", 10, kGroupTop, 500, 120);
  // The order fixes what each row is: InitLanguage captions rows_[0], [1] and [2] as client key,
  // client certificate and root CA. The rows keep the file pointers themselves, so those strings
  // must outlive the dialog.
  const struct {
    const char *label, *path, *select, *download, *file;
  } names[] = {
      {"lblClientkey", "txtClientkey", "btnSelcetPem1", "btnClientkey", wificert::kClientKeyFile},
      {"lblClientCert", "txtClientCert", "btnSelcetPem2", "btnClientCert", wificert::kClientCertFile},
      {"lblRootCA", "txtRootCA", "btnSelcetPem3", "btnRootCA", wificert::kRootCaFile},
  };
  for (int i = 0; i < 3; ++i) {
    // Rows start at 24, 54 and 84; the last button ends at 107, inside the group's height of 120.
    const int top = 24 + i * 30;
    PemRow& r = rows_[i];
    r.label = Make<QLabel>(gDownloadPem, names[i].label, 10, top + 2, 140, kSecretRowHeight);
    r.path = Make<QLineEdit>(gDownloadPem, names[i].path, 154, top, 200, kSecretRowHeight);
    r.path->setReadOnly(true);
    r.select = Make<QPushButton>(gDownloadPem, names[i].select, 360, top - 1, 40, 24);
    r.select->setText(QStringLiteral("..."));
    r.download = Make<QPushButton>(gDownloadPem, names[i].download, 406, top - 1, 84, 24);
    r.file = names[i].file;
  }

  gDomainSet = Make<QGroupBox>(this, "gDomainSet", 10, kGroupTop + 130, 500, 130);
  lblUsername = Make<QLabel>(gDomainSet, "lblUsername", 10, 38, 120, 20);
  txtUsername = Make<QLineEdit>(gDomainSet, "txtUsername", 134, 38, 220, 20);
  lblPassword = Make<QLabel>(gDomainSet, "lblPassword", 10, 59, 120, 20);
  txtPassword = Make<QLineEdit>(gDomainSet, "txtPassword", 134, 59, 220, 20);
  txtPassword->setEchoMode(QLineEdit::Password);
  // The domain row lies on top of the user name row at y 38. LayoutForMode shows either the domain
  // or the user name and password.
  lblDomain = Make<QLabel>(gDomainSet, "lblDomain", 10, 38, 120, 20);
  txtDomain = Make<QLineEdit>(gDomainSet, "txtDomain", 134, 38, 220, 20);
  btnSet = Make<QPushButton>(gDomainSet, "btnSet", 134, 90, 120, 26);

  btnClose = Make<QPushButton>(this, "btnClose", 200, kCloseTop, 120, 28);

  // The dialog is the parent, so the splitter is destroyed with it. The signal is connected here,
  // before any Start can be made.
  split_ = new wificert::TPkcs12Split(this);
  ConnectGuarded(split_, &wificert::TPkcs12Split::finished, this, "Form28.ConvertPkcs12ToPem",
                 [this](bool ok, const QString& message) { ConversionEnded(ok, message); });

  // The activated signal comes only from a choice by the user. Code that sets the index has to
  // call cmbDownloadTypeChange itself, as LayoutForMode does.
  ConnectGuarded(cmbDownloadType, &QComboBox::activated, this, "Form28.cmbDownloadTypeChange",
                 [this] { cmbDownloadTypeChange(); });
  ConnectGuarded(btnSelcetCa, &QPushButton::clicked, this, "Form28.btnSelect1", [this] { btnSelect1(); });
  ConnectGuarded(btnDownload, &QPushButton::clicked, this, "Form28.btnDownloadClick",
                 [this] { btnDownloadClick(); });
  for (PemRow& r : rows_) {
    // The button pointers are copied so that each lambda holds its own; the slot finds its row
    // again by comparing the pointer.
    QPushButton* select = r.select;
    QPushButton* download = r.download;
    ConnectGuarded(select, &QPushButton::clicked, this, "Form28.btnSelect2",
                   [this, select] { btnSelect2(select); });
    ConnectGuarded(download, &QPushButton::clicked, this, "Form28.btnDownloadPem",
                   [this, download] { btnDownloadPem(download); });
  }
  ConnectGuarded(btnSet, &QPushButton::clicked, this, "Form28.HttpSet", [this] { HttpSet(); });
  ConnectGuarded(btnClose, &QPushButton::clicked, this, "Form28.btnCloseClick", [this] { close(); });
}

void TForm28::InitLanguage() {
  setWindowTitle(LangFileText("lblCertificateDownload"));
  lblDownloadType->setText(LangFileText("lblDownloadType"));
  // Each text serves both as the combo entry and as the title of the group that the entry brings
  // up, so the two stay alike.
  const QString bundle = LangFileText("GCertificateDownload") + QStringLiteral("(.p12 or .pfx)");
  const QString pem = LangFileText("gDownloadPem") + QStringLiteral("(.pem)");
  cmbDownloadType->setItemText(0, bundle);
  cmbDownloadType->setItemText(1, pem);
  GCertificateDownload->setTitle(bundle);
  gDownloadPem->setTitle(pem);
  lblCertificate->setText(LangFileText("certificate"));
  lblCertPassword->setText(LangFileText("lblCertPassword"));
  rows_[0].label->setText(LangFileText("lblClientkey"));
  rows_[1].label->setText(LangFileText("lblClientCert"));
  rows_[2].label->setText(LangFileText("lblRootCA"));
  const QString download = LangFileText("FormDownloadFont_btnDownload");
  btnDownload->setText(download);
  for (PemRow& r : rows_) r.download->setText(download);
  gDomainSet->setTitle(LangFileText("gServerSet"));
  // These label texts are more than captions: HttpSet passes them to WriteServerSettings together
  // with the values.
  lblUsername->setText(LangFileText("FormWifiSetting_lblSSID"));
  lblPassword->setText(LangFileText("FormWifiSetting_lblPWD"));
  lblDomain->setText(LangFileText("lblDomain"));
  btnSet->setText(LangFileText("Lang_Word_Set"));
  btnClose->setText(LangFileText("FormRTC_btnClose"));
}

bool TForm28::Converting() const {
  return split_ && split_->Running();
}

void TForm28::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without this return, restoring the window would put the download type back to the bundle and
  // could overwrite server settings typed but not yet sent.
  if (event->spontaneous()) return;  // a window coming back from the task bar
  LayoutForMode();
  ReadServerSettings();
}

void TForm28::LayoutForMode() {
  // Setting the index does not emit activated, so the handler is called directly to bring the
  // groups in line.
  cmbDownloadType->setCurrentIndex(0);
  cmbDownloadTypeChange();
  // Mode 1 selects the domain; every other value is treated as user name and password.
  // ReadServerSettings and HttpSet make the same split and must change together with this one.
  const bool tls = FSecurityMode == 1;
  lblDomain->setVisible(tls);
  txtDomain->setVisible(tls);
  for (QWidget* w : {static_cast<QWidget*>(lblUsername), static_cast<QWidget*>(txtUsername),
                     static_cast<QWidget*>(lblPassword), static_cast<QWidget*>(txtPassword)})
    w->setVisible(!tls);
  if (tls) {
    lblDomain->move(lblDomain->x(), 38);
    txtDomain->move(txtDomain->x(), 38);
  } else {
    lblUsername->move(lblUsername->x(), 38);
    txtUsername->move(txtUsername->x(), 38);
    lblPassword->move(lblPassword->x(), 59);
    txtPassword->move(txtPassword->x(), 59);
  }
}

void TForm28::cmbDownloadTypeChange() {
  // Index 0 is the bundle; any other index, including no selection, shows the PEM rows.
  const bool bundle = cmbDownloadType->currentIndex() == 0;
  QGroupBox* shown = bundle ? GCertificateDownload : gDownloadPem;
  QGroupBox* hidden = bundle ? gDownloadPem : GCertificateDownload;
  hidden->hide();
  shown->move(shown->x(), kGroupTop);
  shown->show();
  // The server group is placed from the shown group's real bottom edge, so a change in that
  // group's height moves it along.
  gDomainSet->move(gDomainSet->x(), shown->y() + shown->height() + kGroupGap);
  btnClose->move(btnClose->x(), kCloseTop);
}

void TForm28::ReadServerSettings() {
  wificert::ServerSettings s;
  // The mode is an input of the read and has to be set before the call. When the read fails, the
  // edits keep what they held.
  s.securityMode = FSecurityMode;
  if (!wificert::ReadServerSettings(s)) return;
  if (FSecurityMode == 1) {
    txtDomain->setText(s.domain);
  } else {
    txtUsername->setText(s.user);
    txtPassword->setText(s.password);
  }
}

void TForm28::btnSelect1() {
  const QString path = ChooseFile(QStringLiteral("*.p12;*.pfx|*.p12;*.pfx"));
  // A cancelled or refused choice leaves the earlier path in place.
  if (!path.isEmpty()) txtlblCertificate->setText(path);
}

void TForm28::btnSelect2(QPushButton* sender) {
  // The sender identifies the row, so one handler serves all three select buttons; a button that
  // belongs to no row does nothing.
  for (PemRow& r : rows_)
    if (r.select == sender) {
      const QString path = ChooseFile(QStringLiteral("*.pem|*.pem"));
      if (!path.isEmpty()) r.path->setText(path);
    }
}

void TForm28::btnDownloadClick() {
  const QString bundle = txtlblCertificate->text();
  if (bundle.isEmpty() || Converting()) return;
  // The button is disabled before the checks, so each path that starts no split must enable it
  // again. After a successful Start it stays disabled until ConversionEnded.
  btnDownload->setEnabled(false);
  FStepOk = true;
  // Blanks around the password are dropped, so one made only of blanks counts as empty and is
  // refused.
  const QString password = txtcertPassword->text().trimmed();
  if (password.isEmpty()) {
    ShowErrorBox(LangFileText("certificateTip1"));
    FStepOk = false;
    btnDownload->setEnabled(true);
    return;
  }
  QString message;
  if (!split_->Start(bundle, password, message)) {
    ShowErrorBox(message);
    FStepOk = false;
    btnDownload->setEnabled(true);
  }
  // The tool runs without holding up the window; ConversionEnded goes on from here.
}

// Second half of btnDownloadClick. A failed split shows its message; a good one sends the parts,
// and the result of that download replaces the split's result in FStepOk.
void TForm28::ConversionEnded(bool ok, const QString& message) {
  FStepOk = ok;
  if (!ok)
    ShowErrorBox(message);
  else
    FStepOk = wificert::DownloadPemSet(split_->Parts());
  // The parts are wiped after either outcome, but only once DownloadPemSet has used them; wiping
  // earlier would leave nothing to send.
  split_->Parts().Wipe();
  btnDownload->setEnabled(true);
}

void TForm28::btnDownloadPem(QPushButton* sender) {
  for (PemRow& r : rows_) {
    if (r.download != sender) continue;
    const QString path = r.path->text();
    // Without a chosen file the press is ignored: the button stays enabled and FStepOk keeps its
    // earlier value.
    if (path.isEmpty()) return;
    sender->setEnabled(false);
    // The command name is derived from the row's fixed file name, not from the chosen one. Picking
    // my.pem in the first row still passes kClientKeyFile.
    FStepOk = wificert::DownloadPemFile(path, wificert::CmdNameForFile(QString::fromLatin1(r.file)),
                                        cmbDownloadType->currentIndex() == 0);
    sender->setEnabled(true);
    if (FStepOk) {
      BoxRequest box;
      box.kind = BoxKind::Info;
      box.title = gTxt_MSG_Title_Message;
      box.text = gTxt_DownloadSuccess;
      ShowBox(box);
    }
    return;
  }
}

// Sends the edits of the current mode and leaves the other mode's fields empty. In mode 1 only the
// domain carries text; otherwise only the user name and password do.
void TForm28::HttpSet() {
  wificert::ServerSettings s;
  s.securityMode = FSecurityMode;
  // Hidden edits are not the chosen type's: their text is not sent.
  const bool tls = FSecurityMode == 1;
  s.user = tls ? QString() : txtUsername->text();
  s.password = tls ? QString() : txtPassword->text();
  s.domain = tls ? txtDomain->text() : QString();
  const QString model = AppliedModel();
  FStepOk =
      wificert::WriteServerSettings(s, model, lblUsername->text(), lblPassword->text(), lblDomain->text());
}

// ---- The Wi-Fi tab's button ----

void cmbSecretTypeClick(QWidget* wifiTab) {
  if (!wifiTab) return;
  auto* combo = wifiTab->findChild<QComboBox*>(QStringLiteral("cmbSecretType"));
  auto* button = wifiTab->findChild<QPushButton*>(QStringLiteral("btnDownloadSecret"));
  if (!combo || !button) return;
  // Index 0 (personal) and -1 (nothing chosen) hide the button. isHidden is asked rather than
  // isVisible because a combo on a tab that is not in front is not visible, though it may well be
  // offered.
  button->setVisible(combo->currentIndex() > 0 && !combo->isHidden());
}

QPushButton* InstallWifiSecretButton(QWidget* wifiTab, QComboBox* cmbSecretType) {
  if (!wifiTab || !cmbSecretType) return nullptr;
  // Returning the existing button keeps a second call from connecting the signals twice.
  auto* button = wifiTab->findChild<QPushButton*>(QStringLiteral("btnDownloadSecret"));
  if (button) return button;
  button = new QPushButton(wifiTab);
  button->setObjectName(QStringLiteral("btnDownloadSecret"));
  // The geometry is read once, so the combo must already be in place. With the combo's top at 100
  // and height 22, the button runs from 66 to 92, leaving 8 pixels between them.
  const QRect r = cmbSecretType->geometry();
  // Over the combo: the tab has no room beside it.
  button->setGeometry(r.left() - 4, r.top() - r.height() - 12, r.width() + 60, r.height() + 4);
  button->hide();
  // The guarded pointer turns null if the tab is destroyed, and cmbSecretTypeClick returns at once
  // on null.
  QPointer<QWidget> tab(wifiTab);
  ConnectGuarded(cmbSecretType, &QComboBox::currentIndexChanged, button, "frmSetTool.cmbSecretTypeClick",
                 [tab] { cmbSecretTypeClick(tab); });
  ConnectGuarded(button, &QPushButton::clicked, button, "frmSetTool.btnDownloadSecretClick",
                 [cmbSecretType, button] {
                   // The combo index is used directly as the security mode, so the order of the
                   // combo's entries must match the dialog's numbering: 1 EAP-TLS, 2 EAP-PEAP.
                   const int mode = cmbSecretType->currentIndex();
                   if (mode < 1) return;
                   TForm28 dialog(button->window());
                   // The mode must be set before exec, because the show event lays out the dialog
                   // and reads the settings for it.
                   dialog.SetSecurityMode(mode);
                   dialog.exec();
                 });
  return button;
}
