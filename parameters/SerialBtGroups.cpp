// The controls of the serial-port and Bluetooth tabs, their texts, the lists and visibility the
// model gives them, and the checks of the Bluetooth texts before a write.
#include "parameters/SerialBtGroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/ui/LangWidgets.h"
#include "parameters/ParamPage.h"
#include "parameters/RowTabs.h"
#include "parameters/core/SerialBtTables.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace {

using rowtab::kRowHeight;
using rowtab::TColumn;
using Controls = TSerialBtGroups::Controls;
using Place = rowtab::TPlace<Controls>;
using C = Controls;

constexpr int kBtNameMax = 16;
constexpr int kPinMax = 4;
constexpr int kSerialBtLabelWidth = 120;
constexpr int kSerialBtComboWidth = 150;
constexpr rowtab::TWidths kSerialBtWidths{kSerialBtComboWidth, 0};

// Where each row of the two tabs puts its controls.
const Place kSerialBtPlaces[] = {
    // tabRS232
    {.control = "cbbBaudRate", .label = &C::lblBaudRate, .combo = &C::cbbBaudRate},
    {.control = "cbbDataBits", .label = &C::lblDataBits, .combo = &C::cbbDataBits},
    {.control = "cbbParity", .label = &C::lblParity, .combo = &C::cbbParity},
    {.control = "cmbFlowControl", .label = &C::lblFlowControl, .combo = &C::cmbFlowControl},
    {.control = "cbbStopBits", .label = &C::Label16, .combo = &C::cbbStopBits},
    // tabBT
    {.control = "cmbBtSwitch", .label = &C::lblBtSwitch, .combo = &C::cmbBtSwitch},
    {.control = "txtBTName", .label = &C::lblBTName, .edit = &C::txtBTName, .width = 180},
    {.control = "cmbBtSimplePairing", .label = &C::lblBtSimplePairing, .combo = &C::cmbBtSimplePairing},
    {.control = "txtBTPWD", .label = &C::lblBTPWD, .edit = &C::txtBTPWD, .width = 80},
    {.control = "txtBT_MAC", .label = &C::lblMAC, .parts = &C::txtBT_MAC},
};

// Refills a combo with texts. A new language keeps the choice by its place (the same place is the
// same value); a model applied again (every read does so) leaves none, so that a read that brings
// nothing shows nothing rather than an earlier printer's value.
void RefillTexts(QComboBox* combo, const QStringList& texts, bool keepPlace) {
  if (!combo) return;
  const int index = combo->currentIndex();
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(texts);
  combo->setCurrentIndex(keepPlace && index < combo->count() ? index : -1);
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
  TColumn comRows{com, 4, kSerialBtLabelWidth};
  rowtab::BuildRows<Controls>(
      c, SerialRows(), kSerialBtPlaces, kSerialBtWidths, comRows, [&](const TParamRow& row, TColumn&) {
        // The fixed items start unchosen, as every refilled list: nothing is sent until one is read
        // or picked.
        if (rowtab::IsRow(row, "cbbBaudRate") && c.cbbBaudRate->count() == 0) {
          c.cbbBaudRate->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                                   QStringLiteral("57600"), QStringLiteral("115200")});
          c.cbbBaudRate->setCurrentIndex(-1);
        } else if (rowtab::IsRow(row, "cbbDataBits") && c.cbbDataBits->count() == 0) {
          c.cbbDataBits->addItems({QStringLiteral("7"), QStringLiteral("8")});
          c.cbbDataBits->setCurrentIndex(-1);
        }
      });

  // ---- Bluetooth ----
  TColumn btRows{bt, 4, kSerialBtLabelWidth};
  rowtab::BuildRows<Controls>(
      c, BtRows(), kSerialBtPlaces, kSerialBtWidths, btRows, [&](const TParamRow& row, TColumn& col) {
        const int x = col.ControlLeft();
        if (rowtab::IsRow(row, "txtBTName")) {
          c.txtBTName->setMaxLength(kBtNameMax);
          c.lblBTNameLen = col.Beside<QLabel>("lblBTNameLen", x + 186, 2, 150, 18);
        } else if (rowtab::IsRow(row, "cmbBtSimplePairing")) {
          // The shell's support note sits beside the combo it explains.
          if (QLineEdit* note = shell.txtSupport_BtSimplePairing)
            note->setGeometry(x + kSerialBtComboWidth + 6, col.Top(), 200, kRowHeight);
        } else if (rowtab::IsRow(row, "txtBTPWD")) {
          // The PIN is a secret: masked unless the user asks to see it; digits only, as the page
          // filters them, and at most four typed. No length limit on the edit itself: a longer value
          // put there (a parameter file) must reach the write's check, not be cut silently.
          c.txtBTPWD->setEchoMode(QLineEdit::Password);
          c.txtBTPWD->setProperty(rowtab::kKeyProperty, rowtab::kDigitsFilter);
          c.txtBTPWD->installEventFilter(&page_);
          c.txtBTPWD->installEventFilter(this);
          pinEdit_ = c.txtBTPWD.get();
          c.btnShowBTPWD = col.Beside<QPushButton>("btnShowBTPWD", x + 86, -2, 70, 26);
          c.btnShowBTPWD->setCheckable(true);
          c.lblBTPWDLen = col.Beside<QLabel>("lblBTPWDLen", x + 162, 2, 120, 18);
        } else if (rowtab::IsRow(row, "txtBT_MAC")) {
          // The module's own MAC: shown, never typed.
          for (const QPointer<QLineEdit>& e : c.txtBT_MAC) {
            e->setMaxLength(2);
            e->setEnabled(false);
            e->setReadOnly(true);
          }
        }
      });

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

bool TSerialBtGroups::SerialListsByKey(const TParamSnapshot& x) {
  return x.generation == 1 || x.InList(FirstFamilyWithEmptyModels);
}

TSerialTables TSerialBtGroups::Tables(const TParamSnapshot& x) const {
  return SerialTablesFor(x);
}

void TSerialBtGroups::FillSerialCombos(const TParamSnapshot& x, bool keepPlace) {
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
  ApplyCaptionKeys({
      // tabRS232
      {c.lblBaudRate, "lblBaudRate"},
      {c.lblDataBits, "lblDataBits"},
      {c.lblParity, "lblParity"},
      {c.lblFlowControl, "lblFlowControl"},
      {c.Label16, "lblStopBits"},
      // tabBT
      {c.lblBTName, "lblBTName"},
      {c.lblBTNameLen, "lblBTNameLen"},
      {c.lblBTPWD, "lblBTPWD"},
      {c.btnShowBTPWD, "btnShowWPWD"},
      {c.lblBTPWDLen, "lblBTPWDLen"},
      {c.lblMAC, "lblMAC"},
  });
  SetControlCaption(c.lblBtSwitch, LangText(QStringLiteral("Lang_gemesok_00010006_11")));
  SetControlCaption(c.lblBtSimplePairing, LangText(QStringLiteral("Lang_Word_simple_pairing")));
  // The lists whose texts are the language's, refilled with the choice kept.
  FillSerialCombos(page_.TakeContext(), true);
}

void TSerialBtGroups::ApplyStoreLanguage() {
  if (!gKotugiVar) return;
  gKotugiVar->FillBtSimplePairingList(&gKotugiVar->BtSimplePairingList);
  RefillTexts(c.cmbBtSimplePairing, SerialTables::Displays(gKotugiVar->BtSimplePairingList), true);
  QStringList bt;
  gKotugiVar->FillBtSwitchList(&bt);
  if (c.cmbBtSwitch) {
    const QSignalBlocker block(c.cmbBtSwitch);
    gKotugiVar->FillComboFromListValues(c.cmbBtSwitch, &bt);
  }
}

void TSerialBtGroups::ApplyModel(const TParamSnapshot& x) {
  if (!gKotugiVar) return;
  // The lists of the model, none chosen: the switch and simple pairing as the serial items.
  FillSerialCombos(x, false);
  gKotugiVar->FillBtSimplePairingList(&gKotugiVar->BtSimplePairingList);
  RefillTexts(c.cmbBtSimplePairing, SerialTables::Displays(gKotugiVar->BtSimplePairingList), false);
  QStringList bt;
  gKotugiVar->FillBtSwitchList(&bt);
  RefillTexts(c.cmbBtSwitch, SerialTables::Displays(bt), false);
  // The serial rows and the Bluetooth switch row are shown by the page's rules after the defaults
  // and for the tabs.
  ShowPin(false);
}

bool TSerialBtGroups::CheckBtTexts(const TParamSnapshot& x, QString& message) const {
  message.clear();
  if (x.InList(CompactModels)) return true;
  struct Text {
    const char* box;
    QLineEdit* edit;
    QLabel* label;
    bool offered;
  } const texts[] = {
      {"chkRwFlag_BtName", c.txtBTName, c.lblBTName,
       x.Ftn(FTNNo_Bluetooth_0_Name) || x.InList(FirstFamilyWithEmptyModels)},
      {"chkRwFlag_BtPwd", c.txtBTPWD, c.lblBTPWD,
       x.Ftn(FTNNo_Bluetooth_0_Pwd) || x.InList(FirstFamilyWithEmptyModels)},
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
