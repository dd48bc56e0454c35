// The Ethernet and IPv6 groups: read into the tabs, written from them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlConstVar.h"
#include "parameters/NetworkGroups.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/ParamPage.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

namespace M = NetModels;

constexpr uint16_t kKeyDhcp = 100;
constexpr uint16_t kKeyIp = 101;
constexpr uint16_t kKeyMask = 102;
constexpr uint16_t kKeyGateway = 103;
constexpr uint16_t kKeyMac = 113;
constexpr uint16_t kKeyDns = 157;

TNetworkGroups::Controls& Net(TParamPage& p) {
  return TNetworkGroups::Of(p)->c;
}

bool EthSwitchOffered(const TParamContext& x) {
  return x.Ftn(FTNNo_eth_Switch_1) || x.InList(M::Three) || x.InList(M::Four);
}

// Four or six edits filled from the parts (emptied first, so a reply of another shape leaves them empty).
void FillRow(TParamPage& p, const QList<QPointer<QLineEdit>>& row, const QStringList& parts) {
  p.Ui([&] {
    for (int i = 0; i < row.size(); ++i)
      if (row[i]) row[i]->setText(i < parts.size() ? parts[i] : QString());
  });
}

bool KeyBytes(const TParamContext& x, uint16_t key, int length, QByteArray& bytes) {
  uint8_t ok = 0;
  return GetKeyBytes(kKeyTypeBytes, ok, false, x.access, key, bytes, static_cast<uint8_t>(length)) == length;
}

QString Caption(TParamPage& p, QLabel* label) {
  QString caption;
  p.Ui([&] { caption = label ? label->text() : QString(); });
  return caption;
}

}  // namespace

// Shared with the Wi-Fi group.
void SendKeyBytes(TItemWriter& w, QLabel* label, uint16_t key, const QByteArray& bytes) {
  uint8_t ok = 0;
  if (SetKeyBytes(kKeyTypeBytes, ok, false, w.Ctx().access, key, bytes, static_cast<uint8_t>(bytes.size())) !=
          0 ||
      ok != 1)
    w.Failed(ParamFailureLine(Caption(PageOf(w), label), QStringLiteral("_Err_WriteData")));
}

// An address row for a write: empty when an edit is empty after trimming.
QStringList FullRow(TParamPage& p, const QList<QPointer<QLineEdit>>& row) {
  QStringList parts;
  p.Ui([&] { parts = EditTexts(row); });
  for (QString& s : parts) {
    s = s.trimmed();
    if (s.isEmpty()) return {};
  }
  return parts;
}

// The list value of a combo's shown text; empty when the text is not in the list.
QString ComboListValue(TParamPage& p, QComboBox* combo, const QStringList* list) {
  QString value;
  p.Ui([&] {
    if (!gKotugiVar || !combo) return;
    int found = 0;
    const QString v = gKotugiVar->FindNameByValue(combo->currentText(), list, found);
    if (found == 1) value = v;
  });
  return value;
}

bool ReadEthParams(TItemReader& r) {
  TParamPage& p = PageOf(r);
  const TParamContext& x = r.Ctx();
  if (x.Ftn(FTNNo_Port_ETHType1__N)) return true;
  auto& c = Net(p);
  QString messages;
  const bool full = NetPath::Full(x);

  if (EthSwitchOffered(x) && !r.Stopped()) {
    r.Count();
    QString value;
    const int32_t result =
        gKotugiVar && gKotugiVar->DevPrt ? gKotugiVar->DevPrt->GetEthSwitch(false, value) : 0;
    if (value.isEmpty() || result != 1) {
      r.Fail(c.lblNetSwitch);
    } else {
      QStringList list;
      gKotugiVar->FillEthSwitchList(&list);
      r.SelectByValue(c.cmbNetSwitch, &list, value.trimmed(), true);
    }
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  {
    QString value;
    bool ok = false;
    if (full) {
      int v = 0;
      ok = r.GetKey8(kKeyDhcp, v);
      value = QString::number(v);
    } else {
      ok = r.GetText(kCmd_eth_dhcp, value);
      value = value.trimmed();
    }
    if (!ok) {
      r.Fail(c.lblDHCP);
    } else {
      r.SelectByValue(c.cmbDHCP, gKotugiVar ? &gKotugiVar->EthDhcpList : nullptr, value);
      p.Ui([&] { TNetworkGroups::Of(p)->cmbDHCPChange(); });
    }
  }

  const bool addressKey = NetPath::Address(x);
  const bool firstOctetFirst = x.InList(M::Five);
  struct Address {
    const char* name;
    uint16_t key;
    QLabel* label;
    const QList<QPointer<QLineEdit>>* row;
    const char* word;
  };
  const auto readAddress = [&](const Address& a) {
    if (r.Stopped()) return;
    r.Count();
    QString text;
    if (addressKey) {
      QByteArray bytes;
      if (!KeyBytes(x, a.key, 4, bytes)) {
        r.Fail(a.label);
        return;
      }
      text = NetAddress::FromKeyBytes(bytes, firstOctetFirst);
    } else if (!r.GetText(a.name, text)) {
      if (!x.debug) {
        r.Fail(a.label);
        return;
      }
      // In debug mode a silent printer is told once at the end of the group, and the edits empty.
      messages += QStringLiteral("\r\n") + FormatLangText(LangText(QStringLiteral("Lang_All_00010011_11")),
                                                          {LangText(QString::fromLatin1(a.word))});
    }
    FillRow(p, *a.row, NetAddress::SplitIp(text.trimmed()));
  };

  readAddress({kCmd_eth_ip, kKeyIp, c.lblIP, &c.txtIP, "Lang_All_00210127_11"});
  if (!r.Stopped()) {
    r.Count();
    QByteArray bytes;
    // The DNS server travels by key on every printer, always last octet first; a failed read
    // leaves the edits as they were.
    if (!x.InList(M::Zn115) && KeyBytes(x, kKeyDns, 4, bytes))
      FillRow(p, c.txtdns, NetAddress::FromKeyBytes(bytes, false).split(QLatin1Char('.')));
  }
  readAddress({kCmd_eth_mask, kKeyMask, c.lblSub, &c.txtSN, "Lang_All_00210127_12"});
  readAddress({kCmd_eth_gateway, kKeyGateway, c.lblGate, &c.txtGate, "Lang_All_00210127_13"});

  if (!r.Stopped()) {
    r.Count();
    QString text;
    bool ok = false;
    if (full) {
      QByteArray bytes;
      ok = KeyBytes(x, kKeyMac, 6, bytes);
      text = NetAddress::MacFromBytes(bytes);
    } else {
      ok = r.GetText(kCmd_eth_mac, text);
    }
    if (ok)
      FillRow(p, c.txtIP_MAC, NetAddress::SplitMac(text.trimmed()));
    else
      r.Fail(c.lblIPMAC);
  }

  if (!messages.isEmpty() && x.debug) p.Ui([&] { ParamErrorBox(messages); });
  return r.Result();
}

void WriteEthParams(TItemWriter& w) {
  TParamPage& p = PageOf(w);
  const TParamContext& x = w.Ctx();
  if (x.Ftn(FTNNo_Port_ETHType1__N)) return;
  auto& c = Net(p);
  const bool full = NetPath::Full(x);

  bool switchShown = false;
  p.Ui([&] { switchShown = c.cmbNetSwitch && c.cmbNetSwitch->isVisibleTo(c.cmbNetSwitch->parentWidget()); });
  if (p.Ticked("chkRwFlag_EthSwitch") && EthSwitchOffered(x) && switchShown && gKotugiVar) {
    QStringList list;
    gKotugiVar->FillEthSwitchList(&list);
    const QString value = ComboListValue(p, c.cmbNetSwitch, &list);
    if (!value.isEmpty() && gKotugiVar->DevPrt && gConstVar &&
        gKotugiVar->DevPrt->SetEthSwitch(false, gConstVar->MapOnOff(value)) != 1)
      w.Failed(ParamFailureLine(Caption(p, c.lblNetSwitch), QStringLiteral("_Err_WriteData")));
  }

  if (p.Ticked("chkRwFlag_EthDhcp")) {
    const QString value = ComboListValue(p, c.cmbDHCP, gKotugiVar ? &gKotugiVar->EthDhcpList : nullptr);
    long long n = 0;
    if (!value.isEmpty() && !full) w.SetText(c.lblDHCP, kCmd_eth_dhcp, value);
    if (!value.isEmpty() && full && w.Number(c.lblDHCP, value, n)) w.SetKey8(c.lblDHCP, kKeyDhcp, n);
  }

  int dhcpIndex = -1;
  p.Ui([&] { dhcpIndex = c.cmbDHCP ? c.cmbDHCP->currentIndex() : -1; });
  if (dhcpIndex == gEthDhcpOffIndex) {
    const bool key = NetPath::Address(x);
    const bool firstOctetFirst = x.InList(M::Five);
    struct Address {
      const char* box;
      const char* name;
      uint16_t key;
      QLabel* label;
      const QList<QPointer<QLineEdit>>* row;
    } const items[] = {{"chkRwFlag_EthIp", kCmd_eth_ip, kKeyIp, c.lblIP, &c.txtIP},
                       {"chkRwFlag_EthSubNetmask", kCmd_eth_mask, kKeyMask, c.lblSub, &c.txtSN},
                       {"chkRwFlag_EthGateway", kCmd_eth_gateway, kKeyGateway, c.lblGate, &c.txtGate}};
    for (const Address& a : items) {
      if (!p.Ticked(a.box)) continue;
      const QStringList parts = FullRow(p, *a.row);
      if (parts.isEmpty()) continue;
      if (key)
        SendKeyBytes(w, a.label, a.key, NetAddress::ToKeyBytes(parts, firstOctetFirst));
      else
        w.SetText(a.label, a.name, parts.join(QLatin1Char('.')));
    }
  }

  // The DNS server has no box: it goes whenever the group does and its edits hold an address.
  if (!x.InList(M::Zn115)) {
    const QStringList parts = FullRow(p, c.txtdns);
    if (!parts.isEmpty()) SendKeyBytes(w, c.lblDNS, kKeyDns, NetAddress::ToKeyBytes(parts, false));
  }

  bool macOpen = false;
  p.Ui([&] {
    QWidget* box = p.Box("chkRwFlag_EthMacAddr");
    macOpen = box && box->isVisibleTo(box->parentWidget()) && !c.txtIP_MAC.isEmpty() && c.txtIP_MAC[0] &&
              c.txtIP_MAC[0]->isEnabled();
  });
  if (p.Ticked("chkRwFlag_EthMacAddr") && macOpen) {
    const QStringList parts = FullRow(p, c.txtIP_MAC);
    if (!parts.isEmpty()) {
      if (full)
        SendKeyBytes(w, c.lblIPMAC, kKeyMac, NetAddress::MacToBytes(parts));
      else
        w.SetText(c.lblIPMAC, kCmd_eth_mac, parts.join(QLatin1Char(':')));
    }
  }
}

// ---- IPv6 ----

bool ReadIPv6Params(TItemReader& r) {
  TParamPage& p = PageOf(r);
  const TParamContext& x = r.Ctx();
  auto& c = Net(p);
  struct Item {
    const char* name;
    QLabel* label;
    QLineEdit* edit;
  } const items[] = {{kCmd_eth_ip_v6, c.lblIPv6, c.txtlIPv6},
                     {kCmd_eth_subnet_length_v6, c.lbV6SubnetLen, c.txtV6SubnetLen},
                     {kCmd_eth_gateway_v6, c.lblV6Gateway, c.txtV6Gateway}};
  for (const Item& i : items) {
    if (r.Stopped()) break;
    r.Count();
    if (!x.InList(ParamModels::IPv6)) continue;
    if (x.generation == 1) {
      // Generation 1 keeps no IPv6 settings: nothing is asked.
      r.SetEditText(i.edit, QString());
      continue;
    }
    QString reply;
    if (r.GetText(i.name, reply))
      r.SetEditText(i.edit, reply);
    else
      r.Fail(i.label);
  }
  return r.Result();
}

void WriteIPv6Params(TItemWriter& w) {
  TParamPage& p = PageOf(w);
  const TParamContext& x = w.Ctx();
  if (!x.InList(ParamModels::IPv6) || x.generation == 1) return;
  auto& c = Net(p);
  struct Item {
    const char* box;
    const char* name;
    QLabel* label;
    QLineEdit* edit;
  } const items[] = {{"CheckBox7", kCmd_eth_ip_v6, c.lblIPv6, c.txtlIPv6},
                     {"CheckBox8", kCmd_eth_subnet_length_v6, c.lbV6SubnetLen, c.txtV6SubnetLen},
                     {"CheckBox9", kCmd_eth_gateway_v6, c.lblV6Gateway, c.txtV6Gateway}};
  for (const Item& i : items) {
    if (!p.Ticked(i.box)) continue;
    QString text;
    p.Ui([&] { text = i.edit ? i.edit->text() : QString(); });
    if (!text.trimmed().isEmpty()) w.SetText(i.label, i.name, text);
  }
}

// ---- The groups ----

void RegisterNetworkGroups(QList<TParamGroup>& table) {
  using C = const TParamContext&;
  const auto always = [](C) { return true; };
  TParamGroup eth;
  eth.name = QStringLiteral("ethernet");
  eth.readGate = eth.writeGate = eth.setGate = always;
  eth.read = ReadEthParams;
  eth.write = WriteEthParams;
  eth.readButton = 34;
  eth.setButton = 35;
  eth.readOrder = 7;
  eth.writeOrder = 7;
  eth.reappliesModel = false;  // the tab's read keeps the page as it is (write-all stays enabled)
  table << eth;

  TParamGroup v6;
  v6.name = QStringLiteral("ipv6");
  v6.readGate = [](C x) { return x.InList(ParamModels::IPv6); };
  v6.writeGate = v6.setGate = always;  // the writer asks the list itself
  v6.read = ReadIPv6Params;
  v6.write = WriteIPv6Params;
  v6.readButton = 36;
  v6.setButton = 37;
  v6.readOrder = 8;
  v6.writeOrder = 8;
  table << v6;

  TParamGroup wifi;
  wifi.name = QStringLiteral("wifi");
  wifi.readGate = wifi.writeGate = wifi.setGate = always;
  wifi.read = ReadWlanParams;
  wifi.write = WriteWlanParams;
  wifi.readButton = 38;
  wifi.setButton = 39;
  wifi.readOrder = 9;
  wifi.writeOrder = 9;
  table << wifi;
}
