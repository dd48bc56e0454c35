// The dialogs of the function-test page against the virtual printer: the template print offsets
// (set, set all, read back, close during a read), pressure calibration and the printer's display
// language; and their texts in every language.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/CaseNames.h"
#include "MainWindowFixture.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "common/PortTestKit.h"
#include "mainwindow/FormAdvCalibration.h"
#include "mainwindow/FormDisplayLang.h"
#include "mainwindow/FormPressure.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/offsets/FormTemplateOffset.h"
#include "platform/Clock.h"
#include "printer/mdlDevPrt.h"

namespace mwtest {
namespace {

// The start of every set command: the two control bytes ESC and FS, then plain text. The hex
// escape \x1c ends at '&', which is no hex digit.
const std::string kPrefix = "\x1b\x1c& V1 ";

// Builds the exact bytes of one set command. SetV("template_offset", "KX6;5;-3") gives the prefix,
// then setval "template_offset" "KX6;5;-3" with both strings in quotes, then CR LF.
std::string SetV(const std::string& name, const std::string& value) {
  return kPrefix + "setval \"" + name + "\" \"" + value + "\"\r\n";
}

// One template row as the dialogs show it: its layout and its own X and Y edits and set button.
struct Row {
  // The name is also the first field of the layout and of the offset value. The last three fields
  // are object names, by which the tests find the widgets.
  const char* name;
  const char* layout;
  const char* x;
  const char* y;
  const char* button;
};

// The order counts: rows 1 to 6 are the KX family that the set-all test walks by index, and rows 7
// to 12 are KXB. The edit numbers follow no rule: KX5 has X in Edit3 and Y in Edit4, but KX6 has X
// in Edit6 and Y in Edit5.
const std::vector<Row> kForm12Rows = {
    {"QW5", "QW5,0,3,000000100011", "txtKX5X", "txtKX5Y", "BitBtn1"},
    {"KX3.5", "KX3.5,0,4,100011100000", "Edit1", "Edit2", "BitBtn2"},
    {"KX5", "KX5,0,4,100101100000", "Edit3", "Edit4", "BitBtn3"},
    {"KX6", "KX6,0,4,101001100000", "Edit6", "Edit5", "BitBtn4"},
    {"KX8", "KX8,0,4,110001100000", "Edit8", "Edit7", "BitBtn5"},
    {"KX10", "KX10,0,4,100110100000", "Edit10", "Edit9", "BitBtn6"},
    {"KX12", "KX12,0,4,101010100000", "Edit21", "Edit22", "BitBtn13"},
    {"KXB3.5", "KXB3.5,0,4,110010100000", "Edit11", "Edit12", "BitBtn7"},
    {"KXB5", "KXB5,0,4,101100100000", "Edit13", "Edit14", "BitBtn8"},
    {"KXB6", "KXB6,0,4,110100100000", "Edit16", "Edit15", "BitBtn9"},
    {"KXB8", "KXB8,0,4,111000100000", "Edit18", "Edit17", "BitBtn10"},
    {"KXB10", "KXB10,0,4,100111000000", "Edit20", "Edit19", "BitBtn11"},
    {"KXB12", "KXB12,0,4,101011000000", "Edit23", "Edit24", "BitBtn14"},
};

// Nine VRDK rows followed by eight GQHLN rows, 17 in all, which is the final progress value of a
// full read. The GQHLN layouts have only two fields, without the two short numbers that the VRDK
// ones carry in the middle.
const std::vector<Row> kForm22Rows = {
    {"VRDK3.5-102", "VRDK3.5-102,0,7,100101100111", "Edit3", "Edit4", "BitBtn3"},
    {"VRDK4.2-84", "VRDK4.2-84,0,7,101001100111", "Edit6", "Edit5", "BitBtn4"},
    {"VRDK5.2-72", "VRDK5.2-72,0,7,100011100111", "Edit1", "Edit2", "BitBtn2"},
    {"VRDK6.2-60", "VRDK6.2-60,0,7,110001100111", "Edit8", "Edit7", "BitBtn5"},
    {"VRDK7.62-48", "VRDK7.62-48,0,7,100110100111", "Edit10", "Edit9", "BitBtn6"},
    {"VRDK8.2-42", "VRDK8.2-42,0,7,101010100111", "Edit21", "Edit22", "BitBtn13"},
    {"VRDK10.2-36", "VRDK10.2-36,0,7,110010100111", "Edit11", "Edit12", "BitBtn1"},
    {"VRDK12-30", "VRDK12-30,0,7,101100100111", "Edit14", "Edit13", "BitBtn7"},
    {"VRDK16-18", "VRDK16-18,0,7,110100100111", "Edit16", "Edit15", "BitBtn8"},
    {"GQHLN3.5-108", "GQHLN3.5-108,111000100111", "Edit19", "Edit20", "BitBtn10"},
    {"GQHLN4.2-90", "GQHLN4.2-90,100111000111", "Edit23", "Edit24", "BitBtn11"},
    {"GQHLN5.2-72", "GQHLN5.2-72,101011000111", "Edit28", "Edit27", "BitBtn12"},
    {"GQHLN6.2-60", "GQHLN6.2-60,110011000111", "Edit30", "Edit29", "BitBtn14"},
    {"GQHLN8.2-42", "GQHLN8.2-42,101101000111", "Edit32", "Edit31", "BitBtn15"},
    {"GQHLN10.2-36", "GQHLN10.2-36,110101000111", "Edit33", "Edit34", "BitBtn17"},
    {"GQHLN12-30", "GQHLN12-30,111001000111", "Edit35", "Edit36", "BitBtn18"},
    {"GQHLN16-24", "GQHLN16-24,101110000111", "Edit38", "Edit37", "BitBtn19"},
};

class TestDialogsTest : public MainWindowTest {
 protected:
  void StartWindow() {
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    // Start-up talks to the printer as well. Clearing the record lets each test count commands
    // from zero.
    vp.clearRecord();
    boxes.clear();
  }

  // Every offset edit of the dialog gets a value of its own, so that a row that took another
  // row's edit, or X for Y, sends a value that gives it away.
  static std::map<std::string, std::string> FillDistinct(QDialog& dialog) {
    std::map<std::string, std::string> values;
    // Steps of 3 from -58 keep the values apart and inside the limits of -60 and 60: a 36th edit
    // would get -58 + 35 * 3 = 47. A value outside would be clamped, and the sent text would no
    // longer match the map.
    int v = -58;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      edit->setText(QString::number(v));
      values[edit->objectName().toStdString()] = std::to_string(v);
      v += 3;
    }
    return values;
  }

  // What the printer received once it holds `frames` commands.
  std::string Received(std::size_t frames) {
    // The printer receives on its own thread, so the text is taken only once enough commands have
    // arrived. A timeout is noted but does not stop the test, and the comparison then shows what
    // did arrive.
    EXPECT_TRUE(vp.waitForCommands(frames));
    return vp.received();
  }

  // Finds the button by object name, as the row tables give it. The assertion ends only this
  // helper, not the calling test.
  void ClickSet(QDialog& dialog, const char* button) {
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }

  TfrmSetTool* form = nullptr;
};

// Presses the set button of each row in both dialogs and compares the bytes on the wire. As each
// edit holds a different number, a row wired to a wrong edit or layout is found by its own trace.
TEST_F(TestDialogsTest, EveryOffsetRowSendsItsOwnSpecXAndY) {
  StartWindow();
  TForm12 form12;
  TForm22 form22;
  for (auto [dialog, rows] : {std::pair<QDialog*, const std::vector<Row>*>{&form12, &kForm12Rows},
                              std::pair<QDialog*, const std::vector<Row>*>{&form22, &kForm22Rows}}) {
    const auto values = FillDistinct(*dialog);
    for (const Row& row : *rows) {
      SCOPED_TRACE(row.name);
      // Cleared for every row, so the wait for two commands cannot be met by those of the row
      // before.
      vp.clearRecord();
      boxes.clear();
      const std::size_t before = vp.connections().size();
      ClickSet(*dialog, row.button);
      const std::string offset = std::string(row.name) + ";" + values.at(row.x) + ";" + values.at(row.y);
      // The layout has to go out first and the offset second; the comparison fixes their order as
      // well as their text.
      EXPECT_EQ(Received(2), SetV("template", row.layout) + SetV("template_offset", offset));
      ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
      EXPECT_EQ(boxes.boxes().first().kind, BoxKind::Info);
      EXPECT_EQ(boxes.boxes().first().text, LangText("Lang_Word_Set") + LangText("Lang_Word_Success") +
                                                LangText("Lang_Word_Exclamation"));
      EXPECT_EQ(vp.connections().size(), before + 1) << "both commands on one open of the port";
    }
  }
}

TEST_F(TestDialogsTest, SetAllWritesTheFamilyInTableOrderWithTheSetAllEdits) {
  StartWindow();
  TForm12 dialog;
  // The row edits get -58, -55 and so on, a series that never reaches 1. An offset of "1;2" can
  // therefore come only from Edit25 and Edit26, set next.
  FillDistinct(dialog);
  dialog.findChild<QLineEdit*>("Edit25")->setText("1");
  dialog.findChild<QLineEdit*>("Edit26")->setText("2");
  ClickSet(dialog, "BitBtn16");
  std::string expected;
  // Row 0, QW5, belongs to neither family and is skipped. Six rows with two commands each make the
  // 12 commands waited for below.
  for (int i = 1; i <= 6; ++i) {
    const Row& row = kForm12Rows[i];
    expected += SetV("template", row.layout) + SetV("template_offset", std::string(row.name) + ";1;2");
  }
  EXPECT_EQ(Received(12), expected);
  EXPECT_EQ(vp.templateOffset("KX12"), "1;2");
  EXPECT_EQ(vp.templateOffset("KXB5"), std::nullopt) << "the other family is left alone";
}

// Covers the three places where an offset is checked: the key filter while typing, the clamp when
// the edit is left, and the check when the set button is pressed, which also catches text put in
// by code.
TEST_F(TestDialogsTest, OffsetsAreCheckedWhenAnEditIsLeftAndAgainAtSetTime) {
  StartWindow();
  TForm12 dialog;
  dialog.show();
  QLineEdit* x = dialog.findChild<QLineEdit*>("Edit6");
  QLineEdit* y = dialog.findChild<QLineEdit*>("Edit5");
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"75", "60"}, Case{"-75", "-60"}, Case{"", "0"}, Case{"45", "45"},
                        Case{"-60", "-60"}, Case{"61", "60"}}) {
    x->setFocus();
    x->clear();
    QTest::keyClicks(x, c.typed);
    // Return finishes the edit and so triggers the clamp: "75" becomes "60", "-75" becomes "-60"
    // and an empty edit becomes "0", while the limit "-60" itself stays.
    QTest::keyClick(x, Qt::Key_Return);  // the edit is done with
    EXPECT_EQ(x->text(), c.shown) << c.typed;
  }
  // The key filter drops letters and blanks.
  x->clear();
  QTest::keyClicks(x, "a1 b");
  EXPECT_EQ(x->text(), "1");
  // Pasted or set text is checked when it is sent: clamped, or refused with a message.
  x->setText("99");
  y->setText("-");
  boxes.clear();
  // X is corrected to 60, but a lone "-" in Y is no number, so this click ends in a message and
  // sends nothing.
  ClickSet(dialog, "BitBtn4");
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes().first().text.contains("-"));
  EXPECT_EQ(x->text(), "60");
  y->setText("-3");
  x->setText("5");
  ClickSet(dialog, "BitBtn4");
  // The record was not cleared since the refused click, so finding exactly these two commands also
  // proves that the refusal sent none.
  EXPECT_EQ(Received(2), SetV("template", "KX6,0,4,101001100000") + SetV("template_offset", "KX6;5;-3"));
}

// The printer knows only the VRDK templates. A read must then fill those rows with its values, set
// the GQHLN rows to 0 and name them together in one message.
TEST_F(TestDialogsTest, AReadFillsTheAnsweringRowsAndListsTheOthersOnce) {
  StartWindow();
  std::set<std::string> vrdk;
  for (const Row& row : kForm22Rows)
    if (std::string(row.name).starts_with("VRDK")) vrdk.insert(row.name);
  vp.setTemplates(vrdk);
  TForm22 dialog;
  // Makes this dialog the one that the read reports to; it has to be done before btnGet is
  // pressed.
  TForm22::SetReadTargetForm(&dialog);
  FillDistinct(dialog);
  dialog.findChild<QLineEdit*>("Edit25")->setText("7");
  dialog.findChild<QLineEdit*>("Edit26")->setText("-9");
  ClickSet(dialog, "BitBtn16");  // the printer keeps 7;-9 for every VRDK template
  // Nine VRDK rows with a layout and an offset command each make 18.
  ASSERT_TRUE(vp.waitForCommands(18));
  // Overwrites every edit again. The series -58, -55 and so on contains neither 7 nor -9, so
  // finding them afterwards shows that they came from the printer.
  FillDistinct(dialog);
  boxes.clear();
  dialog.btnGet->click();
  EXPECT_FALSE(dialog.btnGet->isEnabled()) << "no second printer operation while reading";
  // The read goes on after the click has returned, so the rows can be checked only once it has
  // ended.
  ASSERT_TRUE(WaitFor([&] { return !dialog.Reading(); }, 15000));
  QString listed;
  for (const Row& row : kForm22Rows) {
    SCOPED_TRACE(row.name);
    const bool answers = vrdk.count(row.name) != 0;
    EXPECT_EQ(dialog.findChild<QLineEdit*>(row.x)->text(), answers ? "7" : "0");
    EXPECT_EQ(dialog.findChild<QLineEdit*>(row.y)->text(), answers ? "-9" : "0");
    // Builds the expected list in table order, one line for each row without an answer.
    if (!answers) listed += QString::fromLatin1(row.name) + ":" + gTxt_Err_ReadData + "\r\n";
  }
  // One box for the whole read, although eight rows failed.
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes().first().text,
            LangText("Lang_Word_BreakDown") + " \r\n" + listed + " (ERRNO:20200303_100101)");
  EXPECT_TRUE(dialog.btnGet->isEnabled());
  EXPECT_TRUE(dialog.Panel4->isHidden());
  // The bar counts all 17 rows, including those that gave no answer.
  EXPECT_EQ(dialog.pgbReading->value(), 17);
}

TEST_F(TestDialogsTest, AReadAfterAFailedOpenShowsTheOpenBoxAndLeavesTheEdits) {
  StartWindow();
  TForm12 dialog;
  TForm12::SetReadTargetForm(&dialog);
  const auto values = FillDistinct(dialog);
  // A loopback address with a port where no listener is expected, so the open fails at once and
  // the read never gets to a row.
  gCurrentPortText = QStringLiteral("NET,127.0.0.1,1");
  dialog.btnGet->click();
  ASSERT_TRUE(WaitFor([&] { return !dialog.Reading(); }));
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes().first().kind, BoxKind::Error);
  // After a failed open the edits keep their old values; the zeros for rows without an answer
  // belong to a read that did reach the printer.
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    EXPECT_EQ(edit->text().toStdString(), values.at(edit->objectName().toStdString()));
}

// Closes the dialog in the middle of a slow read. The close must not block, the dialog may vanish
// only after its worker has ended, and the rest of the rows must be given up.
TEST_F(TestDialogsTest, ClosingDuringAReadEndsSoonWithoutAHang) {
  StartWindow();
  // At 150 ms for each of the 17 offset reads a full pass takes at least 2550 ms. That is over the
  // 2000 ms allowed below, so the test can pass only if the read is cut short.
  vprinter::Fault slow(vprinter::Fault::Kind::Delay, -1, 150);
  slow.onlyName = "template_offset";
  vp.setFault(slow);
  auto* dialog = new TForm22;
  TForm22::SetReadTargetForm(dialog);
  dialog->show();
  dialog->btnGet->click();
  // Waits for two finished rows, so that the close surely meets a read that is under way.
  ASSERT_TRUE(WaitFor([&] { return dialog->pgbReading->value() >= 2; }));
  QElapsedTimer timer;
  timer.start();
  dialog->close();
  EXPECT_TRUE(dialog->isVisible()) << "the close waits for the worker to end";
  // Both conditions are needed before the delete: the dialog is hidden and its worker no longer
  // runs.
  ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible() && !dialog->Reading(); }, 2000));
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_LT(dialog->pgbReading->value(), 17) << "the read stopped early";
  delete dialog;
  // The registered target is gone with its dialog.
  vp.clearFaults();
  // Building another dialog after the delete must neither reach the old one nor show a message.
  TForm22 next;
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

// The number edits take digits only, yet Tab and Backtab still move the focus and Esc still leaves
// the dialog, in each dialog that has them.
TEST_F(TestDialogsTest, NumberEditsLetTabBacktabAndEscThrough) {
  StartWindow();
  struct Case {
    const char* name;
    std::function<QDialog*()> make;
    const char* edit;
  };
  // Holds functions and not dialogs, so each dialog exists only during its own round and cannot
  // take the focus from another.
  const std::vector<Case> cases = {
      {"calibration", [&] { return new TForm3(form); }, "Edit6"},
      {"pressure", [&] { return new TlblPressureX(form); }, "txtX"},
      {"offsets", [] { return new TForm12(); }, "Edit6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog(c.make());
    dialog->show();
    // Focus works only in the active window; without this the wait for the focus below could time
    // out.
    QApplication::setActiveWindow(dialog.get());
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; }, 1000));
    edit->clear();
    // The middle letter is dropped while the digits around it arrive, which shows that the filter
    // is active before the other keys are tried.
    QTest::keyClicks(edit, "4x2");
    EXPECT_EQ(edit->text(), "42") << "a letter is still no digit";
    QTest::keyClick(edit, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, edit) << "Tab moves the focus on";
    ASSERT_NE(next, nullptr);
    // Sent to the widget that now has the focus; only from there can a step back lead to the edit.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "Backtab moves it back";
    // Sent to the edit and not to the dialog, because the key has to get past the edit's filter
    // first.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << "Esc from the edit closes the dialog";
  }
}

// X and Y are limited to 0 and 1, Z to 100 and 400. The first case thus turns "5", "-3" and an
// empty Z into "1,0,100", and the third brings 401 down to 400.
TEST_F(TestDialogsTest, PressureValuesAreClampedAndSentAsOneSetting) {
  StartWindow();
  TlblPressureX dialog(form);
  struct Case {
    const char *x, *y, *z;
    std::string sent;
  };
  const Case cases[] = {{"5", "-3", "", "1,0,100"},
                        {"1", "0", "250", "1,0,250"},
                        {"0", "1", "401", "0,1,400"},
                        {"-1", "2", "99", "0,1,100"},
                        {"1", "1", "400", "1,1,400"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    vp.clearRecord();
    boxes.clear();
    dialog.txtX->setText(c.x);
    dialog.txtY->setText(c.y);
    dialog.txtZ->setText(c.z);
    dialog.btnSet->click();
    EXPECT_EQ(Received(1), SetV("pressure_calibration", c.sent));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().kind, BoxKind::Info);
    // The port must be closed again after each set, or the next round would start with it open.
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
  // A value that is not a number sends nothing.
  vp.clearRecord();
  boxes.clear();
  // X and Y still hold the valid 1 and 1 of the last case, so Z alone is the reason for the
  // refusal.
  dialog.txtZ->setText("-");
  dialog.btnSet->click();
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(vp.received().empty());
}

// Uses a printer of its own with another profile, since the one of the fixture is not of the first
// generation. The dialog reads the current language when it is built and writes key 467 when it is
// set.
TEST_F(TestDialogsTest, DisplayLanguageOnTheFirstGenerationWritesTheKeySavesAndResets) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  // Port 0 lets the system choose a free port, which tcpPort() then gives for the descriptor.
  printer.listenTcp(0);
  SaveLastModelPort("tQ1V", "4", QString("NET,127.0.0.1,%1").arg(printer.tcpPort()));
  gCurrentPortText = QString("NET,127.0.0.1,%1").arg(printer.tcpPort());
  SetCmdGeneration(1);
  // Stored before the dialog is built, because its constructor reads the key to choose the item it
  // shows.
  printer.store().set("#467", "3");
  TfrmDisplayLang dialog;
  int found = 0;
  EXPECT_EQ(dialog.cmbDisplayLang->currentText(),
            gKotugiVar->FindValueByName("3", &gKotugiVar->DisplayLanguageList, 0, found))
      << "the language the printer uses is selected";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // Removes the commands of that first read, so the three counted below all belong to the set.
  printer.clearRecord();
  clock.clear();
  // Looks up the shown name for the value "7"; found becomes 1 when the list has it. The test thus
  // needs no language name of its own.
  const QString chinese = gKotugiVar->FindValueByName("7", &gKotugiVar->DisplayLanguageList, 0, found);
  ASSERT_EQ(found, 1);
  dialog.cmbDisplayLang->setCurrentText(chinese);
  dialog.btnSet->click();
  ASSERT_TRUE(printer.waitForCommands(3));
  const auto cmds = printer.commands();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, vprinter::Command::Kind::SetKey);
  EXPECT_EQ(cmds[0].keyId, 467);
  // The key takes the number as a single byte 7 and not as the character "7". The
  // second-generation case in the table below sends the text form.
  EXPECT_EQ(cmds[0].value, std::string("\x07", 1));
  EXPECT_EQ(vprinter::describe(cmds[1]), "do \"save_param_zone\"");
  EXPECT_EQ(vprinter::describe(cmds[2]), "do \"reset_printer\"");
  // The pauses pass through the clock, which records them, so the test can ask for one of 1000 ms
  // among them.
  const auto sleeps = clock.sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1000u), sleeps.end());
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::FormMsg).first().text, gTxt_msgSSC);
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the dialog closes the port it opened";

  // A name that is not one of the list sends nothing.
  printer.clearRecord();
  boxes.clear();
  dialog.cmbDisplayLang->setCurrentText(chinese + "x");
  dialog.btnSet->click();
  ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1);
  EXPECT_TRUE(printer.received().empty());
}

using gem_test::PrintTo;  // cases print as their names

// The set of the printer's display language, per generation and access: what reaches the printer,
// what the user is told, and that the dialog leaves no connection of its own open.
struct DisplayLangCase {
  const char* name;
  const char* profile;
  int generation;
  int accessLevel;      // 0: factory mode
  bool goneAfterReset;  // the printer does not come back on the line after its reset
  // The expected commands in order, in the form that vprinter::describe gives them.
  std::vector<std::string> wire;
  bool success;  // "msgSSC" shown
};

class DisplayLangSetTest : public TestDialogsTest, public ::testing::WithParamInterface<DisplayLangCase> {};

// A printer that has had no connection at all also counts as having none open.
bool NoneOpen(const vprinter::VirtualPrinter& printer) {
  for (const auto& c : printer.connections())
    if (c.open) return false;
  return true;
}

// Runs one set for each combination and checks four things: the commands, the number of
// connections, the messages, and that nothing stays open afterwards.
TEST_P(DisplayLangSetTest, SendsTheSetTellsTheOutcomeAndClosesWhatItOpened) {
  const DisplayLangCase& c = GetParam();
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.profile));
  printer.listenTcp(0);
  const QString descriptor = QString("NET,127.0.0.1,%1").arg(printer.tcpPort());
  gCurrentPortText = descriptor;
  SetCmdGeneration(c.generation);
  gAccessLevel = c.accessLevel;
  printer.store().set("#467", "3");
  TfrmDisplayLang dialog;
  // Its read of the current language (first generation only) has ended its connection.
  EXPECT_TRUE(WaitFor([&] { return NoneOpen(printer); }));
  // Only the first generation is asked for its current language, which costs one connection; for
  // the second the dialog opens none yet.
  EXPECT_EQ(printer.connections().size(), c.generation == 1 ? 1u : 0u);
  printer.clearRecord();
  boxes.clear();
  int found = 0;
  const QString chinese = gKotugiVar->FindValueByName("7", &gKotugiVar->DisplayLanguageList, 0, found);
  ASSERT_EQ(found, 1);
  dialog.cmbDisplayLang->setCurrentText(chinese);

  // The printer leaves the line while it restarts: the first pause after the save takes it away.
  const QString gone = [] {
    // The listener is destroyed on return, so its port number was valid a moment ago and now has
    // nobody behind it. A connection to it should fail.
    porttest::LoopbackListener listener;
    return QString("NET,127.0.0.1,%1").arg(listener.port());
  }();
  // Setting empty hooks is a way to get the current ones back. They are then wrapped, so that
  // pauses are still recorded.
  plat::ClockHooks recording = plat::SetClockHooks({});
  plat::SetClockHooks({[&](uint32_t ms) {
                         recording.sleep(ms);
                         // Switches the port text during the 1000 ms pause, when the commands are
                         // out but the port has not been opened again. The new open then goes to
                         // the dead port.
                         if (c.goneAfterReset && ms == 1000) gCurrentPortText = gone;
                       },
                       recording.tick});
  const std::size_t before = printer.connections().size();
  dialog.btnSet->click();
  // The wrapper refers to locals of this test, so the old hooks return as soon as the click is
  // done.
  plat::SetClockHooks(recording);

  ASSERT_TRUE(printer.waitForCommands(c.wire.size()));
  std::vector<std::string> wire;
  for (const auto& cmd : printer.commands()) wire.push_back(vprinter::describe(cmd));
  EXPECT_EQ(wire, c.wire);
  // The printer takes a connection on its own thread, maybe after the dialog has closed it again.
  if (c.generation == 1 && !c.goneAfterReset) {
    // The first new connection carries the set and the second comes after the reset, hence before
    // + 2.
    EXPECT_TRUE(printer.waitForConnections(before + 2)) << "a new connection after the reset";
  }
  EXPECT_TRUE(WaitFor([&] { return NoneOpen(printer); })) << "the dialog closes what it opened";
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  if (c.generation == 1 && !c.goneAfterReset) {
    // The wait above accepts more connections than asked for, so the exact number is checked once
    // all are closed.
    EXPECT_EQ(printer.connections().size(), before + 2) << "one new connection after the reset";
  }

  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  if (c.goneAfterReset) {
    ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
    // The user must hear that the port could not be opened; the check after it makes sure that no
    // write error is shown, as the commands themselves did arrive.
    EXPECT_TRUE(errors.first().text.startsWith(LangText("_Err_OpenPort"))) << BoxesText().toStdString();
  } else {
    EXPECT_TRUE(errors.isEmpty()) << BoxesText().toStdString();
  }
  for (const BoxRequest& b : boxes.boxes()) EXPECT_NE(b.text, gTxt_Err_WriteData);
  const QList<BoxRequest> said = Boxes(BoxKind::FormMsg);
  ASSERT_EQ(said.size(), c.success ? 1 : 0) << BoxesText().toStdString();
  if (c.success) {
    EXPECT_EQ(said.first().text, gTxt_msgSSC);
  }
  // The access level is global; it goes back to 1 so that the factory case does not affect later
  // tests.
  gAccessLevel = 1;
}

// Access level 0 puts an unlock command in front and changes the key mode from 1 to 0. When the
// printer stays away the same three commands go out, but no success is shown. The second
// generation needs one setval, with neither save nor reset.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayLangSetTest,
    ::testing::Values(
        DisplayLangCase{"FirstGeneration",
                        "tQ1V",
                        1,
                        1,
                        false,
                        {"setkey 467/1 mode 1 = 07", "do \"save_param_zone\"", "do \"reset_printer\""},
                        true},
        DisplayLangCase{"FirstGenerationFactoryUnlocksFirst",
                        "tQ1V",
                        1,
                        0,
                        false,
                        {"do \"unlock_para\"", "setkey 467/1 mode 0 = 07", "do \"save_param_zone\"",
                         "do \"reset_printer\""},
                        true},
        DisplayLangCase{"FirstGenerationNotBackAfterReset",
                        "tQ1V",
                        1,
                        1,
                        true,
                        {"setkey 467/1 mode 1 = 07", "do \"save_param_zone\"", "do \"reset_printer\""},
                        false},
        DisplayLangCase{
            "SecondGeneration", "hB8B", 2, 1, false, {"setval \"display_language\" \"7\""}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every text the dialogs read is there in every language.
class TestDialogTextsTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TestDialogTextsTest, NoKeyTheDialogsReadIsMissingOrEmpty) {
  const QString id = QString::fromLatin1(GetParam());
  SaveLastModelPort("hB8B", "4", Descriptor());
  // Written before the start, because the language is chosen while the program starts.
  ASSERT_TRUE(plat::WriteProfileString(programDir + "UtilityLanguage.ini", "LanguageCollect",
                                       "SettingLanagueId", id));
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  QStringList empty;
  int reads = 0;
  const LangReadRecorder previous = SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        // Counts only reads from this language's own file and section, so reads from elsewhere are
        // not held against it.
        if (!path.endsWith(PerLanguageFileName(id)) || section != id) return;
        ++reads;
        if (text.isEmpty()) empty << key;
      });
  {
    TForm3 advance(form);
    // Called by hand, since the dialog is built but never shown here and the texts it reads on
    // showing would be left out.
    advance.FormShow();
    TlblPressureX pressure(form);
    TfrmDisplayLang display;
    TForm12 form12;
    TForm22 form22;
    EXPECT_FALSE(advance.Label18->text().isEmpty());
    // The units in the word the parameter page shows after its paper height.
    EXPECT_EQ(advance.Label20->text(), LangFileText("Label34"));
    EXPECT_EQ(advance.Label21->text(), LangFileText("Label34"));
    EXPECT_FALSE(form12.findChild<QGroupBox*>("GroupBox5")->title().isEmpty());
  }
  // Puts the former recorder back before the locals that this one writes to are gone.
  SetLangReadRecorder(previous);
  // Guards against a filter that matches nothing: with no reads counted, the list of empty keys
  // would be empty as well.
  EXPECT_GT(reads, 10);
  EXPECT_TRUE(empty.isEmpty()) << empty.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TestDialogTextsTest,
                         ::testing::Values("2052", "1033", "1028", "1036", "1034", "1049", "1041", "1046",
                                           "1042"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mwtest
