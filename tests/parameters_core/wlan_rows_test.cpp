// The Wi-Fi rows without a window: the work mode picks the keys of the station or access-point
// half, the DHCP choice decides whether the addresses go, the name and key go as typed, and a read
// shows the half the printer's mode names.
#include <ostream>

#include "RowsFixture.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "parameters/core/NetRows.h"
#include "platform/UserFolders.h"

namespace rowstest {
namespace {

const QString kAp = QStringLiteral("Access point (AP)");
const QString kSta = QStringLiteral("Station (STA)");

// The name and key of both halves travel as key texts; the other keys' bytes show in hexadecimal.
bool NameOrKeyText(uint16_t keyId) {
  return keyId >= 122 && keyId <= 125;
}

class WlanRowsTest : public RowsTest {
 protected:
  // The shipped English line of an item left out for want of a choice.
  static QString UnchosenLine(const char* item) {
    return QStringLiteral("%1: was not written: no value is chosen (none was read, or the printer's value is not in "
                          "the list).\r\n")
        .arg(QString::fromLatin1(item));
  }
  void SetUp() override {
    RowsTest::SetUp();
    // The shipped English texts, for the mode combo's captions.
    TLangEnvironment env;
    env.programDir = plat::ProgramDir();
    env.arguments = {QStringLiteral("-EN")};
    CreateConstLangV(env);
    ASSERT_NE(gConstLangV, nullptr);
    ASSERT_EQ(gKotugiVar->GetWlanModeApText(), kAp);
    gKotugiVar->WlanModeList = {QStringLiteral("1=") + kAp, QStringLiteral("2=") + kSta};
    gKotugiVar->WlanDhcpList = {QStringLiteral("1=On"), QStringLiteral("0=Off")};
    surface.Labels({"lblWSwitch", "lblWDHCP", "lblWName", "lblWPWD", "Label10", "lblWIP",
                            "lblWSN",     "lblWGate", "lblWMAC",  "lblWifiAP_PwdNeeded", "lblSecretType"});
    surface.Combo(QStringLiteral("cmbWifiMode"), {kAp, kSta}, 1);
    surface.Combo(QStringLiteral("cmbWifiDhcp"), {"On", "Off"}, 1);
    surface.Combo(QStringLiteral("cmbSecretType"), {"Personal", "EAP-TLS", "EAP-PEAP"}, 2);
    surface.Edit(QStringLiteral("txtWName"), QStringLiteral("Lab Net"));
    surface.Edit(QStringLiteral("txtWPWD"), QStringLiteral("PassWord9"));
    Octets("txtWIP", {"10", "0", "0", "7"});
    Octets("txtWSN", {"255", "255", "0", "0"});
    Octets("txtWGate", {"10", "0", "0", "1"});
    for (const char* b : {"chkRwFlag_WifiMode", "chkRwFlag_WifiName", "chkRwFlag_WifiPwd", "chkRwFlag_WifiDhcp",
                          "chkRwFlag_WifiIp", "chkRwFlag_WifiSubNetmask", "chkRwFlag_WifiGateway"})
      surface.Box(QString::fromLatin1(b), true);
  }
  void TearDown() override {
    FreeConstLangV();
    RowsTest::TearDown();
  }
  void Octets(const char* prefix, const QStringList& parts) {
    for (int i = 0; i < parts.size(); ++i) surface.Edit(QString::fromLatin1(prefix) + QString::number(i + 1), parts[i]);
  }
  TParamSnapshot Gen(int generation) const {
    TParamSnapshot x = Context();
    x.generation = generation;
    return x;
  }
  std::vector<std::string> Written(const TParamSnapshot& x) {
    TItemWriter w(surface, x);
    WriteWlanParams(w);
    EXPECT_TRUE(w.Ok()) << w.Failures().toStdString();
    Sent();
    return Frames(vp, NameOrKeyText);
  }
};

struct WlanWrite {
  const char* name;
  QString mode;
  int dhcp;  // the DHCP combo's item: 0 on, 1 off
  std::vector<std::string> wire;
};

void PrintTo(const WlanWrite& c, std::ostream* os) {
  *os << c.name;
}

class WlanWriteTable : public WlanRowsTest, public ::testing::WithParamInterface<WlanWrite> {};

TEST_P(WlanWriteTable, TheModeShownPicksTheHalfAndTheDhcpChoiceTheAddresses) {
  const WlanWrite& c = GetParam();
  surface.SetIndex(surface.Control(QStringLiteral("cmbWifiDhcp")), c.dhcp);
  QObject* mode = surface.Control(QStringLiteral("cmbWifiMode"));
  mode->setProperty("items", QStringList{kAp, kSta, kSta + QLatin1Char(' ')});
  surface.SelectText(mode, c.mode, false);
  EXPECT_EQ(Written(Gen(1)), c.wire);
}

INSTANTIATE_TEST_SUITE_P(
    Halves, WlanWriteTable,
    ::testing::Values(
        WlanWrite{"StationDhcpOff", kSta, 1,
                  {"#120:02", "#130:00", "#129:0700000a", "#134:0000ffff", "#133:0100000a", "#124:Lab Net",
                   "#125:PassWord9", "#159:02"}},
        WlanWrite{"StationDhcpOn", kSta, 0, {"#120:02", "#130:01", "#124:Lab Net", "#125:PassWord9", "#159:02"}},
        WlanWrite{"AccessPointDhcpOff", kAp, 1,
                  {"#120:01", "#130:00", "#128:0700000a", "#155:0000ffff", "#154:0100000a", "#122:Lab Net",
                   "#123:PassWord9", "#159:02"}},
        // An access point with DHCP on keeps its DHCP choice and addresses back.
        WlanWrite{"AccessPointDhcpOn", kAp, 0, {"#120:01", "#122:Lab Net", "#123:PassWord9", "#159:02"}},
        // A caption one blank off either half's: no half, so nothing of a half goes, nor the mode.
        WlanWrite{"NeitherHalf", kSta + QLatin1Char(' '), 1, {"#159:02"}}));

// On the text path the name and key go as typed (not lower-cased), the others by their words.
TEST_F(WlanRowsTest, TheTextPathSendsTheNameAndKeyAsTyped) {
  surface.SetIndex(surface.Control(QStringLiteral("cmbWifiDhcp")), 0);
  EXPECT_EQ(Written(Gen(2)), (std::vector<std::string>{"wlan_mod=2", "wlan_dhcp=1", "wlan_ssid=Lab Net",
                                                       "wlan_key=PassWord9"}));
}

// A printer that ends its text replies with CR LF: the name and key show without it, in either
// name code, and go back as they were (not "office%0d%0a").
TEST_F(WlanRowsTest, ATextReplysLineEndIsNoPartOfTheNameOrKey) {
  const struct {
    const char* model;
    const char* stored;  // the name as the printer keeps it
    QString shown;
    const char* lineEnd;
  } cases[] = {{"hB8B", "Lab Net ", QStringLiteral("Lab Net "), "\r\n"},  // the name as a text
               {"hB8B", "Lab Net ", QStringLiteral("Lab Net "), "\n"},
               {"VK306R", "Lab B\xFCro ", QString::fromUtf8("Lab B\u00fcro "), "\r\n"}};  // the code page's bytes
  ScopedEnv cp("GEMESOK_ANSI_CP", "1252");
  vp.store().set("wlan_mod", "2");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + QByteArray(c.lineEnd).toPercentEncoding().toStdString());
    vp.store().set("wlan_ssid", c.stored);
    vp.store().set("wlan_key", " office-key-1");
    vp.store().setTextLineEnd(c.lineEnd);
    gReadErrors.clear();
    TItemReader r(surface, Model(c.model, 2), nullptr);
    ReadWlanParams(r);
    EXPECT_FALSE(gReadErrors.contains(QStringLiteral("lblWName"))) << gReadErrors.toStdString();
    EXPECT_EQ(surface.Shown(QStringLiteral("txtWName")), c.shown);
    EXPECT_EQ(surface.Shown(QStringLiteral("txtWPWD")), QStringLiteral(" office-key-1"));
    vp.clearRecord();
    TItemWriter w(surface, Model(c.model, 2));
    WriteWlanParams(w);
    Sent();
    EXPECT_EQ(vp.store().value("wlan_ssid").value_or("?"), c.stored);
    EXPECT_EQ(vp.store().value("wlan_key").value_or("?"), " office-key-1");
  }
  vp.store().setTextLineEnd("");
}

// The mode the printer reports picks the keys the name, key and addresses are read from; a mode
// of neither half asks none of them and empties the addresses.
TEST_F(WlanRowsTest, AReadTakesTheHalfOfTheModeThePrinterReports) {
  struct Case {
    const char* mode;
    const char* name;
    const char* key;
    const char* ip;
  } const cases[] = {{"2", "office", "office-key-1", "192.168.0.50"},
                     {"1", "Printer-AP", "12345678", "192.168.4.1"},
                     {"3", "", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    vp.store().set("wlan_mod", c.mode);
    Octets("txtWIP", {"9", "9", "9", "9"});
    gReadErrors.clear();
    TItemReader r(surface, Gen(1), nullptr);
    ReadWlanParams(r);
    EXPECT_FALSE(gReadErrors.contains(QStringLiteral("lblWName"))) << gReadErrors.toStdString();
    EXPECT_EQ(surface.Shown(QStringLiteral("txtWName")), QString::fromLatin1(c.name));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtWPWD")), QString::fromLatin1(c.key));
    QStringList ip;
    for (int i = 1; i <= 4; ++i) ip << surface.Shown(QStringLiteral("txtWIP%1").arg(i));
    EXPECT_EQ(ip.join('.'), *c.ip ? QString::fromLatin1(c.ip) : QStringLiteral("..."));
    EXPECT_TRUE(surface.follows.contains(QStringLiteral("cmbWifiMode")));
  }
}

// No work mode: on the key path the name and key have no half to go to, nor (on either path) the
// DHCP choice and the addresses; each is held back and named with the mode it waits for, and the
// mode itself is named as unchosen. The text path sends the name and key all the same.
TEST_F(WlanRowsTest, WithoutAWorkModeWhatGoesWithItIsHeldBackAndNamed) {
  surface.SetIndex(surface.Control(QStringLiteral("cmbWifiMode")), -1);
  const auto wants = [](const char* item, const char* other) {
    return QStringLiteral("%1: was not written: it is sent only when %2 has a value.\r\n").arg(item, other);
  };
  const QString heldBack = UnchosenLine("lblWDHCP") + wants("Label10", "lblWDHCP") + wants("lblWIP", "lblWDHCP") +
                           wants("lblWSN", "lblWDHCP") + wants("lblWGate", "lblWDHCP");
  struct Case {
    int generation;
    std::vector<std::string> wire;
    QString skips;
  } const cases[] = {
      {1, {"#159:02"}, heldBack + wants("lblWName", "lblWDHCP") + wants("lblWPWD", "lblWDHCP")},
      {2, {"wlan_ssid=Lab Net", "wlan_key=PassWord9"}, heldBack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    vp.clearRecord();
    TItemWriter w(surface, Gen(c.generation));
    WriteWlanParams(w);
    EXPECT_TRUE(w.Ok()) << w.Failures().toStdString();
    EXPECT_EQ(w.Skips().toStdString(), c.skips.toStdString());
    Sent();
    EXPECT_EQ(Frames(vp, NameOrKeyText), c.wire);
  }
  // A mode with DHCP unchosen: the DHCP choice is named as unchosen, the addresses wait for it.
  surface.SelectText(surface.Control(QStringLiteral("cmbWifiMode")), kSta, false);
  surface.SetIndex(surface.Control(QStringLiteral("cmbWifiDhcp")), -1);
  TItemWriter w(surface, Gen(1));
  WriteWlanParams(w);
  EXPECT_EQ(w.Skips().toStdString(), (UnchosenLine("Label10") + wants("lblWIP", "Label10") +
                                      wants("lblWSN", "Label10") + wants("lblWGate", "Label10"))
                                         .toStdString());
}

// An empty Wi-Fi key goes (it clears the printer's) only where the printer read it empty; a key
// the printer did not answer leaves the edit empty and unread, and nothing goes for it.
TEST_F(WlanRowsTest, AnEmptyKeyGoesOnlyWhereThePrinterReadItEmpty) {
  vp.store().set("wlan_mod", "2");
  vp.store().set("#125", "");
  struct Case {
    const char* name;
    bool silent;
    std::vector<std::string> wire;
    const char* skips;
  } const cases[] = {{"read empty", false, {"#125:"}, ""},
                     {"not answered", true, {}, "lblWPWD: was not written: it is empty.\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vprinter::Fault silent(vprinter::Fault::Kind::Silence);
    silent.onlyKey = 125;
    vp.setFault(c.silent ? silent : vprinter::Fault());
    gReadErrors.clear();
    TItemReader r(surface, Gen(1), nullptr);
    ReadWlanParams(r);
    vp.setFault(vprinter::Fault());
    EXPECT_FALSE(gReadErrors.contains(QStringLiteral("lblWPWD"))) << "a key text is no failed read";
    EXPECT_EQ(surface.Shown(QStringLiteral("txtWPWD")), QString());
    for (const char* box : {"chkRwFlag_WifiMode", "chkRwFlag_WifiName", "chkRwFlag_WifiDhcp", "chkRwFlag_WifiIp",
                            "chkRwFlag_WifiSubNetmask", "chkRwFlag_WifiGateway"})
      surface.Control(QString::fromLatin1(box))->setProperty("checked", false);
    vp.clearRecord();
    TItemWriter w(surface, Gen(1));
    WriteWlanParams(w);
    EXPECT_EQ(w.Skips().toStdString(), c.skips);
    Sent();
    std::vector<std::string> keys;
    for (const std::string& f : Frames(vp, NameOrKeyText))
      if (f.rfind("#125:", 0) == 0) keys.push_back(f);
    EXPECT_EQ(keys, c.wire);
    for (const char* box : {"chkRwFlag_WifiMode", "chkRwFlag_WifiName", "chkRwFlag_WifiDhcp", "chkRwFlag_WifiIp",
                            "chkRwFlag_WifiSubNetmask", "chkRwFlag_WifiGateway"})
      surface.Control(QString::fromLatin1(box))->setProperty("checked", true);
  }
}

}  // namespace
}  // namespace rowstest
