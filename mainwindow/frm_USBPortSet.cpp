#include "mainwindow/frm_USBPortSet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/ui/LangWidgets.h"
#include "mainwindow/PortChooser.h"
#include "platform/usblist/UsbList.h"
#include "printer/PrinterSession.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/PortOwner.h"

QPointer<TForm21> Form21;

namespace {

constexpr int kUsbListChars = 512;
const QString kUsbPrefix = QStringLiteral("USB,");

// The plain notice of one listed printer, under the message title of the language.
void ShowEntryNotice(const QString& entry) {
  BoxRequest r;
  r.kind = BoxKind::Info;
  r.title = LangText(QStringLiteral("_MSG_Title_Message"));
  r.text = entry;
  ShowBox(r);
}

// "USBPRINT\<name>\VID_..&PID_..&SN_.." -> "SN_.." (the whole last piece when it has no serial).
QString SerialTag(const QString& entry) {
  const QString last = entry.section(QLatin1Char('\\'), -1);
  const int sn = last.indexOf(QStringLiteral("&SN_"));
  return sn >= 0 ? last.mid(sn + 1) : last;
}

}  // namespace

TForm21::TForm21(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form21"));
  portdialog::SetDialogStyle(this);
  lblUSBPort = new QLabel(this);
  lblUSBPort->setObjectName(QStringLiteral("lblUSBPort"));
  cbbUsbNO = new QComboBox(this);
  cbbUsbNO->setObjectName(QStringLiteral("cbbUsbNO"));
  cbbUsbNO->setMinimumWidth(260);
  btnConfirm = new QPushButton(this);
  btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
  btnConfirm->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* row = new QHBoxLayout();
  row->addWidget(lblUSBPort);
  row->addWidget(cbbUsbNO, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(btnConfirm);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  ConnectGuarded(btnConfirm, &QPushButton::clicked, "Form21.btnConfirmClick", [this] { btnConfirmClick(); });
  ConnectGuarded(btnCancel, &QPushButton::clicked, "Form21.btnCancelClick", [this] { reject(); });
}

void TForm21::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("Form21.FormShow", [this] {
    InitLanguate();
    InitUSBPort();
    ApplyLanguageFont(this);
  });
}

void TForm21::InitLanguate() {
  btnConfirm->setText(LangFileText(QStringLiteral("_OK")));
  btnCancel->setText(LangFileText(QStringLiteral("_Cancel")));
  lblUSBPort->setText(LangFileText(QStringLiteral("FormETH_lblPort")));
  setWindowTitle(LangFileText(QStringLiteral("lblUSBPortSet")));
}

void TForm21::InitUSBPort() {
  char buffer[kUsbListChars];
  std::memset(buffer, 0, sizeof buffer);
  int32_t count = 0;
  const int32_t result = GetUsbList(buffer, kUsbListChars, &count);
  gLastPortResult = result;
  if (result != 0) return;

  // The text ends at the first zero: the rest of the buffer is padding, which must not reach a
  // stored port text.
  const QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(::strnlen(buffer, sizeof buffer)));
  QStringList entries;
  for (const QString& piece : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(",")).split(','))
    if (piece.contains(QStringLiteral("USBPRINT"))) {
      ShowEntryNotice(piece);
      entries << piece;
    }

  // Two printers of one model share their name; the serial number tells them apart in the combo.
  QStringList names;
  for (const QString& entry : entries) names << entry.split(QLatin1Char('\\')).value(1);
  UsbDeviceList.clear();
  for (int i = 0; i < entries.size(); ++i) {
    QString name = names[i];
    if (names.count(name) > 1) name += QStringLiteral(" (") + SerialTag(entries[i]) + QLatin1Char(')');
    UsbDeviceList << entries[i] + QLatin1Char('=') + name;
  }
  cbbUsbNO->clear();
  if (gKotugiVar)
    gKotugiVar->FillComboFromListValues(cbbUsbNO, &UsbDeviceList);
  else
    for (const QString& line : UsbDeviceList) cbbUsbNO->addItem(line.section(QLatin1Char('='), 1));

  // The printer chosen last, found by its whole entry (not its name, which two printers may share);
  // the first one when it is gone.
  QString last = gLastUsbPortText.get();
  if (last.startsWith(kUsbPrefix)) last = last.mid(kUsbPrefix.size());
  const int chosen = entries.indexOf(last);
  cbbUsbNO->setCurrentIndex(chosen >= 0 ? chosen : (entries.isEmpty() ? -1 : 0));
}

void TForm21::btnConfirmClick() {
  // A new descriptor under a running operation would send its next open elsewhere.
  if (RefuseWhenPrinterBusy()) return;
  if (cbbUsbNO->currentText().isEmpty()) return;
  // By position in the list of this showing: names alone could map two printers to one.
  const int index = cbbUsbNO->currentIndex();
  const QString entry = index >= 0 && index < UsbDeviceList.size()
                            ? UsbDeviceList[index].section(QLatin1Char('='), 0, 0)
                            : QString();
  gLastUsbPortText = entry.isEmpty() ? QStringLiteral("USB") : kUsbPrefix + entry;

  // The old object's port is closed and the object destroyed first: a USB printer held open by
  // it would answer the next open as busy.
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  const int32_t created = ReplacePrinterObject(dev, QStringLiteral("QJ459"));
  if (created != 0)
    ShowErrorBox(LangText(QStringLiteral("_Err_CreatePrinter")) + QLatin1Char(':') +
                 QString::number(created));

  // Stored and saved also after a failed creation, so the choice survives a restart.
  portdialog::StoreAndSave(gLastUsbPortText.get(), PortConfigName);
  portdialog::ResetOpenFlag();
  accept();
}

void CreateUsbPortChooser(QWidget* owner) {
  if (Form21) return;
  Form21 = new TForm21(owner);
  gShowUsbPortChooser = [](const QString& portConfigName) {
    if (!Form21) return;
    Form21->SetPortConfigName(portConfigName);
    Form21->exec();
  };
}
