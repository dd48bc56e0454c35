#include "printer/dialogs/frm_NetSet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/ui/LangWidgets.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlPort.h"
#include "printer/PortOwner.h"

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

}  // namespace

TfrmNetSet::TfrmNetSet(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmNetSet"));
  portdialog::SetDialogStyle(this);
  // A private address to start from; the edits then keep what was typed while the program runs.
  txtIP1 = Edit(this, "txtIP1", QStringLiteral("192"));
  txtIP2 = Edit(this, "txtIP2", QStringLiteral("168"));
  txtIP3 = Edit(this, "txtIP3", QStringLiteral("1"));
  txtIP4 = Edit(this, "txtIP4", QStringLiteral("100"));
  edtSubnetMask = Edit(this, "edtSubnetMask", QStringLiteral("9100"));
  lblIP = new QLabel(this);
  lblIP->setObjectName(QStringLiteral("lblIP"));
  lblSubnetMask = new QLabel(this);
  lblSubnetMask->setObjectName(QStringLiteral("lblSubnetMask"));
  btnIPOK = new QPushButton(this);
  btnIPOK->setObjectName(QStringLiteral("btnIPOK"));
  btnIPOK->setDefault(true);
  btnIPCancel = new QPushButton(this);
  btnIPCancel->setObjectName(QStringLiteral("btnIPCancel"));

  auto* address = new QHBoxLayout();
  address->addWidget(lblIP);
  for (QLineEdit* octet : {txtIP1, txtIP2, txtIP3, txtIP4}) {
    octet->setMaximumWidth(48);
    address->addWidget(octet);
  }
  auto* port = new QHBoxLayout();
  port->addWidget(lblSubnetMask);
  port->addWidget(edtSubnetMask);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(btnIPOK);
  buttons->addWidget(btnIPCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(address);
  layout->addLayout(port);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (QLineEdit* edit : {txtIP1, txtIP2, txtIP3, txtIP4, edtSubnetMask}) edit->installEventFilter(this);
  ConnectGuarded(btnIPOK, &QPushButton::clicked, "frmNetSet.btnIPOKClick", [this] { btnIPOKClick(); });
  ConnectGuarded(btnIPCancel, &QPushButton::clicked, "frmNetSet.btnIPCancelClick", [this] { reject(); });
}

bool TfrmNetSet::CheckImportNumber(QChar key) {
  const char16_t c = key.unicode();
  return c == 8 || c == 13 || c == 127 || (c >= u'0' && c <= u'9');
}

bool TfrmNetSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that type no character (arrows, Home, ...) and the dialog's own keys are not filtered;
    // a character key passes only when the filter lets it.
    const QString text = key->text();
    const bool dialogKey =
        key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape;
    if (!text.isEmpty() && !dialogKey && !CheckImportNumber(text.front())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmNetSet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("frmNetSet.FormShow", [this] {
    portdialog::LoadIcon(this);
    TakePortInUse();
    InitLanguage();
    ApplyLanguageFont(this);
  });
}

void TfrmNetSet::TakePortInUse() {
  // The address the window talks to is what the dialog shows, so that an OK without a change keeps
  // it; another kind of port leaves the edits as they were (the start address, or the last typed).
  const QString current = gCurrentPortText.get();
  if (!current.startsWith(QLatin1String("NET,"))) return;
  const QStringList items = current.split(QLatin1Char(','));
  const QStringList octets = items.value(1).split(QLatin1Char('.'));
  if (octets.size() != 4) return;
  QLineEdit* const edits[] = {txtIP1, txtIP2, txtIP3, txtIP4};
  for (int i = 0; i < 4; ++i) edits[i]->setText(octets[i].trimmed());
  edtSubnetMask->setText(items.size() > 2 ? items[2].trimmed() : QStringLiteral("9100"));
}

void TfrmNetSet::InitLanguage() {
  setWindowTitle(LangFileText(QStringLiteral("FormETH_Caption")));
  btnIPOK->setText(LangFileText(QStringLiteral("FormCOM_btnOK")));
  btnIPCancel->setText(LangFileText(QStringLiteral("FormCOM_btnCancel")));
  lblIP->setText(LangFileText(QStringLiteral("lblIP")));
  lblSubnetMask->setText(LangFileText(QStringLiteral("FormETH_lblPort")));
}

QString TfrmNetSet::BuildDescriptor() const {
  return QStringLiteral("NET,") + txtIP1->text() + QLatin1Char('.') + txtIP2->text() + QLatin1Char('.') +
         txtIP3->text() + QLatin1Char('.') + txtIP4->text() + QLatin1Char(',') +
         edtSubnetMask->text().trimmed();
}

void TfrmNetSet::btnIPOKClick() {
  // A new descriptor under a running operation would send its next open elsewhere.
  if (RefuseWhenPrinterBusy()) return;
  const QString descriptor = BuildDescriptor();
  gLastNetPortText = descriptor;
  portdialog::StoreAndSave(descriptor, LastPortPrefix);
  portdialog::ResetOpenFlag();
  accept();
}
