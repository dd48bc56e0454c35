/*
 * Lets the user read, change and send a printer's Bluetooth module settings through modal dialogs.
 * Button clicks arrive through ConnectGuarded; a handler fetches the device from gKotugiVar and,
 * except in the frame's read, opens a TPortSession before it talks to the printer. The settings
 * dialog must first read, which enables its Set button; a write then turns the shown texts back
 * into printer values and restarts the printer. Both directions use the switch table and the
 * store's BtOnOffPairs array, whose text half InitLanguage fills, so the language texts must be
 * loaded before a read or write.
 */
#include "parameters/BluetoothDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <exception>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangMessages.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

constexpr int kSvcmaskLength = 4;
// Wider than a valid mask on purpose of neither field: the edits take up to 16 characters, and the
// length of a mask is checked separately by IsValidSvcmask.
constexpr int kEditMax = 16;
constexpr uint32_t kModuleCommandPauseMs = 100;
constexpr int kDialogRowTop = 12;
constexpr int kDialogRowStep = 32;
constexpr int kDialogLabelWidth = 150;
constexpr int kFieldLeft = 170;
constexpr int kFieldWidth = 160;

// Null while there is no session store or it holds no device, so callers test the result before
// opening a port.
TDevPrt* Dev() {
  return gKotugiVar ? gKotugiVar->DevPrt : nullptr;
}

QString S(const char* key) {
  return gKotugiVar ? gKotugiVar->GetLangText(QString::fromLatin1(key)) : QString();
}

using ui::Make;

// The tag in errno_ is appended directly to the exception text, without a space. Without
// gGlobalVar the message is dropped silently.
void ShowBreakDown(const std::exception& e, const char* errno_) {
  if (gGlobalVar)
    gGlobalVar->ShowError(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                          QString::fromUtf8(e.what()) + QString::fromLatin1(errno_));
}

// The index of the switch pair (simple pairing 0, multiple connections 1, random address 2) in
// the session store's Bluetooth value array: value on, value off, text on, text off.
QString PairDisplay(int pair, const QString& value) {
  // Each pair takes four slots, so pair 1 starts at slot 4: a value equal to slot 4 gives the text
  // in slot 6, and one equal to slot 5 gives slot 7. The match is exact, so the caller trims the
  // reply first. Anything else gives an empty string.
  if (!gKotugiVar) return {};
  const auto& a = gKotugiVar->BtOnOffPairs;
  if (value == a[pair * 4]) return a[pair * 4 + 2];
  if (value == a[pair * 4 + 1]) return a[pair * 4 + 3];
  return {};
}

// The inverse of PairDisplay: for pair 1 the text in slot 6 gives the value in slot 4, and slot 7
// gives slot 5. An empty result means no match, which WriteBtSettings counts as a failure instead
// of sending it.
QString PairValue(int pair, const QString& display) {
  if (!gKotugiVar) return {};
  const auto& a = gKotugiVar->BtOnOffPairs;
  if (display == a[pair * 4 + 2]) return a[pair * 4];
  if (display == a[pair * 4 + 3]) return a[pair * 4 + 1];
  return {};
}

// The module's on/off switches in pair order (the index PairDisplay and PairValue take): the
// feature that shows each, the setting it reads and writes, its caption and its list. The read and
// the write go through this one table so that a switch cannot be read under one name and written
// under another.
struct TBtSwitch {
  const QString& feature;
  const char* name;
  // Plain pointers copied from the dialog's members, so an entry is good only while the dialog's
  // controls live. The functions here build the table afresh and drop it on return.
  QLabel* label;
  QComboBox* combo;
};

// Also bounds the loops that index BtOnOffPairs. Three pairs of four slots reach up to slot 11, so
// a further switch needs four more slots there as well as a row in BtSwitches.
constexpr int kBtSwitchCount = 3;

// The position of a row is its pair number. Moving a row without moving its slots in BtOnOffPairs
// would translate one switch with another's values.
std::array<TBtSwitch, kBtSwitchCount> BtSwitches(const TfrmSet_Bt_1& d) {
  return {{{FTNNo_Bluetooth_0_SimplePairing, kCmd_bt_simple_pairing, d.lblbt_simple_pairing,
            d.cmbbt_simple_pairing},
           {FTNNo_Bluetooth_0_MultiConn, kCmd_bt_multiconn, d.lblbt_multiconn, d.cmbbt_multiconn},
           {FTNNo_Bluetooth_0_Randomaddr, kCmd_bt_randomaddr, d.lblbt_randomaddr, d.cmbbt_randomaddr}}};
}

// Changes a to z only and leaves every other character as it is, whatever the locale: "18f0"
// becomes "18F0". The text is taken by value, so the caller's string stays unchanged.
QString UpperAscii(QString text) {
  for (QChar& c : text)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  return text;
}

}  // namespace

// Only the length counts, not which characters they are: " 18F0 " passes with four after trimming,
// "18F" fails with three. Callers must trim again before sending, because the text itself is not
// altered here.
bool IsValidSvcmask(const QString& text) {
  return text.trimmed().size() == kSvcmaskLength;
}

// ---- Advanced settings ----

TfrmAdvancedSettings::TfrmAdvancedSettings(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAdvancedSettings"));
  // Created without a size, because the size depends on how many button rows the supported
  // features fill. It is set at the end of the constructor.
  pnlA = Make<QWidget>(this, "pnlA", 0, 0, 0, 0);
  btnSetBTFunction = Make<QPushButton>(pnlA, "btnSetBTFunction", 0, 0, 150, 36);
  ConnectGuarded(btnSetBTFunction.data(), &QPushButton::clicked, this,
                 "frmAdvancedSettings.btnSetBTFunctionClick", [this] { btnSetBTFunctionClick(); });
  InitLanguage();
  int rows = 0;
  if (gKotugiVar) {
    // The grid lives in the session store and outlasts this dialog, so it is reset before a button
    // is placed. Otherwise Rows, read below, could still count an earlier use.
    gKotugiVar->ResetButtonGrid();
    if (FeatureSupported(FTNNo_Bluetooth_0_SetBTFun)) {
      btnSetBTFunction->show();
      gKotugiVar->PlaceButtonInGrid(btnSetBTFunction);
    } else {
      btnSetBTFunction->hide();
    }
    rows = gKotugiVar->ButtonGrid.Rows;
  }
  const int gap = 6;
  // Always wide enough for three columns, even with fewer buttons. With the button at its created
  // 150 by 36, the width is 450 + 12 + 12 = 474, and one row gives a height of 36 + 12 + 0 = 48.
  const int width = btnSetBTFunction->width() * 3 + gap * 2 + gap * 2;
  // No button leaves a strip of one gap.
  const int height = btnSetBTFunction->height() * rows + gap * 2 + gap * (rows - 1);
  pnlA->setGeometry(0, 0, width, height);
  setFixedSize(width, height);
}

void TfrmAdvancedSettings::InitLanguage() {
  setWindowTitle(LangText(QStringLiteral("Lang_Word_AdvancedS1")));
  btnSetBTFunction->setText(LangText(QStringLiteral("Lang_Word_SetBTFunction")));
}

void TfrmAdvancedSettings::btnSetBTFunctionClick() {
  // Lives on the stack: exec returns when the dialog is closed, and its controls and read values
  // go with it. Each opening therefore starts unread, with Set disabled.
  TfrmSet_Bt_1 dialog(this);
  dialog.exec();
}

// ---- Bluetooth settings ----

TfrmSet_Bt_1::TfrmSet_Bt_1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSet_Bt_1"));
  // The height is 5 * 32 + 60 = 220. The button row, the sixth, starts at 12 + 160 = 172 and ends
  // at 200, which leaves 20 below it.
  pnlBt = Make<QWidget>(this, "pnlBt", 0, 0, 360, 5 * kDialogRowStep + 60);
  // Labels sit 3 lower than their row's top to line up with the taller fields. The result goes
  // through a plain pointer because a QPointer member cannot bind to a QLabel*& parameter.
  const auto row = [this](const char* label, int n, QLabel*& l) {
    l = Make<QLabel>(pnlBt, label, 12, kDialogRowTop + n * kDialogRowStep + 3, kDialogLabelWidth, 20);
  };
  QLabel* l = nullptr;
  row("lblbt_simple_pairing", 0, l);
  lblbt_simple_pairing = l;
  cmbbt_simple_pairing =
      Make<QComboBox>(pnlBt, "cmbbt_simple_pairing", kFieldLeft, kDialogRowTop, kFieldWidth, 24);
  row("lblbt_multiconn", 1, l);
  lblbt_multiconn = l;
  cmbbt_multiconn =
      Make<QComboBox>(pnlBt, "cmbbt_multiconn", kFieldLeft, kDialogRowTop + kDialogRowStep, kFieldWidth, 24);
  row("lblbt_randomaddr", 2, l);
  lblbt_randomaddr = l;
  cmbbt_randomaddr = Make<QComboBox>(pnlBt, "cmbbt_randomaddr", kFieldLeft,
                                     kDialogRowTop + 2 * kDialogRowStep, kFieldWidth, 24);
  row("lblbt_svcmask", 3, l);
  lblbt_svcmask = l;
  edtbt_svcmask = Make<QLineEdit>(pnlBt, "edtbt_svcmask", kFieldLeft, kDialogRowTop + 3 * kDialogRowStep,
                                  kFieldWidth, 24);
  edtbt_svcmask->setMaxLength(kEditMax);
  row("lblBt_get_version", 4, l);
  lblBt_get_version = l;
  edtBt_get_version = Make<QLineEdit>(pnlBt, "edtBt_get_version", kFieldLeft,
                                      kDialogRowTop + 4 * kDialogRowStep, kFieldWidth, 24);
  edtBt_get_version->setMaxLength(kEditMax);
  btnBt_enter_otaClick =
      Make<QPushButton>(pnlBt, "btnBt_enter_otaClick", 12, kDialogRowTop + 5 * kDialogRowStep, 160, 28);
  btnBt_para_reset =
      Make<QPushButton>(pnlBt, "btnBt_para_reset", 182, kDialogRowTop + 5 * kDialogRowStep, 160, 28);
  // Placed directly under pnlBt by its height, so a change to the rows above moves this panel and
  // the dialog's size with it.
  pnlA = Make<QWidget>(this, "pnlA", 0, pnlBt->height(), 360, 44);
  btnGet = Make<QPushButton>(pnlA, "btnGet", 100, 8, 75, 28);
  btnSet = Make<QPushButton>(pnlA, "btnSet", 185, 8, 75, 28);
  // Nothing is written before the settings have been read once.
  btnSet->setEnabled(false);
  setFixedSize(360, pnlBt->height() + pnlA->height());

  // The member pointer is captured by value, since the connection outlives this lambda's call.
  const auto click = [this](QPushButton* b, const char* tag, void (TfrmSet_Bt_1::*handler)()) {
    ConnectGuarded(b, &QPushButton::clicked, this, tag, [this, handler] { (this->*handler)(); });
  };
  click(btnGet, "frmSet_Bt_1.btnGetClick", &TfrmSet_Bt_1::btnGetClick);
  click(btnSet, "frmSet_Bt_1.btnSetClick", &TfrmSet_Bt_1::btnSetClick);
  click(btnBt_enter_otaClick, "frmSet_Bt_1.btnBt_enter_otaClickClick",
        &TfrmSet_Bt_1::btnBt_enter_otaClickClick);
  click(btnBt_para_reset, "frmSet_Bt_1.btnBt_para_resetClick", &TfrmSet_Bt_1::btnBt_para_resetClick);
  // Must follow the creation of the controls: it sets their texts, fills the lists and applies the
  // features, and it uses these pointers without a null test.
  InitLanguage();
}

// Can run again for a language change, but it empties the choices of the three switches. They then
// need a new read or a new choice before they are sent.
void TfrmSet_Bt_1::InitLanguage() {
  setWindowTitle(LangText(QStringLiteral("Lang_Word_SetBTFunction")));
  lblbt_simple_pairing->setText(LangText(QStringLiteral("Lang_Word_simple_pairing")));
  lblbt_multiconn->setText(LangText(QStringLiteral("Lang_Word_multiconn")));
  lblbt_randomaddr->setText(LangText(QStringLiteral("Lang_Word_randomaddr")));
  lblbt_svcmask->setText(LangText(QStringLiteral("Lang_Word_svcmask")));
  btnGet->setText(LangText(QStringLiteral("Lang_Word_Read")));
  btnSet->setText(LangText(QStringLiteral("Lang_Word_Set")));
  const auto switches = BtSwitches(*this);
  for (int pair = 0; pair < kBtSwitchCount; ++pair) {
    const QString on = LangText(QStringLiteral("Lang_Word_Open"));
    const QString off = LangText(QStringLiteral("Lang_Word_Close"));
    // The store gets the very strings the list shows. PairDisplay and PairValue compare by these
    // texts, so a difference would leave a read without a choice and make a write fail. Pair 2
    // fills slots 10 and 11; its values in slots 8 and 9 are not touched.
    if (gKotugiVar) {
      gKotugiVar->BtOnOffPairs[pair * 4 + 2] = on;
      gKotugiVar->BtOnOffPairs[pair * 4 + 3] = off;
    }
    // Cleared first so that a repeated call does not double the entries.
    switches[pair].combo->clear();
    switches[pair].combo->addItems({on, off});
    // Qt selects the first entry when items are added to an empty list. Without this line, a
    // switch that was never read would look switched on and would be sent so.
    switches[pair].combo->setCurrentIndex(-1);
  }
  lblBt_get_version->setText(S("Lang_Word_bt_version"));
  btnBt_enter_otaClick->setText(S("Lang_IntoUpdate"));
  btnBt_para_reset->setText(S("Lang_bt_para_reset"));
  ApplyBtFeatures();
}

// Shows or hides a label together with its field. Reading and writing ask FeatureSupported for the
// same features, so a hidden setting is neither queried nor sent.
void TfrmSet_Bt_1::ApplyBtFeatures() {
  // The version is only displayed; nothing in the write path uses it.
  edtBt_get_version->setReadOnly(true);
  edtBt_get_version->setEnabled(false);
  const struct {
    const QString& feature;
    QList<QWidget*> controls;
  } rows[] = {
      {FTNNo_Bluetooth_0_SimplePairing, {lblbt_simple_pairing, cmbbt_simple_pairing}},
      {FTNNo_Bluetooth_0_MultiConn, {lblbt_multiconn, cmbbt_multiconn}},
      {FTNNo_Bluetooth_0_Randomaddr, {lblbt_randomaddr, cmbbt_randomaddr}},
      {FTNNo_Bluetooth_0_Svcmask, {lblbt_svcmask, edtbt_svcmask}},
      {FTNNo_Bluetooth_0_Version, {lblBt_get_version, edtBt_get_version}},
      {FTNNo_Bluetooth_0_EnterOta, {btnBt_enter_otaClick}},
      {FTNNo_Bluetooth_0_ParaReset, {btnBt_para_reset}},
  };
  for (const auto& r : rows) {
    const bool on = FeatureSupported(r.feature);
    for (QWidget* w : r.controls) w->setVisible(on);
  }
}

// Needs the port already opened by the caller. The order is switches, mask, version; a switch or
// mask without an answer ends the read with false, while a missing version still counts as a
// complete read.
bool TfrmSet_Bt_1::ReadBtSettings() {
  TDevPrt* dev = Dev();
  if (!dev) return false;
  // A read starts from nothing: what an earlier read or the user left is no printer's value now,
  // and what this read does not bring (a setting it stops before) stays without one.
  const auto switches = BtSwitches(*this);
  for (const TBtSwitch& s : switches) s.combo->setCurrentIndex(-1);
  edtbt_svcmask->clear();
  for (int pair = 0; pair < kBtSwitchCount; ++pair) {
    const auto& s = switches[pair];
    if (!FeatureSupported(s.feature)) continue;
    int count = 0;
    QString reply;
    dev->GetVal(QByteArray(s.name), count, reply);
    // Only an empty text together with a zero count means no answer. An empty text with another
    // count goes on to the lookup.
    if (reply.isEmpty() && count == 0) return false;
    // A word the pair does not hold shows no choice.
    s.combo->setCurrentIndex(s.combo->findText(PairDisplay(pair, reply.trimmed())));
  }
  if (FeatureSupported(FTNNo_Bluetooth_0_Svcmask)) {
    QString mask;
    // Success is 1 here. The false goes with the session the caller holds; the service-mask frame,
    // which opens none for its read, passes true.
    if (dev->GetBtSvcMask(false, mask) != 1) return false;
    edtbt_svcmask->setText(UpperAscii(mask));
  }
  if (!FeatureSupported(FTNNo_Bluetooth_0_Version)) return true;
  QString version;
  if (dev->GetBtVersion(false, version) == 1) edtBt_get_version->setText(UpperAscii(version));
  return true;
}

void TfrmSet_Bt_1::btnGetClick() {
  TDevPrt* dev = Dev();
  if (!dev) return;
  TPortSession port(PortBox::Show, PortRoute::Channel);
  if (!port) return;
  try {
    ReadBtSettings();
    // Enabled also after a read that stopped early, because its result is not used. That is
    // harmless to the settings not reached: they have no value, so a write lists them instead of
    // sending them. An exception skips this line and leaves the button as it was.
    btnSet->setEnabled(true);
    port.Close(PortBox::Quiet);
  } catch (const std::exception& e) {
    // The port is closed before the message, so it is not held while the user reads it.
    port.Close(PortBox::Quiet);
    ShowBreakDown(e, "(ERRNO:20191013_083301)");
  }
}

// Runs before the port is opened, so a refused mask costs no traffic and leaves the switches
// unsent too. A mask the printer does not support passes, since its field is hidden and not
// written.
bool TfrmSet_Bt_1::CheckSvcmaskInput() {
  // An empty mask is no mask to refuse: it is not sent, and the end box names it.
  if (!FeatureSupported(FTNNo_Bluetooth_0_Svcmask) || edtbt_svcmask->text().trimmed().isEmpty() ||
      IsValidSvcmask(edtbt_svcmask->text()))
    return true;
  ShowInfoBox(LangText(QStringLiteral("Lang_bt_svcmask_IsNotValid")));
  return false;
}

// Goes on after a failed setting, so one refusal does not hold back the rest; ok remembers it.
// Settings without a value go to notSent_ and do not make the result false. The caller holds the
// port and has checked the mask's length.
bool TfrmSet_Bt_1::WriteBtSettings() {
  TDevPrt* dev = Dev();
  if (!dev) return false;
  bool ok = true;
  const auto switches = BtSwitches(*this);
  // Emptied on each write, or the end box would repeat lines from an earlier one.
  notSent_.clear();
  for (int pair = 0; pair < kBtSwitchCount; ++pair) {
    const auto& s = switches[pair];
    if (!FeatureSupported(s.feature)) continue;
    if (s.combo->currentIndex() < 0) {
      notSent_ << FormatLangText(LangText(QStringLiteral("Lang_Param_NotWritten")), {s.label->text()});
      continue;
    }
    const QString value = PairValue(pair, s.combo->currentText());
    // An empty value short-circuits, so nothing is sent for it. SetVal reports success with 0,
    // whereas SetBtSvcMask below reports it with 1.
    if (value.isEmpty() || dev->SetVal(QByteArray(s.name), value) != 0) ok = false;
  }
  if (FeatureSupported(FTNNo_Bluetooth_0_Svcmask)) {
    const QString mask = edtbt_svcmask->text().trimmed();
    if (mask.isEmpty())
      notSent_ << FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenEmpty")), {lblbt_svcmask->text()});
    else if (dev->SetBtSvcMask(false, mask) != 1)
      ok = false;
  }
  return ok;
}

// The order is check, open, write, close, restart, report. The result waits in ok and error so
// that the closing steps run before any end box.
void TfrmSet_Bt_1::btnSetClick() {
  if (!CheckSvcmaskInput()) return;
  TDevPrt* dev = Dev();
  if (!dev) return;
  TPortSession port(PortBox::Show, PortRoute::Channel);
  if (!port) return;
  bool ok = false;
  QString error;
  try {
    ok = WriteBtSettings();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  // The closing steps run also after a failed step.
  port.Close(PortBox::Quiet);
  // Called with true after the port session is closed; the handlers that restart the printer
  // inside their open session pass false.
  dev->DoResetPrinter(true);
  // An exception with an empty text is not lost: ok was never assigned, so it ends in the failure
  // box below.
  if (!error.isEmpty()) {
    if (gGlobalVar)
      gGlobalVar->ShowError(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + error +
                            QStringLiteral("(ERRNO:20191013_090801)"));
    return;
  }
  // Saved is said only when every setting went out, with the settings it had no value for.
  if (ok)
    ShowInfoBox(QStringList{gTxt_msgSSC, gTxt_msgSRP}.join(QStringLiteral("\r\n")) +
                (notSent_.isEmpty() ? QString() : QStringLiteral("\r\n") + notSent_.join(QStringLiteral("\r\n"))));
  else
    ShowErrorBox(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_fail")) +
                  LangText(QStringLiteral("Lang_Word_Exclamation")));
}

void TfrmSet_Bt_1::btnBt_enter_otaClickClick() {
  TDevPrt* dev = Dev();
  if (!dev) return;
  TPortSession port(PortBox::Show, PortRoute::Channel);
  if (!port) return;
  dev->DoBtEnterOta(false);
  // Gives the module 100 ms after the command before the user is told. The command's outcome is
  // not checked, so the box says only that it was issued.
  plat::Sleep(kModuleCommandPauseMs);
  ShowInfoBox(LangText(QStringLiteral("Lang_EnterOTAUpdate")));
  port.Close(PortBox::Quiet);
}

// The parameter reset goes first and gets 100 ms before the printer restarts, so that the restart
// does not follow right on the command. Both use the same open port, which is closed after the
// box.
void TfrmSet_Bt_1::btnBt_para_resetClick() {
  TDevPrt* dev = Dev();
  if (!dev) return;
  TPortSession port(PortBox::Show, PortRoute::Channel);
  if (!port) return;
  dev->DoBtResetParams(false);
  plat::Sleep(kModuleCommandPauseMs);
  dev->DoResetPrinter(false);
  ShowInfoBox(LangText(QStringLiteral("Lang_bt_ParaReseted")));
  port.Close(PortBox::Quiet);
}

// ---- Service mask ----

TfraSet_Bt_svcmask::TfraSet_Bt_svcmask(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("fraSet_Bt_svcmask"));
  resize(340, 80);
  lblbt_svcmask = Make<QLabel>(this, "lblbt_svcmask", 12, 14, 120, 20);
  edtbt_svcmask = Make<QLineEdit>(this, "edtbt_svcmask", 140, 12, 180, 24);
  edtbt_svcmask->setMaxLength(kEditMax);
  btnGetbt_svcmask = Make<QPushButton>(this, "btnGetbt_svcmask", 140, 44, 85, 28);
  btnSetbt_svcmask = Make<QPushButton>(this, "btnSetbt_svcmask", 235, 44, 85, 28);
  ConnectGuarded(btnGetbt_svcmask.data(), &QPushButton::clicked, this,
                 "fraSet_Bt_svcmask.btnGetbt_svcmaskClick", [this] { btnGetbt_svcmaskClick(); });
  ConnectGuarded(btnSetbt_svcmask.data(), &QPushButton::clicked, this,
                 "fraSet_Bt_svcmask.btnSetbt_svcmaskClick", [this] { btnSetbt_svcmaskClick(); });
  InitLanguage();
}

// The label and the refusal text are read from the current language file and section, the button
// texts through S. Without a session store they are all empty.
void TfraSet_Bt_svcmask::InitLanguage() {
  const auto file = [](const char* key) {
    return gKotugiVar ? gKotugiVar->ReadLangIniString(gKotugiVar->LangFileName, gKotugiVar->LangSection,
                                                      QString::fromLatin1(key))
                      : QString();
  };
  lblbt_svcmask->setText(file("Lang_Word_svcmask"));
  // Kept in a field because it is needed later, at a refused click; a language change reaches it
  // only through a new call of InitLanguage.
  FInvalidMaskText = file("Lang_bt_svcmask_IsNotValid");
  btnSetbt_svcmask->setText(S("btnSet"));
  btnGetbt_svcmask->setText(S("btnGet"));
}

void TfraSet_Bt_svcmask::btnGetbt_svcmaskClick() {
  TDevPrt* dev = Dev();
  QString mask;
  // A mask the printer does not tell leaves the edit empty, not an earlier one to set again.
  const bool told = dev && dev->GetBtSvcMask(true, mask) == 1;
  edtbt_svcmask->setText(told ? UpperAscii(mask) : QString());
}

// Unlike the settings dialog, which skips an empty mask, this refuses one: zero characters are not
// four. The check comes before the port is opened.
void TfraSet_Bt_svcmask::btnSetbt_svcmaskClick() {
  if (!IsValidSvcmask(edtbt_svcmask->text())) {
    ShowInfoBox(FInvalidMaskText);
    return;
  }
  TDevPrt* dev = Dev();
  if (!dev) return;
  TPortSession port(PortBox::Show, PortRoute::Channel);
  if (!port) return;
  try {
    if (dev->SetBtSvcMask(false, edtbt_svcmask->text().trimmed()) == 1) {
      // Restarted only once the mask was accepted, and before the port is closed. A refused mask
      // leaves the printer running as it was.
      dev->DoResetPrinter(false);
      ShowInfoBox(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_Success")) +
                   LangText(QStringLiteral("Lang_Word_Exclamation")));
    } else {
      ShowErrorBox(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_fail")) +
                    LangText(QStringLiteral("Lang_Word_Exclamation")));
    }
    port.Close(PortBox::Quiet);
  } catch (const std::exception& e) {
    // Closed here too, since the exception jumped over the close above.
    port.Close(PortBox::Quiet);
    ShowInfoBox(LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') +
                 QString::fromUtf8(e.what()) + QStringLiteral(" (ERRNO:20190918_130901)"));
  }
}

TfrmSet_Bt_svcmask::TfrmSet_Bt_svcmask(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSet_Bt_svcmask"));
  // The dialog is the frame's parent and deletes it. The fixed size comes from the frame, so
  // resizing the frame in its constructor is enough.
  frame = new TfraSet_Bt_svcmask(this);
  setFixedSize(frame->size());
  InitLanguage();
}

void TfrmSet_Bt_svcmask::InitLanguage() {
  setWindowTitle(LangText(QStringLiteral("Lang_Word_Set")) + LangText(QStringLiteral("Lang_Word_svcmask")));
}

// Nothing is read on opening: the edit is empty until the user reads or types a mask, and what it
// held is gone when the dialog closes.
void ShowSetBtSvcmaskDialog(QWidget* parent) {
  TfrmSet_Bt_svcmask dialog(parent);
  dialog.exec();
}

void ShowAdvancedSettingsDialog(QWidget* parent) {
  TfrmAdvancedSettings dialog(parent);
  dialog.exec();
}
