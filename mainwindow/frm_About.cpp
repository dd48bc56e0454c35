/*
 * Shows product, contact and logo details in a dialog and opens its web and e-mail texts in the
 * desktop's own programs. The constructor places labels without texts; each show event then sets
 * the language's font, writes the texts and applies the logo, in that order. The order matters
 * because each step overwrites what the one before it left: for a customer-branded model the logo
 * step replaces texts and positions already laid out. A link click works from the text on the
 * label, whichever step wrote it, and only a text that passes its address check reaches the
 * desktop.
 */
#include "mainwindow/frm_About.h"

#include <QDesktopServices>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <optional>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/ui/LangWidgets.h"
#include "mainwindow/ShellHelpers.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/ProfileIni.h"
#include "printer/ModelLists.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlKotugiVar.h"

// Qt sends the release to the label that took the press even when the pointer has left it, so the
// rectangle test lets a user drag off the link to cancel the click.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

namespace {

QString GlobalText(const QString& key) {
  return ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal), key);
}

// "{0}" of a template filled; a text without it gets the value behind it.
QString Fill(const QString& text, const QString& value) {
  // The three characters of the mark are replaced by position, so a "{0}" inside the value is not
  // filled again. With the value "2.1", "Version {0}" has the mark at 8 and gives "Version 2.1";
  // the plain text "Version " gives the same by appending.
  const int at = text.indexOf(QStringLiteral("{0}"));
  return at < 0 ? text + value : QString(text).replace(at, 3, value);
}

QString CustomerText(const char* key) {
  return plat::ReadProfileString(gAppDir + gOptionFileName, QString::fromLatin1(kCustomerAboutSection),
                                 QString::fromLatin1(key));
}

// The web text as an address the browser may open: http or https with a host; a bare host name
// ("www.example.com/support") is taken as https. Anything else (file:, javascript:, a command) is
// no web address.
std::optional<QUrl> WebAddress(const QString& text) {
  const QString t = text.trimmed();
  QUrl url(t, QUrl::StrictMode);
  if (url.scheme().isEmpty()) {
    // At least one dot is required, so "localhost" does not match, and a path may follow if it
    // holds no white space.
    static const QRegularExpression bareHost(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+(/\\S*)?$"));
    if (!bareHost.match(t).hasMatch()) return std::nullopt;
    url = QUrl(QStringLiteral("https://") + t, QUrl::StrictMode);
  }
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty() || !url.userInfo().isEmpty())
    return std::nullopt;
  return url;
}

// The e-mail text as a mailto address: one plain address, with or without "mailto:", nothing more
// (no header fields that could attach a file or add recipients).
std::optional<QUrl> MailAddress(const QString& text) {
  QString t = text.trimmed();
  if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) t = t.mid(7);
  static const QRegularExpression address(
      QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
  if (!address.match(t).hasMatch()) return std::nullopt;
  return QUrl(QStringLiteral("mailto:") + t, QUrl::StrictMode);
}

// An empty url means the address check refused the text, so the box quotes the text as shown. When
// the desktop cannot open an accepted address, the box quotes the address itself.
void OpenLink(const QString& text, const std::optional<QUrl>& url) {
  if (!url) {
    ShowErrorBox(ReplaceFirst(LangText(QStringLiteral("_Err_LinkRefused")), QStringLiteral("{0}"), text));
    return;
  }
  if (!QDesktopServices::openUrl(*url))
    ShowErrorBox(ReplaceFirst(LangText(QStringLiteral("_Err_NoProgramToOpen")), QStringLiteral("{0}"),
                              url->toString()));
}

QLabel* MakeAboutLabel(QWidget* parent, const char* name, int left, int top) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  return label;
}

// A plain-text label draws with the WindowText role, so the palette's link colour is copied into
// that role to make the label look like a link.
TLinkLabel* MakeLink(QWidget* parent, const char* name, int left, int top) {
  auto* label = new TLinkLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->setCursor(Qt::PointingHandCursor);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, pal.color(QPalette::Link));
  label->setPalette(pal);
  return label;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmAbout"));
  portdialog::SetDialogStyle(this);
  setFixedSize(430, 300);
  Image1 = MakeAboutLabel(this, "Image1", 8, 8);
  Image1->resize(210, 124);
  Image1->setScaledContents(true);
  // The picture built into the box is the program's own icon; the edition's logo replaces it.
  const QIcon appIcon = QGuiApplication::windowIcon();
  if (!appIcon.isNull()) Image1->setPixmap(appIcon.pixmap(124));
  lblUnit = MakeAboutLabel(this, "lblUnit", 228, 30);
  lblUnit->setWordWrap(true);
  // Fixed at 194 wide: from 228 it ends at 422, 8 short of the dialog's edge. The text wraps
  // inside this size, which is why InitLanguage leaves this label out of its size adjustment.
  lblUnit->resize(194, 48);
  QFont title = lblUnit->font();
  title.setBold(true);
  title.setPointSize(title.pointSize() + 2);
  lblUnit->setFont(title);
  lblVersion = MakeAboutLabel(this, "lblVersion", 228, 90);
  lblCR = MakeAboutLabel(this, "lblCR", 8, 146);
  lblWS = MakeAboutLabel(this, "lblWS", 8, 176);
  // The left position is provisional: InitLanguage moves the three value labels once the widths of
  // their captions are known.
  lblWS1 = MakeLink(this, "lblWS1", 110, 176);
  lblE = MakeAboutLabel(this, "lblE", 8, 201);
  lblE1 = MakeLink(this, "lblE1", 110, 201);
  lblT = MakeAboutLabel(this, "lblT", 8, 226);
  lblT1 = MakeAboutLabel(this, "lblT1", 110, 226);
  btnClose = new QPushButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(330, 260, 90, 30);
  btnClose->setDefault(true);

  ConnectGuarded(btnClose, &QPushButton::clicked, "frmAbout.btnCloseClick", [this] { accept(); });
  ConnectGuarded(lblWS1, &TLinkLabel::clicked, "frmAbout.lblWS1Click", [this] { lblWS1Click(); });
  ConnectGuarded(lblE1, &TLinkLabel::clicked, "frmAbout.lblWS1Click", [this] { lblE1Click(); });
  Guarded("frmAbout.FormCreate", [this] { portdialog::LoadIcon(this); });
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("frmAbout.FormShow", [this] {
    // The language's font first: the texts are sized to it.
    ApplyLanguageFont(this);
    InitLanguage();
    // Must stay last, since for a customer-branded model it rewrites texts and positions that
    // InitLanguage has just set.
    ApplyLogo();
  });
}

void TfrmAbout::InitLanguage() {
  TOemClass* edition = shell::Edition();
  setWindowTitle(LangFileText(QStringLiteral("FormAbout_Caption")));
  if (edition && edition->AboutNameMode == 1) {
    lblUnit->setText(edition->AboutName);
  } else {
    const QString name = GlobalText(QStringLiteral("AboutName"));
    lblUnit->setText(name);
    // This writes into the edition object, not only into the dialog: after a showing, AboutName
    // holds the name in the current language even though its mode did not choose it.
    if (edition) edition->AboutName = name;
  }
  const QString version =
      edition && edition->VersionUse == 1 ? edition->Version : GlobalText(QStringLiteral("_Version"));
  lblVersion->setText(Fill(LangFileText(QStringLiteral("FormAbout_lblVersion")), version));
  // Only mode 1 takes the edition's own text. Arguments are evaluated before the call, so callers
  // must guard their reads of a null edition themselves, as the conditional expressions below do.
  auto pick = [&](int mode, const QString& own, const char* key) {
    return edition && mode == 1 ? own : LangFileText(key);
  };
  lblCR->setText(pick(edition ? edition->RightsLineMode : 0, edition ? edition->RightsLine : QString(),
                      "FormAbout_lblCR"));
  lblWS->setText(LangFileText(QStringLiteral("FormAbout_lblWS")));
  lblWS1->setText(
      pick(edition ? edition->WebSiteMode : 0, edition ? edition->WebSite : QString(), "FormAbout_lblWS1"));
  lblE->setText(LangFileText(QStringLiteral("FormAbout_lblE")));
  lblE1->setText(
      pick(edition ? edition->EMailMode : 0, edition ? edition->EMail : QString(), "FormAbout_lblE1"));
  lblT->setText(LangFileText(QStringLiteral("FormAbout_lblT")));
  lblT1->setText(pick(edition ? edition->TelephoneMode : 0, edition ? edition->Telephone : QString(),
                      "FormAbout_lblT1"));
  btnClose->setText(LangFileText(QStringLiteral("FormRTC_btnClose")));
  for (QLabel* label :
       std::initializer_list<QLabel*>{lblVersion, lblCR, lblWS, lblWS1, lblE, lblE1, lblT, lblT1})
    label->adjustSize();
  // Needs the widths set by the size adjustment just above. A caption at 8 that is 60 wide puts
  // the web address at 8 + 60 + 12 = 80.
  lblWS1->move(lblWS->x() + lblWS->width() + 12, lblWS1->y());
  // The other two values line up with the web address unless their own caption is wider.
  lblE1->move(qMax(lblWS1->x(), lblE->x() + lblE->width() + 12), lblE1->y());
  lblT1->move(qMax(lblWS1->x(), lblT->x() + lblT->width() + 12), lblT1->y());
}

void TfrmAbout::ApplyLogo() {
  TOemClass* edition = shell::Edition();
  if (!edition || edition->LogoUse == 0) return;
  const QString model = AppliedModel();
  const bool customer = IsModelInList(model, CustomerBrandedModels);
  // For these models the program icon goes before the load is tried, so a failed load leaves the
  // picture empty whatever LogoClearOnError says.
  if (IsModelInList(model, AboutLogoClearedFirstModels)) Image1->clear();
  const QString file =
      gLangDir + QStringLiteral("icon/") + (customer ? QStringLiteral("LGPic1.png") : edition->LogoFile);
  QPixmap logo;
  if (logo.load(file, "PNG")) {
    Image1->setPixmap(logo);
    Image1->setScaledContents(true);
    Image1->resize(210, 124);
    // The customer's texts come only with the customer's picture; if it does not load, those of
    // InitLanguage stay.
    if (customer) ApplyCustomerTexts();
  } else if (edition->LogoClearOnError == 1) {
    Image1->clear();
  }
}

void TfrmAbout::ApplyCustomerTexts() {
  // Captions have a fallback for a key that is empty. The title and the web, e-mail and telephone
  // values have none, so an empty key leaves that label blank.
  auto own = [](const char* key, const QString& fallback) {
    const QString text = CustomerText(key);
    return text.isEmpty() ? fallback : text;
  };
  // The version shown here is the edition's whatever VersionUse says, unlike in InitLanguage.
  const TOemClass* edition = shell::Edition();
  // The picture, 124 high, now spans -20 to 104, so the title at 75 lies over its lower part. The
  // title label was created after the picture and is therefore drawn on top of it.
  Image1->move(Image1->x(), -20);
  lblUnit->setText(CustomerText("ProductTitle"));
  lblUnit->move(8, 75);
  QFont versionFont = lblVersion->font();
  versionFont.setPointSize(12);
  lblVersion->setFont(versionFont);
  // That customer's box reads the same in every language: its own labels, else these fixed ones.
  lblVersion->setText(own("VersionLabel", QStringLiteral("Version:")) +
                      (edition ? edition->Version : QString()));
  lblVersion->move(lblVersion->x(), 126);
  lblCR->hide();
  lblWS->setText(own("WebSiteLabel", QStringLiteral("Website:")));
  lblE->setText(own("EMailLabel", QStringLiteral("E-Mail:")));
  lblT->setText(own("TelephoneLabel", QStringLiteral("Tel:")));
  lblWS1->setText(CustomerText("WebSite"));
  lblE1->setText(CustomerText("EMail"));
  lblT1->setText(CustomerText("Telephone"));
  for (QLabel* label :
       std::initializer_list<QLabel*>{lblUnit, lblVersion, lblWS, lblWS1, lblE, lblE1, lblT, lblT1})
    label->adjustSize();
  lblWS1->move(280, lblWS1->y());
}

void TfrmAbout::lblWS1Click() {
  OpenLink(lblWS1->text(), WebAddress(lblWS1->text()));
}

void TfrmAbout::lblE1Click() {
  OpenLink(lblE1->text(), MailAddress(lblE1->text()));
}
