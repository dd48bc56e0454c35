// The window services the parameter page uses: the serial-number write of the printer box and the
// unit switch that converts the shown lengths.
#include <QRadioButton>

#include "ParamPageFixture.h"
#include "app/LangSeam.h"

namespace ptest {
namespace {

class WindowServices : public ParamPageTest {};

TEST_F(WindowServices, SerialNumberGoesByKeyOrTextAndEndsWithTheRestart) {
  struct Case {
    const char* model;
    const char* typed;
    std::vector<std::string> writes;
  } cases[] = {
      {"tQ1V", " TQ1V-77 ", {"#1", "do save_param_zone", "do reset_printer"}},
      {"hB8B", " HB8B-77 ", {"serial_no= HB8B-77 ", "do reset_printer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
    TfrmSetTool* form = StartOn(c.model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
    ASSERT_NE(form, nullptr);
    printer.clearRecord();
    form->txtNO->setText(c.typed);
    form->Button11->click();  // the printer box's set button
    ASSERT_TRUE(Received(printer, "do reset_printer"));
    std::vector<std::string> writes = Writes(printer);
    for (std::string& w : writes)
      if (w.rfind("#1=", 0) == 0) w = "#1";
    EXPECT_EQ(writes, c.writes);
    ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::Info)[0].text, LangText("msgSSC") + "\r\n" + LangText("msgSRP"));
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    if (std::string(c.model) == "tQ1V") {
      EXPECT_EQ(printer.store().value("#1").value_or("").substr(0, 7), "TQ1V-77");
    }

    // A blank serial number sends nothing.
    printer.clearRecord();
    boxes.clear();
    form->txtNO->setText("   ");
    form->Button11->click();  // the printer box's set button
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(printer.commands().empty());
    delete window.data();
    gStartupHooks = StartupHooks{};
    FreeGlobalObjects();
  }
}

TEST_F(WindowServices, TheUnitSwitchConvertsTheShownLengthsThroughDots) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));  // 203 dpi
  TfrmSetTool* form = StartOn("tQ1V", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  auto* length = W<QLineEdit>("txtMaxiMumLen");
  auto* width = W<QLineEdit>("txt2PageWidth");  // not one of the converted five: stays
  length->setText("100");
  width->setText("50");
  form->rdoInch->setChecked(true);  // checking the button runs the switch
  EXPECT_EQ(gLengthUnit, "Inch");
  EXPECT_EQ(length->text(), "3.94");
  EXPECT_EQ(width->text(), "50");
  EXPECT_EQ(W<QLabel>("lblmm1")->text(), form->rdoInch->text());
  // Written in inches, the length reaches the printer in dots.
  printer.clearRecord();
  Click("Button23");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  const auto writes = Writes(printer);
  // 3.94 in = 100.076 mm = 800.6 dots
  EXPECT_NE(std::find(writes.begin(), writes.end(), "#210=801"), writes.end());
  form->rdoMM->setChecked(true);
  EXPECT_EQ(length->text(), "100");
  EXPECT_EQ(W<QLabel>("lblmm1")->text(), form->rdoMM->text());
}

}  // namespace
}  // namespace ptest
