// The Ethernet and IPv6 rows without a window: the bytes and words each path sends, the octet
// orders, the boxes and gates that keep an item back, and what a read shows.
#include <ostream>

#include "RowsFixture.h"
#include "app/BoxSink.h"
#include "parameters/core/NetRows.h"

namespace rowstest {
namespace {

class NetRowsTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    gKotugiVar->EthDhcpList = {QStringLiteral("1=On"), QStringLiteral("0=Off")};
    gEthDhcpOffIndex = 1;
    surface.Labels({"lblNetSwitch", "lblDHCP", "lblIP", "lblDNS", "lblSub", "lblGate", "lblIPMAC"});
    surface.Combo(QStringLiteral("cmbDHCP"), {"On", "Off"}, 1);
    Octets("txtIP", {"192", "168", "7", "21"});
    Octets("txtdns", {"8", "8", "4", "4"});
    Octets("txtSN", {"255", "255", "255", "0"});
    Octets("txtGate", {"192", "168", "7", "1"});
    for (int i = 1; i <= 6; ++i)
      surface.Edit(QStringLiteral("txtIP_MAC%1").arg(i), QStringList{"00", "1B", "82", "0a", "0B", "fF"}[i - 1]);
    for (const char* b : {"chkRwFlag_EthDhcp", "chkRwFlag_EthIp", "chkRwFlag_EthSubNetmask", "chkRwFlag_EthGateway",
                          "chkRwFlag_EthMacAddr"})
      surface.Box(QString::fromLatin1(b), true);
  }
  void Octets(const char* prefix, const QStringList& parts) {
    for (int i = 0; i < parts.size(); ++i) surface.Edit(QString::fromLatin1(prefix) + QString::number(i + 1), parts[i]);
  }
  std::vector<std::string> Written(const TParamSnapshot& x) {
    TItemWriter w(surface, x);
    WriteEthParams(w);
    EXPECT_TRUE(w.Ok()) << w.Failures().toStdString();
    Sent();
    return Frames(vp, NoKeyText);
  }
};

// One model on one path: every item of the group in its write order, with its bytes.
struct EthWrite {
  const char* name;
  const char* model;
  int generation;
  std::vector<std::string> wire;
};

void PrintTo(const EthWrite& c, std::ostream* os) {
  *os << c.name;
}

class EthWriteTable : public NetRowsTest, public ::testing::WithParamInterface<EthWrite> {};

TEST_P(EthWriteTable, EveryItemGoesInItsOrderWithItsBytes) {
  const EthWrite& c = GetParam();
  EXPECT_EQ(Written(Model(c.model, c.generation)), c.wire);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EthWriteTable,
    ::testing::Values(
        // The DNS server goes by key, last octet first, on the text path too.
        EthWrite{"Text", "tQ1V", 2,
                 {"eth_dhcp=0", "eth_ip=192.168.7.21", "eth_mask=255.255.255.0", "eth_gateway=192.168.7.1",
                  "#157:04040808", "eth_mac=00:1b:82:0a:0b:ff"}},
        EthWrite{"KeyLastOctetFirst", "tQ1V", 1,
                 {"#100:00", "#101:1507a8c0", "#102:00ffffff", "#103:0107a8c0", "#157:04040808",
                  "#113:001b820a0bff"}},
        // The five-model list sends its addresses by key first octet first even on generation 2,
        // while the DHCP and MAC stay on the text path; the DNS keeps its own order.
        EthWrite{"KeyFirstOctetFirst", "J10", 2,
                 {"eth_dhcp=0", "#101:c0a80715", "#102:ffffff00", "#103:c0a80701", "#157:04040808",
                  "eth_mac=00:1b:82:0a:0b:ff"}}));

// Near misses: the DHCP combo one item off its off entry keeps the addresses back but not the
// DNS; an unticked box, an empty octet, a MAC whose edits are closed or whose box is hidden each
// keep only their own item back.
TEST_F(NetRowsTest, TheGatesKeepBackOnlyTheirOwnItems) {
  const TParamSnapshot x = Model("tQ1V", 1);
  surface.SetIndex(surface.Control(QStringLiteral("cmbDHCP")), 0);
  EXPECT_EQ(Written(x), (std::vector<std::string>{"#100:01", "#157:04040808", "#113:001b820a0bff"}));
  vp.clearRecord();

  surface.SetIndex(surface.Control(QStringLiteral("cmbDHCP")), 1);
  surface.Control(QStringLiteral("chkRwFlag_EthIp"))->setProperty("checked", false);
  surface.SetText(surface.Control(QStringLiteral("txtSN4")), QStringLiteral(" "));
  surface.Control(QStringLiteral("txtIP_MAC1"))->setProperty("disabled", true);
  EXPECT_EQ(Written(x), (std::vector<std::string>{"#100:00", "#103:0107a8c0", "#157:04040808"}));
  vp.clearRecord();

  surface.Control(QStringLiteral("txtIP_MAC1"))->setProperty("disabled", false);
  surface.Control(QStringLiteral("chkRwFlag_EthMacAddr"))->setProperty("hidden", true);
  surface.Control(QStringLiteral("chkRwFlag_EthDhcp"))->setProperty("checked", false);
  EXPECT_EQ(Written(x), (std::vector<std::string>{"#103:0107a8c0", "#157:04040808"}));
}

// A read shows each address in its edits in the model's octet order; the MAC as six parts.
TEST_F(NetRowsTest, AReadShowsTheAddressesInTheModelsOrder) {
  for (const char* model : {"tQ1V", "J10"}) {
    SCOPED_TRACE(model);
    const TParamSnapshot x = Model(model, 1);
    TItemWriter w(surface, x);
    WriteEthParams(w);
    ASSERT_TRUE(w.Ok());
    Octets("txtIP", {"", "", "", ""});
    Octets("txtSN", {"1", "1", "1", "1"});
    Octets("txtdns", {"", "", "", ""});
    for (int i = 1; i <= 6; ++i) surface.SetText(surface.Control(QStringLiteral("txtIP_MAC%1").arg(i)), {});
    surface.SetIndex(surface.Control(QStringLiteral("cmbDHCP")), 0);
    gReadErrors.clear();
    TItemReader r(surface, x, nullptr);
    EXPECT_TRUE(ReadEthParams(r)) << gReadErrors.toStdString();
    QStringList ip, mask, dns, mac;
    for (int i = 1; i <= 4; ++i) {
      ip << surface.Shown(QStringLiteral("txtIP%1").arg(i));
      mask << surface.Shown(QStringLiteral("txtSN%1").arg(i));
      dns << surface.Shown(QStringLiteral("txtdns%1").arg(i));
    }
    for (int i = 1; i <= 6; ++i) mac << surface.Shown(QStringLiteral("txtIP_MAC%1").arg(i));
    EXPECT_EQ(ip.join('.'), QStringLiteral("192.168.7.21"));
    EXPECT_EQ(mask.join('.'), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(dns.join('.'), QStringLiteral("8.8.4.4"));
    EXPECT_EQ(mac.join(':'), QStringLiteral("00:1B:82:0A:0B:FF"));
    EXPECT_EQ(surface.Shown(QStringLiteral("cmbDHCP")), QStringLiteral("Off"));
    EXPECT_TRUE(surface.follows.contains(QStringLiteral("cmbDHCP")));
  }
}

// A silent printer: the addresses' failure lines name them and their edits empty, the DNS is no
// failure but empties too; in debug mode the text-path addresses empty instead of failing, and one
// box at the group's end names them.
TEST_F(NetRowsTest, ASilentPrinterFailsTheAddressesButNotTheDns) {
  SetLangTextSource([](const QString& key) {
    if (key == QLatin1String("_Err_ReadData")) return QStringLiteral("unread");
    if (key == QLatin1String("Lang_All_00010011_11")) return QStringLiteral("no {0}");
    if (key == QLatin1String("Lang_All_00210127_11")) return QStringLiteral("address");
    if (key == QLatin1String("Lang_All_00210127_12")) return QStringLiteral("mask");
    if (key == QLatin1String("Lang_All_00210127_13")) return QStringLiteral("gateway");
    return QString();
  });
  QStringList boxes;
  const BoxSink old = SetBoxSink([&](const BoxRequest& b) {
    boxes << b.text;
    return BoxAnswer{};
  });
  vp.setFault(vprinter::Fault::Kind::Silence);
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    TParamSnapshot x = Model("tQ1V", 2);
    x.debug = debug;
    gReadErrors.clear();
    boxes.clear();
    surface.SetText(surface.Control(QStringLiteral("txtIP1")), QStringLiteral("192"));
    surface.SetText(surface.Control(QStringLiteral("txtdns1")), QStringLiteral("8"));
    TItemReader r(surface, x, nullptr);
    EXPECT_FALSE(ReadEthParams(r));
    EXPECT_EQ(gReadErrors.contains(QStringLiteral("lblIP: unread")), !debug) << gReadErrors.toStdString();
    EXPECT_EQ(gReadErrors.contains(QStringLiteral("lblGate: unread")), !debug);
    EXPECT_TRUE(gReadErrors.contains(QStringLiteral("lblDHCP: unread")));
    EXPECT_TRUE(gReadErrors.contains(QStringLiteral("lblIPMAC: unread")));
    EXPECT_FALSE(gReadErrors.contains(QStringLiteral("lblDNS")));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtIP1")), QString());
    EXPECT_EQ(surface.Shown(QStringLiteral("txtdns1")), QString());
    EXPECT_EQ(boxes, debug ? QStringList{QStringLiteral("\r\nno address\r\nno mask\r\nno gateway")} : QStringList{});
  }
  SetBoxSink(old);
}

// IPv6: the texts as they are, on the text path only; generation 1 asks nothing and empties them.
TEST_F(NetRowsTest, IPv6TravelsAsTextAndGenerationOneEmptiesIt) {
  surface.Label(QStringLiteral("lblIPv6"), QStringLiteral("IPv6:"));
  surface.Label(QStringLiteral("lbV6SubnetLen"), QStringLiteral("Length:"));
  surface.Label(QStringLiteral("lblV6Gateway"), QStringLiteral("Gateway:"));
  surface.Edit(QStringLiteral("txtlIPv6"), QStringLiteral("FE80::5"));
  surface.Edit(QStringLiteral("txtV6SubnetLen"), QStringLiteral("48"));
  surface.Edit(QStringLiteral("txtV6Gateway"), QStringLiteral(" "));
  surface.Box(QStringLiteral("CheckBox7"), true);
  surface.Box(QStringLiteral("CheckBox8"), true);
  surface.Box(QStringLiteral("CheckBox9"), true);
  TParamSnapshot x = Model("rT2D", 2);
  ASSERT_TRUE(x.InList(IPv6TabModels));
  TItemWriter w(surface, x);
  WriteIPv6Params(w);
  Sent();
  EXPECT_EQ(Frames(vp, NoKeyText),
            (std::vector<std::string>{"eth_ip_v6=fe80::5", "eth_subnet_length_v6=48"}));

  vp.store().set("eth_gateway_v6", "fe80::1");
  // The same from a printer that ends its replies with CR LF: the line end is no part of the value.
  for (const char* lineEnd : {"", "\r\n"}) {
    SCOPED_TRACE(*lineEnd ? "CR LF" : "bare");
    vp.store().setTextLineEnd(lineEnd);
    TItemReader r(surface, x, nullptr);
    EXPECT_TRUE(ReadIPv6Params(r)) << gReadErrors.toStdString();
    EXPECT_EQ(surface.Shown(QStringLiteral("txtlIPv6")), QStringLiteral("fe80::5"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtV6SubnetLen")), QStringLiteral("48"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtV6Gateway")), QStringLiteral("fe80::1"));
  }
  vp.store().setTextLineEnd("");

  vp.clearRecord();
  x.generation = 1;
  TItemWriter w1(surface, x);
  WriteIPv6Params(w1);
  TItemReader r1(surface, x, nullptr);
  EXPECT_TRUE(ReadIPv6Params(r1));
  Sent();
  EXPECT_EQ(Frames(vp, NoKeyText), std::vector<std::string>{});
  EXPECT_EQ(surface.Shown(QStringLiteral("txtlIPv6")), QString());
  for (const vprinter::Command& c : vp.commands()) EXPECT_NE(c.kind, vprinter::Command::Kind::GetVal) << c.name;
}

}  // namespace
}  // namespace rowstest
