// Read all and write all against virtual printers, through the window's own buttons: the basic
// tabs show what the printer holds; three changed values reach the printer's store and read back.
#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "printer/mdlKotugiVar.h"
#include "common/CaseNames.h"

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

INSTANTIATE_TEST_SUITE_P(Transports, ReadWriteAll,
                         ::testing::Values(Transport{"Tcp", false}, Transport{"Serial", true}),
                         [](const ::testing::TestParamInfo<Transport>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace ptest
