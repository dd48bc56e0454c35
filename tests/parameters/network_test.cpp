// The Ethernet, IPv6 and Wi-Fi tabs against the virtual printer: the address byte orders on the
// wire, the DHCP gates, the Wi-Fi halves chosen by the work mode, the name codes, the key kept
// secret, input refused before the first frame, and a round trip in two languages.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <ostream>

#include "ParamPageFixture.h"
#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "parameters/NetworkGroups.h"
#include "printer/mdlKotugiVar.h"

namespace ptest {
namespace {

// ---- Paths ----

TEST(NetworkPaths, EachItemsPathByGenerationModelAndGrant) {
  // One row per snapshot with the four answers expected; true stands for the key path and false
  // for the text names. Generation 1 takes keys for everything. On generation 2 the model name
  // decides, and a grant can add to it: hB8B turns from all text to all keys, while gG5X gains
  // only the Wi-Fi MAC. Names are compared whole and with their case.
  struct Row {
    int generation;
    const char* model;
    int permission;
    bool full, address, wlanAddressRead, wlanMacRead;
  } rows[] = {
      {1, "tQ1V", 0, true, true, true, true},
      {2, "hB8B", 0, false, false, false, false},
      {2, "hB8B", 1, true, true, true, true},
      {2, "qG550 Plus", 0, true, true, false, false},
      {2, "gG5X", 0, true, true, false, false},
      {2, "gG5X", 1, true, true, false, true},  // the five-model list keeps the addresses on text
      {2, "J10", 0, false, true, false, false},
      {2, "pM0", 1, true, true, false, true},
      {2, "X137", 0, true, true, true, true},
      // Near misses: a name one character off is any other model.
      {2, "X1370", 0, false, false, false, false},
      {2, "gG5x", 0, false, false, false, false},
      {2, "J1", 0, false, false, false, false},
      {2, "qG550", 0, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.model) + " gen " + std::to_string(r.generation) + " grant " +
                 std::to_string(r.permission));
    // Three fields are enough for these functions; they need neither a page nor a printer.
    TParamSnapshot x;
    x.generation = r.generation;
    x.permission = r.permission;
    x.model = r.model;
    EXPECT_EQ(NetPath::Full(x), r.full);
    EXPECT_EQ(NetPath::Address(x), r.address);
    EXPECT_EQ(NetPath::WlanAddressRead(x), r.wlanAddressRead);
    EXPECT_EQ(NetPath::WlanMacRead(x), r.wlanMacRead);
  }
}

TEST(NetworkAddresses, RepliesOfOtherShapesLeaveTheEditsEmpty) {
  EXPECT_EQ(NetAddress::SplitIp("192.168.1.10"), QStringList({"192", "168", "1", "10"}));
  EXPECT_TRUE(NetAddress::SplitIp("1.2.3").isEmpty());
  EXPECT_TRUE(NetAddress::SplitIp("1.2.3.").isEmpty()) << "six characters are too few";
  EXPECT_EQ(NetAddress::SplitMac("00:1B:82:00:00:01").size(), 6);
  // The length is right, so it is the number of parts that rejects this one; in the next line it
  // is the length, 16 instead of 17.
  EXPECT_TRUE(NetAddress::SplitMac("00:1B:82-00:00:01").isEmpty()) << "17 characters, five parts";
  EXPECT_TRUE(NetAddress::SplitMac("00:1B:82:00:00:1").isEmpty());
  // An octet is a plain decimal number from 0 to 255, so a sign, an inner blank, an empty text and
  // a hexadecimal prefix all fail. A MAC part is exactly two hexadecimal digits in either case.
  for (const char* bad : {"256", "-1", "1 2", "", "0x1"}) EXPECT_FALSE(NetAddress::IsOctet(bad)) << bad;
  for (const char* bad : {"G1", "1", "123", "-1"}) EXPECT_FALSE(NetAddress::IsMacPart(bad)) << bad;
  EXPECT_TRUE(NetAddress::IsMacPart("aF"));
}

// ---- Against the printer ----

class Network : public ParamPageTest {
 protected:
  // Each test brings its own printer, and the page is started on the port that listenTcp returned
  // for it.
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const char* model) {
    return StartOn(model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  }
  // Collects the edits named prefix1 to prefixN, for example txtIP1 to txtIP4, in that order. The
  // names must exist, because a child that is not found is used without a check.
  static QStringList Row(const char* prefix, int count, TfrmSetTool* form) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
      out << form->findChild<QLineEdit*>(QString::fromLatin1(prefix) + QString::number(i))->text();
    return out;
  }
  // Sets the texts directly, without key events, so parts that the key filters might stop, such as
  // "G0", can be placed.
  static void SetRow(const char* prefix, const QStringList& parts, TfrmSetTool* form) {
    for (int i = 0; i < parts.size(); ++i)
      form->findChild<QLineEdit*>(QString::fromLatin1(prefix) + QString::number(i + 1))->setText(parts[i]);
  }
  // The bytes of the last setkey of the key, as hex.
  static std::string KeyBytes(const vprinter::VirtualPrinter& p, int key) {
    std::string out = "-";
    for (const Command& c : p.commands())
      if (c.kind == Command::Kind::SetKey && c.keyId == key) {
        CheckKeyFrame(c);
        out.clear();
        for (unsigned char b : c.value) out += QString::asprintf("%02X ", b).toStdString();
        if (!out.empty()) out.pop_back();
      }
    return out;
  }
  // Clears the record and the boxes, presses the button and waits for the reset that ends a write,
  // so the list returned is complete and holds nothing from before. Since it returns a value it
  // can only use EXPECT, and a failed wait does not stop the test.
  std::vector<std::string> SetTab(vprinter::VirtualPrinter& printer, const char* button) {
    printer.clearRecord();
    boxes.clear();
    Click(button);
    EXPECT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    return Writes(printer);
  }
  // A read that goes well is silent, so any box at all is a failure.
  void ReadTab(const char* button) {
    boxes.clear();
    Click(button);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  }
  static bool Has(const std::vector<std::string>& writes, const std::string& prefix) {
    for (const std::string& w : writes)
      if (w.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

struct OrderCase {
  const char* model;
  const char* stored;  // kept so that the printer sends C0 A8 01 0A
  QStringList shown;
  const char* sent;  // 192.168.1.10 written
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.model; }

class NetworkByteOrder : public Network, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(NetworkByteOrder, EthernetAddressesInTheModelsOrder) {
  const OrderCase& c = GetParam();
  {
    vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
    printer.store().set("#101", c.stored);
    // With DHCP on the address edits would be disabled and the address would not be written.
    printer.store().set("#100", "0");  // DHCP off
    TfrmSetTool* form = StartModel(printer, c.model);
    ASSERT_NE(form, nullptr);
    ReadTab("Button34");
    EXPECT_EQ(Row("txtIP", 4, form), c.shown);
    // The DNS row is turned round for both models, whatever order the address has, so the expected
    // row is the same in both cases.
    EXPECT_EQ(Row("txtdns", 4, form), QStringList({"4", "4", "8", "8"})) << "DNS bytes 08 08 04 04";
    EXPECT_TRUE(W<QLineEdit>("txtIP1")->isEnabled());
    // Both rows are typed alike for the two models, so any difference in the bytes comes from the
    // model's order.
    SetRow("txtIP", {"192", "168", "1", "10"}, form);
    SetRow("txtdns", {"8", "8", "4", "4"}, form);
    SetTab(printer, "Button35");
    EXPECT_EQ(KeyBytes(printer, 101), c.sent);
    EXPECT_EQ(KeyBytes(printer, 157), "04 04 08 08") << "the DNS server is always last octet first";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Models, NetworkByteOrder,
    ::testing::Values(OrderCase{"tQ1V", "10.1.168.192", {"10", "1", "168", "192"}, "0A 01 A8 C0"},
                      OrderCase{"qG550 Plus", "192.168.1.10", {"192", "168", "1", "10"}, "C0 A8 01 0A"}),
    [](const ::testing::TestParamInfo<OrderCase>& i) {
      return std::string(i.param.model) == "tQ1V" ? "LastOctetFirst" : "FirstOctetFirst";
    });

TEST_F(Network, DhcpOnKeepsTheAddressesButNotTheDnsServer) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  printer.store().set("eth_dhcp", "on");
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  ReadTab("Button34");
  auto* dhcp = W<QComboBox>("cmbDHCP");
  EXPECT_EQ(dhcp->currentText(), LangText("Lang_Word_Open3"));
  // One edit from each of the three address rows stands for its row.
  for (const char* e : {"txtIP1", "txtSN4", "txtGate2"}) EXPECT_FALSE(W<QLineEdit>(e)->isEnabled()) << e;
  EXPECT_TRUE(W<QLineEdit>("txtdns1")->isEnabled());
  // The edits are disabled but can still be filled from code. That gives the write an address it
  // could send, so its absence below is the DHCP gate at work and not an empty row.
  SetRow("txtIP", {"10", "0", "0", "7"}, form);
  auto writes = SetTab(printer, "Button35");
  EXPECT_TRUE(Has(writes, "eth_dhcp=on"));
  EXPECT_FALSE(Has(writes, "eth_ip=")) << "DHCP on: no address, however its box stands";
  EXPECT_FALSE(Has(writes, "eth_mask="));
  // This model writes its other Ethernet values by name, but the DNS server goes by key 157.
  EXPECT_TRUE(Has(writes, "#157=")) << "the DNS server still goes";

  // Entry 1 is off. The address filled in above is still in the edits and goes out now.
  Choose(dhcp, 1);
  EXPECT_TRUE(W<QLineEdit>("txtIP1")->isEnabled());
  writes = SetTab(printer, "Button35");
  EXPECT_TRUE(Has(writes, "eth_dhcp=off"));
  EXPECT_TRUE(Has(writes, "eth_ip=10.0.0.7"));
  EXPECT_EQ(printer.store().value("eth_ip").value_or(""), "10.0.0.7");
}

TEST_F(Network, TheWorkModeChoosesTheWifiHalfOnTheKeyPath) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  // The two halves hold different names, so the name shown tells which half was read.
  printer.store().set("#124", "office");
  printer.store().set("#122", "Printer-AP");
  printer.store().set("#130", "0");
  TfrmSetTool* form = StartModel(printer, "tQ1V");
  ASSERT_NE(form, nullptr);
  // Mode 2 reads the name from #124 and mode 1 from #122. Mode 3 reads neither, and the name and
  // the address row must be empty then, not left over from the mode before.
  struct Read {
    const char* mode;
    const char* nameKey;
    const char* name;
  } reads[] = {{"2", "#124", "office"}, {"1", "#122", "Printer-AP"}, {"3", nullptr, ""}};
  for (const Read& r : reads) {
    SCOPED_TRACE(r.mode);
    // Changed in the printer behind the page's back; the read has to take the mode from the
    // printer and not from its own box.
    printer.store().set("#120", r.mode);
    printer.clearRecord();
    ReadTab("Button38");
    const auto asked = Reads(printer);
    // The count is compared with a truth value, so the key must be asked exactly once when it
    // belongs to the mode and not at all otherwise.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "#124"), r.nameKey && std::string(r.nameKey) == "#124");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "#122"), r.nameKey && std::string(r.nameKey) == "#122");
    EXPECT_EQ(W<QLineEdit>("txtWName")->text(), r.name);
    if (!r.nameKey) {
      EXPECT_EQ(Row("txtWIP", 4, form), QStringList({"", "", "", ""}));
    }
  }

  auto* mode = W<QComboBox>("cmbWifiMode");
  auto* dhcp = W<QComboBox>("cmbWifiDhcp");
  // Entry 1 writes the half that mode 2 reads and entry 0 the half that mode 1 reads. Each case
  // lists the other half too, because writing both would satisfy the first list alone.
  struct Write {
    int modeIndex;
    std::vector<int> keys, notKeys;
  } writes[] = {{1, {129, 134, 133, 124, 125}, {128, 155, 154, 122, 123}},
                {0, {128, 155, 154, 122, 123}, {129, 134, 133, 124, 125}}};
  for (const Write& w : writes) {
    SCOPED_TRACE(w.modeIndex);
    Choose(mode, w.modeIndex);
    // With DHCP on the address keys would be held back and the lists could not be met in full.
    Choose(dhcp, 1);  // off
    SetRow("txtWIP", {"192", "168", "4", "9"}, form);
    SetRow("txtWSN", {"255", "255", "255", "0"}, form);
    SetRow("txtWGate", {"192", "168", "4", "1"}, form);
    W<QLineEdit>("txtWPWD")->setText("secret-99");
    W<QLineEdit>("txtWName")->setText("Lab");
    SetTab(printer, "Button39");
    for (int k : w.keys) EXPECT_NE(KeyBytes(printer, k), "-") << k;
    for (int k : w.notKeys) EXPECT_EQ(KeyBytes(printer, k), "-") << k;
  }
  EXPECT_EQ(KeyBytes(printer, 128), "09 04 A8 C0");
}

TEST_F(Network, AKeyPrinterOfGenerationTwoTakesTheHalfItIsReadWith) {
  // Written with the keys a read of the same mode uses, not the crossed ones.
  vprinter::VirtualPrinter printer(*vprinter::findProfile("qG550 Plus"));
  TfrmSetTool* form = StartModel(printer, "qG550 Plus");
  ASSERT_NE(form, nullptr);
  // The mode is chosen in the box and no read comes first, so the write has to pick its half from
  // the box alone.
  Choose(W<QComboBox>("cmbWifiMode"), 1);  // STA
  Choose(W<QComboBox>("cmbWifiDhcp"), 1);
  SetRow("txtWIP", {"192", "168", "0", "77"}, form);
  W<QLineEdit>("txtWPWD")->setText("secret-99");
  SetTab(printer, "Button39");
  // 77 is 4D in hexadecimal. This is the first-octet-first order the model also uses on the
  // Ethernet tab.
  EXPECT_EQ(KeyBytes(printer, 129), "C0 A8 00 4D") << "first octet first for this model";
  EXPECT_EQ(KeyBytes(printer, 128), "-");
  // Key 129 and the name wlan_ip are one setting in the printer, so the value sent by key is found
  // under the name.
  EXPECT_EQ(printer.store().value("wlan_ip").value_or(""), "192.168.0.77");
}

TEST_F(Network, TheWifiBlockByModeAndDhcp) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  // The rows are filled once and stay the same for all four cases, so only the two boxes decide
  // what goes out.
  SetRow("txtWIP", {"192", "168", "0", "50"}, form);
  SetRow("txtWSN", {"255", "255", "255", "0"}, form);
  SetRow("txtWGate", {"192", "168", "0", "1"}, form);
  W<QLineEdit>("txtWPWD")->setText("office-key-1");
  // Addresses go out whenever DHCP is off, in either mode. The DHCP setting itself is left out in
  // one case, an access point with DHCP on.
  struct Case {
    int mode, dhcp;  // AP 0 / STA 1; on 0 / off 1
    bool dhcpSent, addressesSent;
  } cases[] = {{0, 0, false, false}, {0, 1, true, true}, {1, 0, true, false}, {1, 1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.dhcp));
    W<QComboBox>("cmbWifiMode")->setCurrentIndex(c.mode);
    W<QComboBox>("cmbWifiDhcp")->setCurrentIndex(c.dhcp);
    const auto writes = SetTab(printer, "Button39");
    EXPECT_EQ(Has(writes, "wlan_dhcp="), c.dhcpSent);
    EXPECT_EQ(Has(writes, "wlan_ip=192.168.0.50"), c.addressesSent);
    EXPECT_EQ(Has(writes, "wlan_gateway="), c.addressesSent);
    EXPECT_TRUE(Has(writes, c.mode == 0 ? "wlan_mod=ap" : "wlan_mod=sta"));
  }
}

struct NameCase {
  const char* model;
  const char* sent;  // what the printer keeps
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.model; }

class NetworkNameCode : public Network, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NetworkNameCode, TheNetworkNameGoesAndComesBackInTheModelsCode) {
  // Fixes the ANSI code page for the test, so that the letter ü is the single byte FC on any
  // machine. In UTF-8 it is the two bytes C3 BC, which the URL code writes as "%c3%bc".
  ScopedEnv cp("GEMESOK_ANSI_CP", "1252");
  const NameCase& c = GetParam();
  {
    vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
    ASSERT_NE(StartModel(printer, c.model), nullptr);
    W<QLineEdit>("txtWName")->setText(QString::fromUtf8("Büro"));
    W<QLineEdit>("txtWPWD")->setText("office-key-1");
    Choose(W<QComboBox>("cmbWifiMode"), 1);  // STA: the key path writes the station's name
    // Written, read back, written again from what was read: the printer keeps the same name.
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      SetTab(printer, "Button39");
      // In the second round this would catch a name encoded twice: its "%c3" would have become
      // "%25c3".
      EXPECT_EQ(printer.store().value("wlan_ssid").value_or(""), c.sent);
      // Emptied first, so the text found afterwards can only come from the read.
      W<QLineEdit>("txtWName")->clear();
      ReadTab("Button38");
      EXPECT_EQ(W<QLineEdit>("txtWName")->text(), QString::fromUtf8("Büro")) << "read back as written";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, NetworkNameCode,
                         ::testing::Values(NameCase{"hB8B", "B%c3%bcro"},        // URL-encoded UTF-8
                                           NameCase{"VK306R", "B\xFCro"},       // raw ANSI bytes
                                           NameCase{"tQ1V", "B%c3%bcro"},        // the same by key
                                           NameCase{"qG550 Plus", "B%c3%bcro"}),
                         [](const ::testing::TestParamInfo<NameCase>& i) {
                           const std::string m = i.param.model;
                           return m == "hB8B" ? std::string("UrlEncoded")
                                  : m == "VK306R" ? std::string("RawAnsi")
                                  : m == "tQ1V"   ? std::string("UrlEncodedByKey")
                                                  : std::string("UrlEncodedByKeyGenerationTwo");
                         });

// A key as the user types it; a refused one does not reach the edit.
void TypeKey(QLineEdit* edit, const QString& text) {
  for (QChar ch : text) {
    // Key code 0 with a text makes the filter judge the character alone. The event goes straight
    // to the edit, so neither focus nor a visible window is needed, and it has been handled when
    // sendEvent returns.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
  }
}

TEST_F(Network, TheNameFilterFollowsTheNameCode) {
  // This model is found only with the edition named, so the page is started directly and not
  // through StartModel.
  vprinter::VirtualPrinter zn(*vprinter::findProfile("ZN115 PLUS"));
  ASSERT_NE(
      StartOn("ZN115 PLUS", QStringLiteral("NET,127.0.0.1,%1").arg(zn.listenTcp(0)), "4", "gemesok_ZN115"),
      nullptr);
  auto* name = W<QLineEdit>("txtWName");
  TypeKey(name, "a b-1");
  EXPECT_EQ(name->text(), "ab1") << "neither name code: letters and digits only";
}

TEST_F(Network, TheNameFilterOfTheUrlCodeAndTheKeyFilter) {
  vprinter::VirtualPrinter hb(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartModel(hb, "hB8B"), nullptr);
  auto* name = W<QLineEdit>("txtWName");
  // The blank and the hyphen stay and only the ü is dropped: the URL code could carry it, but the
  // filter lets through nothing beyond printable ASCII. The key edit treats the é below in the
  // same way and keeps the blank.
  TypeKey(name, QString::fromUtf8("a b-1\u00fc"));
  EXPECT_EQ(name->text(), "a b-1") << "printable ASCII";
  auto* key = W<QLineEdit>("txtWPWD");
  TypeKey(key, QString::fromUtf8("k\u00e9y 1"));
  EXPECT_EQ(key->text(), "ky 1");
}

TEST_F(Network, TheRawNameCodeTakesEveryKey) {
  vprinter::VirtualPrinter vk(*vprinter::findProfile("VK306R"));
  ASSERT_NE(StartModel(vk, "VK306R"), nullptr);
  auto* name = W<QLineEdit>("txtWName");
  // Neither the blank nor the ü is dropped, in contrast to both filters above.
  TypeKey(name, QString::fromUtf8("a b\u00fc"));
  EXPECT_EQ(name->text(), QString::fromUtf8("a b\u00fc"));
}

TEST_F(Network, TheWifiKeyStaysMaskedAndOutOfLogsAndMessages) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  printer.store().set("wlan_key", "Tr0ub4dor&3");
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  // The detailed log is switched on before the read, so the read and the write of the key both
  // pass through it.
  SetDebugMode(true);
  ReadTab("Button38");
  auto* key = W<QLineEdit>("txtWPWD");
  EXPECT_EQ(key->text(), "Tr0ub4dor&3");
  EXPECT_EQ(key->echoMode(), QLineEdit::Password);
  // The button is a toggle: the first click shows the key and the second hides it again.
  QTest::mouseClick(W<QPushButton>("btnShowWPWD"), Qt::LeftButton);
  EXPECT_EQ(key->echoMode(), QLineEdit::Normal);
  QTest::mouseClick(W<QPushButton>("btnShowWPWD"), Qt::LeftButton);
  EXPECT_EQ(key->echoMode(), QLineEdit::Password);

  SetTab(printer, "Button39");
  // The mask belongs to the log alone; the printer has to receive the real key.
  EXPECT_EQ(printer.store().value("wlan_key").value_or(""), "Tr0ub4dor&3") << "sent as typed";
  QFile log(gGlobalVar->GetLogFileName());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  SetDebugMode(false);
  // The masked command must be there. Otherwise the next check would also pass with a log that
  // never recorded the write.
  EXPECT_TRUE(text.contains("setval \"wlan_key\" \"***\"")) << text.toStdString();
  EXPECT_FALSE(text.contains("Tr0ub4dor")) << text.toStdString();
  EXPECT_FALSE(BoxesText().contains("Tr0ub4dor"));
}

TEST_F(Network, AnAddressPartThatDoesNotFitIsRefusedBeforeAnyFrame) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  TfrmSetTool* form = StartModel(printer, "tQ1V");
  ASSERT_NE(form, nullptr);
  // The Ethernet addresses are only written with DHCP off, so the IP case needs this; the same is
  // done for the Wi-Fi row further down.
  Choose(W<QComboBox>("cmbDHCP"), 1);
  // Each row has one part that does not fit, at the end or at the start, and the message must name
  // the field and quote that part.
  struct Case {
    const char* prefix;
    QStringList parts;
    const char* tab;
    const char* message;
  } cases[] = {
      {"txtIP", {"192", "168", "1", "256"}, "Button35", "IP address: \"256\" is not a number from 0 to 255."},
      {"txtdns", {"8", "8", "4", "1000"}, "Button35", "DNS server: \"1000\" is not a number from 0 to 255."},
      {"txtWIP", {"300", "1", "1", "1"}, "Button39", "IP address: \"300\" is not a number from 0 to 255."},
  };
  Choose(W<QComboBox>("cmbWifiMode"), 1);
  Choose(W<QComboBox>("cmbWifiDhcp"), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    SetRow(c.prefix, c.parts, form);
    printer.clearRecord();
    boxes.clear();
    // The number of connections is kept as well, to show that the input is judged before the
    // printer is even contacted.
    const size_t connections = printer.connections().size();
    Click(c.tab);
    ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::Info)[0].text, c.message);
    EXPECT_TRUE(printer.commands().empty());
    EXPECT_EQ(printer.connections().size(), connections);
    // Two cases share the Ethernet button. If the first row kept its 256, the DNS case would be
    // stopped by the wrong message.
    SetRow(c.prefix, {"1", "1", "1", "1"}, form);
  }
  // A MAC part that is not two hexadecimal digits, in factory mode where the MAC is written.
  auto* macBox = W<QCheckBox>("chkRwFlag_EthMacAddr");
  macBox->show();
  // Ticking the box is all it takes to open the six edits (they start disabled).
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(W<QLineEdit>(QStringLiteral("txtIP_MAC%1").arg(i).toLatin1())->isEnabled());
  // Ticking must lift the disabled state, and the loop also asks that the edits are not read-only,
  // since an enabled edit can still refuse typing.
  macBox->setChecked(true);
  for (int i = 1; i <= 6; ++i) {
    auto* edit = W<QLineEdit>(QStringLiteral("txtIP_MAC%1").arg(i).toLatin1());
    EXPECT_TRUE(edit->isEnabled()) << i;
    EXPECT_FALSE(edit->isReadOnly()) << i;
  }
  // G is no hexadecimal digit. The part has the right length, so it is the character that is
  // refused.
  SetRow("txtIP_MAC", {"00", "1B", "82", "G0", "00", "01"}, form);
  printer.clearRecord();
  boxes.clear();
  Click("Button35");
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(Boxes(BoxKind::Info)[0].text.contains("G0"));
  EXPECT_TRUE(printer.commands().empty());
  // Only the bad part is changed, and the same button now writes. The MAC goes in the order typed,
  // while the IP address of this model travels last octet first.
  SetRow("txtIP_MAC", {"00", "1B", "82", "A0", "00", "01"}, form);
  SetTab(printer, "Button35");
  EXPECT_EQ(KeyBytes(printer, 113), "00 1B 82 A0 00 01");
}

// The key frame holds 32 bytes of the name as it travels: a name that is longer once URL-encoded
// would be cut, so it is refused and named; the rest of the write still goes.
TEST_F(Network, ANameLongerThanItsKeyOnceEncodedIsRefusedAndNamed) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartModel(printer, "tQ1V"), nullptr);
  // Each of / # & : and the comma grows from one byte to three. The last name has 24 characters
  // with four of them, 24 + 8 = 32, which just fits. One more letter gives 33; a comma in its
  // place gives 25 + 10 = 35.
  const struct {
    const char* name;
    const char* sent;  // nullptr: refused
  } cases[] = {
      {"Office/Lab#2&Guest:Net,5G", nullptr},                        // 35 bytes once encoded
      {"Office/Lab#2&Guest:Net5G1", nullptr},                        // 33
      {"Office/Lab#2&Guest:Net5G", "Office%2fLab%232%26Guest%3aNet5G"},  // 32: fits
  };
  Choose(W<QComboBox>("cmbWifiMode"), 1);  // STA: key 124
  // DHCP on, so the write needs no addresses and the name is the only value that can be refused.
  Choose(W<QComboBox>("cmbWifiDhcp"), 0);
  W<QLineEdit>("txtDensity")->setText("8");  // the write-all checks before these pass
  for (const auto& c : cases) {
    // The tab's own button and write-all are separate routes to the same group, so each name goes
    // through both.
    for (const bool all : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (all ? " write all" : " the tab's set"));
      // Set again on every pass, so a value still reading "before" proves that this pass did not
      // write the name, not even a shortened one.
      printer.store().set("#124", "before");
      W<QLineEdit>("txtWName")->setText(c.name);
      W<QLineEdit>("txtWPWD")->setText("office-key-1");
      printer.clearRecord();
      boxes.clear();
      if (all)
        Page()->btnSetClick();
      else
        Click("Button39");
      ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
      // Refusing the name must not drop the rest of the group.
      EXPECT_NE(KeyBytes(printer, 125), "-") << "the key still goes";
      if (!c.sent) {
        EXPECT_EQ(KeyBytes(printer, 124), "-") << "no frame of the name";
        EXPECT_EQ(printer.store().value("#124").value_or(""), "before");
        EXPECT_TRUE(Boxes(BoxKind::FormMsg).isEmpty()) << "no success after a refusal";
        // One error box in all; for write-all only its first line is compared, as further notes
        // may follow it.
        ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
        // Write all adds its notes of the other tabs' items after the failures.
        EXPECT_EQ(Boxes(BoxKind::Error)[0].text.split("\r\n")[0].toStdString(),
                  "Network name (SSID) is longer than 32 bytes and cannot be sent.");
        continue;
      }
      EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
      EXPECT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
      EXPECT_EQ(printer.store().value("#124").value_or(""), c.sent) << "all 32 bytes";
      // The printer holds the encoded text, so getting the typed name back shows that the read
      // decodes it.
      W<QLineEdit>("txtWName")->clear();
      ReadTab("Button38");
      EXPECT_EQ(W<QLineEdit>("txtWName")->text(), c.name);
    }
  }
}

TEST_F(Network, AQuotedValueHoldingADoubleQuoteIsRefusedAndTheWriteSaysSo) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartModel(printer, "hB8B"), nullptr);
  // Text values travel between double quotes, so one inside the value would end it early. The
  // network name of this model is encoded before it is sent and carries no quote any more, which
  // is why the third case goes out.
  const struct {
    const char* edit;
    QString text;
    const char* name;  // the refused setting
    const char* box;   // "" when the value goes out
  } cases[] = {{"txtWPWD", "office\"key-1", "wlan_key", "The value of wlan_key holds a double quote and was not sent to the printer."},
               {"txtWPWD", "office'key-1", "wlan_key", ""},  // a single quote is no quote of the frame
               {"txtWName", "Lab\"1", "wlan_ssid", ""}};    // this model's names go URL-encoded
  W<QLineEdit>("txtDensity")->setText("8");  // the write-all checks before these pass
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // Both edits get a good value first, so each case has its quote in the one edit it names.
    W<QLineEdit>("txtWName")->setText("Lab");
    W<QLineEdit>("txtWPWD")->setText("office-key-1");
    W<QLineEdit>(c.edit)->setText(c.text);
    for (const bool all : {false, true}) {
      SCOPED_TRACE(all ? "write all" : "the tab's set");
      printer.clearRecord();
      boxes.clear();
      if (all)
        Page()->btnSetClick();
      else
        Click("Button39");
      ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
      // An expected message means a refusal; all the checks below follow from this one flag.
      const bool refused = c.box[0] != 0;
      bool sent = false;
      for (const Command& cmd : printer.commands())
        if (cmd.kind == Command::Kind::SetVal && cmd.name == c.name) sent = true;
      EXPECT_EQ(sent, !refused);
      // Counts the boxes with exactly this text. The refusal must be told once, while write-all
      // may show other boxes beside it.
      int quoteBoxes = 0;
      for (const BoxRequest& b : boxes.boxes())
        if (refused && b.text == c.box) ++quoteBoxes;
      EXPECT_EQ(quoteBoxes, refused ? 1 : 0) << BoxesText().toStdString();
      EXPECT_EQ(Boxes(BoxKind::FormMsg).isEmpty(), refused) << "no success after a refusal";
    }
  }
}

TEST_F(Network, OnlyTheTabReadsThatApplyTheModelAskForTheVersion) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartModel(printer, "hB8B"), nullptr);
  // Pairs each tab's read button with whether it is expected to ask the printer for its version.
  const struct {
    const char* button;
    bool applies;
  } reads[] = {{"Button22", true},  {"Button24", false}, {"Button26", true},  {"Button28", true},
               {"Button30", true},  {"Button32", false}, {"Button34", false}, {"Button36", true},
               {"Button38", true},  {"Button40", false}};
  for (const auto& r : reads) {
    SCOPED_TRACE(r.button);
    printer.clearRecord();
    boxes.clear();
    W<QPushButton>(r.button)->click();
    // The Ethernet read as a marker: what came before its first frame is the pressed button's.
    W<QPushButton>("Button34")->click();
    // Recognises the Ethernet read by the start of its names. In the row for that very button the
    // first press already sends the marker, so the scan stops at once and finds no version
    // request, as expected.
    const auto marker = [](const Command& c) { return c.kind == Command::Kind::GetVal && c.name.rfind("eth_", 0) == 0; };
    ASSERT_TRUE(WaitFor([&] {
      const auto cmds = printer.commands();
      return std::any_of(cmds.begin(), cmds.end(), marker);
    }));
    bool version = false;
    for (const Command& c : printer.commands()) {
      // From here on the commands may belong to the marker's read, so a version request after this
      // point would not count.
      if (marker(c)) break;
      if (c.kind == Command::Kind::GetVal && c.name == "printer_version") version = true;
    }
    EXPECT_EQ(version, r.applies);
  }
  // The Ethernet tab's read leaves write-all as it was.
  ASSERT_TRUE(ReadAll());
  // Write-all must be enabled beforehand, or the check after the read would prove nothing.
  ASSERT_TRUE(W<QPushButton>("btnSet")->isEnabled());
  W<QPushButton>("Button34")->click();
  EXPECT_TRUE(W<QPushButton>("btnSet")->isEnabled());
}

TEST_F(Network, AWifiMacThatDoesNotComeIsAFailure) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  TfrmSetTool* form = StartModel(printer, "tQ1V");
  ASSERT_NE(form, nullptr);
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  // Only the key of the Wi-Fi MAC goes unanswered. All other items of the tab succeed, so the
  // single box has to be about the MAC and must name it by its label.
  silent.onlyKey = 147;
  printer.setFault(silent);
  boxes.clear();
  Click("Button38");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(boxes.boxes()[0].text.contains(W<QLabel>("lblWMAC")->text())) << BoxesText().toStdString();
  EXPECT_EQ(Row("txtWMAC", 6, form), QStringList({"", "", "", "", "", ""}));
  // With its box disabled the MAC cannot be chosen for writing, so the empty edits do not reach
  // the printer.
  EXPECT_FALSE(W<QCheckBox>("chkRwFlag_WifiMacAddr")->isEnabled()) << "never written";
}

// A printer that ends its text replies with CR LF: read all shows the values without the line end,
// and write all sends them back as they were (the name not with "%0d%0a", the IPv6 values not
// refused for a line break) and ends with its success.
TEST_F(Network, RepliesEndingWithALineEndComeBackWithoutIt) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("rT2D"));
  ASSERT_NE(StartModel(printer, "rT2D"), nullptr);
  // The name ends in a blank on purpose. Only the line end may be removed: trimming the whole
  // reply would lose the blank, and "office+2" would be written back instead of "office+2+".
  printer.store().set("wlan_ssid", "office 2 ");
  printer.store().set("eth_gateway_v6", "fe80::1");
  // Set after the page has started, so the start itself still gets its replies without a line end.
  printer.store().setTextLineEnd("\r\n");
  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(W<QLineEdit>("txtWName")->text(), "office 2 ") << "its blanks are the name's";
  EXPECT_EQ(W<QLineEdit>("txtlIPv6")->text(), "fe80::21b:82ff:fe00:1");
  EXPECT_EQ(W<QLineEdit>("txtV6Gateway")->text(), "fe80::1");

  printer.clearRecord();
  boxes.clear();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
  // The values must be found among the writes and not just in the printer's store, which held them
  // before and would look right even if nothing had been sent.
  const auto writes = Writes(printer);
  for (const char* sent : {"wlan_ssid=office+2+", "eth_ip_v6=fe80::21b:82ff:fe00:1", "eth_gateway_v6=fe80::1"})
    EXPECT_NE(std::find(writes.begin(), writes.end(), sent), writes.end()) << sent;
}

class NetworkRoundTrip : public Network, public ::testing::WithParamInterface<const char*> {};

TEST_P(NetworkRoundTrip, EveryNetworkGroupThereAndBack) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("rT2D"));
  TfrmSetTool* form = StartModel(printer, "rT2D");
  ASSERT_NE(form, nullptr);
  // The language changes after the page has been built, so the captions are applied again and the
  // lists are then refilled in the new words.
  gLangId = GetParam();
  form->ApplyLanguage();
  form->ComboBox5Change();  // the lists in the language now in use
  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(W<QLineEdit>("txtlIPv6")->text(), "fe80::21b:82ff:fe00:1");
  auto* dhcp = W<QComboBox>("cmbWifiDhcp");
  EXPECT_EQ(dhcp->currentIndex(), 0) << "the printer's ON";
  // Chinese shows its own words: the off entry is found by its place, not by the text "OFF".
  EXPECT_EQ(dhcp->itemText(1),
            std::string(GetParam()) == "2052" ? QString::fromUtf8("关闭") : QString("OFF"));
  EXPECT_FALSE(W<QLineEdit>("txtWIP1")->isEnabled()) << "station mode with DHCP on";

  // Chosen by place, which works in both languages. The edits open at once, without another read.
  Choose(dhcp, 1);
  EXPECT_TRUE(W<QLineEdit>("txtWIP1")->isEnabled());
  // Wi-Fi and Ethernet get different addresses, so values crossed between the two tabs would be
  // seen.
  SetRow("txtWIP", {"10", "20", "30", "40"}, form);
  SetRow("txtWSN", {"255", "255", "0", "0"}, form);
  SetRow("txtWGate", {"10", "20", "0", "1"}, form);
  Choose(W<QComboBox>("cmbDHCP"), 1);
  SetRow("txtIP", {"10", "9", "8", "7"}, form);
  W<QLineEdit>("txtV6Gateway")->setText("fe80::2");
  W<QLineEdit>("txtWName")->setText("Lab");
  printer.clearRecord();
  boxes.clear();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  // The stored value is the printer's word "off" in both runs, whatever word the list shows.
  EXPECT_EQ(printer.store().value("wlan_dhcp").value_or(""), "off");
  EXPECT_EQ(printer.store().value("wlan_ip").value_or(""), "10.20.30.40")
      << "static Wi-Fi addresses are written";
  EXPECT_EQ(printer.store().value("wlan_mask").value_or(""), "255.255.0.0");
  EXPECT_EQ(printer.store().value("wlan_gateway").value_or(""), "10.20.0.1");
  EXPECT_EQ(printer.store().value("eth_ip").value_or(""), "10.9.8.7");
  EXPECT_EQ(printer.store().value("eth_gateway_v6").value_or(""), "fe80::2");
  EXPECT_EQ(printer.store().value("wlan_ssid").value_or(""), "Lab");

  // Each group loses at least one text, so the second read has to bring it back. For the address
  // rows one part is enough, since the whole row is compared below.
  for (const char* e : {"txtWIP1", "txtIP1", "txtV6Gateway", "txtWName"}) W<QLineEdit>(e)->clear();
  boxes.clear();
  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(Row("txtWIP", 4, form), QStringList({"10", "20", "30", "40"}));
  EXPECT_EQ(Row("txtIP", 4, form), QStringList({"10", "9", "8", "7"}));
  EXPECT_EQ(W<QLineEdit>("txtV6Gateway")->text(), "fe80::2");
  EXPECT_EQ(W<QLineEdit>("txtWName")->text(), "Lab");
  // The off written above comes back as entry 1, where the first read gave entry 0.
  EXPECT_EQ(dhcp->currentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, NetworkRoundTrip, ::testing::Values("1033", "2052"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "2052" ? "Chinese" : "English";
                         });

}  // namespace
}  // namespace ptest
