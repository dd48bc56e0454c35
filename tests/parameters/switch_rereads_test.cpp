// The switch, key-required and simple-pairing combos over two reads: the first read shows the
// printer's answer, the printer then keeps silent on that item, and the second read leaves the
// combo without a choice, so that the write after it sends nothing for the item (the first read's
// choice would turn the printer's setting back) and names it.
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "app/ui/ProgramMain.h"

namespace ptest {
namespace {

struct Reread {
  const char* name;
  const char* model;
  bool factory;  // the switches are factory settings
  const char* combo;
  const char* label;
  const char* item;   // the text name, or "#id" of the key, as the printer sees it
  const char* value;  // what the printer holds at the first read
  const char* shownKey;  // the language key of the text the first read shows
  const char* tabSet;    // the tab's own set button
  std::vector<std::pair<std::string, std::string>> store;  // the rest the printer holds
};

void PrintTo(const Reread& c, std::ostream* os) {
  *os << c.name;
}

class SwitchReread : public ParamPageTest, public ::testing::WithParamInterface<Reread> {
 protected:
  // The window started as the program starts it, "-Factory" where the case asks.
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const Reread& c) {
    const QString descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
    if (!c.factory) return StartOn(c.model, descriptor);
    SaveLastModelPort(c.model, "4", descriptor);
    InstallProgramHooks();
    window = qobject_cast<TfrmSetTool*>(RunStartUpSteps({"gemesok-utility", "-Factory"}));
    if (!window) return nullptr;
    RunStartUpTimerOut(window);
    EXPECT_TRUE(WaitFor([&] { return !window->timStartUp->isActive(); }));
    EXPECT_EQ(gAccessLevel, 0);
    // The session store takes its factory mode from the process's own arguments, which a test
    // binary does not have; the model is applied again in it.
    gKotugiVar->FactoryMode = true;
    window->ComboBox5Change();
    clock = std::make_unique<plat::RecordingClock>();
    boxes.clear();
    return window;
  }
  static vprinter::Profile ProfileOf(const char* model) {
    if (const vprinter::Profile* p = vprinter::findProfile(model)) return *p;
    vprinter::Profile p = vprinter::defaultProfile();
    p.model = model;
    p.firmwareVersion = std::string(model) + " 3.0.1";
    return p;
  }
  static bool Sent(const std::vector<std::string>& writes, const std::string& item) {
    return std::any_of(writes.begin(), writes.end(), [&](const std::string& w) { return w.rfind(item + "=", 0) == 0; });
  }
};

TEST_P(SwitchReread, ASecondReadThatBringsNothingLeavesNoChoiceAndNothingIsWrittenForIt) {
  const Reread& c = GetParam();
  vprinter::VirtualPrinter printer(ProfileOf(c.model));
  for (const auto& [name, value] : c.store) printer.store().set(name, value);
  printer.store().set(c.item, c.value);
  ASSERT_NE(StartModel(printer, c), nullptr);
  auto* combo = W<QComboBox>(c.combo);
  ASSERT_TRUE(combo->isVisibleTo(combo->parentWidget())) << "the model offers the item";

  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(combo->currentText(), LangText(QString::fromLatin1(c.shownKey)));

  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  if (c.item[0] == '#')
    silent.onlyKey = static_cast<uint16_t>(std::stoi(c.item + 1));
  else
    silent.onlyName = c.item;
  printer.setFault(silent);
  boxes.clear();
  ASSERT_TRUE(ReadAll());
  const QString caption = W<QLabel>(c.label)->text().trimmed();
  EXPECT_EQ(combo->currentIndex(), -1) << "the first read's choice is no printer's now";
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(Boxes(BoxKind::Error)[0].text.contains(caption)) << BoxesText().toStdString();

  // Write all, then the tab's own set: neither sends the item, and what each says names it.
  const QString named = QStringLiteral("%1 was not written: no value is chosen").arg(caption);
  for (const char* button : {"btnSet", c.tabSet}) {
    SCOPED_TRACE(button);
    printer.clearRecord();
    boxes.clear();
    Click(button);
    const bool refused = Boxes(BoxKind::Info).size() == 1;  // an input check that names the item
    if (!refused) {
      ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    }
    EXPECT_FALSE(Sent(Writes(printer), c.item));
    EXPECT_EQ(printer.store().value(c.item).value_or(""), c.value) << "the printer keeps its setting";
    if (refused) {
      EXPECT_TRUE(printer.commands().empty()) << "a refused write sends nothing at all";
      EXPECT_TRUE(Boxes(BoxKind::Info)[0].text.contains(LangText("Lang_All_00210128_15")))
          << BoxesText().toStdString();
    } else {
      EXPECT_TRUE(BoxesText().contains(named)) << BoxesText().toStdString();
    }
  }

  // The near miss: a choice the user makes goes out.
  const int other = combo->findText(LangText(QString::fromLatin1(c.shownKey)));
  ASSERT_GE(other, 0);
  Choose(combo, other);
  printer.setFault(vprinter::Fault::Kind::None);
  printer.clearRecord();
  boxes.clear();
  Click(c.tabSet);
  ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
  EXPECT_TRUE(Sent(Writes(printer), c.item)) << BoxesText().toStdString();
  EXPECT_FALSE(BoxesText().contains(named)) << BoxesText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Items, SwitchReread,
    ::testing::Values(
        // An access point whose key requirement the printer no longer tells: the write all's input
        // check asks for it, the tab's set leaves it out.
        Reread{"KeyRequired", "kB8W", false, "cmbWifiAP_PwdNeeded", "lblWifiAP_PwdNeeded", "wlan_key_require", "YES",
               "Lang_Word_NeededY", "Button39", {{"wlan_mod", "AP"}, {"wlan_dhcp", "on"}}},
        Reread{"SimplePairing", "qG550 Plus", true, "cmbBtSimplePairing", "lblBtSimplePairing", "#106", "0",
               "Lang_Word_Open2", "Button33", {{"#132", "1"}, {"#131", "0"}}},
        Reread{"WifiSwitch", "qG550 Plus", true, "cmbWSwitch", "lblWSwitch", "#132", "1", "Lang_Word_Open3",
               "Button39", {{"#131", "0"}}},
        Reread{"EthernetSwitch", "qG550 Plus", true, "cmbNetSwitch", "lblNetSwitch", "#131", "1", "Lang_Word_Open3",
               "Button35", {{"#132", "0"}}},
        Reread{"BluetoothSwitch", "qG550 Plus", true, "cmbBtSwitch", "lblBtSwitch", "#138", "0", "Lang_Word_Close2",
               "Button33", {{"#132", "1"}, {"#131", "0"}}}),
    [](const ::testing::TestParamInfo<Reread>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ptest
