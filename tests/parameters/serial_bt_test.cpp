// The serial-port and Bluetooth tabs against the virtual printer: every serial choice there and
// back on both paths in two languages through one table per choice, the key-path replies outside a
// list, no serial item sent before one is read or chosen, the Bluetooth name, PIN and MAC on both
// paths, the PIN kept out of the log, and the texts a quoted command cannot carry refused before
// anything is sent.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <optional>
#include <ostream>

#include "ParamPageFixture.h"
#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "common/CaseNames.h"
#include "parameters/SerialBtGroups.h"
#include "parameters/core/SerialBtTables.h"
#include "printer/mdlKotugiVar.h"

namespace ptest {
namespace {

using gem_test::PrintTo;  // cases with a name print as it
using SerialTables::Item;

// ---- Tables ----

TEST(SerialTablesTest, OneEntryPerChoiceOnBothPaths) {
  // The store's parity list of any language: the numbers with their texts.
  const QStringList key{"0=Aucune", "1=Paire", "2=Impaire"};
  const QStringList text = SerialTables::TextPathTable(Item::Parity, key);
  EXPECT_EQ(text, QStringList({"none=Aucune", "even=Paire", "odd=Impaire"}));
  // The same text is the same choice on both paths.
  EXPECT_EQ(SerialTables::ValueOf(key, "Paire"), "1");
  EXPECT_EQ(SerialTables::ValueOf(text, "Paire"), "even");
  EXPECT_EQ(SerialTables::DisplayOf(text, "ODD", true), "Impaire") << "the printer's word in any case";
  EXPECT_EQ(SerialTables::DisplayOf(text, "ODD"), "") << "exact unless asked";
  for (const char* miss : {"od", "odd ", "3", ""})
    EXPECT_EQ(SerialTables::DisplayOf(text, miss, true), "") << miss;
  EXPECT_EQ(SerialTables::ValueOf(key, "Pair"), "");
  EXPECT_EQ(SerialTables::TextPathTable(Item::FlowControl, {"0=NONE", "4=RTS/CTS", "1=XON/XOFF", "7=X"}),
            QStringList({"none=NONE", "rts/cts=RTS/CTS", "xon/xoff=XON/XOFF"}))
      << "a number without a word is no choice of the text path";
  EXPECT_EQ(SerialTables::FlowControlTextTable(true).last(), "none=NONE");
  EXPECT_EQ(SerialTables::FlowControlTextTable(false).size(), 2);
}

// ---- Against the printer ----

class SerialBt : public ParamPageTest {
 protected:
  void SpeedOutsideTheItems(const char* model, const char* store);
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const char* model) {
    return StartOn(model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  }
  static QString L(const char* key) {
    return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
  }
  static QStringList Mac(TfrmSetTool* form) {
    QStringList out;
    for (int i = 1; i <= 6; ++i)
      out << form->findChild<QLineEdit*>(QStringLiteral("txtBT_MAC%1").arg(i))->text();
    return out;
  }
  std::vector<std::string> SetTab(vprinter::VirtualPrinter& printer, const char* button) {
    printer.clearRecord();
    boxes.clear();
    Click(button);
    EXPECT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    return Writes(printer);
  }
  static std::vector<std::string> Only(const std::vector<std::string>& writes,
                                       const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& w : writes)
      for (const std::string& n : names)
        if (w.rfind(n + "=", 0) == 0) out.push_back(w);
    return out;
  }
};

struct TripCase {
  const char* model;
  const char* language;
  bool key;
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const TripCase& c, std::ostream* os) {
  *os << c.model << " in " << c.language << (c.key ? " by key" : "");
}

class SerialBtRoundTrip : public SerialBt, public ::testing::WithParamInterface<TripCase> {};

TEST_P(SerialBtRoundTrip, EveryChoiceThereAndBackInTheLanguage) {
  const TripCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  // Odd parity, XON/XOFF, two stop bits, 7 data bits at 19200: every choice off its default.
  printer.store().set("com_parity", c.key ? "2" : "odd");
  printer.store().set("com_flow", c.key ? "1" : "xon/xoff");
  printer.store().set("com_stopbits", "2");
  printer.store().set("com_wordlength", "7");
  printer.store().set("com_baud", "19200");
  printer.store().set("bt_name", "Lager-3");
  printer.store().set("bt_pwd", "8642");
  TfrmSetTool* form = StartModel(printer, c.model);
  ASSERT_NE(form, nullptr);
  gLangId = c.language;
  form->ApplyLanguage();
  form->ComboBox5Change();  // the lists in the language now in use

  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  auto* parity = W<QComboBox>("cbbParity");
  EXPECT_EQ(parity->currentText(), L("cbbParityItem3")) << "odd, in the language's word";
  EXPECT_EQ(W<QComboBox>("cmbFlowControl")->currentText(), "XON/XOFF");
  EXPECT_EQ(W<QComboBox>("cbbStopBits")->currentText(), "2");
  EXPECT_EQ(W<QComboBox>("cbbDataBits")->currentText(), "7");
  EXPECT_EQ(W<QComboBox>("cbbBaudRate")->currentText(), "19200");
  EXPECT_EQ(W<QLineEdit>("txtBTName")->text(), "Lager-3");
  EXPECT_EQ(W<QLineEdit>("txtBTPWD")->text(), "8642");

  // Written back unchanged: the same choices go out, none swapped and none turned into "none".
  printer.clearRecord();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
  const std::vector<std::string> names =
      c.key
          ? std::vector<std::string>{"#108", "#111", "#109", "#112", "#110"}
          : std::vector<std::string>{"com_baud", "com_wordlength", "com_parity", "com_flow", "com_stopbits"};
  const std::vector<std::string> same =
      c.key ? std::vector<std::string>{"#108=19200", "#111=7", "#109=2", "#112=1", "#110=2"}
            : std::vector<std::string>{"com_baud=19200", "com_wordlength=7", "com_parity=odd",
                                       "com_flow=xon/xoff", "com_stopbits=2"};
  EXPECT_EQ(Only(Writes(printer), names), same);

  // Every parity choice by its text: the table's number or word goes, and reads back as that text.
  const struct {
    const char* text;
    const char* value;
  } choices[] = {{"cbbParityItem1", c.key ? "0" : "none"},
                 {"cbbParityItem2", c.key ? "1" : "even"},
                 {"cbbParityItem3", c.key ? "2" : "odd"}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.text);
    Choose(parity, parity->findText(L(choice.text)));
    Choose(W<QComboBox>("cmbFlowControl"), W<QComboBox>("cmbFlowControl")->findText("RTS/CTS"));
    SetTab(printer, "Button31");
    EXPECT_EQ(printer.store().value("com_parity").value_or(""), choice.value);
    EXPECT_EQ(printer.store().value("com_flow").value_or(""), c.key ? "4" : "rts/cts");
    parity->setCurrentIndex(-1);
    boxes.clear();
    Click("Button30");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    EXPECT_EQ(parity->currentText(), L(choice.text));
  }

  // The Bluetooth name and PIN go and come back on the model's path.
  W<QLineEdit>("txtBTName")->setText("  Halle 7  ");
  W<QLineEdit>("txtBTPWD")->setText("1470");
  const auto writes = SetTab(printer, "Button33");
  EXPECT_EQ(printer.store().value("bt_name").value_or(""), "Halle 7") << "trimmed";
  EXPECT_EQ(printer.store().value("bt_pwd").value_or(""), "1470");
  EXPECT_EQ(Only(writes, {c.key ? "#104" : "bt_name"}).size(), 1u);
  W<QLineEdit>("txtBTName")->clear();
  W<QLineEdit>("txtBTPWD")->clear();
  boxes.clear();
  Click("Button32");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(W<QLineEdit>("txtBTName")->text(), "Halle 7");
  EXPECT_EQ(W<QLineEdit>("txtBTPWD")->text(), "1470");
}

INSTANTIATE_TEST_SUITE_P(Paths, SerialBtRoundTrip,
                         ::testing::Values(TripCase{"hB8B", "1033", false}, TripCase{"hB8B", "2052", false},
                                           TripCase{"tQ1V", "1033", true}, TripCase{"tQ1V", "2052", true}),
                         [](const ::testing::TestParamInfo<TripCase>& i) {
                           return std::string(i.param.key ? "Key" : "Text") +
                                  (std::string(i.param.language) == "2052" ? "Chinese" : "English");
                         });

TEST_F(SerialBt, KeyRepliesOutsideTheListFailTheirItemAlone) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  printer.store().set("#109", "1");  // even
  printer.store().set("#112", "7");  // no flow-control choice
  printer.store().set("#110", "2");
  TfrmSetTool* form = StartModel(printer, "tQ1V");
  ASSERT_NE(form, nullptr);
  auto* flow = W<QComboBox>("cmbFlowControl");
  EXPECT_EQ(flow->currentIndex(), -1) << "nothing read yet";
  boxes.clear();
  Click("Button30");
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text.count("\r\n"), 1) << BoxesText().toStdString();
  EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Flow control")) << BoxesText().toStdString();
  EXPECT_EQ(flow->currentIndex(), -1) << "a reply no item holds shows none of them";
  EXPECT_EQ(W<QComboBox>("cbbParity")->currentText(), LangText("cbbParityItem2"));
  EXPECT_EQ(W<QComboBox>("cbbStopBits")->currentText(), "2") << "read after the failed item";

  // The tab's set leaves the printer's 7 alone and says so; the items read go out.
  const auto writes = SetTab(printer, "Button31");
  EXPECT_TRUE(Only(writes, {"#112"}).empty());
  EXPECT_EQ(Only(writes, {"#109", "#110"}), (std::vector<std::string>{"#109=1", "#110=2"}));
  EXPECT_EQ(printer.store().value("#112").value_or(""), "7");
  EXPECT_TRUE(BoxesText().contains("Flow control was not written")) << BoxesText().toStdString();
}

// Right after start-up nothing has been read: the serial set sends none of the five items (a
// printer on 115200 baud would be cut off by the first item of each list), and names each; a
// choice then made goes out alone.
struct NothingReadCase {
  const char* name;
  const char* model;
  std::vector<std::string> items;
  const char* baud;  // what a chosen 38400 is sent as
};

class SerialBtNothingRead : public SerialBt, public ::testing::WithParamInterface<NothingReadCase> {};

TEST_P(SerialBtNothingRead, TheSerialSetSendsNoItemUntilOneIsChosen) {
  const NothingReadCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  ASSERT_NE(StartModel(printer, c.model), nullptr);
  for (const char* combo : {"cbbBaudRate", "cbbDataBits", "cbbParity", "cmbFlowControl", "cbbStopBits"}) {
    EXPECT_GT(W<QComboBox>(combo)->count(), 0) << combo;
    EXPECT_EQ(W<QComboBox>(combo)->currentIndex(), -1) << combo;
  }
  auto writes = SetTab(printer, "Button31");
  EXPECT_TRUE(Only(writes, c.items).empty()) << ::testing::PrintToString(writes);
  for (const char* caption : {"Baud rate", "Data bits", "Parity", "Flow control", "Stop bits"})
    EXPECT_TRUE(BoxesText().contains(QStringLiteral("%1 was not written").arg(QString::fromLatin1(caption))))
        << caption << ": " << BoxesText().toStdString();

  auto* baud = W<QComboBox>("cbbBaudRate");
  Choose(baud, baud->findText("38400"));
  writes = SetTab(printer, "Button31");
  EXPECT_EQ(Only(writes, c.items), std::vector<std::string>{c.baud});
  EXPECT_FALSE(BoxesText().contains("Baud rate was not written")) << BoxesText().toStdString();
  EXPECT_TRUE(BoxesText().contains("Data bits was not written")) << BoxesText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SerialBtNothingRead,
    ::testing::Values(NothingReadCase{"Text",
                                      "hB8B",
                                      {"com_baud", "com_wordlength", "com_parity", "com_flow",
                                       "com_stopbits"},
                                      "com_baud=38400"},
                      NothingReadCase{"Key", "tQ1V", {"#108", "#111", "#109", "#112", "#110"}, "#108=38400"}),
    [](const ::testing::TestParamInfo<NothingReadCase>& i) { return std::string(i.param.name); });

// A printer on 4800 baud, which the list does not hold: showing 9600 and writing it back would cut
// the serial link. 19200 is a near miss that is in the list.
void SerialBt::SpeedOutsideTheItems(const char* model, const char* store) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile(model));
  printer.store().set("com_parity", std::string(model) == "hB8B" ? "EVEN" : "1");
  ASSERT_NE(StartModel(printer, model), nullptr);
  const struct {
    const char* reply;
    int chosen;  // index the read leaves, -1: none
  } cases[] = {{"4800", -1}, {"19200", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    printer.store().set(store, c.reply);
    W<QLineEdit>("txtDensity")->setText("8");  // the write-all checks before these pass
    auto* baud = W<QComboBox>("cbbBaudRate");
    baud->setCurrentIndex(3);
    boxes.clear();
    Click("Button30");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    EXPECT_EQ(baud->currentIndex(), c.chosen);
    EXPECT_EQ(W<QComboBox>("cbbParity")->currentText(), LangText("cbbParityItem2")) << "the word in any case";

    printer.clearRecord();
    boxes.clear();
    Page()->btnSetClick();
    ASSERT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    const auto sent = Only(Writes(printer), {store});
    EXPECT_EQ(sent, c.chosen < 0 ? std::vector<std::string>{}
                                 : std::vector<std::string>{std::string(store) + "=" + c.reply});
    EXPECT_EQ(printer.store().value(store).value_or(""), c.reply);
    ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
    const QString end = Boxes(BoxKind::FormMsg)[0].text;
    EXPECT_TRUE(end.startsWith("The settings have been written.\r\nThe printer restarts now to apply them."));
    EXPECT_EQ(
        end.contains("Baud rate was not written: no value is chosen (none was read, or the printer's value "
                     "is not in the list)."),
        c.chosen < 0)
        << end.toStdString();

    // Once the user picks a speed, it goes out.
    if (c.chosen < 0) {
      Choose(baud, baud->findText("38400"));
      SetTab(printer, "Button31");
      EXPECT_EQ(printer.store().value(store).value_or(""), "38400");
    }
  }
}

TEST_F(SerialBt, ASpeedOutsideTheItemsIsLeftUnchosenAndKeptByWriteAllOnTheTextPath) {
  SpeedOutsideTheItems("hB8B", "com_baud");
}

TEST_F(SerialBt, ASpeedOutsideTheItemsIsLeftUnchosenAndKeptByWriteAllOnTheKeyPath) {
  SpeedOutsideTheItems("tQ1V", "#108");
}

TEST_F(SerialBt, AKeyPathNameInALegacyCodePageComesBackAsWritten) {
  // tQ1V keeps its Bluetooth name as code-page bytes, which go out and come back one byte each.
  const struct {
    const char* codePage;
    QString name;
    std::string bytes;
  } cases[] = {{"936", QString::fromUtf8("仓库7"), "\xB2\xD6\xBF\xE2" "7"},
               {"950", QString::fromUtf8("倉庫7"), "\xAD\xDC\xAE" "w7"},  // the second byte of 庫 is "w"
               {"1251", QString::fromUtf8("Склад-2"), "\xD1\xEA\xEB\xE0\xE4-2"},
               {"936", QStringLiteral("Lager-3"), "Lager-3"}};
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartModel(printer, "tQ1V"), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    ScopedEnv cp("GEMESOK_ANSI_CP", c.codePage);
    W<QLineEdit>("txtBTName")->setText(c.name);
    W<QLineEdit>("txtBTPWD")->setText("1470");
    SetTab(printer, "Button33");
    std::optional<Command> frame;
    for (const Command& cmd : printer.commands())
      if (cmd.kind == Command::Kind::SetKey && cmd.keyId == 104) frame = cmd;
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->size, 32);
    EXPECT_EQ(frame->value, c.bytes + std::string(32 - c.bytes.size(), '\0'));
    // Read back, then written once more: the same bytes, not a re-encoding of them.
    W<QLineEdit>("txtBTName")->clear();
    boxes.clear();
    Click("Button32");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    EXPECT_EQ(W<QLineEdit>("txtBTName")->text(), c.name);
    SetTab(printer, "Button33");
    EXPECT_EQ(printer.store().value("bt_name").value_or(""), c.bytes);
  }
}

TEST_F(SerialBt, AnEmptyPinIsNotSentAndTheEndMessageSaysSo) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  printer.store().set("bt_pwd", "8642");
  ASSERT_NE(StartModel(printer, "hB8B"), nullptr);
  const struct {
    const char* pin;
    bool sent;
  } cases[] = {{"", false}, {"1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pin);
    W<QLineEdit>("txtBTName")->setText("Lab-1");
    W<QLineEdit>("txtBTPWD")->setText(c.pin);
    const auto writes = SetTab(printer, "Button33");
    EXPECT_EQ(Only(writes, {"bt_pwd"}).size(), c.sent ? 1u : 0u);
    EXPECT_EQ(printer.store().value("bt_pwd").value_or(""), c.sent ? c.pin : "8642");
    ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(Boxes(BoxKind::FormMsg)[0].text.endsWith(
                  "\r\nPassword is empty and was not sent: the printer keeps its PIN."),
              !c.sent)
        << BoxesText().toStdString();
  }
}

TEST_F(SerialBt, AModelWithoutTheSerialPortIsNeitherAskedNorCounted) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartModel(printer, "hB8B"), nullptr);
  printer.clearRecord();
  TParamSnapshot x = Page()->TakeContext();
  for (const char* model : {"BK8955B", "DJ-625r"}) {
    SCOPED_TRACE(model);
    x.model = model;
    gReadAllProgress = 0;
    TItemReader reader(*Page(), x, nullptr);
    EXPECT_EQ(ReadComParams(reader), -1);
    EXPECT_EQ(gReadAllProgress.load(), 0);
    TItemWriter writer(*Page(), x);
    WriteComParams(writer);
  }
  // One character off is another model: it is asked.
  x.model = "BK8955";
  TItemReader reader(*Page(), x, nullptr);
  ReadComParams(reader);
  EXPECT_EQ(gReadAllProgress.load(), 5);
  gReadAllProgress = 0;
  const auto asked = Reads(printer);
  EXPECT_EQ(asked, (std::vector<std::string>{"com_baud", "com_wordlength", "com_parity", "com_flow",
                                             "com_stopbits"}));
  EXPECT_TRUE(Writes(printer).empty());
}

TEST_F(SerialBt, TheBluetoothMacByKeyAndAReplyOfAnotherShape) {
  vprinter::VirtualPrinter key(*vprinter::findProfile("tQ1V"));
  key.store().set("#107", "0A:1B:2C:3D:4E:5F");
  TfrmSetTool* form = StartModel(key, "tQ1V");
  ASSERT_NE(form, nullptr);
  boxes.clear();
  Click("Button32");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(Mac(form), QStringList({"0A", "1B", "2C", "3D", "4E", "5F"}));
  // The box opens and closes the six edits.
  auto* first = W<QLineEdit>("txtBT_MAC1");
  W<QCheckBox>("chkRwFlag_BtMacAddr")->setChecked(false);
  EXPECT_FALSE(first->isEnabled());
  EXPECT_TRUE(first->isReadOnly());
  W<QCheckBox>("chkRwFlag_BtMacAddr")->setChecked(true);
  EXPECT_TRUE(W<QLineEdit>("txtBT_MAC6")->isEnabled());
  EXPECT_FALSE(first->isReadOnly());
  // The MAC is never written, whatever its box says.
  const auto writes = SetTab(key, "Button33");
  EXPECT_TRUE(Only(writes, {"#107"}).empty());
}

TEST_F(SerialBt, ATextMacWithoutColonsSucceedsAndLeavesTheEditsEmpty) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  // A printer that reports its MAC as twelve digits.
  printer.store().set("bt_mac", "001B82000002");
  for (int i = 1; i <= 6; ++i)
    form->findChild<QLineEdit*>(QStringLiteral("txtBT_MAC%1").arg(i))->setText("FF");
  boxes.clear();
  Click("Button32");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(Mac(form), QStringList({"", "", "", "", "", ""}));
}

TEST_F(SerialBt, ThePinStaysMaskedAndOutOfTheLogAndTheBoxes) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  SetDebugMode(true);
  auto* pin = W<QLineEdit>("txtBTPWD");
  EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
  QTest::mouseClick(W<QPushButton>("btnShowBTPWD"), Qt::LeftButton);
  EXPECT_EQ(pin->echoMode(), QLineEdit::Normal);
  QTest::mouseClick(W<QPushButton>("btnShowBTPWD"), Qt::LeftButton);
  EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
  // Typed: digits only, four at most.
  pin->clear();
  for (QChar ch : QString("9a7-315")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(pin, &press);
  }
  EXPECT_EQ(pin->text(), "9731");

  SetTab(printer, "Button33");
  EXPECT_EQ(printer.store().value("bt_pwd").value_or(""), "9731") << "sent as typed";
  QFile log(gGlobalVar->GetLogFileName());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  SetDebugMode(false);
  EXPECT_TRUE(text.contains("setval \"bt_pwd\" \"***\"")) << text.toStdString();
  EXPECT_FALSE(text.contains("9731")) << text.toStdString();
  EXPECT_FALSE(BoxesText().contains("9731"));
}

// The PIN edit focused when its tab goes (the window tears its tabs down in an order of its own,
// while the page's groups still watch them): the focus-out it gets on its way reaches the PIN
// filter when the edit is a QLineEdit no more, and the filter must not treat it as one (the
// sanitizer run reports the cast).
TEST_F(SerialBt, ATabTornDownWithThePinFocusedLetsThePinGo) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  QWidget* tab = W<QWidget>("tabBT");
  for (QWidget* p = tab->parentWidget(); p; p = p->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      tabs->setCurrentWidget(tab);
      break;
    }
  form->show();
  form->activateWindow();
  const QPointer<QLineEdit> pin = W<QLineEdit>("txtBTPWD");
  pin->setFocus();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == pin; }, 2000));
  delete tab;
  EXPECT_TRUE(pin.isNull());
  TSerialBtGroups* groups = TSerialBtGroups::Of(*Page());
  ASSERT_NE(groups, nullptr);
  EXPECT_TRUE(groups->c.txtBTPWD.isNull());
  groups->ShowPin(true);  // the page's own use of the edit finds none and does nothing
}

TEST_F(SerialBt, ANameOrPinACommandCannotCarryIsRefusedBeforeAnyFrame) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartModel(printer, "hB8B");
  ASSERT_NE(form, nullptr);
  const struct {
    const char* edit;
    QString text;
    const char* message;
  } cases[] = {{"txtBTName", "Lab\"1", "Bluetooth name may not hold a double quote or a line break."},
               {"txtBTName", "Lab\n1", "Bluetooth name may not hold a double quote or a line break."},
               {"txtBTName", "Lab\r1", "Bluetooth name may not hold a double quote or a line break."},
               {"txtBTPWD", "12\"4", "Password may not hold a double quote or a line break."}};
  W<QLineEdit>("txtDensity")->setText("8");  // the write-all checks before these pass
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    W<QLineEdit>("txtBTName")->setText("Lab-1");
    W<QLineEdit>("txtBTPWD")->setText("1234");
    W<QLineEdit>(c.edit)->setText(c.text);
    for (const bool all : {false, true}) {
      SCOPED_TRACE(all ? "write all" : "the tab's set");
      printer.clearRecord();
      boxes.clear();
      if (all)
        Page()->btnSetClick();  // the button itself waits for a first read
      else
        Click("Button33");
      ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
      EXPECT_EQ(Boxes(BoxKind::Info)[0].text, c.message);
      EXPECT_TRUE(printer.commands().empty());
    }
  }
  // With its box cleared the name is not sent, so it is not in the way.
  W<QLineEdit>("txtBTName")->setText("Lab\"1");
  W<QLineEdit>("txtBTPWD")->setText("1234");
  W<QCheckBox>("chkRwFlag_BtName")->setChecked(false);
  const auto writes = SetTab(printer, "Button33");
  EXPECT_TRUE(Only(writes, {"bt_name"}).empty());
  EXPECT_EQ(Only(writes, {"bt_pwd"}).size(), 1u);
  (void)form;
}

}  // namespace
}  // namespace ptest
