// The write paths besides the page's tabs, each with what it sends and what its box names when a
// value was not read or given: the key-required row per model, typed values that no write takes,
// the Bluetooth dialog after a silent read, the RFID items' empty edits and the first-generation
// clock after a silent read.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ParamPageFixture.h"
#include "app/LangFormat.h"
#include "app/LangMessages.h"
#include "app/LangSeam.h"
#include "parameters/BluetoothDialogs.h"
#include "parameters/FormRTC.h"
#include "parameters/FrameRfidTest.h"
#include "printer/PrinterAnswers.h"

namespace ptest {
namespace {

vprinter::Profile PathProfile(const std::string& model) {
  if (const vprinter::Profile* p = vprinter::findProfile(model)) return *p;
  vprinter::Profile p = vprinter::defaultProfile();
  p.model = model;
  p.firmwareVersion = model + " V10.0.1";
  return p;
}

class WritePaths : public ParamPageTest {
 protected:
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const std::string& model) {
    return StartOn(QString::fromStdString(model), QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  }
  // A tab's own set button: the odd one of Button23 to Button41 on it.
  QPushButton* SetOf(const char* tab) const {
    static const QRegularExpression name(QStringLiteral("^Button(\\d+)$"));
    for (QPushButton* b : W<QWidget>(tab)->findChildren<QPushButton*>()) {
      const auto m = name.match(b->objectName());
      const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
      if (n >= 23 && n <= 41 && n % 2) return b;
    }
    return nullptr;
  }
  // The settings a press sent (no "do" commands); the box is in `boxes`.
  std::vector<std::string> PressSet(vprinter::VirtualPrinter& printer, QPushButton* button) {
    printer.clearRecord();
    boxes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!printer.commands().empty() && Boxes(BoxKind::Error).isEmpty()) {
      EXPECT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    }
    std::vector<std::string> out;
    for (const std::string& w : Writes(printer))
      if (w.rfind("do ", 0) != 0) out.push_back(w);
    return out;
  }
  // A frame's or dialog's set: it has no restart to wait for, so the printer's thread is given a
  // moment.
  std::vector<std::string> Settle(vprinter::VirtualPrinter& printer) {
    QTest::qWait(30);
    std::vector<std::string> out;
    for (const std::string& w : Writes(printer))
      if (w.rfind("do ", 0) != 0) out.push_back(w);
    return out;
  }
  static bool SendsItem(const std::vector<std::string>& writes, const std::vector<std::string>& items) {
    return std::any_of(writes.begin(), writes.end(), [&](const std::string& w) {
      return std::find(items.begin(), items.end(), w.substr(0, w.find('='))) != items.end();
    });
  }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
  }
};

// ---- The key-required row: shown, read and written for the same models ----

struct KeyRequiredCase {
  const char* model;
  bool offered;  // the row is shown, read and written
  bool words;    // the printer tells the work mode and the requirement in words
};

void PrintTo(const KeyRequiredCase& c, std::ostream* os) {
  *os << c.model;
}

class KeyRequired : public WritePaths, public ::testing::WithParamInterface<KeyRequiredCase> {};

TEST_P(KeyRequired, TheRowIsShownReadAndWrittenForTheSameModels) {
  const KeyRequiredCase& c = GetParam();
  vprinter::VirtualPrinter printer(PathProfile(c.model));
  // An access point that asks for its key, in the words or numbers the printer answers.
  const bool words = c.words;
  printer.store().set("wlan_mod", words ? "AP" : "1");
  printer.store().set("wlan_key_require", words ? "YES" : "1");
  ASSERT_NE(StartModel(printer, c.model), nullptr);
  auto* needed = W<QComboBox>("cmbWifiAP_PwdNeeded");
  EXPECT_EQ(needed->isVisibleTo(W<QWidget>("tabWifi")), c.offered);

  printer.clearRecord();
  ASSERT_TRUE(ReadAll());
  const std::vector<std::string> asked = Reads(printer);
  const std::vector<std::string> item = {"wlan_key_require", "#121"};
  EXPECT_EQ(std::any_of(asked.begin(), asked.end(),
                        [&](const std::string& i) { return std::find(item.begin(), item.end(), i) != item.end(); }),
            c.offered)
      << "read where it is shown, and only there";
  if (c.offered) {
    ASSERT_GE(needed->currentIndex(), 0) << "the printer's answer is shown";
    // The user's other choice goes out, and the box does not call it left out.
    Choose(needed, 1 - needed->currentIndex());
  }
  const std::vector<std::string> writes = PressSet(printer, W<QPushButton>("btnSet"));
  EXPECT_EQ(SendsItem(writes, item), c.offered) << BoxesText().toStdString();
  if (c.offered) {
    EXPECT_EQ(printer.store().value("wlan_key_require").value_or(""), words ? "NO" : "0") << "the user's choice";
    EXPECT_FALSE(BoxesText().contains(W<QLabel>("lblWifiAP_PwdNeeded")->text().trimmed()))
        << BoxesText().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Models, KeyRequired,
                         // The two pair models by their name, gG5X and kB8W by their feature; the rest of
                         // the list has neither.
                         ::testing::Values(KeyRequiredCase{"qG550 Plus", true, false},
                                           KeyRequiredCase{"VF828", true, false}, KeyRequiredCase{"gG5X", true, false},
                                           KeyRequiredCase{"kB8W", true, true}, KeyRequiredCase{"hN9Z", false, false},
                                           KeyRequiredCase{"hB8B", false, true}),
                         [](const ::testing::TestParamInfo<KeyRequiredCase>& i) {
                           std::string name = i.param.model;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---- Typed values that no write takes ----

TEST_F(WritePaths, ATypedValueNoWriteTakesIsNamedAndNothingIsSentForIt) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartModel(printer, "hB8B"), nullptr);
  ASSERT_TRUE(ReadAll());
  struct Typed {
    const char* tab;
    const char* edit;
    const char* label;
    const char* text;
  } typed[] = {{"tabZPL", "txtZLabelTop", "lblZLabelTop", "12"},
               {"tabZPL", "txtZLeftPosition", "lblZLeftPosition", "8"},
               {"tabBT", "txtBT_MAC1", "lblMAC", "0A"}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.edit);
    QPushButton* set = SetOf(t.tab);
    ASSERT_NE(set, nullptr);
    // The near miss first: untouched since the read, it is not named.
    const std::vector<std::string> untouched = PressSet(printer, set);
    const QString caption = W<QLabel>(t.label)->text().trimmed().remove(QRegularExpression(QStringLiteral("[:：]$")));
    const QString named = FormatLangText(LangText("Lang_Param_NotTaken"), {caption});
    EXPECT_FALSE(BoxesText().contains(named)) << BoxesText().toStdString();
    Type(W<QLineEdit>(t.edit), QString::fromLatin1(t.text));
    const std::vector<std::string> writes = PressSet(printer, set);
    EXPECT_EQ(writes, untouched) << "nothing more goes out";
    EXPECT_TRUE(BoxesText().contains(named)) << BoxesText().toStdString();
  }
}

// ---- The Bluetooth dialog after a silent read ----

TEST_F(WritePaths, TheBluetoothDialogSendsNothingASilentReadLeftWithoutAValueAndNamesIt) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hN9Z"));
  ASSERT_NE(StartModel(printer, "hN9Z"), nullptr);
  TfrmSet_Bt_1 dialog(window);
  dialog.show();
  const std::vector<std::string> items = {"bt_simple_pairing", "bt_multiconn", "bt_randomaddr", "bt_svcmask"};
  QTest::mouseClick(dialog.btnGet, Qt::LeftButton);
  printer.clearRecord();
  boxes.clear();
  QTest::mouseClick(dialog.btnSet, Qt::LeftButton);
  const std::vector<std::string> asRead = Settle(printer);
  ASSERT_EQ(asRead.size(), items.size()) << BoxesText().toStdString();

  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.onlyNames = items;
  printer.setFault(silent);
  QTest::mouseClick(dialog.btnGet, Qt::LeftButton);
  printer.setFault(vprinter::Fault::Kind::None);
  for (QComboBox* combo : {dialog.cmbbt_simple_pairing.data(), dialog.cmbbt_multiconn.data(), dialog.cmbbt_randomaddr.data()})
    EXPECT_EQ(combo->currentIndex(), -1) << combo->objectName().toStdString();
  EXPECT_EQ(dialog.edtbt_svcmask->text().toStdString(), "");
  printer.clearRecord();
  boxes.clear();
  QTest::mouseClick(dialog.btnSet, Qt::LeftButton);
  EXPECT_EQ(Settle(printer), std::vector<std::string>{}) << BoxesText().toStdString();
  for (QLabel* label : {dialog.lblbt_simple_pairing.data(), dialog.lblbt_multiconn.data(),
                        dialog.lblbt_randomaddr.data(), dialog.lblbt_svcmask.data()})
    EXPECT_TRUE(BoxesText().contains(label->text())) << BoxesText().toStdString();

  // The near miss: a choice the user makes goes out, as it went after the full read.
  Choose(dialog.cmbbt_multiconn, dialog.cmbbt_multiconn->count() - 1);
  printer.clearRecord();
  boxes.clear();
  QTest::mouseClick(dialog.btnSet, Qt::LeftButton);
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_TRUE(SendsItem(Settle(printer), {"bt_multiconn"})) << BoxesText().toStdString();
}

// ---- The RFID items: an empty edit holds no value ----

TEST_F(WritePaths, AnEmptyRfidEditSendsNothingAndSaysSoATypedOneGoes) {
  ASSERT_NE(StartOn("hB8B", Descriptor()), nullptr);
  auto* rfid = dynamic_cast<TfraRfidTest*>(window->RfidTestFrame().data());
  ASSERT_NE(rfid, nullptr);
  struct Item {
    QLineEdit* edit;
    QPushButton* set;
    QLabel* label;
    const char* typed;
  } items[] = {{rfid->edtPosOffset, rfid->btnPosOffset_Set, rfid->lblPosOffset, "3"},
               {rfid->edtReadPower, rfid->btnReadPower_Set, rfid->lblReadPower, "20"},
               {rfid->edtWritePower, rfid->btnWritePower_Set, rfid->lblWritePower, "21"}};
  for (const Item& i : items) {
    SCOPED_TRACE(i.edit->objectName().toStdString());
    i.edit->clear();
    emit i.edit->editingFinished();
    EXPECT_EQ(i.edit->text().toStdString(), "") << "left empty, it stays empty";
    vp.clearRecord();
    boxes.clear();
    i.set->click();
    EXPECT_EQ(Settle(vp), std::vector<std::string>{});
    EXPECT_EQ(BoxesText().trimmed().toStdString(),
              ("[Information] " + FormatLangText(LangText("Lang_Param_NotWrittenEmpty"), {i.label->text()})).toStdString());
    // The near miss: typed, it goes.
    Type(i.edit, QString::fromLatin1(i.typed));
    vp.clearRecord();
    boxes.clear();
    i.set->click();
    EXPECT_EQ(Settle(vp).size(), 1u) << BoxesText().toStdString();
  }
}

// ---- The first-generation clock after a silent read ----

TEST_F(WritePaths, AFirstGenerationClockThatTellsNoStampLeavesTheFieldsEmptyAndSetSendsNothing) {
  vprinter::VirtualPrinter g1(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartModel(g1, "tQ1V"), nullptr);
  ASSERT_EQ(gCmdGeneration, 1);
  Tfrm_RTC d;
  // A time on the fields (an earlier read's or the user's), then a read the printer does not answer.
  const QList<QLineEdit*> edits{d.txtYear, d.txtMonth, d.txtDate, d.txtHour, d.txtMinute, d.txtSecond};
  const QStringList earlier{"2024", "5", "1", "10", "0", "0"};
  for (int i = 0; i < 6; ++i) edits[i]->setText(earlier[i]);
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.onlyName = "timestamp";
  g1.setFault(silent);
  d.btnGet->click();
  g1.setFault(vprinter::Fault::Kind::None);
  for (QLineEdit* e : edits) EXPECT_EQ(e->text().toStdString(), "") << e->objectName().toStdString();
  EXPECT_TRUE(BoxesText().contains(gTxt_Err_ReadData)) << BoxesText().toStdString();
  g1.clearRecord();
  boxes.clear();
  d.btnSetup->click();
  EXPECT_EQ(Settle(g1), std::vector<std::string>{}) << BoxesText().toStdString();
  // The near miss: the printer answers, and its time goes back.
  d.btnGet->click();
  ASSERT_FALSE(d.txtYear->text().isEmpty());
  g1.clearRecord();
  boxes.clear();
  d.btnSetup->click();
  ASSERT_TRUE(WaitFor([&] { return !Writes(g1).empty(); }));
  EXPECT_EQ(Writes(g1).front().rfind("timestamp=", 0), 0u);
}

}  // namespace
}  // namespace ptest
