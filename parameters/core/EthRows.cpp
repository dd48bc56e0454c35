// The Ethernet and IPv6 tabs as rows. The switch goes through the device channel; in debug mode a
// text-path address the printer did not answer is told once at the end of the group instead of as
// a failure line.
#include "app/BoxSink.h"
#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlConstVar.h"
#include "parameters/core/NetRows.h"
#include "parameters/core/ParamMessages.h"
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

constexpr uint16_t kKeyDhcp = 100;
constexpr uint16_t kKeyIp = 101;
constexpr uint16_t kKeyMask = 102;
constexpr uint16_t kKeyGateway = 103;
constexpr uint16_t kKeyMac = 113;
constexpr uint16_t kKeyDns = 157;

bool EthSwitchOffered(C x) {
  return x.Ftn(FTNNo_eth_Switch_1) || x.InList(FirstFamilyWithEmptyModels) || x.InList(CompactModels);
}

void ReadEthSwitch(TItemReader& r, const TParamRow& row, TItemPath) {
  QString value;
  const int32_t result = gKotugiVar && gKotugiVar->DevPrt ? gKotugiVar->DevPrt->GetEthSwitch(false, value) : 0;
  if (value.isEmpty() || result != 1) return FailRow(r, row);
  QObject* combo = UiRowControl(r.Surface(), row);
  QStringList list;
  gKotugiVar->FillEthSwitchList(&list);
  r.SelectByValue(combo, &list, value.trimmed(), true);
}

// Only a switch the tab shows is written, and only a chosen one.
void WriteEthSwitch(TItemWriter& w, const TParamRow& row, TItemPath) {
  if (!gKotugiVar) return;
  TParamSurface& s = w.Surface();
  if (!RowShown(s, row)) return;
  if (ComboUnchosen(s, row.control)) return SkipRow(w, row);
  QStringList list;
  gKotugiVar->FillEthSwitchList(&list);
  bool shown = false;
  QString value;
  QString caption;
  s.Ui([&] {
    QObject* combo = RowControl(s, row);
    shown = combo && s.Shown(combo);
    if (QObject* label = RowLabel(s, row)) caption = s.Caption(label);
    int found = 0;
    if (combo) value = gKotugiVar->FindNameByValue(s.Text(combo), &list, found);
    if (found != 1) value.clear();
  });
  if (!shown || value.isEmpty() || !gKotugiVar->DevPrt || !gConstVar) return;
  if (gKotugiVar->DevPrt->SetEthSwitch(false, gConstVar->MapOnOff(value)) != 1)
    w.Failed(ParamFailureLine(caption, QStringLiteral("_Err_WriteData")));
}

QString AddressWord(const TParamRow& row) {
  switch (row.key) {
    case kKeyIp:
      return QStringLiteral("Lang_All_00210127_11");
    case kKeyMask:
      return QStringLiteral("Lang_All_00210127_12");
    default:
      return QStringLiteral("Lang_All_00210127_13");
  }
}

// In debug mode a silent printer on the text path empties the edits and is told at the group's end.
void ReadAddress(TItemReader& r, const TParamRow& row, TItemPath path) {
  TItemReply reply = FetchRow(r, row, path);
  if (!reply.ok && path == P::Text && r.Ctx().debug) {
    r.Note(QStringLiteral("\r\n") +
           FormatLangText(LangText(QStringLiteral("Lang_All_00010011_11")), {LangText(AddressWord(row))}));
    reply.ok = true;
  }
  ShowRow(r, row, path, reply);
}

// The addresses are the printer's to keep unless the DHCP combo shows its off entry; with no DHCP
// choice at all they are held back, and named so.
bool DhcpOff(TItemWriter& w, const TParamRow& row, TItemPath) {
  TParamSurface& s = w.Surface();
  if (ComboUnchosen(s, "cmbDHCP")) {
    HoldRow(w, row, LabelCaption(s, "lblDHCP"));
    return false;
  }
  int index = -1;
  s.Ui([&] { index = s.Index(s.Control(QStringLiteral("cmbDHCP"))); });
  return index == gEthDhcpOffIndex;
}

// The MAC goes only where its box is shown and its edits are open.
bool MacOpen(TItemWriter& w, const TParamRow&, TItemPath) {
  TParamSurface& s = w.Surface();
  bool open = false;
  s.Ui([&] {
    QObject* box = s.Control(QStringLiteral("chkRwFlag_EthMacAddr"));
    QObject* first = s.Control(QStringLiteral("txtIP_MAC1"));
    open = box && s.Shown(box) && first && s.Enabled(first);
  });
  return open;
}

// Generation 1 keeps no IPv6 settings: nothing is asked and the edit empties.
void ReadIPv6(TItemReader& r, const TParamRow& row, TItemPath path) {
  if (r.Ctx().generation == 1) {
    QObject* edit = nullptr;
    r.Surface().Ui([&] { edit = RowControl(r.Surface(), row); });
    r.SetEditText(edit, QString());
    return;
  }
  ShowRow(r, row, path, FetchRow(r, row, path));
}

}  // namespace

const QList<TParamRow>& EthRows() {
  using K = TKotugiVar;
  static const QList<TParamRow> rows = {
      {.box = "chkRwFlag_EthSwitch", .label = "lblNetSwitch", .control = "cmbNetSwitch",
       .widget = TRowWidget::Combo, .readGate = EthSwitchOffered,
       .write = [](C x) { return EthSwitchOffered(x) ? P::Text : P::None; }, .writeAt = 1,
       .readItem = ReadEthSwitch, .writeItem = WriteEthSwitch, .listAt = 52},
      {.box = "chkRwFlag_EthDhcp", .label = "lblDHCP", .control = "cmbDHCP", .text = kCmd_eth_dhcp, .key = kKeyDhcp,
       .codec = TItemCodec::List, .list = &K::EthDhcpList, .follow = true, .read = FullItems, .writeAt = 2,
       .listAt = 47, .fileKey = "_DHCP", .fileAt = 40},
      {.box = "chkRwFlag_EthIp", .label = "lblIP", .control = "txtIP", .text = kCmd_eth_ip, .key = kKeyIp,
       .codec = TItemCodec::Octets, .octetsFirst = FirstOctetFirst, .read = AddressItems, .writeAt = 3,
       .readItem = ReadAddress, .sendIf = DhcpOff, .listAt = 48, .fileKey = "_IP", .fileAt = 41},
      // The DNS server travels by key on every printer, always last octet first. It has no box: it
      // goes whenever the group does; a failed read is not reported, but empties the edits, so
      // that no earlier printer's server goes back.
      {.label = "lblDNS", .control = "txtdns", .key = kKeyDns, .codec = TItemCodec::Octets, .quietFail = true,
       .read = [](C x) { return x.InList(Zn115PlusModels) ? P::None : P::Key; }, .writeAt = 6},
      {.box = "chkRwFlag_EthSubNetmask", .label = "lblSub", .control = "txtSN", .text = kCmd_eth_mask,
       .key = kKeyMask, .codec = TItemCodec::Octets, .octetsFirst = FirstOctetFirst, .read = AddressItems,
       .writeAt = 4, .readItem = ReadAddress, .sendIf = DhcpOff,
       .listAt = 49, .fileKey = "_SN", .fileAt = 45},
      {.box = "chkRwFlag_EthGateway", .label = "lblGate", .control = "txtGate", .text = kCmd_eth_gateway,
       .key = kKeyGateway, .codec = TItemCodec::Octets, .octetsFirst = FirstOctetFirst, .read = AddressItems,
       .writeAt = 5, .readItem = ReadAddress, .sendIf = DhcpOff,
       .listAt = 50, .fileKey = "_Gate", .fileAt = 49},
      {.box = "chkRwFlag_EthMacAddr", .label = "lblIPMAC", .control = "txtIP_MAC", .text = kCmd_eth_mac,
       .key = kKeyMac, .codec = TItemCodec::Mac, .read = FullItems, .writeAt = 7, .sendIf = MacOpen,
       .listAt = 51},
  };
  return rows;
}

const QList<TParamRow>& IPv6Rows() {
  const auto path = [](C x) { return x.InList(IPv6TabModels) ? P::Text : P::None; };
  static const QList<TParamRow> rows = {
      {.box = "CheckBox7", .label = "lblIPv6", .control = "txtlIPv6", .text = kCmd_eth_ip_v6,
       .codec = TItemCodec::Text, .untrimmed = true, .read = path, .writeAt = 1, .readItem = ReadIPv6,
       .listAt = 53},
      {.box = "CheckBox8", .label = "lbV6SubnetLen", .control = "txtV6SubnetLen", .text = kCmd_eth_subnet_length_v6,
       .codec = TItemCodec::Text, .untrimmed = true, .read = path, .writeAt = 2, .readItem = ReadIPv6,
       .listAt = 54},
      {.box = "CheckBox9", .label = "lblV6Gateway", .control = "txtV6Gateway", .text = kCmd_eth_gateway_v6,
       .codec = TItemCodec::Text, .untrimmed = true, .read = path, .writeAt = 3, .readItem = ReadIPv6,
       .listAt = 55},
  };
  return rows;
}

bool ReadEthParams(TItemReader& r) {
  const TParamSnapshot& x = r.Ctx();
  if (x.Ftn(FTNNo_Port_ETHType1__N)) return true;
  const bool ok = ReadRows(r, EthRows(), nullptr);
  const QString notes = r.TakeNotes();
  if (!notes.isEmpty() && x.debug) r.Surface().Ui([&] { ShowErrorBox(notes); });
  return ok;
}

void WriteEthParams(TItemWriter& w) {
  if (w.Ctx().Ftn(FTNNo_Port_ETHType1__N)) return;
  WriteRows(w, EthRows(), nullptr);
}

bool ReadIPv6Params(TItemReader& r) {
  return ReadRows(r, IPv6Rows(), nullptr);
}

void WriteIPv6Params(TItemWriter& w) {
  const TParamSnapshot& x = w.Ctx();
  if (!x.InList(IPv6TabModels) || x.generation == 1) return;
  WriteRows(w, IPv6Rows(), nullptr);
}
