// The items of the basic tabs whose value travels in more than one key or is corrected on its way:
// print mode with its cutter type, buzzer of the legacy models, paper type and the actions it
// gates, detection count, row offset, and the density range of the command language.
#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "printer/mdlKotugiVar.h"

namespace ptest {
namespace {

class BasicItems : public ParamPageTest {
 protected:
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const char* model, const QString& edition = {}) {
    return StartOn(model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)), "4", edition);
  }
  // The display text the print-mode list gives a code.
  static QString ModeText(const char* code) {
    int found = 0;
    const QString text = gKotugiVar->FindValueByName(code, &gKotugiVar->ZPrintModeList, 0, found);
    EXPECT_EQ(found, 1) << code;
    return text;
  }
  // Runs the tab's own set and keeps the writes of the given keys or names.
  std::vector<std::string> SetTab(vprinter::VirtualPrinter& printer, const char* button,
                                  const std::vector<std::string>& of) {
    printer.clearRecord();
    boxes.clear();
    Click(button);
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    std::vector<std::string> out;
    for (const std::string& w : Writes(printer))
      if (std::find(of.begin(), of.end(), w.substr(0, w.find('='))) != of.end()) out.push_back(w);
    return out;
  }
  void ReadTab(const char* button) {
    boxes.clear();
    Click(button);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  }
};

TEST_F(BasicItems, PrintModeOfTheKeyFamilyWithItsCutterType) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartModel(printer, "tQ1V"), nullptr);
  auto* mode = W<QComboBox>("cmbZPrintMode");
  auto* cutter = W<QComboBox>("cmbCutterType");
  // The second tab's own item, never read here: a print mode read leaves it unchosen.
  auto* retreat = W<QComboBox>("cmbCutterRetreat");
  ASSERT_EQ(retreat->currentIndex(), -1);

  struct Read {
    const char *k256, *k262, *k205;
    const char* code;
    int cutterIndex;
    bool shown, enabled;
  } reads[] = {
      {"1", "2", "1", "10", 1, true, true},    // cutter type from key 205
      {"1", "1", "0", "5", 0, true, false},    // roll cutter
      {"1", "0", "0", "1", 0, true, false},    // plain cutter
      {"2", "2", "1", "2", -1, false, false},  // tear: no cutter type, whatever 262 says
      {"3", "0", "0", "3", -1, false, false},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(std::string(r.k256) + "/" + r.k262 + "/" + r.k205);
    printer.store().set("#256", r.k256);
    printer.store().set("#262", r.k262);
    printer.store().set("#205", r.k205);
    ReadTab("Button22");
    EXPECT_EQ(mode->currentText(), ModeText(r.code));
    EXPECT_EQ(cutter->currentIndex(), r.cutterIndex);
    EXPECT_EQ(cutter->isVisibleTo(cutter->parentWidget()), r.shown);
    EXPECT_EQ(cutter->isEnabled(), r.enabled);
    EXPECT_EQ(retreat->currentIndex(), -1);
  }
  // A code the list does not hold selects nothing and is no failure.
  printer.store().set("#256", "9");
  mode->setCurrentIndex(-1);
  ReadTab("Button22");
  EXPECT_EQ(mode->currentIndex(), -1);

  struct Write {
    const char* code;
    int cutterIndex;
    std::vector<std::string> keys;
  } writes[] = {
      {"5", 0, {"#256=1", "#262=1", "#205=0"}},
      {"1", 0, {"#256=1", "#262=0", "#205=0"}},
      {"10", 1, {"#256=1", "#262=2", "#205=1"}},
      // No cutter type chosen: the cutter mode has no keys to go as, and the end box says why.
      {"10", -1, {}},
      {"3", -1, {"#256=3", "#262=0", "#205=0"}},
  };
  const QString heldBack = QStringLiteral("%1 was not written: it is sent only when %2 has a value.")
                               .arg(LangText("lblZPrintMode"), LangText("Lang_Param_CutterType"));
  for (const Write& w : writes) {
    SCOPED_TRACE(std::string(w.code) + " cutter " + std::to_string(w.cutterIndex));
    Choose(mode, mode->findText(ModeText(w.code)));
    cutter->setCurrentIndex(w.cutterIndex);
    EXPECT_EQ(SetTab(printer, "Button23", {"#256", "#262", "#205"}), w.keys);
    EXPECT_EQ(BoxesText().contains(heldBack), w.keys.empty()) << BoxesText().toStdString();
  }
}

TEST_F(BasicItems, PrintModeAndBuzzerOfTheLegacyModels) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("qG550 Plus"));
  ASSERT_NE(StartModel(printer, "qG550 Plus"), nullptr);
  auto* mode = W<QComboBox>("cmbZPrintMode");
  struct Read {
    const char *cutter, *peel, *roll;
    const char* code;
  } reads[] = {
      {"1", "0", "1", "5"}, {"1", "0", "0", "1"}, {"1", "1", "0", "1"},
      {"0", "1", "0", "3"}, {"0", "0", "1", "2"},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(std::string(r.cutter) + r.peel + r.roll);
    printer.store().set("#213", r.cutter);
    printer.store().set("#410", r.peel);
    printer.store().set("#434", r.roll);
    ReadTab("Button22");
    EXPECT_EQ(mode->currentText(), ModeText(r.code));
  }
  struct Write {
    const char* code;
    std::vector<std::string> keys;
  } writes[] = {
      {"5", {"#213=1", "#410=0", "#434=1"}},
      {"3", {"#213=0", "#410=1", "#434=0"}},
      {"1", {"#213=1", "#410=0", "#434=0"}},
      {"2", {"#213=0", "#410=0", "#434=0"}},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.code);
    Choose(mode, mode->findText(ModeText(w.code)));
    // The sensor choice goes to key 242 on these models, so key 434 is the roll cutter alone.
    EXPECT_EQ(SetTab(printer, "Button23", {"#213", "#410", "#434"}), w.keys);
  }

  // The buzzer's switch and volume: switched off shows item 0, on its volume.
  auto* buzzer = W<QComboBox>("cmbBuzzerVolume");
  printer.store().set("#403", "0");
  printer.store().set("#404", "2");
  ReadTab("Button22");
  EXPECT_EQ(buzzer->currentIndex(), 0);
  printer.store().set("#403", "1");
  ReadTab("Button22");
  EXPECT_EQ(buzzer->currentIndex(), 2);
  buzzer->setCurrentIndex(0);
  EXPECT_EQ(SetTab(printer, "Button23", {"#403", "#404"}), (std::vector<std::string>{"#403=0", "#404=0"}));
  buzzer->setCurrentIndex(3);
  EXPECT_EQ(SetTab(printer, "Button23", {"#403", "#404"}), (std::vector<std::string>{"#403=1", "#404=3"}));
}

TEST_F(BasicItems, PaperTypeGatesTheActionKeysAndTheEnabling) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartModel(printer, "tQ1V"), nullptr);
  auto* paper = W<QComboBox>("cmbPaperSensor");
  auto* headClose = W<QComboBox>("cmbZHeadClose");
  auto* powerUp = W<QComboBox>("cmbZMediaPowerUp");
  auto* sensor = W<QComboBox>("cmbSensorSelect");
  ASSERT_NE(gPaperContinuousIndex, -1);
  ASSERT_NE(gPaperGapIndex, -1);

  // Continuous paper: the two actions are disabled and not sent, and not named as left out even
  // when they show no choice (replies none of their items holds): they are not to go at all.
  printer.store().set("#206", "0");
  printer.store().set("#434", "2");  // reflective, read as it is: no sensor is chosen for the user
  const std::string powerUpWas = printer.store().value("#209").value_or("");
  const std::string headCloseWas = printer.store().value("#241").value_or("");
  printer.store().set("#209", "9");
  printer.store().set("#241", "9");
  ReadTab("Button22");
  EXPECT_EQ(paper->currentIndex(), gPaperContinuousIndex);
  EXPECT_FALSE(headClose->isEnabled());
  EXPECT_FALSE(powerUp->isEnabled());
  EXPECT_EQ(headClose->currentIndex(), -1);
  EXPECT_EQ(powerUp->currentIndex(), -1);
  EXPECT_EQ(sensor->currentIndex(), gSensorReflectiveIndex);
  EXPECT_TRUE(SetTab(printer, "Button23", {"#209", "#241"}).empty());
  EXPECT_FALSE(BoxesText().contains("Media at power-up")) << BoxesText().toStdString();
  EXPECT_FALSE(BoxesText().contains("Media at head close")) << BoxesText().toStdString();
  printer.store().set("#209", powerUpWas);
  printer.store().set("#241", headCloseWas);

  // Gap paper: both enabled and sent.
  printer.store().set("#206", "2");
  ReadTab("Button22");
  EXPECT_EQ(paper->currentIndex(), gPaperGapIndex);
  EXPECT_TRUE(headClose->isEnabled());
  EXPECT_TRUE(powerUp->isEnabled());
  EXPECT_EQ(SetTab(printer, "Button23", {"#209", "#241"}).size(), 2u);

  // The user's own choice of gap paper picks the transmissive sensor.
  Choose(paper, gPaperContinuousIndex);
  Choose(paper, gPaperGapIndex);
  EXPECT_EQ(sensor->currentIndex(), gSensorTransmissiveIndex);
}

TEST_F(BasicItems, DetectionCountIsCorrectedBeforeItIsSent) {
  vprinter::Profile profile = vprinter::defaultProfile();
  profile.model = "kB8W";
  profile.firmwareVersion = "kB8W 3.0.1";
  vprinter::VirtualPrinter printer(profile);
  ASSERT_NE(StartModel(printer, "kB8W"), nullptr);
  auto* count = W<QLineEdit>("txtDetectNumber");
  struct Case {
    const char *typed, *sent;  // sent nullptr: nothing goes, and the end box names the count
  } cases[] = {{"1", "2"}, {"15", "10"}, {"", nullptr}, {" ", nullptr}, {"5", "5"}, {"2", "2"}, {"10", "10"}};
  const QString empty = LangText("lblDetectNumber").trimmed() + QStringLiteral(" was not written: it is empty.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    count->setText(c.typed);
    const std::vector<std::string> sent =
        c.sent ? std::vector<std::string>{std::string("learned_paper_cnt=") + c.sent} : std::vector<std::string>{};
    EXPECT_EQ(SetTab(printer, "Button25", {"learned_paper_cnt"}), sent);
    EXPECT_EQ(count->text().trimmed(), c.sent ? c.sent : "") << "the edit shows what was sent";
    EXPECT_EQ(BoxesText().contains(empty), !c.sent) << BoxesText().toStdString();
  }
  printer.store().set("learned_paper_cnt", "7");
  ReadTab("Button24");
  EXPECT_EQ(count->text(), "7");
}

TEST_F(BasicItems, RowOffsetTravelsAsAnUnsignedNumber) {
  vprinter::Profile profile = vprinter::defaultProfile();
  profile.model = "ZN115 PLUS";
  profile.firmwareVersion = "ZN115 PLUS 2.0.4";
  vprinter::VirtualPrinter printer(profile);
  ASSERT_NE(StartModel(printer, "ZN115 PLUS", "gemesok_ZN115"), nullptr);
  auto* offset = W<QLineEdit>("txt2VerticalOffset");
  for (const auto& [stored, shown] : {std::pair{"65526", "-10"}, std::pair{"120", "120"},
                                      std::pair{"9999", "9999"}, std::pair{"10000", "-55536"}}) {
    printer.store().set("row_offset", stored);
    ReadTab("Button24");
    EXPECT_EQ(offset->text(), shown) << stored;
  }
  for (const auto& [typed, sent] : {std::pair{"-10", "65526"}, std::pair{"12", "12"}, std::pair{"0", "0"}}) {
    offset->setText(typed);
    EXPECT_EQ(SetTab(printer, "Button25", {"row_offset"}),
              (std::vector<std::string>{std::string("row_offset=") + sent}))
        << typed;
  }
}

TEST_F(BasicItems, DensityRangeFollowsTheCommandLanguage) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartModel(printer, "hB8B"), nullptr);
  auto* protocol = W<QComboBox>("cmbProtocol");
  auto* range = W<QLabel>("Label7");
  const QString to = LangText("lbl_to");
  for (const auto& [language, max] :
       {std::pair{"TSPL", 15}, std::pair{"ZPL", 30}, std::pair{"EPL", 15}, std::pair{"DPL", 30}}) {
    Choose(protocol, protocol->findText(language));
    EXPECT_EQ(range->text(), QStringLiteral("0 %1 %2").arg(to).arg(max)) << language;
    EXPECT_EQ(gKotugiVar->DensityMax, max);
    EXPECT_EQ(gKotugiVar->DensityMin, 0);
  }
  // A read of the language sets the range too.
  printer.store().set("ppl", "TSPL");
  ReadTab("Button22");
  EXPECT_EQ(protocol->currentText(), "TSPL");
  EXPECT_EQ(range->text(), QStringLiteral("0 %1 15").arg(to));
}

}  // namespace
}  // namespace ptest
