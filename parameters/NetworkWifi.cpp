// The Wi-Fi group: read into tabWifi, written from it. On the key path the module keeps its station
// (STA) and access-point (AP) settings under separate keys; the work mode picks the half.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/Redact.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "parameters/NetworkGroups.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/ParamPage.h"
#include "platform/AnsiCodePage.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

// Moves the Wi-Fi settings between the printer and the tab, over numbered keys or named text
// commands depending on the model. ReadWlanParams asks for one item after another until the reader
// reports a stop, and the mode it reads picks the station or access-point keys for the items after
// it. WriteWlanParams takes that half from the mode combo instead, so what the combo shows decides
// where the name, key and addresses go. Both report a failed item on its label, and the small
// helpers reach the widgets through the page's Ui call.
void SendKeyBytes(TItemWriter& w, QLabel* label, uint16_t key, const QByteArray& bytes);
// The writer takes an empty list as a row with nothing to send.
QStringList FullRow(TParamPage& p, const QList<QPointer<QLineEdit>>& row);
// The writer takes an empty value as no choice and skips the item.
QString ComboListValue(TParamPage& p, QComboBox* combo, const QStringList* list);

namespace {

namespace M = NetModels;

// These four keys serve both halves; the pairs below differ by half.
constexpr uint16_t kKeyMode = 120;
constexpr uint16_t kKeyDhcp = 130;
constexpr uint16_t kKeyMac = 147;
constexpr uint16_t kKeySecurity = 159;
// Size given for the name and the key, in reading and in writing.
constexpr uint8_t kTextSize = 32;

// The keys of the two halves.
struct Keys {
  uint16_t sta, ap;
};
// The station key comes first in each pair: the name is key 124 for the station and 122 for the
// access point.
constexpr Keys kName{124, 122};
constexpr Keys kKey{125, 123};
constexpr Keys kIp{129, 128};
constexpr Keys kMask{134, 155};
constexpr Keys kGateway{133, 154};

// None stands for a mode that was not read or matches neither value; no half-specific key may be
// used with it.
enum class Half { None, Sta, Ap };

// The page must already have its network groups, since the pointer is dereferenced directly.
TNetworkGroups& Groups(TParamPage& p) {
  return *TNetworkGroups::Of(p);
}

// None would fall through to the access-point key, so callers rule it out first. For kIp, Sta
// gives 129 and Ap gives 128.
uint16_t KeyOf(const Keys& k, Half h) {
  return h == Half::Sta ? k.sta : k.ap;
}

// The comparison is exact, so text from the printer has to be trimmed before it comes here.
Half HalfOfValue(const QString& value) {
  if (!gKotugiVar || value.isEmpty()) return Half::None;
  if (value == gKotugiVar->GetWlanModeStaValue()) return Half::Sta;
  if (value == gKotugiVar->GetWlanModeApValue()) return Half::Ap;
  return Half::None;
}

// The half the mode combo shows.
Half ShownHalf(TParamPage& p) {
  Half h = Half::None;
  p.Ui([&] {
    TNetworkGroups& g = Groups(p);
    h = g.WifiModeIsSta() ? Half::Sta : g.WifiModeIsAp() ? Half::Ap : Half::None;
  });
  return h;
}

// Edits beyond the given parts are emptied, so an empty list clears the whole row and three parts
// in a row of four blank the last edit.
void FillRow(TParamPage& p, const QList<QPointer<QLineEdit>>& row, const QStringList& parts) {
  p.Ui([&] {
    for (int i = 0; i < row.size(); ++i)
      if (row[i]) row[i]->setText(i < parts.size() ? parts[i] : QString());
  });
}

// Succeeds only when exactly the expected number of bytes came: three bytes of a four-byte address
// count as a failure. The length has to fit in eight bits.
bool KeyBytes(const TParamContext& x, uint16_t key, int length, QByteArray& bytes) {
  uint8_t ok = 0;
  return GetKeyBytes(kKeyTypeBytes, ok, false, x.access, key, bytes, static_cast<uint8_t>(length)) == length;
}

// Asks whether the widget itself is hidden within its parent, so a control on a tab that is not in
// front still counts as visible. A null widget does not.
bool Visible(TParamPage& p, QWidget* w) {
  bool shown = false;
  p.Ui([&] { shown = w && w->isVisibleTo(w->parentWidget()); });
  return shown;
}

// A trace line of a Wi-Fi write for the debug log; the key is masked before the line is kept.
void Trace(const TParamContext& x, const char* name, const QString& value, int result) {
  if (!x.debug || !gGlobalVar) return;
  // Name and value are filled in by one arg call, so a network name that contains "%3" is logged
  // as it is and not substituted again.
  gGlobalVar->WriteLog(RedactText(QStringLiteral("Action:WriteWlanParams,Step:After,Res:%1 setval %2 \"%3\"")
                                      .arg(result)
                                      .arg(QString::fromLatin1(name), value)));
}

}  // namespace

bool ReadWlanParams(TItemReader& r) {
  TParamPage& p = PageOf(r);
  const TParamContext& x = r.Ctx();
  if (x.Ftn(FTNNo_Port_WifiType1__N)) return true;
  auto& c = Groups(p).c;
  const bool full = NetPath::Full(x);
  const auto modeChange = [&] { p.Ui([&] { Groups(p).cmbWifiModeChange(); }); };

  // The switch is asked through the device object, and an empty answer is the failure. On a stop
  // this block is skipped and the check below returns.
  if (gKotugiVar && (gKotugiVar->HasWlanSwitchSetting() || x.InList(M::Three)) && !r.Stopped()) {
    r.Count();
    QString value;
    if (gKotugiVar->DevPrt) gKotugiVar->DevPrt->GetWlanSwitch(false, value);
    if (value.isEmpty()) {
      r.Fail(c.lblWSwitch);
    } else {
      QStringList list;
      gKotugiVar->FillWlanSwitchList(&list);
      r.SelectByValue(c.cmbWSwitch, &list, value.trimmed(), true);
    }
  }

  // The mode read here picks the keys of the items up to the addresses; none when it failed.
  QString mode;
  if (r.Stopped()) return r.Result();
  r.Count();
  {
    QString value;
    bool ok = false;
    if (full) {
      // The number becomes decimal text, so a 1 from the key is matched against the list just like
      // the text command's "1".
      int v = 0;
      ok = r.GetKey8(kKeyMode, v);
      value = QString::number(v);
    } else {
      ok = r.GetText(kCmd_wlan_mod, value);
      value = value.trimmed();
    }
    if (ok) {
      r.SelectByValue(c.cmbWifiMode, gKotugiVar ? &gKotugiVar->WlanModeList : nullptr, value, true);
      modeChange();
      // Set only after a successful read; otherwise it stays empty and the half becomes None.
      mode = value;
    } else {
      // The mode item reports on lblWDHCP and the DHCP item on Label10; the writer pairs them the
      // same way.
      r.Fail(c.lblWDHCP);
    }
  }
  // Also reached when the mode failed, so the dependent controls still follow what the combo
  // shows.
  modeChange();
  const Half half = HalfOfValue(mode);

  // Name and key: a key-path read always counts (a half that is neither asks nothing).
  const auto keyText = [&](const Keys& keys, QString& text) {
    text.clear();
    // The text is already cleared, so an unknown half gives an empty text instead of the other
    // half's setting.
    if (half == Half::None) return;
    uint8_t ok = 0;
    GetKeyText(kKeyTypeText, ok, false, x.access, KeyOf(keys, half), kTextSize, text);
  };
  if (r.Stopped()) return r.Result();
  r.Count();
  {
    QString text;
    bool ok = true;
    // The writer URL-encodes the name on both paths for these models, so both paths decode it.
    const bool urlCoded = !x.Ftn(FTNNo_wlan_WifiNameCode_2) && x.Ftn(FTNNo_wlan_WifiNameCode_1);
    if (full) {
      keyText(kName, text);
    } else if (x.Ftn(FTNNo_wlan_WifiNameCode_2)) {
      // These models' names are decoded from the raw bytes in the ANSI code page. An empty name is
      // still a valid answer when the count is above zero.
      int count = 0;
      QByteArray raw;
      QString plain;
      GetValRaw(kCmd_wlan_ssid, count, raw, plain);
      ok = !plain.isEmpty() || count > 0;
      text = plat::FromAnsi(raw);
    } else {
      ok = r.GetText(kCmd_wlan_ssid, text);
    }
    if (ok && urlCoded && gGlobalFunc) {
      // "My%20Net" becomes "My Net"; text that does not decode is shown as it came.
      QString error;
      const QString decoded = gGlobalFunc->UrlDecodeUtf8(text, error);
      if (error.isEmpty()) text = decoded;
    }
    if (ok)
      r.SetEditText(c.txtWName, text);
    else
      r.Fail(c.lblWName);
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  {
    QString text;
    // Stays true on the key path, so only the text command can mark this item as failed.
    bool ok = true;
    if (full)
      keyText(kKey, text);
    else
      ok = r.GetText(kCmd_wlan_key, text);
    if (ok)
      r.SetEditText(c.txtWPWD, text);
    else
      r.Fail(c.lblWPWD);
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
      ok = r.GetText(kCmd_wlan_dhcp, value);
      // Lowered to match the list's values, so "ON" and "on" select the same entry.
      value = value.trimmed().toLower();
    }
    if (ok) {
      r.SelectByValue(c.cmbWifiDhcp, gKotugiVar ? &gKotugiVar->WlanDhcpList : nullptr, value);
      // Has to follow the selection, because the handler works from the entry the combo shows.
      p.Ui([&] { Groups(p).cmbWifiDhcpChange(); });
    } else {
      r.Fail(c.Label10);
    }
  }

  // Chosen separately from the path of the name and key, so the two must not be assumed equal.
  const bool addressKey = NetPath::WlanAddressRead(x);
  struct Address {
    const char* name;
    Keys keys;
    QLabel* label;
    const QList<QPointer<QLineEdit>>* row;
  } const addresses[] = {{kCmd_wlan_ip, kIp, c.lblWIP, &c.txtWIP},
                         {kCmd_wlan_mask, kMask, c.lblWSN, &c.txtWSN},
                         {kCmd_wlan_gateway, kGateway, c.lblWGate, &c.txtWGate}};
  for (const Address& a : addresses) {
    if (r.Stopped()) return r.Result();
    r.Count();
    // Cleared before asking, so a failed read leaves blanks and not the previous printer's
    // address.
    FillRow(p, *a.row, {});
    QString text;
    bool ok = true;
    if (addressKey) {
      // Without a known half no key is asked, and the row stays blank without counting as a
      // failure.
      if (half != Half::None) {
        QByteArray bytes;
        ok = KeyBytes(x, KeyOf(a.keys, half), 4, bytes);
        // The writer passes the same model flag to ToKeyBytes; the two must agree or an address
        // would not survive a read and a write.
        text = NetAddress::FromKeyBytes(bytes, x.InList(M::Five));
      }
    } else if (x.InList(M::Five)) {
      int count = 0;
      text = GetValExTwoReads(a.name, count);
      ok = !text.isEmpty() || count > 0;
    } else {
      ok = r.GetText(a.name, text);
    }
    if (ok)
      FillRow(p, *a.row, NetAddress::SplitIp(text.trimmed()));
    else
      r.Fail(a.label);
  }

  if (r.Stopped()) return r.Result();
  // Counted even for models whose MAC is not read; the two items below do the same.
  r.Count();
  if (!x.Ftn(FTNNo_WifiMacAddr_SupportStyle__02_IsN)) {
    FillRow(p, c.txtWMAC, {});
    QString text;
    bool ok = false;
    if (!NetPath::WlanMacRead(x)) {
      ok = r.GetText(kCmd_wlan_mac, text);
    } else if (x.InList(M::Gg5x)) {
      int count = 0;
      text = GetValExTwoReads(kCmd_wlan_mac, count);
      ok = !text.isEmpty() || count > 0;
    } else {
      QByteArray bytes;
      ok = KeyBytes(x, kKeyMac, 6, bytes);
      text = NetAddress::MacFromBytes(bytes);
    }
    // A MAC that did not come is a failure like the Ethernet one.
    if (ok)
      FillRow(p, c.txtWMAC, NetAddress::SplitMac(text.trimmed()));
    else
      r.Fail(c.lblWMAC);
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  if (x.Ftn(FTNNo_wlan_key_require_1) || x.InList(M::Three)) {
    QString value;
    if (gKotugiVar && gKotugiVar->DevPrt) gKotugiVar->DevPrt->GetWlanKeyRequire(false, value);
    if (value.isEmpty()) {
      r.Fail(c.lblWifiAP_PwdNeeded);
    } else {
      QStringList list;
      gKotugiVar->FillWlanKeyRequireList(&list);
      r.SelectByValue(c.cmbWifiAP_PwdNeeded, &list, value.trimmed());
    }
  }

  if (r.Stopped()) return r.Result();
  r.Count();
  if (x.generation == 1) {
    int v = 0;
    if (r.GetKey8(kKeySecurity, v))
      p.Ui([&] {
        // The key's value is used as the item index. With four entries a 3 picks the last one,
        // while a 4 clears the choice.
        if (c.cmbSecretType) c.cmbSecretType->setCurrentIndex(v < c.cmbSecretType->count() ? v : -1);
      });
    else
      r.Fail(c.lblSecretType);
  }
  return r.Result();
}

// Apart from the security type, an item goes out only when its box is ticked. A failure is
// recorded and the function carries on with the next item.
void WriteWlanParams(TItemWriter& w) {
  TParamPage& p = PageOf(w);
  const TParamContext& x = w.Ctx();
  if (x.Ftn(FTNNo_Port_WifiType1__N)) return;
  TNetworkGroups& g = Groups(p);
  auto& c = g.c;
  const bool full = NetPath::Full(x);

  if (p.Ticked("chkRwFlag_WifiSwitch") && gKotugiVar && gKotugiVar->HasWlanSwitchSetting() &&
      Visible(p, c.cmbWSwitch)) {
    QStringList list;
    gKotugiVar->FillWlanSwitchList(&list);
    const QString value = ComboListValue(p, c.cmbWSwitch, &list);
    if (!value.isEmpty() && gKotugiVar->DevPrt && gKotugiVar->DevPrt->SetWlanSwitch(false, value) != 1)
      w.Failed(ParamFailureLine(c.lblWSwitch ? c.lblWSwitch->text() : QString(),
                                QStringLiteral("_Err_WriteData")));
  }

  if (p.Ticked("chkRwFlag_WifiMode")) {
    // The shown caption is turned back into the list's value; on the key path it must also be a
    // number, or nothing is sent.
    const QString value = ComboListValue(p, c.cmbWifiMode, gKotugiVar ? &gKotugiVar->WlanModeList : nullptr);
    long long n = 0;
    if (!value.isEmpty() && full && w.Number(c.lblWDHCP, value, n)) w.SetKey8(c.lblWDHCP, kKeyMode, n);
    if (!value.isEmpty() && !full) w.SetText(c.lblWDHCP, kCmd_wlan_mod, value);
  }

  // Taken from the combo even when the mode's own box is not ticked, so the later items go to the
  // half the user sees.
  const Half half = ShownHalf(p);
  bool dhcpOff = false;
  p.Ui([&] { dhcpOff = g.WifiDhcpOff(); });
  // Decides the path of both the DHCP and the address items; the mode, name and key follow full.
  const bool addressKey = NetPath::Address(x);
  const auto dhcpItem = [&] {
    if (!p.Ticked("chkRwFlag_WifiDhcp")) return;
    const QString value = ComboListValue(p, c.cmbWifiDhcp, gKotugiVar ? &gKotugiVar->WlanDhcpList : nullptr);
    long long n = 0;
    if (!value.isEmpty() && addressKey && w.Number(c.Label10, value, n)) w.SetKey8(c.Label10, kKeyDhcp, n);
    if (!value.isEmpty() && !addressKey) w.SetText(c.Label10, kCmd_wlan_dhcp, value);
  };
  const auto addressItems = [&] {
    struct Address {
      const char* box;
      const char* name;
      Keys keys;
      QLabel* label;
      const QList<QPointer<QLineEdit>>* row;
    } const items[] = {{"chkRwFlag_WifiIp", kCmd_wlan_ip, kIp, c.lblWIP, &c.txtWIP},
                       {"chkRwFlag_WifiSubNetmask", kCmd_wlan_mask, kMask, c.lblWSN, &c.txtWSN},
                       {"chkRwFlag_WifiGateway", kCmd_wlan_gateway, kGateway, c.lblWGate, &c.txtWGate}};
    for (const auto& a : items) {
      if (!p.Ticked(a.box)) continue;
      const QStringList parts = FullRow(p, *a.row);
      if (parts.isEmpty()) continue;
      // Every key-path printer takes the half's keys it is read with.
      if (addressKey)
        SendKeyBytes(w, a.label, KeyOf(a.keys, half), NetAddress::ToKeyBytes(parts, x.InList(M::Five)));
      else
        w.SetText(a.label, a.name, parts.join(QLatin1Char('.')));
    }
  };
  // The off entry is told by its place in the list, so a translated caption decides alike.
  if (half == Half::Ap && dhcpOff) {
    // An access point sends these only with DHCP shown as off; otherwise neither item goes out.
    dhcpItem();
    addressItems();
  } else if (half == Half::Sta) {
    // A station can send its DHCP choice either way, but its addresses only when DHCP is off. With
    // no half, nothing here is sent.
    dhcpItem();
    if (dhcpOff) addressItems();
  }

  QString name;
  p.Ui([&] { name = c.txtWName ? c.txtWName->text() : QString(); });
  // Trimming only serves the test for a blank name; the name itself goes out with its outer
  // spaces.
  if (p.Ticked("chkRwFlag_WifiName") && !name.trimmed().isEmpty()) {
    // The same condition as the reader's decoding, so the name comes back as typed. If encoding
    // fails, the plain name is sent.
    if (!x.Ftn(FTNNo_wlan_WifiNameCode_2) && x.Ftn(FTNNo_wlan_WifiNameCode_1) && gGlobalFunc) {
      QString error;
      const QString encoded = gGlobalFunc->UrlEncodeUtf8(name, error);
      if (error.isEmpty()) name = encoded;
    }
    if (!full) {
      const int result = SetValTraced(kCmd_wlan_ssid, name);
      Trace(x, kCmd_wlan_ssid, name, result);
      if (result != kCmdWritten)
        w.Failed(ParamFailureLine(c.lblWName->text(), QStringLiteral("_Err_WriteData")));
    } else if (half != Half::None) {
      w.SetKeyText(c.lblWName, KeyOf(kName, half), name, kTextSize);
    }
  }

  // Applies to the access point alone; a station never sends it, even when ticked.
  if (p.Ticked("chkRwFlag_WifiPwdNeeded") && half == Half::Ap && x.Ftn(FTNNo_wlan_key_require_1) &&
      Visible(p, c.cmbWifiAP_PwdNeeded) && gKotugiVar) {
    QStringList list;
    gKotugiVar->FillWlanKeyRequireList(&list);
    const QString value = ComboListValue(p, c.cmbWifiAP_PwdNeeded, &list);
    if (!value.isEmpty() && gKotugiVar->DevPrt && gKotugiVar->DevPrt->SetWlanKeyRequire(false, value) != 1)
      w.Failed(ParamFailureLine(c.lblWifiAP_PwdNeeded->text(), QStringLiteral("_Err_WriteData")));
  }

  // Unlike the name, an empty key is not skipped here.
  if (p.Ticked("chkRwFlag_WifiPwd")) {
    QString key;
    p.Ui([&] { key = c.txtWPWD ? c.txtWPWD->text() : QString(); });
    if (!full) {
      const int result = SetValTraced(kCmd_wlan_key, key);
      Trace(x, kCmd_wlan_key, key, result);
      if (result != kCmdWritten)
        w.Failed(ParamFailureLine(c.lblWPWD->text(), QStringLiteral("_Err_WriteData")));
    } else if (half != Half::None) {
      w.SetKeyText(c.lblWPWD, KeyOf(kKey, half), key, kTextSize);
    }
  }

  // Has no tick box: generation 1 sends it whenever an entry is chosen, with the index as the
  // value. An index of -1 sends nothing.
  int security = -1;
  p.Ui([&] { security = c.cmbSecretType ? c.cmbSecretType->currentIndex() : -1; });
  if (x.generation == 1 && security >= 0) w.SetKey8(c.lblSecretType, kKeySecurity, security);
  // The Wi-Fi MAC is the module's own and is never written.
}
