// The write-enable boxes: the 65 of the list in their order and where they live, the start-up
// sequence (hidden, all ticked but the Ethernet MAC box), the test menu's select-all and
// select-none with the MAC edits following, and an unticked box keeping its item from the write.
#include <QAction>
#include <QMenu>
#include <utility>

#include "ParamPageFixture.h"

namespace ptest {
namespace {

// The write-enable list in its registration order, each box with the tab it stands on.
const std::pair<const char*, const char*> kRegistered[] = {
    {"chkRwFlag_Ribbon", "tabComSet"},
    {"chkRwFlag_ZPrintMode", "tabComSet"},
    {"chkRwFlag_ZMediaPowerUp", "tabComSet"},
    {"chkRwFlag_ZHeadClose", "tabComSet"},
    {"chkRwFlag_Protocol", "tabComSet"},
    {"chkRwFlag_PaperSensor", "tabComSet"},
    {"chkRwFlag_SensorSelect", "tabComSet"},
    {"chkRwFlag_BuzzerVolume", "tabComSet"},
    {"chkRwFlag_MaxiMumLen", "tabComSet"},
    {"chkRwFlag_TearOff", "tabComSet"},
    {"chkRwFlag_Speed", "tabComSet"},
    {"chkRwFlag_Density", "tabComSet"},
    {"chkRwFlag_ReprintAfterError", "tabComSet"},
    {"chkRwFlag_HeatAdj", "tabComSet"},
    {"chkPrintMode", "tabComSet2"},
    {"chkRiband", "tabComSet2"},
    {"CheckBox1", "tabComSet2"},
    {"CheckBox2", "tabComSet2"},
    {"CheckBox3", "tabComSet2"},
    {"CheckBox4", "tabComSet2"},
    {"CheckBox5", "tabComSet2"},
    {"CheckBox10", "tabComSet2"},
    {"CheckBox11", "tabComSet2"},
    {"CheckBox12", "tabComSet2"},
    {"CheckBox13", "tabComSet2"},
    {"CheckBox14", "tabComSet2"},
    {"chkRwFlag_ZplZPrintWidth", "tabZPL"},
    {"chkRwFlag_ZplZControlPrefix", "tabZPL"},
    {"chkRwFlag_ZplZFormatPrefix", "tabZPL"},
    {"chkRwFlag_ZplZDelimiterChar", "tabZPL"},
    {"chkRwFlag_ZplZLabelTop", "tabZPL"},
    {"chkRwFlag_ZplZLeftPosition", "tabZPL"},
    {"chkRwFlag_DplDControlCodes", "tabDPL"},
    {"chkRwFlag_DplDLabelWidth", "tabDPL"},
    {"chkRwFlag_DplDColumnOffset", "tabDPL"},
    {"chkRwFlag_DplDRowOffset", "tabDPL"},
    {"chkRwFlag_CommBaudRate", "tabRS232"},
    {"chkRwFlag_CommDataBits", "tabRS232"},
    {"chkRwFlag_CommParity", "tabRS232"},
    {"chkRwFlag_CommFlowControl", "tabRS232"},
    {"chkRwFlag_CommStopBits", "tabRS232"},
    {"chkRwFlag_BtName", "tabBT"},
    {"chkRwFlag_BtPwd", "tabBT"},
    {"chkRwFlag_BtMacAddr", "tabBT"},
    {"chkRwFlag_BtSwitch", "tabBT"},
    {"chkRwFlag_BtSimplePairing", "tabBT"},
    {"chkRwFlag_EthDhcp", "tabNet"},
    {"chkRwFlag_EthIp", "tabNet"},
    {"chkRwFlag_EthSubNetmask", "tabNet"},
    {"chkRwFlag_EthGateway", "tabNet"},
    {"chkRwFlag_EthMacAddr", "tabNet"},
    {"chkRwFlag_EthSwitch", "tabNet"},
    {"CheckBox7", "tabV6"},
    {"CheckBox8", "tabV6"},
    {"CheckBox9", "tabV6"},
    {"chkRwFlag_WifiName", "tabWifi"},
    {"chkRwFlag_WifiPwd", "tabWifi"},
    {"chkRwFlag_WifiMode", "tabWifi"},
    {"chkRwFlag_WifiDhcp", "tabWifi"},
    {"chkRwFlag_WifiIp", "tabWifi"},
    {"chkRwFlag_WifiSubNetmask", "tabWifi"},
    {"chkRwFlag_WifiGateway", "tabWifi"},
    {"chkRwFlag_WifiMacAddr", "tabWifi"},
    {"chkRwFlag_WifiPwdNeeded", "tabWifi"},
    {"chkRwFlag_WifiSwitch", "tabWifi"},
};

class RwFlags : public ParamPageTest {
 protected:
  QStringList Names() const {
    QStringList out;
    for (const TTyp_RwFlag* f : *window->RwFlagList()) out << (f->CheckBox ? f->CheckBox->objectName() : "?");
    return out;
  }
  // Open for typing: enabled and writable (a disabled edit is never sent); shut: neither.
  static bool Editable(QLineEdit* edit) { return !edit->isReadOnly() && edit->isEnabled(); }
  static bool Shut(QLineEdit* edit) { return edit->isReadOnly() && !edit->isEnabled(); }
};

TEST_F(RwFlags, SixtyFiveBoxesInTheirOrderOnTheirTabs) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  const QStringList names = Names();
  ASSERT_EQ(names.size(), 65);
  EXPECT_EQ(names.first(), "chkRwFlag_Ribbon");
  EXPECT_EQ(names[13], "chkRwFlag_HeatAdj");
  EXPECT_EQ(names[14], "chkPrintMode");
  EXPECT_EQ(names[25], "CheckBox14");
  EXPECT_EQ(names[26], "chkRwFlag_ZplZPrintWidth");
  EXPECT_EQ(names[50], "chkRwFlag_EthMacAddr");
  EXPECT_EQ(names.last(), "chkRwFlag_WifiSwitch");
  QStringList unique = names;
  EXPECT_EQ(unique.removeDuplicates(), 0);
  // Each box on its own tab.
  const std::pair<const char*, const char*> homes[] = {
      {"chkRwFlag_Density", "tabComSet"},   {"CheckBox5", "tabComSet2"},
      {"chkRwFlag_ZplZLabelTop", "tabZPL"}, {"chkRwFlag_DplDRowOffset", "tabDPL"},
      {"chkRwFlag_CommParity", "tabRS232"}, {"chkRwFlag_BtPwd", "tabBT"},
      {"chkRwFlag_EthIp", "tabNet"},        {"CheckBox8", "tabV6"},
      {"chkRwFlag_WifiSwitch", "tabWifi"}};
  for (const auto& [box, tab] : homes) EXPECT_TRUE(W<QWidget>(tab)->isAncestorOf(W<QCheckBox>(box))) << box;
  // Boxes of the second tab that guard nothing are not in the list.
  for (const char* other : {"CheckBox6", "CheckBox15", "CheckBox16", "chkRFIDMilleage", "chkCustomerCode"}) {
    EXPECT_NE(W<QCheckBox>(other), nullptr);
    EXPECT_FALSE(names.contains(other)) << other;
  }

  // The start-up sequence of an ordinary user: no box shown, every item written except the MAC.
  for (const TTyp_RwFlag* f : *form->RwFlagList()) {
    EXPECT_TRUE(f->CheckBox->isHidden()) << f->CheckBox->objectName().toStdString();
    EXPECT_EQ(f->CheckBox->isChecked(), f->CheckBox->objectName() != "chkRwFlag_EthMacAddr");
  }
  QLineEdit* mac = form->ParamShell()->TestWidgets().EthMacEdits.first();
  EXPECT_TRUE(Shut(mac));

  // The test menu's two items: none, then all, with the MAC edits following the Ethernet MAC box.
  form->findChild<QAction*>("mitemRwFlagSelAllToN")->trigger();
  for (const TTyp_RwFlag* f : *form->RwFlagList()) EXPECT_FALSE(f->CheckBox->isChecked());
  EXPECT_TRUE(Shut(mac));
  form->findChild<QAction*>("mitemRwFlagSelAllToY")->trigger();
  for (const TTyp_RwFlag* f : *form->RwFlagList()) EXPECT_TRUE(f->CheckBox->isChecked());
  EXPECT_TRUE(Editable(mac));
  W<QCheckBox>("chkRwFlag_EthMacAddr")->setChecked(false);
  EXPECT_TRUE(Shut(mac));
}

// The whole list, box by box: a box moved, left out or doubled anywhere changes the items a write
// sends, and each box stands on its own tab.
TEST_F(RwFlags, TheListIsTheSixtyFiveBoxesOfTheTableInOrder) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  QStringList expected;
  for (const auto& [box, tab] : kRegistered) {
    expected << box;
    QCheckBox* found = W<QCheckBox>(box);
    ASSERT_NE(found, nullptr) << box;
    EXPECT_TRUE(W<QWidget>(tab)->isAncestorOf(found)) << box << " on " << tab;
  }
  EXPECT_EQ(Names(), expected);
}

TEST_F(RwFlags, AnUntickedBoxKeepsItsItemFromTheWrite) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(ReadAll());
  W<QCheckBox>("chkRwFlag_Density")->setChecked(false);
  W<QCheckBox>("CheckBox10")->setChecked(false);
  printer.clearRecord();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  for (const std::string& w : Writes(printer)) {
    EXPECT_NE(w.rfind("density=", 0), 0u) << w;
    EXPECT_NE(w.rfind("cut_no_rewind=", 0), 0u) << w;
  }
  // The network, serial-port and Bluetooth tabs write what they read; their items are counted elsewhere.
  size_t others = 0;
  for (const std::string& w : Writes(printer))
    if (w.rfind("eth_", 0) != 0 && w.rfind("wlan_", 0) != 0 && w.rfind("#157=", 0) != 0 &&
        w.rfind("com_", 0) != 0 && w.rfind("bt_", 0) != 0)
      ++others;
  EXPECT_EQ(others, 26u) << "the first tab's other twelve items, the language tabs' thirteen and the restart";
}

}  // namespace
}  // namespace ptest
