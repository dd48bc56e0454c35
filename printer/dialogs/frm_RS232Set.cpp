/*
 * Turns six drop-down lists into a serial port descriptor and back. The remembered indexes are the
 * link between the two directions: a change in a list writes its index, TakePortInUse overwrites
 * the indexes from the descriptor in use, and FormShow puts them into the lists. OK builds the
 * descriptor from the lists' texts, stores it through portdialog, writes the port's defaults entry
 * and resets the open flag. The order of the list items must agree with the letters that
 * TakePortInUse looks up.
 */
#include "printer/dialogs/frm_RS232Set.h"

#include <QByteArray>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/ui/LangWidgets.h"
#include "platform/ProfileIni.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlPort.h"
#include "printer/PortOwner.h"

namespace {

// Not editable, so the current text is one of the items, or empty when nothing is selected.
QComboBox* DropDownList(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(false);
  combo->addItems(items);
  return combo;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// Every text other than "Odd" and "Even", the empty one included, gives "n".
QString ParityLetter(const QString& text) {
  if (text == QLatin1String("Odd")) return QStringLiteral("o");
  if (text == QLatin1String("Even")) return QStringLiteral("e");
  return QStringLiteral("n");
}

// Every text other than the two tested, the empty one included, gives "n".
QString FlowLetter(const QString& text) {
  if (text == QLatin1String("Xon/Xoff")) return QStringLiteral("x");
  if (text == QLatin1String("RTS/CTS")) return QStringLiteral("c");
  return QStringLiteral("n");
}

}  // namespace

TfrmRS232Set::TfrmRS232Set(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmRS232Set"));
  portdialog::SetDialogStyle(this);
  QStringList ports;
  // COM1 comes first, so a port's index is its number less one: COM7 has index 6.
  for (int i = 1; i <= 20; ++i) ports << QStringLiteral("COM%1").arg(i);
  cbbComNO = DropDownList(this, "cbbComNO", ports);
  cbbBaudRate =
      DropDownList(this, "cbbBaudRate", {"1200", "4800", "9600", "19200", "38400", "57600", "115200"});
  cbbDataBits = DropDownList(this, "cbbDataBits", {"7", "8"});
  cbbParity = DropDownList(this, "cbbParity", {"None", "Odd", "Even"});
  cbbStopBits = DropDownList(this, "cbbStopBits", {"1", "2"});
  cbbFlowControl = DropDownList(this, "cbbFlowControl", {"None", "RTS/CTS", "Xon/Xoff"});
  lblComNO = Label(this, "lblComNO");
  lblBaudRate = Label(this, "lblBaudRate");
  lblDataBits = Label(this, "lblDataBits");
  lblParity = Label(this, "lblParity");
  lblStopBits = Label(this, "lblStopBits");
  lblFlowControl = Label(this, "lblFlowControl");
  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* grid = new QGridLayout();
  const std::pair<QLabel*, QComboBox*> rows[] = {
      {lblComNO, cbbComNO},   {lblBaudRate, cbbBaudRate}, {lblDataBits, cbbDataBits},
      {lblParity, cbbParity}, {lblStopBits, cbbStopBits}, {lblFlowControl, cbbFlowControl}};
  int row = 0;
  for (const auto& [label, combo] : rows) {
    grid->addWidget(label, row, 0);
    // The row number moves on only here, after the label has taken the same row.
    grid->addWidget(combo, row++, 1);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Each list remembers its choice while the program runs.
  const std::pair<QComboBox*, int*> remembered[] = {
      {cbbComNO, &ComNOIndex},   {cbbBaudRate, &BaudRateIndex}, {cbbDataBits, &DataBitsIndex},
      {cbbParity, &ParityIndex}, {cbbStopBits, &StopBitsIndex}, {cbbFlowControl, &FlowControlIndex}};
  // Connected only after the lists are filled. Qt selects the first item of a combo as it is
  // filled, and that change would overwrite the starting indexes, for example 6 (115200 baud) with
  // 0.
  for (const auto& [combo, index] : remembered)
    ConnectGuarded(combo, &QComboBox::currentIndexChanged, "frmRS232Set.cbbChange",
                   [index = index](int i) { *index = i; });
  ConnectGuarded(btnOK, &QPushButton::clicked, "frmRS232Set.btnOKClick", [this] { btnOKClick(); });
  ConnectGuarded(btnCancel, &QPushButton::clicked, "frmRS232Set.btnCancelClick", [this] { reject(); });
}

void TfrmRS232Set::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("frmRS232Set.FormShow", [this] { FormShow(); });
}

// TakePortInUse must run before the lists are set, because it changes only the remembered indexes,
// not the lists. Setting a list may fire its change handler, which writes the same index back.
void TfrmRS232Set::FormShow() {
  portdialog::LoadIcon(this);
  TakePortInUse();
  InitLanguage();
  cbbComNO->setCurrentIndex(ComNOIndex);
  cbbBaudRate->setCurrentIndex(BaudRateIndex);
  cbbDataBits->setCurrentIndex(DataBitsIndex);
  cbbParity->setCurrentIndex(ParityIndex);
  cbbStopBits->setCurrentIndex(StopBitsIndex);
  cbbFlowControl->setCurrentIndex(FlowControlIndex);
  ApplyLanguageFont(this);
}

void TfrmRS232Set::TakePortInUse() {
  // The serial port in use is what the dialog shows, so that an OK without a change keeps it; with
  // another kind in use (or the first serial placeholder) the remembered choices stay.
  const QStringList items = gCurrentPortText.get().split(QLatin1Char(','));
  // The first item must match a port name exactly: "NET", "LPT1" or "COM21" gives -1, and nothing
  // is taken over.
  const int port = cbbComNO->findText(items.value(0));
  if (port < 0 || items.size() < 2) return;
  // An item that its list does not hold leaves that one remembered choice alone, while the others
  // are still taken.
  const auto take = [](int& index, int found) {
    if (found >= 0) index = found;
  };
  // The letters stand in the order of the list's items, so a letter's position is the list index:
  // "e" in "noe" is 2, which is "Even". A missing item or one longer than a single character gives
  // -1. A reordered list needs its letters reordered too.
  const auto letter = [&](int at, const char* letters) {
    const QString item = items.value(at);
    return item.size() == 1 ? static_cast<int>(QByteArray(letters).indexOf(item.at(0).toLatin1())) : -1;
  };
  // For "COM3,9600,e,7,2,x" the indexes become port 2, rate 2, parity 2, data bits 0, stop bits 1
  // and flow control 2.
  ComNOIndex = port;
  take(BaudRateIndex, cbbBaudRate->findText(items.value(1)));
  // The items after the rate: parity letter, data bits, stop bits, flow-control letter.
  take(ParityIndex, letter(2, "noe"));
  take(DataBitsIndex, cbbDataBits->findText(items.value(3)));
  take(StopBitsIndex, cbbStopBits->findText(items.value(4)));
  take(FlowControlIndex, letter(5, "ncx"));
}

void TfrmRS232Set::InitLanguage() {
  setWindowTitle(LangFileText(QStringLiteral("FormCOM_Caption")));
  lblComNO->setText(LangFileText(QStringLiteral("FormCOM_lblComNO")));
  lblFlowControl->setText(LangFileText(QStringLiteral("FormCOM_lblFlowControl")));
  btnOK->setText(LangFileText(QStringLiteral("FormCOM_btnOK")));
  btnCancel->setText(LangFileText(QStringLiteral("FormCOM_btnCancel")));
  lblDataBits->setText(LangFileText(QStringLiteral("lblDataBits")));
  lblBaudRate->setText(LangFileText(QStringLiteral("lblBaudRate")));
  lblStopBits->setText(LangFileText(QStringLiteral("lblStopBits")));
  lblParity->setText(LangFileText(QStringLiteral("lblParity")));
}

// The items carry no names and TakePortInUse reads them by position, so the order must stay the
// same in both methods.
QString TfrmRS232Set::BuildDescriptor() const {
  QString descriptor =
      cbbComNO->currentText().remove(QLatin1Char(':')) + QLatin1Char(',') + cbbBaudRate->currentText();
  // Each further item only when its list has a choice; parity comes before the data bits.
  const QString parity = cbbParity->currentText();
  if (!parity.isEmpty()) descriptor += QLatin1Char(',') + ParityLetter(parity);
  if (!cbbDataBits->currentText().isEmpty()) descriptor += QLatin1Char(',') + cbbDataBits->currentText();
  if (!cbbStopBits->currentText().isEmpty()) descriptor += QLatin1Char(',') + cbbStopBits->currentText();
  const QString flow = cbbFlowControl->currentText();
  if (!flow.isEmpty()) descriptor += QLatin1Char(',') + FlowLetter(flow);
  return descriptor;
}

QString TfrmRS232Set::BuildPortDefaults() const {
  // The port is left out because it serves as the key. Unlike in BuildDescriptor, an empty choice
  // keeps its comma, so the later fields do not move.
  return cbbBaudRate->currentText() + QLatin1Char(',') + ParityLetter(cbbParity->currentText()) +
         QLatin1Char(',') + cbbDataBits->currentText() + QLatin1Char(',') + cbbStopBits->currentText() +
         QLatin1Char(',') + FlowLetter(cbbFlowControl->currentText());
}

void TfrmRS232Set::WritePortDefaults() const {
  // Like the registry key it stands in for: written when it can be, silently skipped otherwise.
  const QString file = PortDefaultsFilePath();
  // The port's name is the key, so each port has its own entry in the section.
  if (!file.isEmpty())
    plat::WriteProfileString(file, QLatin1String(kPortDefaultsSection), cbbComNO->currentText(),
                             BuildPortDefaults());
}

void TfrmRS232Set::btnOKClick() {
  // A new descriptor under a running operation would send its next open elsewhere.
  if (RefuseWhenPrinterBusy()) return;
  const QString descriptor = BuildDescriptor();
  // Remembers the last serial descriptor apart from the current port, which may later be of
  // another kind.
  gLastComPortText = descriptor;
  portdialog::StoreAndSave(descriptor, LastPortPrefix);
  // Without a data folder this writes nothing, and the confirmation goes on all the same.
  WritePortDefaults();
  portdialog::ResetOpenFlag();
  accept();
}
