// The controls of the Ethernet, IPv6 and Wi-Fi tabs, the handlers that enable their address edits,
// the key filters of the Wi-Fi name and key, their texts and what the model shows of them.
#include "parameters/NetworkGroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <utility>

#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/ui/LangWidgets.h"
#include "parameters/FrameWiFiSecret.h"
#include "parameters/ParamPage.h"
#include "parameters/RowTabs.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace {

using rowtab::kRowHeight;
using rowtab::TColumn;
using Controls = TNetworkGroups::Controls;
using Place = rowtab::TPlace<Controls>;
using C = Controls;

// Passed to setMaxLength, which counts characters of the text, not the bytes of an encoded name.
constexpr int kNetNameMax = 32;
constexpr int kNetLabelWidth = 120;
constexpr rowtab::TWidths kNetWidths{150, 0};

// Where each row of the three tabs puts its controls.
const Place kNetPlaces[] = {
    // tabNet
    {.control = "cmbNetSwitch", .label = &C::lblNetSwitch, .combo = &C::cmbNetSwitch},
    {.control = "cmbDHCP", .label = &C::lblDHCP, .combo = &C::cmbDHCP},
    {.control = "txtIP", .label = &C::lblIP, .parts = &C::txtIP},
    {.control = "txtdns", .label = &C::lblDNS, .parts = &C::txtdns},
    {.control = "txtSN", .label = &C::lblSub, .parts = &C::txtSN},
    {.control = "txtGate", .label = &C::lblGate, .parts = &C::txtGate},
    {.control = "txtIP_MAC", .label = &C::lblIPMAC, .parts = &C::txtIP_MAC},
    // tabV6
    {.control = "txtlIPv6", .label = &C::lblIPv6, .edit = &C::txtlIPv6, .width = 300},
    {.control = "txtV6SubnetLen", .label = &C::lbV6SubnetLen, .edit = &C::txtV6SubnetLen, .width = 60},
    {.control = "txtV6Gateway", .label = &C::lblV6Gateway, .edit = &C::txtV6Gateway, .width = 300},
    // tabWifi
    {.control = "cmbWSwitch", .label = &C::lblWSwitch, .combo = &C::cmbWSwitch},
    {.control = "cmbWifiMode", .label = &C::lblWDHCP, .combo = &C::cmbWifiMode},
    {.control = "txtWName", .label = &C::lblWName, .edit = &C::txtWName, .width = 180},
    {.control = "txtWPWD", .label = &C::lblWPWD, .edit = &C::txtWPWD, .width = 180},
    {.control = "cmbWifiDhcp", .label = &C::Label10, .combo = &C::cmbWifiDhcp},
    {.control = "txtWIP", .label = &C::lblWIP, .parts = &C::txtWIP},
    {.control = "txtWSN", .label = &C::lblWSN, .parts = &C::txtWSN},
    {.control = "txtWGate", .label = &C::lblWGate, .parts = &C::txtWGate},
    {.control = "txtWMAC", .label = &C::lblWMAC, .parts = &C::txtWMAC},
    {.control = "cmbWifiAP_PwdNeeded", .label = &C::lblWifiAP_PwdNeeded, .combo = &C::cmbWifiAP_PwdNeeded},
    {.control = "cmbSecretType", .label = &C::lblSecretType, .combo = &C::cmbSecretType, .width = 110},
};

// Changes only the background colour; callers enable or disable the edit themselves. Setting the
// role without a colour group covers the disabled state too, so a locked edit really shows the
// read-only colour. Does nothing without the edit or the settings store.
void PaintEdit(QLineEdit* edit, bool editable) {
  if (!edit || !gKotugiVar) return;
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, editable ? gKotugiVar->EditColour : gKotugiVar->ReadOnlyEditColour);
  edit->setPalette(pal);
}

// Asks whether the control would show if its tab were in front. A plain isVisible would be false
// for every control on a tab that is behind another.
bool ShownOnTab(const QWidget* w) {
  return w && w->isVisibleTo(w->parentWidget());
}

}  // namespace

// The page owns this object as its child, and the object name is what Of searches for. Build has
// to precede Connect, which takes the combos and the button from c.
TNetworkGroups::TNetworkGroups(TParamPage& page) : QObject(&page), page_(page) {
  setObjectName(QStringLiteral("networkGroups"));
  Build();
  Connect();
}

// Gives null when the page has no such object yet. The search covers direct children only, so a
// like-named object deeper in the page is not picked up.
TNetworkGroups* TNetworkGroups::Of(TParamPage& page) {
  return page.findChild<TNetworkGroups*>(QStringLiteral("networkGroups"), Qt::FindDirectChildrenOnly);
}

void TNetworkGroups::Build() {
  const TParamShellWidgets& shell = page_.Shell();
  QWidget* net = shell.tabNet;
  QWidget* v6 = shell.tabV6;
  QWidget* wifi = shell.tabWifi;
  // Unless all three tabs exist nothing is built and the control pointers stay null, which is why
  // the handlers and Connect test them before use.
  if (!net || !v6 || !wifi) return;
  // The shell made the six MAC edits before the tab had its rows; they take the tab's names here,
  // and their row places them.
  for (int i = 0; i < shell.EthMacEdits.size(); ++i)
    shell.EthMacEdits[i]->setObjectName(QStringLiteral("txtIP_MAC%1").arg(i + 1));

  // ---- Ethernet ----
  const auto ethBeside = [&](const TParamRow& row, TColumn& col) {
    // The note starts 4 pixels after the room of the four address parts.
    if (rowtab::IsRow(row, "txtdns")) {
      // The DNS row has no write-enable box: it goes with every write of the group, as its note says.
      const int afterParts = col.ControlLeft() + 4 * rowtab::kPartStep + 4;
      // The note takes the row's room to the tab's edge.
      c.Label46 = col.Beside<QLabel>("Label46", afterParts, 2, 300, 18);
    } else if (rowtab::IsRow(row, "txtIP_MAC")) {
      // The MAC edits start disabled. CheckAddresses looks at the MAC parts only while the first
      // of these edits is enabled, so the check is skipped until something enables them.
      for (const QPointer<QLineEdit>& e : c.txtIP_MAC) e->setEnabled(false);
    }
  };
  TColumn netRows{net, 4, kNetLabelWidth};
  // BuildRows fills c from the row list and kNetPlaces and calls ethBeside for the extras of a
  // row, so the controls can be used only after it.
  rowtab::BuildRows<Controls>(c, EthRows(), kNetPlaces, kNetWidths, netRows, ethBeside);

  // ---- IPv6 ----
  TColumn v6Rows{v6, 4, kNetLabelWidth};
  rowtab::BuildRows<Controls>(c, IPv6Rows(), kNetPlaces, kNetWidths, v6Rows);

  // ---- Wi-Fi ----
  // The security type stands right of the work mode, without a box.
  TColumn wifiRows{wifi, 4, kNetLabelWidth};
  TColumn wifiAside{wifi, 320, 100, 1};
  rowtab::BuildRows<Controls>(
      c, WlanRows(), kNetPlaces, kNetWidths,
      [&](const TParamRow& row, int) -> TColumn& {
        // Picks the column for each row: the security type goes to the side column, every other
        // row to the main one.
        return rowtab::IsRow(row, "cmbSecretType") ? wifiAside : wifiRows;
      },
      [&](const TParamRow& row, TColumn& col) {
        // Both Wi-Fi edits are 180 wide, so 186 leaves a gap of 6. The show button is 70 wide, and
        // the offset of 76 gives the length note behind it the same gap.
        const int afterEdit = col.ControlLeft() + 186;
        if (rowtab::IsRow(row, "txtWName")) {
          c.txtWName->setMaxLength(kNetNameMax);
          c.lblWNameLen = col.Beside<QLabel>("lblWNameLen", afterEdit, 2, 150, 18);
        } else if (rowtab::IsRow(row, "txtWPWD")) {
          // The key is a secret: masked unless the user asks to see it.
          c.txtWPWD->setEchoMode(QLineEdit::Password);
          c.btnShowWPWD = col.Beside<QPushButton>("btnShowWPWD", afterEdit, -2, 70, 26);
          // Being checkable makes the button emit toggled with its new state, which ShowWifiKey
          // takes as its argument.
          c.btnShowWPWD->setCheckable(true);
          c.lblWPWDLen = col.Beside<QLabel>("lblWPWDLen", afterEdit + 76, 2, 120, 18);
        } else if (rowtab::IsRow(row, "txtWMAC")) {
          // The Wi-Fi MAC is the module's own: shown, never written, so neither the edits nor the
          // box take input.
          for (const QPointer<QLineEdit>& e : c.txtWMAC) {
            e->setReadOnly(true);
            e->setEnabled(false);
          }
          if (auto* box = wifi->findChild<QCheckBox*>(QStringLiteral("chkRwFlag_WifiMacAddr")))
            box->setEnabled(false);
        } else if (rowtab::IsRow(row, "cmbSecretType")) {
          // Unchosen until read or picked: the type goes with every write of a key-path printer.
          if (c.cmbSecretType->count() == 0) {
            // A combo that already has entries is left alone. The order matters:
            // InstallWifiSecretButton uses the index as the dialog's security mode, so EAP-TLS
            // must stay at 1 and EAP-PEAP at 2.
            c.cmbSecretType->addItems(
                {QStringLiteral("Personal"), QStringLiteral("EAP-TLS"), QStringLiteral("EAP-PEAP")});
            // Adding entries to an empty combo selects the first one by itself, so the selection
            // has to be cleared afterwards.
            c.cmbSecretType->setCurrentIndex(-1);
          }
          // Called once the row is placed, because the button takes its position from the combo's
          // geometry.
          c.btnDownloadSecret = InstallWifiSecretButton(wifi, c.cmbSecretType);
        }
      });

  // The address edits take digits only (the page's filter).
  for (const auto* row : {&c.txtIP, &c.txtdns, &c.txtSN, &c.txtGate, &c.txtWIP, &c.txtWSN, &c.txtWGate})
    for (const QPointer<QLineEdit>& e : *row) {
      // The property tells the page's event filter which keys to let through; the filter must be
      // installed as well for the property to have an effect.
      e->setProperty(rowtab::kKeyProperty, rowtab::kDigitsFilter);
      e->installEventFilter(&page_);
    }
  // These two edits are filtered by this object instead of the page. They are used without a null
  // test, so the Wi-Fi row list must contain both rows.
  c.txtWName->installEventFilter(this);
  c.txtWPWD->installEventFilter(this);
  // Plain copies of the pointers, which eventFilter compares with the watched object to tell the
  // two edits apart.
  nameEdit_ = c.txtWName.get();
  keyEdit_ = c.txtWPWD.get();
}

void TNetworkGroups::Connect() {
  // Connects a combo if it exists. The activated signal reports only choices by the user, so after
  // setting an index in code the handler must be called directly, as ApplyModel does.
  const auto activated = [this](QComboBox* combo, const char* tag, void (TNetworkGroups::*handler)()) {
    if (combo)
      ConnectGuarded(combo, &QComboBox::activated, this, tag, [this, handler] { (this->*handler)(); });
  };
  activated(c.cmbDHCP, "frmSetTool.cmbDHCPChange", &TNetworkGroups::cmbDHCPChange);
  activated(c.cmbWifiMode, "frmSetTool.cmbWifiModeChange", &TNetworkGroups::cmbWifiModeChange);
  activated(c.cmbWifiDhcp, "frmSetTool.cmbWifiDhcpChange", &TNetworkGroups::cmbWifiDhcpChange);
  if (c.btnShowWPWD)
    ConnectGuarded(c.btnShowWPWD.data(), &QPushButton::toggled, this, "frmSetTool.btnShowWPWDClick",
                   [this](bool on) { ShowWifiKey(on); });
}

// Can be called from the button or from code. When code calls it, setChecked emits toggled and
// enters here once more; by then the states agree, so the exchange ends.
void TNetworkGroups::ShowWifiKey(bool shown) {
  if (c.txtWPWD) c.txtWPWD->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  if (c.btnShowWPWD && c.btnShowWPWD->isChecked() != shown) c.btnShowWPWD->setChecked(shown);
}

// Returning true swallows the key before the edit sees it; false lets it pass. Events other than
// key presses are never held back.
bool TNetworkGroups::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  if (text.isEmpty()) return false;  // cursor keys
  const QChar ch = text.at(0);
  const ushort u = ch.unicode();
  // Code 8 is backspace and must pass or typing could not be corrected. A letter such as é, code
  // 233, lies outside the range and is refused, as is the carriage return, code 13.
  const bool printable = u == 8 || (u >= 32 && u <= 127);
  bool accept = true;
  if (watched == keyEdit_) {
    accept = printable;
  } else if (watched == nameEdit_) {
    // The context is taken at each key press, so the rule follows the model in force at that
    // moment. WifiNameCode_2 is asked first and accepts everything; WifiNameCode_1 accepts the
    // printable range; with neither, only what IsAlnumKey allows gets through.
    const TParamSnapshot x = page_.TakeContext();
    if (x.Ftn(FTNNo_wlan_WifiNameCode_2))
      accept = true;
    else if (x.Ftn(FTNNo_wlan_WifiNameCode_1))
      accept = printable;
    else
      accept = TKotugiVar::IsAlnumKey(ch);
  }
  return !accept;
}

// ---- Change handlers ----

void TNetworkGroups::cmbDHCPChange() {
  // Only the DHCP-off entry opens the address, mask and gateway; any other index or a missing
  // combo locks them. The DNS edits are left out, since their row does not depend on DHCP.
  const bool editable = c.cmbDHCP && c.cmbDHCP->currentIndex() == gEthDhcpOffIndex;
  for (const auto* row : {&c.txtIP, &c.txtSN, &c.txtGate})
    for (const QPointer<QLineEdit>& e : *row) {
      if (!e) continue;
      e->setEnabled(editable);
      PaintEdit(e, editable);
    }
}

// The mode is derived from the entry's text, not its index, so it does not depend on the order of
// the list. With a text that names neither half, both this and WifiModeIsSta are false.
bool TNetworkGroups::WifiModeIsAp() const {
  return c.cmbWifiMode && WlanHalfOfText(c.cmbWifiMode->currentText()) == TWlanHalf::Ap;
}

bool TNetworkGroups::WifiModeIsSta() const {
  return c.cmbWifiMode && WlanHalfOfText(c.cmbWifiMode->currentText()) == TWlanHalf::Sta;
}

// Not simply the opposite of WifiDhcpOn: without the combo both are false. Callers must pick the
// question whose false answer suits them.
bool TNetworkGroups::WifiDhcpOff() const {
  return c.cmbWifiDhcp && WlanDhcpOffAt(c.cmbWifiDhcp->currentIndex());
}

bool TNetworkGroups::WifiDhcpOn() const {
  return c.cmbWifiDhcp && WlanDhcpOnAt(c.cmbWifiDhcp->currentIndex());
}

void TNetworkGroups::cmbWifiModeChange() {
  const bool sta = WifiModeIsSta();
  // The DHCP choice can be changed only in station mode.
  if (c.cmbWifiDhcp) c.cmbWifiDhcp->setEnabled(sta);
  for (const auto* row : {&c.txtWIP, &c.txtWSN, &c.txtWGate})
    for (const QPointer<QLineEdit>& e : *row) {
      if (!e) continue;
      // Outside station mode the addresses are editable whatever the DHCP combo says. In station
      // mode this is only a first state, and the colour is left to cmbWifiDhcpChange, which
      // settles both.
      e->setEnabled(true);
      if (!sta) PaintEdit(e, true);
    }
  // In station mode the DHCP choice decides the addresses at once, not only at its next change.
  if (sta) cmbWifiDhcpChange();
}

void TNetworkGroups::cmbWifiDhcpChange() {
  // In any other mode the DHCP entry has no say, and going on could lock edits that
  // cmbWifiModeChange has just opened.
  if (!WifiModeIsSta()) return;
  // Only a definite DHCP-on locks the edits; an entry that is neither on nor off leaves them open.
  // The Ethernet handler works the other way round and opens them only for off.
  const bool editable = !WifiDhcpOn();
  for (const auto* row : {&c.txtWIP, &c.txtWSN, &c.txtWGate})
    for (const QPointer<QLineEdit>& e : *row) {
      if (!e) continue;
      e->setEnabled(editable);
      PaintEdit(e, editable);
    }
}

// ---- Texts and model ----

void TNetworkGroups::ApplyLanguage() {
  // Several labels share a key, such as lblGate for all three gateways. The two switch labels and
  // the key-requirement label are missing from this list because ApplyStoreLanguage sets them.
  ApplyCaptionKeys({
      // tabNet
      {c.lblDHCP, "lblDHCP"},
      {c.lblIP, "lblIP"},
      {c.lblDNS, "lblDNS"},
      {c.Label46, "Label46"},
      {c.lblSub, "lblSub"},
      {c.lblGate, "lblGate"},
      {c.lblIPMAC, "lblMAC"},
      // tabV6
      {c.lblIPv6, "lblIPv6"},
      {c.lbV6SubnetLen, "lbV6SubnetLen"},
      {c.lblV6Gateway, "lblGate"},
      // tabWifi
      {c.lblWName, "lblWName"},
      {c.lblWNameLen, "lblWNameLen"},
      {c.lblWPWD, "lblBTPWD"},
      {c.btnShowWPWD, "btnShowWPWD"},
      {c.lblWPWDLen, "lblWPWDLen"},
      {c.lblWDHCP, "lblWDHCP"},
      {c.Label10, "lblDHCP"},
      {c.lblWIP, "lblIP"},
      {c.lblWSN, "lblSub"},
      {c.lblWGate, "lblGate"},
      {c.lblWMAC, "lblMAC"},
      {c.lblSecretType, "lblType"},
      {c.btnDownloadSecret, "lblCertificateDownload"},
  });
}

void TNetworkGroups::ApplyLanguageLists() {
  if (!c.cmbWifiMode) return;
  // Keeps listeners from reacting to the selection that vanishes with the entries. This method
  // only empties the list and adds nothing to it.
  const QSignalBlocker block(c.cmbWifiMode);
  c.cmbWifiMode->clear();
}

void TNetworkGroups::ApplyStoreLanguage() {
  if (!gKotugiVar) return;
  using Filler = void (TKotugiVar::*)(QStringList*) const;
  // Ties each label and its caption key to the combo and the store method that lists its entries,
  // so a further switch needs only another line here.
  const struct {
    QLabel* label;
    const char* caption;
    QComboBox* combo;
    Filler filler;
  } switches[] = {
      {c.lblNetSwitch, "Lang_Word_NetSwitch2", c.cmbNetSwitch, &TKotugiVar::FillEthSwitchList},
      {c.lblWSwitch, "Lang_Word_WifiSwitch2", c.cmbWSwitch, &TKotugiVar::FillWlanSwitchList},
      {c.lblWifiAP_PwdNeeded, "Lang_Word_MustPwd2", c.cmbWifiAP_PwdNeeded,
       &TKotugiVar::FillWlanKeyRequireList},
  };
  for (const auto& s : switches) {
    // The caption is set before the combo is tested, so a label without a combo still gets its
    // text.
    SetControlCaption(s.label, LangText(QString::fromLatin1(s.caption)));
    if (!s.combo) continue;
    QStringList list;
    (gKotugiVar->*s.filler)(&list);
    // The blocker must stand before the refill and lasts to the end of this pass, so no index
    // change is signalled while the entries are replaced.
    const QSignalBlocker block(s.combo);
    gKotugiVar->FillComboFromListValues(s.combo, &list);
  }
}

// Resets the choices for a new model: lists are refilled, the DHCP choice is cleared, and the
// dependent edits are brought in line afterwards. Without the settings store nothing changes, not
// even the visibility of the MAC row.
void TNetworkGroups::ApplyModel(const TParamSnapshot& x) {
  if (!gKotugiVar) return;
  gKotugiVar->FillEthDhcpList(&gKotugiVar->EthDhcpList);
  if (c.cmbDHCP) {
    gKotugiVar->FillComboFromListValues(c.cmbDHCP, &gKotugiVar->EthDhcpList);
    c.cmbDHCP->setCurrentIndex(-1);
  }
  // Clearing the index in code does not emit activated, so the handler is called here to make the
  // address edits follow the cleared choice.
  cmbDHCPChange();
  // The switches and the key requirement, fresh for the model and none chosen: a read that brings
  // nothing must not leave an earlier printer's choice to be written back.
  using Filler = void (TKotugiVar::*)(QStringList*) const;
  // A braced list needs elements of one type, so each combo is taken as a plain pointer and each
  // method is converted to Filler.
  for (const auto& [combo, filler] :
       {std::pair{c.cmbNetSwitch.data(), Filler(&TKotugiVar::FillEthSwitchList)},
        std::pair{c.cmbWSwitch.data(), Filler(&TKotugiVar::FillWlanSwitchList)},
        std::pair{c.cmbWifiAP_PwdNeeded.data(), Filler(&TKotugiVar::FillWlanKeyRequireList)}}) {
    if (!combo) continue;
    QStringList list;
    (gKotugiVar->*filler)(&list);
    const QSignalBlocker block(combo);
    gKotugiVar->FillComboFromListValues(combo, &list);
  }
  const auto show = [](QWidget* w, bool on) {
    if (w) w->setVisible(on);
  };
  // The switch, DNS, security-type and key-requirement rows are shown by the page's tab rules.
  const bool wifiMac = !x.Ftn(FTNNo_WifiMacAddr_SupportStyle__02_IsN);
  // The label and all its edits follow the same flag, so the row appears or disappears as a whole.
  show(c.lblWMAC, wifiMac);
  for (const QPointer<QLineEdit>& e : c.txtWMAC) show(e, wifiMac);
  // Also applies the DHCP rule when the mode is station, so one call settles all the Wi-Fi address
  // edits.
  cmbWifiModeChange();
}

// ---- Checks before a write ----

bool TNetworkGroups::CheckAddresses(const TParamSnapshot& x, bool eth, bool wifi, QString& message) const {
  // Stops at the first bad entry, with message naming the row and the text found there. On success
  // message is empty, whatever the caller passed in.
  message.clear();
  // True when no edit in the row is missing or blank; surrounding blanks do not count as text.
  const auto full = [](const QList<QPointer<QLineEdit>>& row) {
    for (const QPointer<QLineEdit>& e : row)
      if (!e || e->text().trimmed().isEmpty()) return false;
    return true;
  };
  const auto octets = [&](QLabel* label, const QList<QPointer<QLineEdit>>& row) {
    // A row with a gap is not judged here. With 192, 168, a blank and 300, the blank makes the row
    // incomplete, so the 300 is not reported.
    if (!full(row)) return true;
    for (const QPointer<QLineEdit>& e : row)
      if (!NetAddress::IsOctet(e->text())) {
        message = FormatLangText(LangFileText("Lang_Net_BadOctet"),
                                 {label ? label->text().trimmed() : QString(), e->text()});
        return false;
      }
    return true;
  };
  if (eth && !x.Ftn(FTNNo_Port_ETHType1__N)) {
    // With DHCP on or nothing chosen, the typed addresses are not examined. With it off, each row
    // is checked only if its write-enable box is ticked.
    if (c.cmbDHCP && c.cmbDHCP->currentIndex() == gEthDhcpOffIndex) {
      if (page_.Ticked("chkRwFlag_EthIp") && !octets(c.lblIP, c.txtIP)) return false;
      if (page_.Ticked("chkRwFlag_EthSubNetmask") && !octets(c.lblSub, c.txtSN)) return false;
      if (page_.Ticked("chkRwFlag_EthGateway") && !octets(c.lblGate, c.txtGate)) return false;
    }
    // Stands outside the DHCP test and asks for no tick, because the DNS row has no box and goes
    // with every write. Models in Zn115PlusModels are exempt.
    if (!x.InList(Zn115PlusModels) && !octets(c.lblDNS, c.txtdns)) return false;
    QCheckBox* macBox = page_.Box("chkRwFlag_EthMacAddr");
    // The MAC parts count only when the box is ticked and offered on its tab, the first edit is
    // enabled and no part is blank. The list is tested for being empty before its first element is
    // read.
    if (macBox && macBox->isChecked() && ShownOnTab(macBox) && !c.txtIP_MAC.isEmpty() && c.txtIP_MAC[0] &&
        c.txtIP_MAC[0]->isEnabled() && full(c.txtIP_MAC))
      for (const QPointer<QLineEdit>& e : c.txtIP_MAC)
        if (!NetAddress::IsMacPart(e->text())) {
          message = FormatLangText(LangFileText("Lang_Net_BadMacPart"),
                                   {c.lblIPMAC ? c.lblIPMAC->text().trimmed() : QString(), e->text()});
          return false;
        }
  }
  // Wi-Fi addresses are checked only in a recognised mode with DHCP definitely off. The MAC is
  // left out because it is never written.
  if (wifi && !x.Ftn(FTNNo_Port_WifiType1__N) && (WifiModeIsAp() || WifiModeIsSta()) && WifiDhcpOff()) {
    if (page_.Ticked("chkRwFlag_WifiIp") && !octets(c.lblWIP, c.txtWIP)) return false;
    if (page_.Ticked("chkRwFlag_WifiSubNetmask") && !octets(c.lblWSN, c.txtWSN)) return false;
    if (page_.Ticked("chkRwFlag_WifiGateway") && !octets(c.lblWGate, c.txtWGate)) return false;
  }
  return true;
}

// Gives one text per edit in the same order, untrimmed. A missing edit yields an empty string
// instead of being skipped, so position 2 in the result always belongs to edit 2.
QStringList EditTexts(const QList<QPointer<QLineEdit>>& edits) {
  QStringList out;
  for (const QPointer<QLineEdit>& e : edits) out << (e ? e->text() : QString());
  return out;
}
