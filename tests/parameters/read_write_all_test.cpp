// Read all and write all against virtual printers, through the window's own buttons: the basic
// tabs show what the printer holds; three changed values reach the printer's store and read back;
// a combo whose item does not answer is left unchosen and not written.
#include <algorithm>

#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "common/CaseNames.h"
#include "printer/mdlKotugiVar.h"

namespace ptest {
namespace {

using gem_test::PrintTo;  // cases print as their names

struct Transport {
  const char* name;
  bool pty;
};

class ReadWriteAll : public ParamPageTest, public ::testing::WithParamInterface<Transport> {
 protected:
  // The descriptor and port kind of the virtual printer on the chosen transport.
  QString Attach(vprinter::VirtualPrinter& printer, QString& kind) {
    if (!GetParam().pty) {
      kind = "4";
      return QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
    }
    comMap = std::make_unique<ScopedEnv>("GEMESOK_COM_MAP", ("COM1=" + printer.listenPty(115200)).c_str());
    kind = "2";
    return QStringLiteral("COM1,115200,n,8,1,n");
  }
  std::unique_ptr<ScopedEnv> comMap;
};

// A generation-2 text printer: words on the wire, both tabs (hB8B has the second tab's cutter
// retreat), and the write goes out as setval.
TEST_P(ReadWriteAll, TextPrinterShowsItsSettingsAndKeepsThreeChangedOnes) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));  // 300 dpi, generation 2
  auto& s = printer.store();
  s.set("density", "12");
  s.set("speed", "5");
  s.set("tear_off", "-7");
  s.set("max_length", "1180");  // 100 mm at 300 dpi
  s.set("sw_ribbon", "off");
  s.set("print_mode", "peel");
  s.set("media_sensor", "continuous");
  s.set("cut_no_rewind", "1");
  QString kind;
  const QString descriptor = Attach(printer, kind);
  TfrmSetTool* form = StartOn("hB8B", descriptor, kind);
  ASSERT_NE(form, nullptr);

  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "12");
  EXPECT_EQ(W<QComboBox>("cmbPrintSpeed")->currentText(), "5");
  EXPECT_EQ(W<QLineEdit>("txtTearOff")->text(), "-7");
  EXPECT_EQ(W<QLineEdit>("txtMaxiMumLen")->text(), "100");
  EXPECT_EQ(W<QComboBox>("cmbRibbon")->currentIndex(), 1);
  EXPECT_EQ(W<QComboBox>("cmbZPrintMode")->currentText(), gKotugiVar->GetPostPrintActionPeelText());
  EXPECT_EQ(W<QComboBox>("cmbPaperSensor")->currentText(), LangText("cmbPaperSensor4"));
  EXPECT_EQ(W<QComboBox>("cmbProtocol")->currentText(), "ZPL");
  EXPECT_EQ(W<QComboBox>("cmbZMediaPowerUp")->currentText(), LangText("cmbZMediaPowerUp1"));
  EXPECT_EQ(W<QComboBox>("cmbZHeadClose")->currentText(), LangText("cmbZMediaPowerUp2"));
  EXPECT_EQ(W<QComboBox>("cmbCutterRetreat")->currentText(), "ON");
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the reader closes the port at its end";

  Type(W<QLineEdit>("txtDensity"), "15");
  Choose(W<QComboBox>("cmbRibbon"), 0);
  Choose(W<QComboBox>("cmbPrintSpeed"), W<QComboBox>("cmbPrintSpeed")->findText("3"));
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_EQ(s.value("density"), "15");
  EXPECT_EQ(s.value("sw_ribbon"), "on");
  EXPECT_EQ(s.value("speed"), "3");
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(Boxes(BoxKind::FormMsg)[0].text.startsWith(LangText("msgSSC")));
  EXPECT_EQ(Boxes(BoxKind::FormMsg)[0].height, 113);
  EXPECT_EQ(Boxes(BoxKind::FormMsg)[0].width, 396);
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 0) << BoxesText().toStdString();

  // The page forgets, the printer remembers.
  Type(W<QLineEdit>("txtDensity"), "");
  W<QComboBox>("cmbRibbon")->setCurrentIndex(-1);
  W<QComboBox>("cmbPrintSpeed")->setCurrentIndex(-1);
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "15");
  EXPECT_EQ(W<QComboBox>("cmbRibbon")->currentIndex(), 0);
  EXPECT_EQ(W<QComboBox>("cmbPrintSpeed")->currentText(), "3");
}

// A generation-1 key printer: key frames both ways, tab 2's key items (network port, page width).
TEST_P(ReadWriteAll, KeyPrinterShowsItsSettingsAndKeepsThreeChangedOnes) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));  // 203 dpi, generation 1
  auto& s = printer.store();
  s.set("#203", "9");
  s.set("#202", "6");
  s.set("#313", "0");
  s.set("#208", "-12");
  s.set("#206", "1");  // black mark
  s.set("#136", "9100");
  s.set("#204", "832");  // 104 mm at 203 dpi
  QString kind;
  const QString descriptor = Attach(printer, kind);
  TfrmSetTool* form = StartOn("tQ1V", descriptor, kind);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gCmdGeneration, 1);

  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "9");
  EXPECT_EQ(W<QComboBox>("cmbPrintSpeed")->currentText(), "6");
  EXPECT_EQ(W<QComboBox>("cmbRibbon")->currentIndex(), 1);
  EXPECT_EQ(W<QLineEdit>("txtTearOff")->text(), "-12");
  EXPECT_EQ(W<QComboBox>("cmbPaperSensor")->currentText(), LangText("cmbPaperSensor3"));
  EXPECT_EQ(W<QLineEdit>("txtport")->text(), "9100");
  EXPECT_EQ(W<QLineEdit>("txt2PageWidth")->text(), "104");

  Type(W<QLineEdit>("txtDensity"), "10");
  Choose(W<QComboBox>("cmbRibbon"), 0);
  Type(W<QLineEdit>("txtport"), "9101");
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_EQ(s.value("#203"), "10");
  EXPECT_EQ(s.value("#313"), "1");
  EXPECT_EQ(s.value("#136"), "9101");
  EXPECT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();

  Type(W<QLineEdit>("txtDensity"), "");
  Type(W<QLineEdit>("txtport"), "");
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(W<QLineEdit>("txtDensity")->text(), "10");
  EXPECT_EQ(W<QComboBox>("cmbRibbon")->currentIndex(), 0);
  EXPECT_EQ(W<QLineEdit>("txtport")->text(), "9101");
}

// One item of a key printer that does not answer: its combo shows no choice after the read-all,
// and the write-all after it sends nothing for it and names it, while the table's other combos go
// out as read. The combo's first item is a value the printer does not hold: a station shown as an
// access point is written as one and leaves its network. What goes only with the silent item is
// held back, each named with the reason.
struct SilentCombo {
  const char* name;
  const char* combo;
  uint16_t key;
  const char* stored;  // the printer's value, none of them its list's first item
  const char* caption;
  const char* heldBack = "";  // the captions of the items that go only with it, "|" between them
};

class SilentComboItem : public ParamPageTest, public ::testing::WithParamInterface<SilentCombo> {};

constexpr SilentCombo kSilentCombos[] = {
    {"BaudRate", "cbbBaudRate", 108, "19200", "Baud rate"},
    {"DataBits", "cbbDataBits", 111, "8", "Data bits"},
    {"Parity", "cbbParity", 109, "2", "Parity"},                  // odd
    {"FlowControl", "cmbFlowControl", 112, "1", "Flow control"},  // XON/XOFF
    {"StopBits", "cbbStopBits", 110, "2", "Stop bits"},
    {"WifiMode", "cmbWifiMode", 120, "2", "Work mode",  // station
     "DHCP|IP address|Subnet mask|Gateway|Network name (SSID)|Password"},
    {"WifiDhcp", "cmbWifiDhcp", 130, "0", "DHCP", "IP address|Subnet mask|Gateway"},  // off
    {"SecretType", "cmbSecretType", 159, "2", "Security type"},  // EAP-PEAP
};

TEST_P(SilentComboItem, ReadAllLeavesItUnchosenAndWriteAllSendsNothingForItAndNamesIt) {
  const SilentCombo& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  for (const SilentCombo& item : kSilentCombos)
    printer.store().set("#" + std::to_string(item.key), item.stored);
  TfrmSetTool* form = StartOn("tQ1V", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gCmdGeneration, 1);
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.onlyKey = c.key;
  printer.setFault(silent);

  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(W<QComboBox>(c.combo)->currentIndex(), -1) << "nothing shown in place of the value not read";
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(Boxes(BoxKind::Error)[0].text.contains(c.caption)) << BoxesText().toStdString();
  for (const SilentCombo& other : kSilentCombos) {
    if (other.key == c.key) continue;
    EXPECT_GE(W<QComboBox>(other.combo)->currentIndex(), 0) << other.combo;
  }

  printer.clearRecord();
  boxes.clear();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
  const std::vector<std::string> writes = Writes(printer);
  const auto sent = [&](uint16_t key) {
    const std::string prefix = "#" + std::to_string(key) + "=";
    return std::any_of(writes.begin(), writes.end(),
                       [&](const std::string& w) { return w.rfind(prefix, 0) == 0; });
  };
  EXPECT_FALSE(sent(c.key)) << "the first item is not sent in place of the printer's value";
  // The others go out as read; without a work mode the station's DHCP has no half to go to.
  for (const SilentCombo& other : kSilentCombos) {
    if (other.key == c.key) continue;
    const std::string same = "#" + std::to_string(other.key) + "=" + other.stored;
    if (c.key == 120 && other.key == 130) {
      EXPECT_FALSE(sent(other.key));
    } else {
      EXPECT_NE(std::find(writes.begin(), writes.end(), same), writes.end()) << same;
    }
  }
  if (c.key == 120) {
    for (const uint16_t half : {122, 123, 124, 125}) EXPECT_FALSE(sent(half)) << "no name or key for no half";
  }
  EXPECT_EQ(printer.store().value("#" + std::to_string(c.key)).value_or(""), c.stored)
      << "the printer keeps its value";

  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  const QString end = Boxes(BoxKind::FormMsg)[0].text;
  const QString caption = QString::fromLatin1(c.caption);
  QString tail = QStringLiteral("\r\n%1 was not written: no value is chosen (none was read, or the printer's value "
                                "is not in the list).")
                     .arg(caption);
  const QStringList held = QString::fromLatin1(c.heldBack).split(QLatin1Char('|'), Qt::SkipEmptyParts);
  for (const QString& h : held)
    tail += QStringLiteral("\r\n%1 was not written: it is sent only when %2 has a value.").arg(h, caption);
  EXPECT_TRUE(end.endsWith(tail)) << end.toStdString();
  EXPECT_EQ(end.count("was not written"), 1 + held.size()) << end.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Combos, SilentComboItem, ::testing::ValuesIn(kSilentCombos),
                         [](const ::testing::TestParamInfo<SilentCombo>& i) {
                           return std::string(i.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Transports, ReadWriteAll,
                         ::testing::Values(Transport{"Tcp", false}, Transport{"Serial", true}),
                         [](const ::testing::TestParamInfo<Transport>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace ptest
