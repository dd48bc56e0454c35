/*
 * Shows the printer's firmware version in one modal dialog and announces a newer version in
 * another. The version dialog reads the printer's version when it is first shown, and its button
 * passes the printer name and the result fields to fwcheck::RunOnlineCheck. The second dialog is
 * filled by SetNewVersionInfo before it is shown and opens the download link in the desktop's
 * browser. Both write their language texts in ApplyLanguage, which needs the controls to exist
 * already.
 */
#include "downloads/firmware/FormCheckVer.h"

#include <QDesktopServices>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "downloads/firmware/FirmwareVersionCheck.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Permission number of the online firmware-version check.
const QString kPermFwVersionCheck = QStringLiteral("8523863384");

QLineEdit* Edit(QWidget* parent, const char* name, int left, int top, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, 26);
  return edit;
}

bool SelepaJapanese() {
  return EditionOwnTextsIn(gLangId);
}

}  // namespace

// ---- The version dialog ----

TfrmCheckVer::TfrmCheckVer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCheckVer"));
  setFixedSize(748, 290);
  pagecA = new QTabWidget(this);
  pagecA->setObjectName(QStringLiteral("pagecA"));
  pagecA->setGeometry(8, 8, 732, 274);
  // Created without a parent; addTab gives it to the tab widget, which then owns it. The empty tab
  // text is filled by ApplyLanguage.
  tabsA = new QWidget;
  tabsA->setObjectName(QStringLiteral("tabsA"));
  pagecA->addTab(tabsA, QString());
  edtLbl_PrtName = Edit(tabsA, "edtLbl_PrtName", 16, 20, 212);
  edtPrtName = Edit(tabsA, "edtPrtName", 236, 20, 468);
  edtLbl_PFwCurrVer = Edit(tabsA, "edtLbl_PFwCurrVer", 16, 60, 212);
  edtPFwCurrVer = Edit(tabsA, "edtPFwCurrVer", 236, 60, 468);
  btnCheckPrtFwVer = new QPushButton(tabsA);
  btnCheckPrtFwVer->setObjectName(QStringLiteral("btnCheckPrtFwVer"));
  btnCheckPrtFwVer->setGeometry(16, 100, 212, 28);
  edtPFwLastOutVer = Edit(tabsA, "edtPFwLastOutVer", 236, 100, 468);
  txtSupport_PFwCurrVer = new QLabel(tabsA);
  txtSupport_PFwCurrVer->setObjectName(QStringLiteral("txtSupport_PFwCurrVer"));
  txtSupport_PFwCurrVer->setGeometry(16, 144, 688, 22);
  QFont italic = txtSupport_PFwCurrVer->font();
  italic.setItalic(true);
  txtSupport_PFwCurrVer->setFont(italic);
  ConnectGuarded(btnCheckPrtFwVer, &QPushButton::clicked, this, "TfrmCheckVer.btnCheckPrtFwVerClick",
                 [this] { btnCheckPrtFwVerClick(); });
  if (gKotugiVar) gKotugiVar->SetDialogBorder(this);
  ApplyLanguage();
  edtPFwLastOutVer->clear();
}

// Can run again after a language change: it rewrites captions, the read-only state and the
// permission state, and leaves the printer name and both version values alone.
void TfrmCheckVer::ApplyLanguage() {
  const QString caption = LangText(QStringLiteral("Lang_All_00210075_11"));
  setWindowTitle(caption);
  pagecA->setTabText(0, caption);
  edtLbl_PrtName->setText(LangText(QStringLiteral("lblPrinter")));
  // Editions with their own texts have one whole phrase for this caption; the others join two
  // texts.
  edtLbl_PFwCurrVer->setText(SelepaJapanese() ? LangText(QStringLiteral("currentVersion"))
                                              : LangText(QStringLiteral("Lang_All_00210076_11")) +
                                                    LangText(QStringLiteral("Lang_All_00010002_11")));
  btnCheckPrtFwVer->setText(LangText(QStringLiteral("Lang_All_00210067_12")));
  // The two captions are line edits as well, so they are locked together with the three value
  // fields.
  for (QLineEdit* e : {edtLbl_PrtName, edtPrtName, edtLbl_PFwCurrVer, edtPFwCurrVer, edtPFwLastOutVer}) {
    if (gGlobalFunc)
      gGlobalFunc->SetEditReadOnly(e);
    else
      e->setReadOnly(true);
  }
  // The permission must be exactly 1. Without gGlobalVar it counts as refused: the button is
  // disabled and the hint below it takes the other text.
  const bool granted = gGlobalVar && gGlobalVar->GetPermissionByNo(kPermFwVersionCheck) == 1;
  btnCheckPrtFwVer->setEnabled(granted);
  txtSupport_PFwCurrVer->setText(
      LangText(granted ? QStringLiteral("Lang_All_00010024_11") : QStringLiteral("Lang_All_00010023_11")));
}

void TfrmCheckVer::SetPrinterName(const QString& name) {
  // Kept apart from the edit because the online check is started with this member, not with the
  // text on screen.
  FPrinterName = name;
  edtPrtName->setText(name);
}

void TfrmCheckVer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event whenever the dialog is shown again, but the printer is asked once. The
  // flag is set before the query, so a failed query isn't repeated either.
  if (shown_) return;
  shown_ = true;
  Guarded("TfrmCheckVer.FormShow", [this] {
    bool ok = false;
    QString version;
    fwcheck::GetPrinterFirmwareVersion(true, ok, false, version);
    // On failure the field keeps what it had, so no half-read version is shown.
    if (ok) edtPFwCurrVer->setText(version);
  });
}

void TfrmCheckVer::btnCheckPrtFwVerClick() {
  fwcheck::RunOnlineCheck(fwcheck::TCheckSite::Dialog, FPrinterName,
                          {this, btnCheckPrtFwVer, edtPFwCurrVer, edtPFwLastOutVer, nullptr});
}

// ---- The new-version dialog ----

TfrmCheckPrtFwVer::TfrmCheckPrtFwVer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCheckPrtFwVer"));
  setFixedSize(396, 109);
  pnlVer = new QLabel(this);
  pnlVer->setObjectName(QStringLiteral("pnlVer"));
  pnlVer->setGeometry(0, 0, 396, 73);
  pnlVer->setAlignment(Qt::AlignCenter);
  pnlVer->setWordWrap(true);
  btnDownPrtFwVer = new QPushButton(this);
  btnDownPrtFwVer->setObjectName(QStringLiteral("btnDownPrtFwVer"));
  btnDownPrtFwVer->setGeometry(98, 76, 200, 28);
  btnDownPrtFwVer->setCursor(Qt::PointingHandCursor);
  ConnectGuarded(btnDownPrtFwVer, &QPushButton::clicked, this, "TfrmCheckPrtFwVer.btnDownPrtFwVerClick",
                 [this] { btnDownPrtFwVerClick(); });
  if (gKotugiVar) gKotugiVar->SetDialogBorder(this);
  ApplyLanguage();
}

// Leaves the message in pnlVer alone: that text holds the version number and is built in
// SetNewVersionInfo, which has to be called again to change its language.
void TfrmCheckPrtFwVer::ApplyLanguage() {
  setWindowTitle(LangText(QStringLiteral("Lang_All_00210067_12")));
  btnDownPrtFwVer->setText(LangText(QStringLiteral("Lang_All_00210069_11")));
}

void TfrmCheckPrtFwVer::SetNewVersionInfo(const QString& version, const QString& link) {
  FLatestVersion = version;
  FDownloadLink = link;
  pnlVer->setText(
      ReplaceFirst(LangText(QStringLiteral("Lang_All_00210068_11")), QStringLiteral("{0}"), version));
  // A link the browser may not open is no download to offer.
  btnDownPrtFwVer->setEnabled(fwcheck::DownloadLinkUrl(link).has_value());
}

void TfrmCheckPrtFwVer::btnDownPrtFwVerClick() {
  // The link comes from a web service: only a web address is handed to the desktop.
  const std::optional<QUrl> url = fwcheck::DownloadLinkUrl(FDownloadLink);
  // Tested again although SetNewVersionInfo disables the button for such a link, because this
  // method is public and can be called without the button. A refused link is shown as text.
  if (!url) {
    ShowErrorBox(
        ReplaceFirst(LangText(QStringLiteral("_Err_LinkRefused")), QStringLiteral("{0}"), FDownloadLink));
    return;
  }
  // openUrl returns false when the desktop can't open the address; the box then shows it, so the
  // user can still copy it down.
  if (!QDesktopServices::openUrl(*url))
    ShowErrorBox(ReplaceFirst(LangText(QStringLiteral("_Err_NoProgramToOpen")), QStringLiteral("{0}"),
                              url->toString()));
}

// The dialog has a parent and a unique_ptr. Deleting it first removes it from the parent's
// children, so it isn't deleted twice. exec returns when the dialog is closed.
void ShowFirmwareVersionDialog(QWidget* parent, const QString& printerName) {
  auto dialog = std::make_unique<TfrmCheckVer>(parent);
  dialog->SetPrinterName(printerName);
  dialog->exec();
}

void ShowNewFirmwareDialog(QWidget* parent, const QString& version, const QString& link) {
  auto dialog = std::make_unique<TfrmCheckPrtFwVer>(parent);
  // Has to come before exec: it sets the message and decides whether the download button can be
  // pressed.
  dialog->SetNewVersionInfo(version, link);
  dialog->exec();
}
