// One printer operation at a time: a read-all that the user crosses with the printer state and
// information buttons goes on unharmed, and those buttons say that the printer is busy.
#include <QCheckBox>
#include <QTextEdit>
#include <map>

#include "ParamPageFixture.h"
#include "printer/PortOwner.h"

namespace ptest {
namespace {

class BusyPrinter : public ParamPageTest {
 protected:
  QWidget* Config() const { return W<QWidget>("pnlConfig"); }

  // What the parameter page shows: every edit, combo and check box, by name.
  std::map<std::string, std::string> Shown() const {
    std::map<std::string, std::string> out;
    for (QLineEdit* e : Config()->findChildren<QLineEdit*>())
      if (!e->objectName().isEmpty() && !qobject_cast<QComboBox*>(e->parent()))
        out[e->objectName().toStdString()] = e->text().toStdString();
    for (QComboBox* c : Config()->findChildren<QComboBox*>())
      out[c->objectName().toStdString()] = c->currentText().toStdString();
    for (QCheckBox* c : Config()->findChildren<QCheckBox*>())
      out[c->objectName().toStdString()] = c->isChecked() ? "checked" : "clear";
    return out;
  }

  // Blanks what a read fills, so that a read that missed a value leaves it blank.
  void Blank() const {
    for (QLineEdit* e : Config()->findChildren<QLineEdit*>())
      if (!e->isReadOnly()) e->clear();
    for (QComboBox* c : Config()->findChildren<QComboBox*>()) c->setCurrentIndex(-1);
  }

  QStringList BoxTexts() const {
    QStringList out;
    for (const BoxRequest& b : boxes.boxes()) out << b.text;
    return out;
  }
};

TEST_F(BusyPrinter, AReadAllCrossedByTheStateAndInformationButtonsEndsAsOneLeftAlone) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  printer.setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, 20));

  Blank();
  ASSERT_TRUE(ReadAll(60000));
  const auto alone = Shown();
  const QStringList aloneBoxes = BoxTexts();
  ASSERT_GT(alone.size(), 20u);

  Blank();
  boxes.clear();
  printer.clearRecord();
  auto* status = W<QPushButton>("btnGetState");
  auto* info = W<QPushButton>("btnGetPrinterInfo");
  const QString version = W<QLineEdit>("txtVersion")->text();
  Click("btnGet");
  ASSERT_TRUE(WaitFor([&] { return gReadAllProgress.load() >= 3; }, 20000));
  ASSERT_TRUE(PrinterBusy());
  status->click();
  info->click();
  ASSERT_TRUE(
      WaitFor([&] { return !Page()->ReadAllRunning() && W<QPushButton>("btnGet")->isEnabled(); }, 60000));

  EXPECT_EQ(Shown(), alone);
  // Each press said once that the printer is busy; the read's own end is the same as before.
  QStringList crossed = BoxTexts();
  EXPECT_EQ(crossed.count(PrinterBusyText()), 2) << crossed.join(" | ").toStdString();
  crossed.removeAll(PrinterBusyText());
  EXPECT_EQ(crossed, aloneBoxes);
  // Neither button asked the printer anything, nor wrote into what it shows.
  for (const Command& c : printer.commands()) EXPECT_NE(c.name, "printer_status");
  EXPECT_TRUE(W<QTextEdit>("REStatus")->toPlainText().isEmpty());
  EXPECT_EQ(W<QLineEdit>("txtVersion")->text(), version);
  EXPECT_FALSE(PrinterBusy());

  // Free again, the state button asks the printer.
  boxes.clear();
  printer.clearRecord();
  status->click();
  bool asked = false;
  for (const Command& c : printer.commands()) asked |= c.name == "printer_status";
  EXPECT_TRUE(asked);
  EXPECT_FALSE(BoxTexts().contains(PrinterBusyText()));
}

}  // namespace
}  // namespace ptest
