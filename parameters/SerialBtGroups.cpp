// The controls of the serial-port and Bluetooth tabs, their texts, the lists and visibility the
// model gives them, and the checks of the Bluetooth texts before a write.
#include "parameters/SerialBtGroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "parameters/GroupTabLayout.h"
#include "parameters/ParamPage.h"
#include "parameters/core/SerialBtTables.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace {

namespace M = SerialBtModels;
using SerialTables::Item;
using namespace grouptab;  // the shared row layout

constexpr int kBtNameMax = 16;
constexpr int kPinMax = 4;

QComboBox* Combo(QWidget* tab, const char* name, int row) {
  auto* combo =
      Make<QComboBox>(tab, QString::fromLatin1(name), kControlLeft, Top(row), kComboWidth, kRowHeight);
  return combo;
}

// Refills a combo with texts. The choice stays by its text (the model's lists) or by its place
// (a new language, where the same place is the same choice); none when it is not there.
void RefillTexts(QComboBox* combo, const QStringList& texts, bool keepPlace) {
  if (!combo) return;
  const QString was = combo->currentText();
  const int index = combo->currentIndex();
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(texts);
  int next = combo->findText(was);
  if (keepPlace) next = index < combo->count() ? index : -1;
  if (index < 0) next = -1;
  combo->setCurrentIndex(next);
}

bool HasQuoteOrLineEnd(const QString& text) {
  return text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r')) ||
         text.contains(QLatin1Char('\n'));
}

}  // namespace

TSerialBtGroups::TSerialBtGroups(TParamPage& page) : QObject(&page), page_(page) {
  setObjectName(QStringLiteral("serialBtGroups"));
  Build();
}

TSerialBtGroups* TSerialBtGroups::Of(TParamPage& page) {
  return page.findChild<TSerialBtGroups*>(QStringLiteral("serialBtGroups"), Qt::FindDirectChildrenOnly);
}

void TSerialBtGroups::Build() {
  const TParamShellWidgets& shell = page_.Shell();
  QWidget* com = shell.tabRS232;
  QWidget* bt = shell.tabBT;
  if (!com || !bt) return;

  // ---- Serial port ----
  Box(com, "chkRwFlag_CommBaudRate", 0);
  c.lblBaudRate = Label(com, "lblBaudRate", 0);
  c.cbbBaudRate = Combo(com, "cbbBaudRate", 0);
  // The fixed items start unchosen, as every refilled list: nothing is sent until one is read or
  // picked.
  if (c.cbbBaudRate->count() == 0) {
    c.cbbBaudRate->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                             QStringLiteral("57600"), QStringLiteral("115200")});
    c.cbbBaudRate->setCurrentIndex(-1);
  }
  Box(com, "chkRwFlag_CommDataBits", 1);
  c.lblDataBits = Label(com, "lblDataBits", 1);
  c.cbbDataBits = Combo(com, "cbbDataBits", 1);
  if (c.cbbDataBits->count() == 0) {
    c.cbbDataBits->addItems({QStringLiteral("7"), QStringLiteral("8")});
    c.cbbDataBits->setCurrentIndex(-1);
  }
  Box(com, "chkRwFlag_CommParity", 2);
  c.lblParity = Label(com, "lblParity", 2);
  c.cbbParity = Combo(com, "cbbParity", 2);
  Box(com, "chkRwFlag_CommFlowControl", 3);
  c.lblFlowControl = Label(com, "lblFlowControl", 3);
  c.cmbFlowControl = Combo(com, "cmbFlowControl", 3);
  Box(com, "chkRwFlag_CommStopBits", 4);
  c.Label16 = Label(com, "Label16", 4);
  c.cbbStopBits = Combo(com, "cbbStopBits", 4);

  // ---- Bluetooth ----
  Box(bt, "chkRwFlag_BtSwitch", 0);
  c.lblBtSwitch = Label(bt, "lblBtSwitch", 0);
  c.cmbBtSwitch = Combo(bt, "cmbBtSwitch", 0);
  Box(bt, "chkRwFlag_BtName", 1);
  c.lblBTName = Label(bt, "lblBTName", 1);
  c.txtBTName = Make<QLineEdit>(bt, "txtBTName", kControlLeft, Top(1), 180, kRowHeight);
  c.txtBTName->setMaxLength(kBtNameMax);
  c.lblBTNameLen = Make<QLabel>(bt, "lblBTNameLen", kControlLeft + 186, Top(1) + 2, 150, 18);
  Box(bt, "chkRwFlag_BtSimplePairing", 2);
  c.lblBtSimplePairing = Label(bt, "lblBtSimplePairing", 2);
  c.cmbBtSimplePairing = Combo(bt, "cmbBtSimplePairing", 2);
  // The shell's support note sits beside the combo it explains.
  if (QLineEdit* note = shell.txtSupport_BtSimplePairing)
    note->setGeometry(kControlLeft + kComboWidth + 6, Top(2), 200, kRowHeight);
  Box(bt, "chkRwFlag_BtPwd", 3);
  c.lblBTPWD = Label(bt, "lblBTPWD", 3);
  c.txtBTPWD = Make<QLineEdit>(bt, "txtBTPWD", kControlLeft, Top(3), 80, kRowHeight);
  // The PIN is a secret: masked unless the user asks to see it; digits only, as the page filters
  // them, and at most four typed. No length limit on the edit itself: a longer value put there (a
  // parameter file) must reach the write's check, not be cut silently.
  c.txtBTPWD->setEchoMode(QLineEdit::Password);
  c.txtBTPWD->setProperty(kKeyProperty, kDigitsFilter);
  c.txtBTPWD->installEventFilter(&page_);
  c.txtBTPWD->installEventFilter(this);
  pinEdit_ = c.txtBTPWD.get();
  c.btnShowBTPWD = Make<QPushButton>(bt, "btnShowBTPWD", kControlLeft + 86, Top(3) - 2, 70, 26);
  c.btnShowBTPWD->setCheckable(true);
  c.lblBTPWDLen = Make<QLabel>(bt, "lblBTPWDLen", kControlLeft + 162, Top(3) + 2, 120, 18);
  Box(bt, "chkRwFlag_BtMacAddr", 4);
  c.lblMAC = Label(bt, "lblMAC", 4);
  for (int i = 0; i < 6; ++i) {
    auto* e = Make<QLineEdit>(bt, QStringLiteral("txtBT_MAC%1").arg(i + 1), kControlLeft + i * kOctetStep,
                              Top(4), kOctetWidth, kRowHeight);
    e->setMaxLength(2);
    e->setEnabled(false);
    e->setReadOnly(true);
    c.txtBT_MAC << e;
  }

  ConnectGuarded(c.btnShowBTPWD.data(), &QPushButton::toggled, this, "frmSetTool.btnShowBTPWDClick",
                 [this](bool on) { ShowPin(on); });
}

bool TSerialBtGroups::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || watched != pinEdit_) return false;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
    return false;  // editing keys
  return c.txtBTPWD->text().size() - c.txtBTPWD->selectedText().size() >= kPinMax;
}

void TSerialBtGroups::ShowPin(bool shown) {
  if (c.txtBTPWD) c.txtBTPWD->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  if (c.btnShowBTPWD && c.btnShowBTPWD->isChecked() != shown) c.btnShowBTPWD->setChecked(shown);
}

bool TSerialBtGroups::SerialListsByKey(const TParamContext& x) {
  return x.generation == 1 || x.InList(M::Three);
}

TSerialTables TSerialBtGroups::Tables(const TParamContext& x) const {
  return SerialTablesFor(x);
}

void TSerialBtGroups::FillSerialCombos(const TParamContext& x, bool keepPlace) {
  if (!gKotugiVar) return;
  const TSerialTables t = Tables(x);
  // The session store keeps the key-path lists; the parity texts are the language's on both paths,
  // so that a choice read on one path is written back as the same choice on the other.
  gKotugiVar->ParityList = t.parityKey;
  gKotugiVar->FlowControlList = t.flowKey;
  gKotugiVar->StopBitsList = t.stopKey;
  const bool byKey = SerialListsByKey(x);
  RefillTexts(c.cbbParity, SerialTables::Displays(t.parityKey), keepPlace);
  RefillTexts(c.cmbFlowControl, SerialTables::Displays(byKey ? t.flowKey : t.flowText), keepPlace);
  RefillTexts(c.cbbStopBits, SerialTables::Displays(t.stopKey), keepPlace);
}

void TSerialBtGroups::ApplyLanguage() {
  if (c.btnShowBTPWD) c.btnShowBTPWD->setText(T("btnShowWPWD"));
  if (c.Label16) c.Label16->setText(T("lblStopBits"));
  // The lists whose texts are the language's, refilled with the choice kept.
  const TParamContext x = page_.TakeContext();
  FillSerialCombos(x, true);
  if (gKotugiVar) {
    gKotugiVar->FillBtSimplePairingList(&gKotugiVar->BtSimplePairingList);
    QStringList bt;
    gKotugiVar->FillBtSwitchList(&bt);
    RefillTexts(c.cmbBtSimplePairing, SerialTables::Displays(gKotugiVar->BtSimplePairingList), true);
    RefillTexts(c.cmbBtSwitch, SerialTables::Displays(bt), true);
  }
}

void TSerialBtGroups::ApplyModel(const TParamContext& x) {
  if (!gKotugiVar) return;
  // A model applied again (every read does so) keeps the choices shown when its lists hold them.
  FillSerialCombos(x, false);
  gKotugiVar->FillBtSimplePairingList(&gKotugiVar->BtSimplePairingList);
  RefillTexts(c.cmbBtSimplePairing, SerialTables::Displays(gKotugiVar->BtSimplePairingList), false);
  QStringList bt;
  gKotugiVar->FillBtSwitchList(&bt);
  RefillTexts(c.cmbBtSwitch, SerialTables::Displays(bt), false);
  const auto show = [](QWidget* w, bool on) {
    if (w) w->setVisible(on);
  };
  const bool dataBits = x.Ftn(FTNNo_DataBits);
  for (QWidget* w :
       {static_cast<QWidget*>(c.cbbDataBits.data()), static_cast<QWidget*>(c.lblDataBits.data()),
        static_cast<QWidget*>(c.cbbParity.data()), static_cast<QWidget*>(c.lblParity.data()),
        static_cast<QWidget*>(c.cmbFlowControl.data()), static_cast<QWidget*>(c.lblFlowControl.data()),
        static_cast<QWidget*>(c.cbbStopBits.data()), static_cast<QWidget*>(c.Label16.data())})
    show(w, dataBits);
  const bool btSwitch = gKotugiVar->HasBtSwitchSetting();
  show(c.cmbBtSwitch, btSwitch);
  show(c.lblBtSwitch, btSwitch);
  ShowPin(false);
}

bool TSerialBtGroups::CheckBtTexts(const TParamContext& x, QString& message) const {
  message.clear();
  if (x.InList(ParamModels::Page2Family)) return true;
  struct Text {
    const char* box;
    QLineEdit* edit;
    QLabel* label;
    bool offered;
  } const texts[] = {
      {"chkRwFlag_BtName", c.txtBTName, c.lblBTName, x.Ftn(FTNNo_Bluetooth_0_Name) || x.InList(M::Three)},
      {"chkRwFlag_BtPwd", c.txtBTPWD, c.lblBTPWD, x.Ftn(FTNNo_Bluetooth_0_Pwd) || x.InList(M::Three)},
  };
  for (const Text& t : texts) {
    if (!t.offered || !t.edit || !page_.Ticked(t.box)) continue;
    // A quote would end the quoted value early, a line end the whole command.
    if (HasQuoteOrLineEnd(t.edit->text().trimmed())) {
      message = FormatLangText(LangText(QStringLiteral("Lang_Bt_BadChar")),
                               {t.label ? t.label->text().trimmed() : QString()});
      return false;
    }
  }
  return true;
}
