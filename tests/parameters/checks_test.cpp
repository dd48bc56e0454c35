// The page's own checks: the input checks before a write (the first failure alone, nothing
// opened), the clamps when an edit is left, the key filters, and the length conversions.
#include <QApplication>
#include <QFocusEvent>
#include <QLocale>

#include "ParamPageFixture.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "parameters/core/LengthUnits.h"
#include "printer/mdlKotugiVar.h"

namespace ptest {
namespace {

// ---- Lengths ----

struct LengthCase {
  const char* text;
  const char* unit;
  const char* dpi;
  bool dotsAsIs;
  const char* bbb;  // nullptr: a conversion error
  const char* ccc;
};

TEST(LengthUnits, BbBAndCcCByUnitAndResolution) {
  const LengthCase cases[] = {
      {"100", "mm", "203", false, "800", "12"},
      {"100", "mm", "300", false, "1180", "8"},
      {"100", "mm", "600", false, "2360", "4"},
      {"1.00", "Inch", "203", false, "203", nullptr},
      {"812", "mm", "203", false, "6496", "101"},    // 101.5 mm cut to 101, not rounded
      {"815", "mm", "203", false, "6520", "101"},    // 101.875 mm: still 101
      {"-7", "mm", "203", false, "-56", "0"},        // cut toward zero
      {"1188", "mm", "300", false, "14018", "101"},  // 100.68 mm rounds at 300 dpi
      {"1185", "mm", "300", false, "13983", "100"},
      {"812", "Inch", "203", false, "164998", "3.98"},
      {"", "mm", "203", false, "", ""},
      {"abc", "mm", "203", true, "abc", "abc"},  // the page works in dots
      {"12.5", "mm", "203", false, nullptr, nullptr},
      {"x", "Inch", "203", false, nullptr, nullptr},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.unit + " " + c.dpi);
    TLengthContext ctx;
    ctx.unit = c.unit;
    ctx.dpiText = c.dpi;
    ctx.dotsAsIs = c.dotsAsIs;
    if (c.bbb)
      EXPECT_EQ(BbB(c.text, ctx), c.bbb);
    else
      EXPECT_THROW(BbB(c.text, ctx), EConvertError);
    if (c.ccc)
      EXPECT_EQ(CcC(c.text, ctx), c.ccc);
    else
      EXPECT_THROW(CcC(c.text, ctx), EConvertError);
  }
}

TEST(LengthUnits, InchesFollowTheUsersDecimalSeparator) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TLengthContext inch;
  inch.unit = "Inch";
  inch.dpiText = "203";
  // A point alone is a decimal point too, whatever digits follow it; a text that also holds the
  // comma is a number grouped the German way. nullptr: not a number.
  const struct {
    const char* text;
    const char* dots;
  } rows[] = {
      {"1,00", "203"},
      {"1.00", "203"},
      {"1,25", "254"},
      {"0.125", "25"},      // not 125 inches
      {"1.250", "254"},     // not 1250 inches
      {"1.2500", "254"},
      {"1.250,5", "254102"},  // 1250.5 inches, grouped as the page shows such a length
      {"1.25,5", nullptr},    // a group of two digits: no German number
      {"1.2.5", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    if (row.dots)
      EXPECT_EQ(BbB(row.text, inch).toStdString(), row.dots);
    else
      EXPECT_THROW(BbB(row.text, inch), EConvertError);
  }
  EXPECT_EQ(CcC("812", inch), "3,98");
  EXPECT_EQ(CcC("254102", inch), "1.250,47") << "what the page shows of a long length reads back";
  EXPECT_EQ(BbB("1.250,47", inch), "254096");
  QLocale::setDefault(before);
}

// ---- Input checks ----

class Checks : public ParamPageTest {
 protected:
  template <class T>
  T* Fixture(const char* tab, const char* name) {
    // The network tabs have their own controls now; a test takes those.
    if (auto* own = W<QWidget>(tab)->findChild<T*>(QString::fromLatin1(name))) {
      own->show();
      return own;
    }
    auto* w = new T(W<QWidget>(tab));
    w->setObjectName(name);
    w->show();  // a child added to a shown window stays hidden until shown
    return w;
  }
  // Runs write all and tells what came of it: the one information box's text, or "" when the
  // checks passed and the write ran.
  QString Write(vprinter::VirtualPrinter& printer) {
    boxes.clear();
    printer.clearRecord();
    const size_t connections = printer.connections().size();
    Page()->btnSetClick();
    const QList<BoxRequest> info = Boxes(BoxKind::Info);
    if (!info.isEmpty()) {
      EXPECT_EQ(boxes.boxes().size(), 1) << "the first failure alone: " << BoxesText().toStdString();
      EXPECT_EQ(info[0].title, LangText("_MSG_Title_Message"));
      EXPECT_EQ(printer.connections().size(), connections) << "no port opened";
      EXPECT_TRUE(printer.commands().empty());
      return info[0].text;
    }
    EXPECT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    return QString();
  }
};

TEST_F(Checks, DensityPasswordsAndTheirOrder) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));  // has the Bluetooth PIN check
  TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  auto* wifi = Fixture<QLineEdit>("tabWifi", "txtWPWD");
  auto* pin = Fixture<QLineEdit>("tabBT", "txtBTPWD");
  auto* density = W<QLineEdit>("txtDensity");
  auto* protocol = W<QComboBox>("cmbProtocol");
  // The density's text names no range: the TSPL row tells the range by the density it refuses.
  const QString range = "The density is outside its range.";

  struct Case {
    const char* name;
    const char* density;
    const char* language;
    const char* pin;
    const char* wifi;
    QString message;
  } cases[] = {
      {"density not a number", "abc", "ZPL", "", "", range},
      {"density above", "31", "ZPL", "", "", range},
      {"density below", "-1", "ZPL", "", "", range},
      {"density top", "30", "ZPL", "", "", ""},
      // Nothing to refuse: an empty density is not written (the end box names it).
      {"density empty", "", "ZPL", "", "", ""},
      {"density of blanks", "  ", "ZPL", "", "", ""},
      {"density over the TSPL range", "16", "TSPL", "", "", range},
      {"density in the TSPL range", "15", "TSPL", "", "", ""},
      {"PIN of three", "8", "ZPL", "123", "", "The Bluetooth password must have exactly 4 characters."},
      {"PIN of five", "8", "ZPL", "12345", "", "The Bluetooth password must have exactly 4 characters."},
      {"PIN of four with blanks", "8", "ZPL", " 1234 ", "", ""},
      {"Wi-Fi password of seven", "8", "ZPL", "", "1234567", "The Wi-Fi password must have at least 8 characters."},
      {"Wi-Fi password of eight", "8", "ZPL", "", "12345678", ""},
      {"Wi-Fi password of twenty-one", "8", "ZPL", "", "123456789012345678901",
       "The Wi-Fi password may have at most 20 characters."},
      {"Wi-Fi password of twenty", "8", "ZPL", "", "12345678901234567890", ""},
      {"only the first failure", "99", "ZPL", "1", "1", range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(density, c.density);
    Choose(protocol, protocol->findText(c.language));
    pin->setText(c.pin);
    wifi->setText(c.wifi);
    EXPECT_EQ(Write(printer), c.message);
  }
  Type(density, "8");
  wifi->clear();
  pin->setText(" 1234 ");
  Write(printer);
  EXPECT_EQ(pin->text(), "1234") << "the PIN is written back trimmed";
}

TEST_F(Checks, FeaturesOfTheMakersOwnModelsLengthAndSensors) {
  vprinter::Profile profile = vprinter::defaultProfile();
  profile.model = "hN9Z";  // the page works in dots; the paper type decides the sensor
  profile.firmwareVersion = "hN9Z 1.0.0";
  vprinter::VirtualPrinter printer(profile);
  TfrmSetTool* form = StartOn("hN9Z", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  Type(W<QLineEdit>("txtDensity"), "8");
  auto* paper = W<QComboBox>("cmbPaperSensor");
  auto* sensor = W<QComboBox>("cmbSensorSelect");
  ASSERT_GE(sensor->count(), 2);
  ASSERT_NE(gPaperGapIndex, -1);

  Type(W<QLineEdit>("txtMaxiMumLen"), "12.5");
  EXPECT_EQ(Write(printer), LangText("Lang_MaxiMumLen_IsNotNum"));
  // An empty one is not written, so it holds nothing to refuse; nor do the paper type and sensor
  // while neither has a choice.
  Type(W<QLineEdit>("txtMaxiMumLen"), "");
  ASSERT_EQ(paper->currentIndex(), -1);
  ASSERT_EQ(sensor->currentIndex(), -1);
  EXPECT_EQ(Write(printer), "");
  Type(W<QLineEdit>("txtMaxiMumLen"), "1200");

  // Gap paper: choosing it selects the transmissive sensor; another sensor is refused.
  Choose(paper, gPaperGapIndex);
  EXPECT_EQ(sensor->currentIndex(), gSensorTransmissiveIndex);
  sensor->setCurrentIndex((gSensorTransmissiveIndex + 1) % sensor->count());
  EXPECT_EQ(Write(printer), LangText("Lang_PaperGap_SensorSTransmissive"));
  sensor->setCurrentIndex(gSensorTransmissiveIndex);
  EXPECT_EQ(Write(printer), "");

  if (gSensorReflectiveIndex != -1) {
    const int other = paper->currentIndex() == 0 ? 1 : 0;
    Choose(paper, other);
    sensor->setCurrentIndex(gSensorTransmissiveIndex);
    EXPECT_EQ(Write(printer), LangText("Lang_PaperBlackOrContinuous_SensorSReflective"));
  }
}

TEST_F(Checks, SwitchesAndTheAccessPointPassword) {
  vprinter::Profile profile = vprinter::defaultProfile();
  profile.model = "kB8W";
  profile.firmwareVersion = "kB8W 3.0.1";
  vprinter::VirtualPrinter printer(profile);
  TfrmSetTool* form = StartOn("kB8W", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  Type(W<QLineEdit>("txtDensity"), "8");
  auto* pin = Fixture<QLineEdit>("tabBT", "txtBTPWD");
  auto* net = Fixture<QComboBox>("tabNet", "cmbNetSwitch");
  auto* wlan = Fixture<QComboBox>("tabWifi", "cmbWSwitch");
  auto* mode = Fixture<QComboBox>("tabWifi", "cmbWifiMode");
  auto* needed = Fixture<QComboBox>("tabWifi", "cmbWifiAP_PwdNeeded");
  const QString on = LangText("Lang_Word_Open2");
  net->addItems({on, LangText("Lang_Word_Close2")});
  wlan->addItems({on, LangText("Lang_Word_Close2")});
  mode->addItems({gKotugiVar->GetWlanModeApText(), gKotugiVar->GetWlanModeStaText()});
  needed->addItems({LangText("Lang_Word_NeededY"), LangText("Lang_Word_NeededN")});

  pin->setText("123");  // this model has no PIN check
  net->setCurrentIndex(0);
  wlan->setCurrentIndex(0);
  mode->setCurrentIndex(1);
  EXPECT_EQ(Write(printer), LangText("Lang_Word_NetOrWifiSwitchOn"));
  net->hide();  // the check needs both switches shown
  EXPECT_EQ(Write(printer), "");
  wlan->setCurrentIndex(1);
  net->show();

  mode->setCurrentIndex(0);  // access point, no choice whether a password is needed
  needed->setCurrentIndex(-1);
  EXPECT_EQ(Write(printer), "Please select whether a password is required.");
  needed->setCurrentIndex(1);
  EXPECT_EQ(Write(printer), "");
  mode->setCurrentIndex(1);
  needed->setCurrentIndex(-1);
  EXPECT_EQ(Write(printer), "") << "a station needs no such choice";
}

// ---- Clamps and key filters ----

TEST_F(Checks, LeavingAnEditClampsItsText) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  const auto leave = [&](const char* name, const QString& text) {
    auto* edit = W<QLineEdit>(name);
    edit->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    return edit->text();
  };
  struct Case {
    const char* edit;
    const char* typed;
    const char* left;
  } cases[] = {
      {"txtDensity", "45", "30"},
      {"txtDensity", "", ""},
      {"txtDensity", "-3", "0"},
      {"txtDensity", "30", "30"},
      {"txtl2Density", "0", "1"},
      {"txtl2Density", "6", "5"},
      {"txtDetectNumber", "1", "2"},
      {"txtDetectNumber", "15", "10"},
      {"txt2BuzzerVolume", "4", "3"},
      {"txt2HorizontalOffset", "-40", "-30"},
      {"txt2VerticalOffset", "31", "30"},
      {"txt2HeatTime", "20", "50"},
      {"txt2HeatTime", "151", "150"},
      {"txt2PrintHeight", "170", "165"},
      {"txtTearOff", "500", "120"},
      {"txtTearOff", "-121", "-120"},
      {"txtport", "", ""},
      {"txtport", "99999", "99999"},
      {"txtRFIDMilleage", "", ""},
      {"txtZLabelTop", "-200", "-120"},
  };
  for (const Case& c : cases) EXPECT_EQ(leave(c.edit, c.typed), c.left) << c.edit << " " << c.typed;

  // Two models keep any tear-off position; ZN115 PLUS takes offsets up to 90.
  form->ComboBox5->setCurrentIndex(form->ComboBox5->findText("QS10"));
  EXPECT_EQ(leave("txtTearOff", "500"), "500");
  gKotugiVar->SetPrtModel("ZN115 PLUS");
  EXPECT_EQ(leave("txt2HorizontalOffset", "-40"), "-40");
  EXPECT_EQ(leave("txt2HorizontalOffset", "-91"), "-90");
  gKotugiVar->SetPrtModel("hB8B");

  // A lone minus sign is no number: the error box of the handler, the text stays.
  boxes.clear();
  EXPECT_EQ(leave("txt2VerticalOffset", "-"), "-");
  ASSERT_EQ(Boxes(BoxKind::Error).size(), 1);
  EXPECT_TRUE(Boxes(BoxKind::Error)[0].text.contains("CheckValue"));
}

TEST_F(Checks, KeyFiltersSwallowWhatAnEditDoesNotTake) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  ASSERT_NE(form, nullptr);
  const auto type = [&](const char* name, const QString& keys) {
    auto* edit = W<QLineEdit>(name);
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, keys);
    return edit->text();
  };
  EXPECT_EQ(type("txtDensity", "1-2a."), "12");
  EXPECT_EQ(type("txt2HorizontalOffset", "-1a2."), "-12");
  EXPECT_EQ(type("txtRFIDMilleage", "a1.-Z"), "a1Z");
  EXPECT_EQ(type("txtMaxiMumLen", "1a2.5"), "125") << "millimetres are whole";
  form->rdoInchClick();
  EXPECT_EQ(type("txtMaxiMumLen", "1a.2.5"), "1.25") << "inches take one decimal separator, no letters";
  form->rdoMMClick();
}

}  // namespace
}  // namespace ptest
