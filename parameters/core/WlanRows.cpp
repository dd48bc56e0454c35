// The Wi-Fi tab as rows. The work mode, read first, picks the half of the key-path items; the name
// may travel URL-coded or as ANSI bytes; the name and key are traced with the key masked; the
// switch and the key requirement go through the device channel; the module's MAC is never written.
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "parameters/core/NetRows.h"
#include "platform/AnsiCodePage.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;
using C = const TParamSnapshot&;
using NetAddress::FirstOctetFirst;
using NetPath::AddressItems;
using NetPath::FullItems;

constexpr uint8_t kTextSize = 32;
// The places of the rows the group treats on its own.
constexpr int kSwitchRow = 0;
constexpr int kModeRow = 1;
constexpr int kFirstHalfRow = 2;

TItemPath AddressReadPath(C x) {
  return NetPath::WlanAddressRead(x) ? P::Key : P::Text;
}

// The writer URL-encodes the name on both paths for these models, so both paths decode it.
bool UrlCoded(C x) {
  return !x.Ftn(FTNNo_wlan_WifiNameCode_2) && x.Ftn(FTNNo_wlan_WifiNameCode_1);
}

// The list value of the combo's text, when the combo is shown; empty otherwise.
QString ShownListValue(TParamSurface& s, const TParamRow& row, const QStringList& list) {
  QString value;
  s.Ui([&] {
    QObject* combo = RowControl(s, row);
    if (!combo || !s.Shown(combo) || !gKotugiVar) return;
    int found = 0;
    const QString v = gKotugiVar->FindNameByValue(s.Text(combo), &list, found);
    if (found == 1) value = v;
  });
  return value;
}

void WlanReadSwitch(TItemReader& r, const TParamRow& row, TItemPath) {
  QString value;
  if (gKotugiVar->DevPrt) gKotugiVar->DevPrt->GetWlanSwitch(false, value);
  if (value.isEmpty()) return FailRow(r, row);
  QStringList list;
  gKotugiVar->FillWlanSwitchList(&list);
  r.SelectByValue(UiRowControl(r.Surface(), row), &list, value.trimmed(), true);
}

// A switch is written only where the tab shows it, and only a chosen one.
void WlanWriteSwitch(TItemWriter& w, const TParamRow& row, TItemPath) {
  if (!RowShown(w.Surface(), row)) return;
  if (ComboUnchosen(w.Surface(), row.control)) return SkipRow(w, row);
  QStringList list;
  gKotugiVar->FillWlanSwitchList(&list);
  const QString value = ShownListValue(w.Surface(), row, list);
  if (!value.isEmpty() && gKotugiVar->DevPrt && gKotugiVar->DevPrt->SetWlanSwitch(false, value) != 1)
    FailRowWrite(w, row);
}

void ReadKeyRequire(TItemReader& r, const TParamRow& row, TItemPath) {
  QString value;
  if (gKotugiVar && gKotugiVar->DevPrt) gKotugiVar->DevPrt->GetWlanKeyRequire(false, value);
  if (value.isEmpty()) return FailRow(r, row);
  QStringList list;
  gKotugiVar->FillWlanKeyRequireList(&list);
  r.SelectByValue(UiRowControl(r.Surface(), row), &list, value.trimmed());
}

void WriteKeyRequire(TItemWriter& w, const TParamRow& row, TItemPath) {
  if (!gKotugiVar || !RowShown(w.Surface(), row)) return;
  if (ComboUnchosen(w.Surface(), row.control)) return SkipRow(w, row);
  QStringList list;
  gKotugiVar->FillWlanKeyRequireList(&list);
  const QString value = ShownListValue(w.Surface(), row, list);
  if (!value.isEmpty() && gKotugiVar->DevPrt && gKotugiVar->DevPrt->SetWlanKeyRequire(false, value) != 1)
    FailRowWrite(w, row);
}

// The name and the key on the key path: a text of the half's key, whatever came (a half that is
// neither asks nothing and shows nothing). False when the printer sent nothing at all.
bool HalfText(TItemReader& r, const TParamRow& row, QString& text) {
  return !row.key || r.GetKeyText(row.key, kTextSize, text);
}

void ShowText(TItemReader& r, const TParamRow& row, bool ok, const QString& text) {
  if (ok)
    r.SetEditText(UiRowControl(r.Surface(), row), text);
  else
    FailRow(r, row);
}

// A key text is no failed read (the printer need not answer one), but a silent printer's text is
// no empty text either: the edit is left empty and unread, so that no empty key is sent for it.
void ShowHalfText(TItemReader& r, const TParamRow& row, bool answered, const QString& text) {
  if (answered)
    r.SetEditText(UiRowControl(r.Surface(), row), text);
  else
    ClearRow(r, row);
}

void WlanReadName(TItemReader& r, const TParamRow& row, TItemPath path) {
  const TParamSnapshot& x = r.Ctx();
  QString text;
  bool ok = true;
  bool answered = true;
  if (path == P::Key) {
    answered = HalfText(r, row, text);
  } else if (x.Ftn(FTNNo_wlan_WifiNameCode_2)) {
    // The name's bytes in the system's code page, as the printer keeps them.
    QByteArray raw;
    QString plain;
    ok = r.GetTextRaw(row.text, raw, plain);
    text = plat::FromAnsi(raw);
  } else {
    ok = r.GetText(row.text, text);
  }
  if (ok && UrlCoded(x) && gGlobalFunc) {
    QString error;
    const QString decoded = gGlobalFunc->UrlDecodeUtf8(text, error);
    if (error.isEmpty()) text = decoded;
  }
  if (path == P::Key) return ShowHalfText(r, row, answered, text);
  ShowText(r, row, ok, text);
}

void ReadKey(TItemReader& r, const TParamRow& row, TItemPath path) {
  QString text;
  if (path == P::Key) return ShowHalfText(r, row, HalfText(r, row, text), text);
  ShowText(r, row, r.GetText(row.text, text), text);
}

// The name and the key go as they are typed (no lower-casing), traced; on the key path to the half.
void SendSecretText(TItemWriter& w, const TParamRow& row, TItemPath path, const QString& text) {
  if (path == P::Text) {
    SendRowTraced(w, row, text, "WriteWlanParams");
  } else if (row.key) {
    w.SetKeyText(UiRowLabel(w.Surface(), row), row.key, text, kTextSize);
  }
}

void WlanWriteName(TItemWriter& w, const TParamRow& row, TItemPath path) {
  QString name = RowControlText(w.Surface(), row);
  if (name.trimmed().isEmpty()) return EmptyRow(w, row);
  if (UrlCoded(w.Ctx()) && gGlobalFunc) {
    QString error;
    const QString encoded = gGlobalFunc->UrlEncodeUtf8(name, error);
    if (error.isEmpty()) name = encoded;
  }
  SendSecretText(w, row, path, name);
}

// An empty key is sent too where the emptiness is the printer's or the user's: it clears the
// printer's key. An edit left empty by a read that brought nothing sends nothing.
void WriteKey(TItemWriter& w, const TParamRow& row, TItemPath path) {
  TParamSurface& s = w.Surface();
  QString key;
  bool unread = false;
  s.Ui([&] {
    QObject* edit = RowControl(s, row);
    if (edit) key = s.Text(edit);
    unread = IsUnread(edit);
  });
  if (key.isEmpty() && unread) return EmptyRow(w, row);
  SendSecretText(w, row, path, key);
}

// ---- What goes with the work mode ----

TWlanHalf ShownHalf(TParamSurface& s) {
  TWlanHalf half = TWlanHalf::None;
  s.Ui([&] {
    if (QObject* mode = s.Control(QStringLiteral("cmbWifiMode"))) half = WlanHalfOfText(s.Text(mode));
  });
  return half;
}

int DhcpIndex(TParamSurface& s) {
  int index = -1;
  s.Ui([&] { index = s.Index(s.Control(QStringLiteral("cmbWifiDhcp"))); });
  return index;
}

// Held back for want of a work mode: named with the mode's caption.
bool HoldForMode(TItemWriter& w, const TParamRow& row) {
  HoldRow(w, row, LabelCaption(w.Surface(), "lblWDHCP"));
  return false;
}

// On the key path the name and the key go to the half of the mode shown; without one they have
// nowhere to go.
bool HalfKnown(TItemWriter& w, const TParamRow& row, TItemPath path) {
  return path != P::Key || row.key ? true : HoldForMode(w, row);
}

// A station sends its DHCP choice; an access point only its off entry.
bool DhcpGoes(TItemWriter& w, const TParamRow& row, TItemPath) {
  TParamSurface& s = w.Surface();
  const TWlanHalf half = ShownHalf(s);
  if (half == TWlanHalf::None) return HoldForMode(w, row);
  // An unchosen DHCP goes on to be named as such.
  return half == TWlanHalf::Sta || ComboUnchosen(s, row.control) || WlanDhcpOffAt(DhcpIndex(s));
}

// The addresses go in either mode with DHCP off.
bool AddressGoes(TItemWriter& w, const TParamRow& row, TItemPath) {
  TParamSurface& s = w.Surface();
  if (ShownHalf(s) == TWlanHalf::None) return HoldForMode(w, row);
  if (ComboUnchosen(s, "cmbWifiDhcp")) {
    HoldRow(w, row, LabelCaption(s, "Label10"));
    return false;
  }
  return WlanDhcpOffAt(DhcpIndex(s));
}

// The key requirement is the access point's alone.
bool ApOnly(TItemWriter& w, const TParamRow& row, TItemPath) {
  const TWlanHalf half = ShownHalf(w.Surface());
  return half == TWlanHalf::None ? HoldForMode(w, row) : half == TWlanHalf::Ap;
}

void ShowLowerCase(TItemReader& r, const TParamRow& row, TItemPath path, const QString& reply) {
  ShowRow(r, row, path, {true, path == P::Text ? reply.toLower() : reply});
}

// The edits empty first, so a failed read leaves nothing stale; twoReads: the reply comes by name
// in two parts.
void ReadAfresh(TItemReader& r, const TParamRow& row, TItemPath path, bool twoReads) {
  ShowRow(r, row, path, {true, QString()});
  if (path == P::Key && !row.key) return;
  TItemReply reply;
  if (twoReads) {
    int count = 0;
    reply.text = GetValExTwoReads(row.text, count);
    reply.ok = !reply.text.isEmpty() || count > 0;
  } else {
    reply = FetchRow(r, row, path);
  }
  ShowRow(r, row, path, reply);
}

// The five-model list reads its text replies in two parts.
void WlanReadAddress(TItemReader& r, const TParamRow& row, TItemPath path) {
  ReadAfresh(r, row, path, path == P::Text && r.Ctx().InList(FirstOctetFirstModels));
}

// Where the MAC is read by key, the two-reads models still ask it by name.
void ReadMac(TItemReader& r, const TParamRow& row, TItemPath path) {
  ReadAfresh(r, row, path, path == P::Key && r.Ctx().InList(WlanMacTwoReadsModels));
}

int IndexOfValue(const QStringList& list, const QString& value) {
  if (!gKotugiVar) return -1;
  for (int i = 0; i < list.size(); ++i) {
    int found = 0;
    const QStringList one{list[i]};
    gKotugiVar->FindValueByName(value, &one, 0, found);
    if (found == 1) return i;
  }
  return -1;
}

}  // namespace

TWlanHalf WlanHalfOfValue(const QString& value) {
  if (!gKotugiVar || value.isEmpty()) return TWlanHalf::None;
  if (value == gKotugiVar->GetWlanModeStaValue()) return TWlanHalf::Sta;
  if (value == gKotugiVar->GetWlanModeApValue()) return TWlanHalf::Ap;
  return TWlanHalf::None;
}

TWlanHalf WlanHalfOfText(const QString& shown) {
  if (!gKotugiVar) return TWlanHalf::None;
  if (shown == gKotugiVar->GetWlanModeStaText()) return TWlanHalf::Sta;
  if (shown == gKotugiVar->GetWlanModeApText()) return TWlanHalf::Ap;
  return TWlanHalf::None;
}

bool WlanDhcpOffAt(int index) {
  return gKotugiVar && index >= 0 && index == IndexOfValue(gKotugiVar->WlanDhcpList, gKotugiVar->GetWlanDhcpOffValue());
}

bool WlanDhcpOnAt(int index) {
  return gKotugiVar && index >= 0 && index == IndexOfValue(gKotugiVar->WlanDhcpList, gKotugiVar->GetWlanDhcpOnValue());
}

bool WlanKeyRequireOffered(bool hasFeature, const QString& model) {
  return hasFeature || IsModelInList(model, FirstFamilyPairModels);
}

const QList<TParamRow>& WlanRows() {
  using K = TKotugiVar;
  static const QList<TParamRow> rows = {
      {.box = "chkRwFlag_WifiSwitch", .label = "lblWSwitch", .control = "cmbWSwitch",
       .widget = TRowWidget::Combo,
       .readGate = [](C x) { return gKotugiVar && (gKotugiVar->HasWlanSwitchSetting() || x.InList(FirstFamilyWithEmptyModels)); },
       .read = [](C) { return P::Text; },
       .write = [](C) { return gKotugiVar && gKotugiVar->HasWlanSwitchSetting() ? P::Text : P::None; },
       .writeAt = 1, .readItem = WlanReadSwitch, .writeItem = WlanWriteSwitch, .listAt = 65},
      {.box = "chkRwFlag_WifiMode", .label = "lblWDHCP", .control = "cmbWifiMode", .text = kCmd_wlan_mod,
       .key = 120, .codec = TItemCodec::List, .list = &K::WlanModeList, .follow = true, .anyCase = true,
       .read = FullItems, .writeAt = 2, .listAt = 58, .fileKey = "_WMOD", .fileAt = 55},
      {.box = "chkRwFlag_WifiName", .label = "lblWName", .control = "txtWName", .text = kCmd_wlan_ssid, .key = 124,
       .apKey = 122, .codec = TItemCodec::Text, .read = FullItems, .writeAt = 7, .readItem = WlanReadName,
       .writeItem = WlanWriteName, .sendIf = HalfKnown, .listAt = 56, .fileKey = "_WName", .fileAt = 53},
      {.box = "chkRwFlag_WifiPwd", .label = "lblWPWD", .control = "txtWPWD", .text = kCmd_wlan_key, .key = 125,
       .apKey = 123, .codec = TItemCodec::Text, .read = FullItems, .writeAt = 9, .readItem = ReadKey,
       .writeItem = WriteKey, .sendIf = HalfKnown, .listAt = 57, .fileKey = "_WPWD", .fileAt = 54},
      // Read on the items' path, written on the addresses' path.
      {.box = "chkRwFlag_WifiDhcp", .label = "Label10", .control = "cmbWifiDhcp", .text = kCmd_wlan_dhcp,
       .key = 130, .codec = TItemCodec::List, .list = &K::WlanDhcpList, .follow = true, .read = FullItems,
       .write = AddressItems, .writeAt = 3, .show = ShowLowerCase, .sendIf = DhcpGoes,
       .listAt = 59, .fileKey = "_WDHCP", .fileAt = 56},
      {.box = "chkRwFlag_WifiIp", .label = "lblWIP", .control = "txtWIP", .text = kCmd_wlan_ip, .key = 129,
       .apKey = 128, .codec = TItemCodec::Octets, .octetsFirst = FirstOctetFirst,
       .read = AddressReadPath, .write = AddressItems,
       .writeAt = 4, .readItem = WlanReadAddress, .sendIf = AddressGoes,
       .listAt = 60, .fileKey = "_WIP", .fileAt = 57},
      {.box = "chkRwFlag_WifiSubNetmask", .label = "lblWSN", .control = "txtWSN", .text = kCmd_wlan_mask,
       .key = 134, .apKey = 155, .codec = TItemCodec::Octets, .octetsFirst = FirstOctetFirst,
       .read = AddressReadPath, .write = AddressItems,
       .writeAt = 5, .readItem = WlanReadAddress, .sendIf = AddressGoes,
       .listAt = 61, .fileKey = "_WSN", .fileAt = 61},
      {.box = "chkRwFlag_WifiGateway", .label = "lblWGate", .control = "txtWGate", .text = kCmd_wlan_gateway,
       .key = 133, .apKey = 154, .codec = TItemCodec::Octets, .octetsFirst = FirstOctetFirst,
       .read = AddressReadPath, .write = AddressItems,
       .writeAt = 6, .readItem = WlanReadAddress, .sendIf = AddressGoes,
       .listAt = 62, .fileKey = "_WGate", .fileAt = 65},
      // The module's own MAC: shown, never written.
      {.box = "chkRwFlag_WifiMacAddr", .label = "lblWMAC", .control = "txtWMAC", .text = kCmd_wlan_mac, .key = 147,
       .codec = TItemCodec::Mac,
       .read = [](C x) {
         if (x.Ftn(FTNNo_WifiMacAddr_SupportStyle__02_IsN)) return P::None;
         return NetPath::WlanMacRead(x) ? P::Key : P::Text;
       },
       .readItem = ReadMac, .listAt = 63},
      {.box = "chkRwFlag_WifiPwdNeeded", .label = "lblWifiAP_PwdNeeded", .control = "cmbWifiAP_PwdNeeded",
       .widget = TRowWidget::Combo,
       .read = [](C x) { return WlanKeyRequireOffered(x.Ftn(FTNNo_wlan_key_require_1), x.model) ? P::Text : P::None; },
       .writeAt = 8,
       .readItem = ReadKeyRequire, .writeItem = WriteKeyRequire, .sendIf = ApOnly, .listAt = 64},
      // The security type has no box: generation 1 writes the combo's choice with every write.
      {.label = "lblSecretType", .control = "cmbSecretType", .key = 159, .codec = TItemCodec::Index,
       .read = [](C x) { return x.generation == 1 ? P::Key : P::None; }, .writeAt = 10},
  };
  return rows;
}

QList<TParamRow> WlanRowsOfHalf(TWlanHalf half) {
  QList<TParamRow> rows = WlanRows();
  for (TParamRow& row : rows)
    if (row.apKey) row.key = half == TWlanHalf::Sta ? row.key : half == TWlanHalf::Ap ? row.apKey : 0;
  return rows;
}

bool ReadWlanParams(TItemReader& r) {
  const TParamSnapshot& x = r.Ctx();
  if (x.Ftn(FTNNo_Port_WifiType1__N)) return true;
  const QList<TParamRow>& all = WlanRows();
  ReadRows(r, all.mid(kSwitchRow, 1), nullptr);

  // The mode read here picks the keys of the items up to the addresses; none when it failed. Its
  // combo's follow-up runs once more whatever came, as a pick of the user would.
  if (r.Stopped()) return r.Result();
  r.Count();
  const TParamRow& mode = all[kModeRow];
  const TItemReply reply = FetchRow(r, mode, FullItems(x));
  ShowRow(r, mode, FullItems(x), reply);
  QObject* combo = UiRowControl(r.Surface(), mode);
  r.Surface().Ui([&] { r.Surface().Follow(combo); });

  const QList<TParamRow> rest = WlanRowsOfHalf(WlanHalfOfValue(reply.ok ? reply.text : QString()));
  return ReadRows(r, rest.mid(kFirstHalfRow), nullptr);
}

void WriteWlanParams(TItemWriter& w) {
  const TParamSnapshot& x = w.Ctx();
  if (x.Ftn(FTNNo_Port_WifiType1__N)) return;
  // A station sends its DHCP choice, and its addresses when DHCP is off; an access point sends
  // both only with DHCP off; the key requirement is the access point's alone. What the mode shown
  // holds back goes unnamed; what no mode (or no DHCP choice) holds back is named with it.
  WriteRows(w, WlanRowsOfHalf(ShownHalf(w.Surface())), nullptr);
}
