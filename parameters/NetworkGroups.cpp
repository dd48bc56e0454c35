// The controls of the Ethernet, IPv6 and Wi-Fi tabs, the handlers that enable their address edits,
// the key filters of the Wi-Fi name and key, their texts and what the model shows of them.
#include "parameters/NetworkGroups.h"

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
#include "parameters/FrameWiFiSecret.h"
#include "parameters/GroupTabLayout.h"
#include "parameters/ParamPage.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace {

namespace M = NetModels;
using namespace grouptab;  // the shared row layout

constexpr int kNetNameMax = 32;

QList<QPointer<QLineEdit>> Parts(QWidget* tab, const char* prefix, int count, int row) {
  QList<QPointer<QLineEdit>> out;
  for (int i = 0; i < count; ++i)
    out << Make<QLineEdit>(tab, QString::fromLatin1(prefix) + QString::number(i + 1),
                           kControlLeft + i * kOctetStep, Top(row), kOctetWidth, kRowHeight);
  return out;
}

void Paint(QLineEdit* edit, bool editable) {
  if (!edit || !gKotugiVar) return;
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, editable ? gKotugiVar->EditColour : gKotugiVar->ReadOnlyEditColour);
  edit->setPalette(pal);
}

bool Shown(const QWidget* w) {
  return w && w->isVisibleTo(w->parentWidget());
}

}  // namespace

TNetworkGroups::TNetworkGroups(TParamPage& page) : QObject(&page), page_(page) {
  setObjectName(QStringLiteral("networkGroups"));
  Build();
  Connect();
}

TNetworkGroups* TNetworkGroups::Of(TParamPage& page) {
  return page.findChild<TNetworkGroups*>(QStringLiteral("networkGroups"), Qt::FindDirectChildrenOnly);
}

void TNetworkGroups::Build() {
  const TParamShellWidgets& shell = page_.Shell();
  QWidget* net = shell.tabNet;
  QWidget* v6 = shell.tabV6;
  QWidget* wifi = shell.tabWifi;
  if (!net || !v6 || !wifi) return;

  // ---- Ethernet ----
  Box(net, "chkRwFlag_EthSwitch", 0);
  c.lblNetSwitch = Label(net, "lblNetSwitch", 0);
  c.cmbNetSwitch = Make<QComboBox>(net, "cmbNetSwitch", kControlLeft, Top(0), kComboWidth, kRowHeight);
  Box(net, "chkRwFlag_EthDhcp", 1);
  c.lblDHCP = Label(net, "lblDHCP", 1);
  c.cmbDHCP = Make<QComboBox>(net, "cmbDHCP", kControlLeft, Top(1), kComboWidth, kRowHeight);
  Box(net, "chkRwFlag_EthIp", 2);
  c.lblIP = Label(net, "lblIP", 2);
  c.txtIP = Parts(net, "txtIP", 4, 2);
  c.lblDNS = Label(net, "lblDNS", 3);
  c.txtdns = Parts(net, "txtdns", 4, 3);
  // The DNS row has no write-enable box: it goes with every write of the group, as its note says.
  c.Label46 = Make<QLabel>(net, "Label46", kControlLeft + 4 * kOctetStep + 4, Top(3) + 2, 150, 18);
  Box(net, "chkRwFlag_EthSubNetmask", 4);
  c.lblSub = Label(net, "lblSub", 4);
  c.txtSN = Parts(net, "txtSN", 4, 4);
  Box(net, "chkRwFlag_EthGateway", 5);
  c.lblGate = Label(net, "lblGate", 5);
  c.txtGate = Parts(net, "txtGate", 4, 5);
  Box(net, "chkRwFlag_EthMacAddr", 6);
  c.lblIPMAC = Label(net, "lblIPMAC", 6);
  // The shell made the six MAC edits before the tab had its rows; they take the tab's names here.
  for (int i = 0; i < shell.EthMacEdits.size(); ++i)
    shell.EthMacEdits[i]->setObjectName(QStringLiteral("txtIP_MAC%1").arg(i + 1));
  c.txtIP_MAC = Parts(net, "txtIP_MAC", 6, 6);
  for (const QPointer<QLineEdit>& e : c.txtIP_MAC) e->setEnabled(false);

  // ---- IPv6 ----
  Box(v6, "CheckBox7", 0);
  c.lblIPv6 = Label(v6, "lblIPv6", 0);
  c.txtlIPv6 = Make<QLineEdit>(v6, "txtlIPv6", kControlLeft, Top(0), 300, kRowHeight);
  Box(v6, "CheckBox8", 1);
  c.lbV6SubnetLen = Label(v6, "lbV6SubnetLen", 1);
  c.txtV6SubnetLen = Make<QLineEdit>(v6, "txtV6SubnetLen", kControlLeft, Top(1), 60, kRowHeight);
  Box(v6, "CheckBox9", 2);
  c.lblV6Gateway = Label(v6, "lblV6Gateway", 2);
  c.txtV6Gateway = Make<QLineEdit>(v6, "txtV6Gateway", kControlLeft, Top(2), 300, kRowHeight);

  // ---- Wi-Fi ----
  Box(wifi, "chkRwFlag_WifiSwitch", 0);
  c.lblWSwitch = Label(wifi, "lblWSwitch", 0);
  c.cmbWSwitch = Make<QComboBox>(wifi, "cmbWSwitch", kControlLeft, Top(0), kComboWidth, kRowHeight);
  Box(wifi, "chkRwFlag_WifiMode", 1);
  c.lblWDHCP = Label(wifi, "lblWDHCP", 1);
  c.cmbWifiMode = Make<QComboBox>(wifi, "cmbWifiMode", kControlLeft, Top(1), kComboWidth, kRowHeight);
  Box(wifi, "chkRwFlag_WifiName", 2);
  c.lblWName = Label(wifi, "lblWName", 2);
  c.txtWName = Make<QLineEdit>(wifi, "txtWName", kControlLeft, Top(2), 180, kRowHeight);
  c.txtWName->setMaxLength(kNetNameMax);
  c.lblWNameLen = Make<QLabel>(wifi, "lblWNameLen", kControlLeft + 186, Top(2) + 2, 150, 18);
  Box(wifi, "chkRwFlag_WifiPwd", 3);
  c.lblWPWD = Label(wifi, "lblWPWD", 3);
  c.txtWPWD = Make<QLineEdit>(wifi, "txtWPWD", kControlLeft, Top(3), 180, kRowHeight);
  // The key is a secret: masked unless the user asks to see it.
  c.txtWPWD->setEchoMode(QLineEdit::Password);
  c.btnShowWPWD = Make<QPushButton>(wifi, "btnShowWPWD", kControlLeft + 186, Top(3) - 2, 70, 26);
  c.btnShowWPWD->setCheckable(true);
  c.lblWPWDLen = Make<QLabel>(wifi, "lblWPWDLen", kControlLeft + 262, Top(3) + 2, 120, 18);
  Box(wifi, "chkRwFlag_WifiDhcp", 4);
  c.Label10 = Label(wifi, "Label10", 4);
  c.cmbWifiDhcp = Make<QComboBox>(wifi, "cmbWifiDhcp", kControlLeft, Top(4), kComboWidth, kRowHeight);
  Box(wifi, "chkRwFlag_WifiIp", 5);
  c.lblWIP = Label(wifi, "lblWIP", 5);
  c.txtWIP = Parts(wifi, "txtWIP", 4, 5);
  Box(wifi, "chkRwFlag_WifiSubNetmask", 6);
  c.lblWSN = Label(wifi, "lblWSN", 6);
  c.txtWSN = Parts(wifi, "txtWSN", 4, 6);
  Box(wifi, "chkRwFlag_WifiGateway", 7);
  c.lblWGate = Label(wifi, "lblWGate", 7);
  c.txtWGate = Parts(wifi, "txtWGate", 4, 7);
  Box(wifi, "chkRwFlag_WifiMacAddr", 8);
  c.lblWMAC = Label(wifi, "lblWMAC", 8);
  c.txtWMAC = Parts(wifi, "txtWMAC", 6, 8);
  // The Wi-Fi MAC is the module's own: shown, never written, so neither the edits nor the box take input.
  for (const QPointer<QLineEdit>& e : c.txtWMAC) {
    e->setReadOnly(true);
    e->setEnabled(false);
  }
  if (auto* box = wifi->findChild<QCheckBox*>(QStringLiteral("chkRwFlag_WifiMacAddr")))
    box->setEnabled(false);
  Box(wifi, "chkRwFlag_WifiPwdNeeded", 9);
  c.lblWifiAP_PwdNeeded = Label(wifi, "lblWifiAP_PwdNeeded", 9);
  c.cmbWifiAP_PwdNeeded =
      Make<QComboBox>(wifi, "cmbWifiAP_PwdNeeded", kControlLeft, Top(9), kComboWidth, kRowHeight);
  c.lblSecretType = Make<QLabel>(wifi, "lblSecretType", 340, Top(1) + 2, 100, 18);
  c.cmbSecretType = Make<QComboBox>(wifi, "cmbSecretType", 444, Top(1), 110, kRowHeight);
  // Unchosen until read or picked: the type goes with every write of a key-path printer.
  if (c.cmbSecretType->count() == 0) {
    c.cmbSecretType->addItems(
        {QStringLiteral("Personal"), QStringLiteral("EAP-TLS"), QStringLiteral("EAP-PEAP")});
    c.cmbSecretType->setCurrentIndex(-1);
  }
  InstallWifiSecretButton(wifi, c.cmbSecretType);

  // The address edits take digits only (the page's filter).
  for (const auto* row : {&c.txtIP, &c.txtdns, &c.txtSN, &c.txtGate, &c.txtWIP, &c.txtWSN, &c.txtWGate})
    for (const QPointer<QLineEdit>& e : *row) {
      e->setProperty(kKeyProperty, kDigitsFilter);
      e->installEventFilter(&page_);
    }
  c.txtWName->installEventFilter(this);
  c.txtWPWD->installEventFilter(this);
  nameEdit_ = c.txtWName.get();
  keyEdit_ = c.txtWPWD.get();
}

void TNetworkGroups::Connect() {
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

void TNetworkGroups::ShowWifiKey(bool shown) {
  if (c.txtWPWD) c.txtWPWD->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  if (c.btnShowWPWD && c.btnShowWPWD->isChecked() != shown) c.btnShowWPWD->setChecked(shown);
}

bool TNetworkGroups::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  if (text.isEmpty()) return false;  // cursor keys
  const QChar ch = text.at(0);
  const ushort u = ch.unicode();
  const bool printable = u == 8 || (u >= 32 && u <= 127);
  bool accept = true;
  if (watched == keyEdit_) {
    accept = printable;
  } else if (watched == nameEdit_) {
    const TParamContext x = page_.TakeContext();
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
  const bool editable = c.cmbDHCP && c.cmbDHCP->currentIndex() == gEthDhcpOffIndex;
  for (const auto* row : {&c.txtIP, &c.txtSN, &c.txtGate})
    for (const QPointer<QLineEdit>& e : *row) {
      if (!e) continue;
      e->setEnabled(editable);
      Paint(e, editable);
    }
}

bool TNetworkGroups::WifiModeIsAp() const {
  return c.cmbWifiMode && WlanHalfOfText(c.cmbWifiMode->currentText()) == TWlanHalf::Ap;
}

bool TNetworkGroups::WifiModeIsSta() const {
  return c.cmbWifiMode && WlanHalfOfText(c.cmbWifiMode->currentText()) == TWlanHalf::Sta;
}

bool TNetworkGroups::WifiDhcpOff() const {
  return c.cmbWifiDhcp && WlanDhcpOffAt(c.cmbWifiDhcp->currentIndex());
}

bool TNetworkGroups::WifiDhcpOn() const {
  return c.cmbWifiDhcp && WlanDhcpOnAt(c.cmbWifiDhcp->currentIndex());
}

void TNetworkGroups::cmbWifiModeChange() {
  const bool sta = WifiModeIsSta();
  if (c.cmbWifiDhcp) c.cmbWifiDhcp->setEnabled(sta);
  for (const auto* row : {&c.txtWIP, &c.txtWSN, &c.txtWGate})
    for (const QPointer<QLineEdit>& e : *row) {
      if (!e) continue;
      e->setEnabled(true);
      if (!sta) Paint(e, true);
    }
  // In station mode the DHCP choice decides the addresses at once, not only at its next change.
  if (sta) cmbWifiDhcpChange();
}

void TNetworkGroups::cmbWifiDhcpChange() {
  if (!WifiModeIsSta()) return;
  const bool editable = !WifiDhcpOn();
  for (const auto* row : {&c.txtWIP, &c.txtWSN, &c.txtWGate})
    for (const QPointer<QLineEdit>& e : *row) {
      if (!e) continue;
      e->setEnabled(editable);
      Paint(e, editable);
    }
}

// ---- Texts and model ----

void TNetworkGroups::ApplyLanguage() {
  // The other captions of the tabs follow the window's caption rule by control name.
  if (c.lblDNS) c.lblDNS->setText(T("lblDNS"));
  if (c.Label46) c.Label46->setText(T("Label46"));
  if (c.btnShowWPWD) c.btnShowWPWD->setText(T("btnShowWPWD"));
  if (c.lblWNameLen) c.lblWNameLen->setText(T("lblWNameLen"));
}

void TNetworkGroups::ApplyModel(const TParamContext& x) {
  if (!gKotugiVar) return;
  gKotugiVar->FillEthDhcpList(&gKotugiVar->EthDhcpList);
  if (c.cmbDHCP) {
    gKotugiVar->FillComboFromListValues(c.cmbDHCP, &gKotugiVar->EthDhcpList);
    c.cmbDHCP->setCurrentIndex(-1);
  }
  cmbDHCPChange();
  const auto show = [](QWidget* w, bool on) {
    if (w) w->setVisible(on);
  };
  const bool ethSwitch = gKotugiVar->HasEthSwitchSetting();
  show(c.cmbNetSwitch, ethSwitch);
  show(c.lblNetSwitch, ethSwitch);
  const bool wlanSwitch =
      gKotugiVar->HasWlanSwitchSetting() || x.InList(WlanSwitchExtraModels);
  show(c.cmbWSwitch, wlanSwitch);
  show(c.lblWSwitch, wlanSwitch);
  const bool dns = !x.InList(M::Zn115);
  show(c.lblDNS, dns);
  for (const QPointer<QLineEdit>& e : c.txtdns) show(e, dns);
  const bool gen1 = x.generation == 1;
  show(c.cmbSecretType, gen1);
  show(c.lblSecretType, gen1);
  cmbSecretTypeClick(c.cmbSecretType ? c.cmbSecretType->parentWidget() : nullptr);
  const bool keyRequire = x.Ftn(FTNNo_wlan_key_require_1) || x.InList(M::Three);
  show(c.cmbWifiAP_PwdNeeded, keyRequire);
  show(c.lblWifiAP_PwdNeeded, keyRequire);
  const bool wifiMac = !x.Ftn(FTNNo_WifiMacAddr_SupportStyle__02_IsN);
  show(c.lblWMAC, wifiMac);
  for (const QPointer<QLineEdit>& e : c.txtWMAC) show(e, wifiMac);
  cmbWifiModeChange();
}

// ---- Checks before a write ----

bool TNetworkGroups::CheckAddresses(const TParamContext& x, bool eth, bool wifi, QString& message) const {
  message.clear();
  const auto full = [](const QList<QPointer<QLineEdit>>& row) {
    for (const QPointer<QLineEdit>& e : row)
      if (!e || e->text().trimmed().isEmpty()) return false;
    return true;
  };
  const auto octets = [&](QLabel* label, const QList<QPointer<QLineEdit>>& row) {
    if (!full(row)) return true;
    for (const QPointer<QLineEdit>& e : row)
      if (!NetAddress::IsOctet(e->text())) {
        message =
            FormatLangText(T("Lang_Net_BadOctet"), {label ? label->text().trimmed() : QString(), e->text()});
        return false;
      }
    return true;
  };
  if (eth && !x.Ftn(FTNNo_Port_ETHType1__N)) {
    if (c.cmbDHCP && c.cmbDHCP->currentIndex() == gEthDhcpOffIndex) {
      if (page_.Ticked("chkRwFlag_EthIp") && !octets(c.lblIP, c.txtIP)) return false;
      if (page_.Ticked("chkRwFlag_EthSubNetmask") && !octets(c.lblSub, c.txtSN)) return false;
      if (page_.Ticked("chkRwFlag_EthGateway") && !octets(c.lblGate, c.txtGate)) return false;
    }
    if (!x.InList(M::Zn115) && !octets(c.lblDNS, c.txtdns)) return false;
    QCheckBox* macBox = page_.Box("chkRwFlag_EthMacAddr");
    if (macBox && macBox->isChecked() && Shown(macBox) && !c.txtIP_MAC.isEmpty() && c.txtIP_MAC[0] &&
        c.txtIP_MAC[0]->isEnabled() && full(c.txtIP_MAC))
      for (const QPointer<QLineEdit>& e : c.txtIP_MAC)
        if (!NetAddress::IsMacPart(e->text())) {
          message = FormatLangText(T("Lang_Net_BadMacPart"),
                                   {c.lblIPMAC ? c.lblIPMAC->text().trimmed() : QString(), e->text()});
          return false;
        }
  }
  if (wifi && !x.Ftn(FTNNo_Port_WifiType1__N) && (WifiModeIsAp() || WifiModeIsSta()) && WifiDhcpOff()) {
    if (page_.Ticked("chkRwFlag_WifiIp") && !octets(c.lblWIP, c.txtWIP)) return false;
    if (page_.Ticked("chkRwFlag_WifiSubNetmask") && !octets(c.lblWSN, c.txtWSN)) return false;
    if (page_.Ticked("chkRwFlag_WifiGateway") && !octets(c.lblWGate, c.txtWGate)) return false;
  }
  return true;
}

QStringList EditTexts(const QList<QPointer<QLineEdit>>& edits) {
  QStringList out;
  for (const QPointer<QLineEdit>& e : edits) out << (e ? e->text() : QString());
  return out;
}
