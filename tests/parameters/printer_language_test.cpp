// The printer-language tabs against virtual printers: the ZPL, DPL and code-page groups in read all
// and write all on both paths, the command language read and written (and the density range that
// follows it), the DPL user-code rows with their checks, and the legacy models' code-page names.
#include <QApplication>
#include <QScrollArea>

#include "ParamPageFixture.h"
#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "parameters/ParameterServices.h"
#include "parameters/PrinterLanguage.h"
#include "printer/CurrentPpl.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlKotugiVar.h"
#include "common/CaseNames.h"

namespace ptest {
namespace {

// Shared helpers for the printer-language tests. The parameterised suites below derive from this
// class as well, so a change here reaches the read, write, code-page and row checks together.
class PrinterLanguage : public ParamPageTest {
 protected:
  // The number that listenTcp returns becomes the third field of the connection text, so the page
  // connects to this very printer. The printer must therefore outlive the page's use of the port,
  // which is why it is declared before StartOn is called.
  QString Descriptor(vprinter::VirtualPrinter& printer) {
    return QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
  }
  // For "Soh" the object name becomes DynamicPara_UserCodeSoh_Input. The joined string is a
  // temporary, and its c_str pointer stays valid to the end of the full expression, which covers
  // this call but would not cover storing the pointer.
  QLineEdit* RowInput(const char* row) const {
    return W<QLineEdit>((std::string("DynamicPara_UserCode") + row + "_Input").c_str());
  }
  // The expected text comes from the language table, so the tests don't depend on the wording.
  // Number 4 is the custom set, the one that shows the user-code rows; number 1 hides them.
  static QString CodeSetText(int n) { return LangText(QStringLiteral("cmbDControlCodes%1").arg(n)); }
  // Picks an item by its exact text. A failing ASSERT returns from this helper alone, so the
  // calling test carries on with the choice it had before, and later failures there may follow
  // from this one.
  void ChooseText(const char* combo, const QString& text) {
    QComboBox* c = W<QComboBox>(combo);
    const int index = c->findText(text);
    ASSERT_GE(index, 0) << combo << " lacks " << text.toStdString();
    Choose(c, index);
  }
  // The result is judged by the boxes collected so far, so one left over from an earlier step also
  // makes it false. Call boxes.clear() first if a box was expected before.
  bool ReadTab(const char* button) {
    Click(button);
    return boxes.boxes().isEmpty();
  }
};

// A text printer: words and hexadecimal codes as the printer answers them, lengths converted.
TEST_F(PrinterLanguage, TextPrinterRoundTripIncludingTheSwitchFromTsplToZpl) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));  // 300 dpi
  auto& s = printer.store();
  // The values below are put in the store before the page starts, so what the read shows can be
  // told from the page's defaults. Items not set here, such as the format prefix and the Cr code,
  // come from the printer profile.
  s.set("ppl", "tspl");          // this model's page shows the printer's own names
  s.set("print_width", "1180");  // 100 mm
  s.set("control_prefix", "~");
  s.set("delimiter_char", ",");
  s.set("control_codes", "custom");
  s.set("soh_code", "1B");
  s.set("column_offset", "-24");  // -2 mm
  s.set("row_offset", "36");
  s.set("code_page", "2");
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  ASSERT_GE(W<QComboBox>("cmbProtocol")->findText("TSPL"), 0) << "the model offers TSPL";

  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(W<QComboBox>("cmbProtocol")->currentText().toStdString(), QString("TSPL").toStdString());
  // The range label depends on the command language: with TSPL it ends at 15, and choosing ZPL
  // further down raises it to 30.
  EXPECT_EQ(W<QLabel>("Label7")->text().toStdString(),
            QString("0 " + LangText("lbl_to") + " 15").toStdString());
  // At 300 dpi a millimetre is about 11.8 dots, so 1180 dots show as 100. The offsets are rounded
  // the same way: -24 dots are about -2.03 mm and show as -2, and 36 dots show as 3.
  EXPECT_EQ(W<QLineEdit>("txtZPrintWidth")->text().toStdString(), QString("100").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtZControlPrefix")->text().toStdString(), QString("~").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtZFormatPrefix")->text().toStdString(), QString("^").toStdString());
  EXPECT_EQ(W<QComboBox>("cmbDControlCodes")->currentText().toStdString(),
            QString(CodeSetText(4)).toStdString());
  EXPECT_EQ(RowInput("Soh")->text().toStdString(), QString("1B").toStdString());
  EXPECT_EQ(RowInput("Cr")->text().toStdString(), QString("0D").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtDColumnOffse")->text().toStdString(), QString("-2").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtDRowOffset")->text().toStdString(), QString("3").toStdString());
  // The test is on isHidden, not isVisible: a widget on a tab that is not in front is not visible,
  // though nobody has hidden the widget itself.
  EXPECT_TRUE(WaitFor([&] { return RowInput("Soh")->isHidden() == false; }))
      << "the custom set shows its rows";
  EXPECT_TRUE(W<QComboBox>("cmbCodepage")->currentText().startsWith("2 : "))
      << W<QComboBox>("cmbCodepage")->currentText().toStdString();

  // The range follows the choice at once, before anything is written. The density of 20 typed
  // below lies beyond the TSPL range and needs the ZPL one.
  ChooseText("cmbProtocol", "ZPL");
  EXPECT_EQ(W<QLabel>("Label7")->text().toStdString(),
            QString("0 " + LangText("lbl_to") + " 30").toStdString())
      << "ZPL takes the long range";
  Type(W<QLineEdit>("txtDensity"), "20");
  Type(W<QLineEdit>("txtZDelimiterChar"), ";");
  Type(W<QLineEdit>("txtZPrintWidth"), "90");
  Type(RowInput("Soh"), "7f");
  Type(W<QLineEdit>("txtDColumnOffse"), "4");
  // The printer's label and print widths are one setting; only the print width goes out here.
  Type(W<QLineEdit>("txtDLabelWidth"), "");
  QComboBox* codePage = W<QComboBox>("cmbCodepage");
  codePage->setCurrentIndex(codePage->findText("1 : ", Qt::MatchStartsWith));
  // Empties the record of the read, so the writes gathered below belong to this click.
  printer.clearRecord();
  Click("btnSet");
  // The writes are looked at once the reset command has been seen, not straight after the click,
  // when sending may still be going on.
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
  const auto w = Writes(printer);
  // Lengths go back to dots: 90 mm times about 11.8 gives 1062, and 4 mm gives 47. The check looks
  // for these writes in any order and lets others stand beside them. The language goes out in
  // lower case although the list shows ZPL.
  for (const char* sent : {"ppl=zpl", "density=20", "delimiter_char=;", "print_width=1062", "soh_code=7f",
                           "column_offset=47", "code_page=1", "control_codes=custom"})
    EXPECT_NE(std::find(w.begin(), w.end(), sent), w.end()) << sent << " in " << ::testing::PrintToString(w);

  // Blanks the edits, so the values checked after the second read must have come from the printer
  // and cannot be what was typed above.
  for (const char* edit : {"txtZDelimiterChar", "txtZPrintWidth", "txtDColumnOffse"})
    Type(W<QLineEdit>(edit), "");
  Type(RowInput("Soh"), "");
  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(W<QComboBox>("cmbProtocol")->currentText().toStdString(), QString("ZPL").toStdString());
  EXPECT_EQ(W<QLabel>("Label7")->text().toStdString(),
            QString("0 " + LangText("lbl_to") + " 30").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtZDelimiterChar")->text(), ";");
  EXPECT_EQ(W<QLineEdit>("txtZPrintWidth")->text().toStdString(), QString("90").toStdString());
  EXPECT_EQ(RowInput("Soh")->text().toStdString(), QString("7f").toStdString())
      << "shown as the printer answers";
  EXPECT_EQ(W<QLineEdit>("txtDColumnOffse")->text().toStdString(), QString("4").toStdString());
  EXPECT_TRUE(W<QComboBox>("cmbCodepage")->currentText().startsWith("1 : "));
}

// A key printer: numbers in key frames, the user codes as decimal bytes, signed offsets.
TEST_F(PrinterLanguage, KeyPrinterRoundTripWithTheUserCodesAsDecimalBytes) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));  // 203 dpi, generation 1
  auto& s = printer.store();
  // This printer is addressed by key number. The test relies on 312 for the language, 325 for the
  // code set, 461 for the Soh code, 316 for the column offset and 322 for the code page, while the
  // prefixes are kept in the store by name.
  s.set("#312", "4");  // TSPL
  s.set("#325", "4");  // the custom codes
  s.set("#461", "27");
  s.set("#316", "-16");  // -2 mm
  s.set("#322", "9");
  s.set("control_prefix", "~");
  TfrmSetTool* form = StartOn("tQ1V", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // The key path and the decimal user codes checked below depend on the generation that StartOn
  // sets for this model, so the test stops here if it is another one.
  ASSERT_EQ(gCmdGeneration, 1);

  ASSERT_TRUE(ReadAll());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // Lists the commands of the read on the error stream, which helps to see what was asked when a
  // later check fails.
  for (const auto& c : printer.commands()) std::cerr << vprinter::describe(c) << "\n";
  EXPECT_EQ(W<QComboBox>("cmbProtocol")->currentText().toStdString(), QString("TSPL").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtZControlPrefix")->text().toStdString(), QString("~").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtZPrintWidth")->text().toStdString(), QString("").toStdString())
      << "generation 1 has no language widths";
  EXPECT_EQ(W<QComboBox>("cmbDControlCodes")->currentText().toStdString(),
            QString(CodeSetText(4)).toStdString());
  // The code is shown here as decimal 27; the text printer of the test above shows the same byte
  // as hexadecimal 1B.
  EXPECT_EQ(RowInput("Soh")->text().toStdString(), QString("27").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtDColumnOffse")->text().toStdString(), QString("-2").toStdString());
  EXPECT_TRUE(W<QComboBox>("cmbCodepage")->currentText().startsWith("9 : "));

  ChooseText("cmbProtocol", "ZPL");
  Type(RowInput("Soh"), "200");
  Type(W<QLineEdit>("txtZFormatPrefix"), "%");
  Type(W<QLineEdit>("txtDColumnOffse"), "-3");
  printer.clearRecord();
  Click("btnSet");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(s.value("#461"), "200");
  // At 203 dpi a millimetre is about 8 dots: -3 mm is stored as -24, just as the -16 set at the
  // start was read as -2.
  EXPECT_EQ(s.value("#316"), "-24");
  EXPECT_EQ(s.value("format_prefix"), "%");
  EXPECT_EQ(s.value("#312"), "1") << "ZPL is language number 1";
  // The user code travels as one byte, 200 itself.
  bool oneByte = false;
  // Each write to key 461 overwrites the flag, so the last one decides. Sent as text, 200 would be
  // three characters; here the value must be the single byte C8 in hexadecimal, which is 200.
  for (const vprinter::Command& c : printer.commands())
    if (c.kind == Command::Kind::SetKey && c.keyId == 461) oneByte = c.value == std::string(1, '\xC8');
  EXPECT_TRUE(oneByte);

  ASSERT_TRUE(ReadAll());
  EXPECT_EQ(W<QComboBox>("cmbProtocol")->currentText().toStdString(), QString("ZPL").toStdString());
  EXPECT_EQ(W<QLineEdit>("txtZFormatPrefix")->text().toStdString(), QString("%").toStdString());
}

using gem_test::PrintTo;  // cases print as their names

// One input for the Soh row on one model. The model fixes the command generation, and with it
// whether the input is taken as decimal or as hexadecimal.
struct RowCheckCase {
  const char* name;
  const char* model;
  const char* input;
  const char* sent;  // the write that reaches the printer; empty: refused before anything goes out
};

class RowChecks : public PrinterLanguage, public ::testing::WithParamInterface<RowCheckCase> {};

// The same steps serve both outcomes: a case with a write expects that write and no information
// box, while a case with an empty one expects a single box that opens with the caption, and no
// write at all.
TEST_P(RowChecks, TheUserCodeIsCheckedBeforeTheWriteStarts) {
  const RowCheckCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  TfrmSetTool* form = StartOn(c.model, Descriptor(printer));
  ASSERT_NE(form, nullptr);
  Type(RowInput("Soh"), c.input);
  printer.clearRecord();
  Click("Button29");  // the DPL tab's own set
  // Tests the first character, so an empty string selects the refusal branch below.
  if (*c.sent) {
    ASSERT_TRUE(Received(printer, c.sent)) << BoxesText().toStdString();
    EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty()) << BoxesText().toStdString();
    return;
  }
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  // The refusal must name the field: the box begins with the caption put together here, and the
  // text after it is left open.
  const QString caption = LangText("Lang_All_00210352_13") + "(" + LangText("Lang_All_00210353_11") + ")";
  EXPECT_TRUE(Boxes(BoxKind::Info)[0].text.startsWith(caption)) << Boxes(BoxKind::Info)[0].text.toStdString();
  EXPECT_TRUE(Writes(printer).empty()) << "nothing half-sent";
  EXPECT_TRUE(Boxes(BoxKind::FormMsg).isEmpty());
}

// Generation 1 takes decimal numbers up to 255, so 256 and the hexadecimal-looking 1B are refused.
// Generation 2 takes up to two hexadecimal digits and sends them in lower case: 1B goes out as 1b,
// while 1B0 is too long and 1G is no number.
const RowCheckCase kRowChecks[] = {
    {"Gen1Decimal27", "tQ1V", "27", "#461=27"},
    {"Gen1Top255", "tQ1V", "255", "#461=255"},
    {"Gen1Over255", "tQ1V", "256", ""},
    {"Gen1HexLooking1B", "tQ1V", "1B", ""},
    {"Gen2HexGoesLowerCased", "hB8B", "1B", "soh_code=1b"},
    {"Gen2ThreeDigits", "hB8B", "1B0", ""},
    {"Gen2NotHex", "hB8B", "1G", ""},
};

// The case name becomes part of the test name. GoogleTest requires such names to be unique within
// the suite and made of letters and digits, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Rows, RowChecks, ::testing::ValuesIn(kRowChecks),
                         [](const ::testing::TestParamInfo<RowCheckCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(PrinterLanguage, UserCodeInputTakesHexDigitsAndShowsCapitalsWhenLeft) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  QLineEdit* soh = RowInput("Soh");
  soh->clear();
  soh->setFocus();
  // The g and the hyphen are dropped while typing, which leaves 1b. Letter case is untouched until
  // the edit loses the focus, and then turns into 1B.
  QTest::keyClicks(soh, "1g-b");
  EXPECT_EQ(soh->text(), "1b");
  QEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(soh, &leave);
  EXPECT_EQ(soh->text(), "1B");
}

// The rows stack from the control-code row with 6-pixel gaps; a hidden row takes no place, and a
// row of another generation leaves nothing behind.
TEST_F(PrinterLanguage, DplRowsStackByCodeSetAndGeneration) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  QComboBox* codes = W<QComboBox>("cmbDControlCodes");
  // Positions are measured from the code-set list, not given as fixed numbers, so the test holds
  // for other fonts and styles. One step is the height of that list plus the gap.
  const int top = codes->y();
  const int step = codes->height() + 6;

  ChooseText("cmbDControlCodes", CodeSetText(4));
  const char* rows[] = {"Soh", "Stx", "Cr", "Cntby"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i]);
    EXPECT_TRUE(RowInput(rows[i])->isHidden() == false);
    EXPECT_EQ(RowInput(rows[i])->y(), top + step * (i + 1));
  }
  // The list takes one step, then come four rows of their own height plus the gap. If both heights
  // were 20, the rows would start at top + 26, 52, 78 and 104, and the label width would follow at
  // top + 130.
  const int afterRows = top + step + 4 * (RowInput("Soh")->height() + 6);
  EXPECT_EQ(W<QLineEdit>("txtDLabelWidth")->y(), afterRows);
  EXPECT_EQ(W<QLineEdit>("txtDColumnOffse")->y(), afterRows + step);
  EXPECT_EQ(W<QLineEdit>("txtDRowOffset")->y(), afterRows + 2 * step);

  // With the four rows hidden, the label width moves up to the first place below the list, and
  // both offsets move up with it.
  ChooseText("cmbDControlCodes", CodeSetText(1));
  for (const char* row : rows) EXPECT_FALSE(RowInput(row)->isHidden() == false) << row;
  EXPECT_EQ(W<QLineEdit>("txtDLabelWidth")->y(), top + step) << "the offsets follow the control-code row";
  EXPECT_EQ(W<QLineEdit>("txtDColumnOffse")->y(), top + 2 * step);
  // The box sits two pixels below the top of its row, which is why it does not share the row's
  // exact position.
  EXPECT_EQ(W<QCheckBox>("chkRwFlag_DplDColumnOffset")->y(), top + 2 * step + 2)
      << "the box goes with its row";

  // Changes the generation under a page that was built for the other one, then runs the layout
  // directly. Generation 1 has no label width, so its label, edit, unit and box must all hide, and
  // the column offset takes the first place.
  SetCmdGeneration(1);
  ParameterServices().LayoutDplParameterRows(*form);
  for (const char* name : {"lblDLabelWidth", "txtDLabelWidth", "lblmm2", "chkRwFlag_DplDLabelWidth"})
    EXPECT_FALSE(W<QWidget>(name)->isHidden() == false) << name;
  EXPECT_EQ(W<QLineEdit>("txtDColumnOffse")->y(), top + step);
  EXPECT_EQ(W<QLineEdit>("txtDRowOffset")->y(), top + 2 * step);
}

// A printer reply and the list item it should select. An empty shown text means that the reply
// must select nothing.
struct LegacyCodePageCase {
  const char* name;
  const char* language;  // key 312 on the first family: 1 TSPL, 2 ZPL
  const char* reply;
  const char* shown;
};

class LegacyCodePage : public PrinterLanguage, public ::testing::WithParamInterface<LegacyCodePageCase> {};

TEST_P(LegacyCodePage, TheReplyMatchesTheNameInParenthesesWhateverItsCase) {
  const LegacyCodePageCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("qG550 Plus"));
  printer.store().set("#312", c.language);
  printer.store().set("code_page", c.reply);
  TfrmSetTool* form = StartOn("qG550 Plus", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // The language is already known after the start, before the tab is read. The code-page names
  // depend on it: CP_437(437) belongs to a TSPL case and USA(USA) to a ZPL one.
  EXPECT_EQ(gCurrentPpl.value(), std::string(c.language) == "1" ? "tspl" : "zpl");
  EXPECT_EQ(W<QComboBox>("cmbCodepage")->currentIndex(), -1) << "no choice until read";
  ASSERT_TRUE(ReadTab("Button40")) << BoxesText().toStdString();
  EXPECT_EQ(W<QComboBox>("cmbCodepage")->currentText().toStdString(), QString(c.shown).toStdString());

  printer.clearRecord();
  // The read may not count towards the write: the message check below expects exactly one box from
  // this click.
  boxes.clear();
  Click("Button41");
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  const auto w = Writes(printer);
  if (!*c.shown) {
    // A reply that names no item: nothing chosen, nothing sent in its place, and the end says so.
    EXPECT_EQ(W<QComboBox>("cmbCodepage")->currentIndex(), -1);
    // Searching backwards from position 0 can match at the very start only, so this asks whether
    // the write begins with code_page=, whatever value follows.
    for (const std::string& s : w) EXPECT_NE(s.rfind("code_page=", 0), 0u) << s;
    EXPECT_EQ(printer.store().value("code_page").value_or(""), c.reply);
    ASSERT_EQ(Boxes(BoxKind::FormMsg).size(), 1) << BoxesText().toStdString();
    EXPECT_TRUE(Boxes(BoxKind::FormMsg)[0].text.endsWith(
        " was not written: no value is chosen (none was read, or the printer's value is not in the list)."))
        << BoxesText().toStdString();
    return;
  }
  // Takes the text after the first parenthesis and drops the closing one: CP_437(437) gives 437.
  // The item's own spelling is sent, so a printer that answered usa gets USA back.
  const std::string sent = "code_page=" + QString(c.shown).section('(', 1).chopped(1).toStdString();
  EXPECT_NE(std::find(w.begin(), w.end(), sent), w.end()) << sent;
}

// The near miss 85 is the start of 850, so it shows that a partial match does not count. The usa
// case shows that letter case does not matter.
const LegacyCodePageCase kLegacyCodePages[] = {
    {"Tspl437", "1", "437", "CP_437(437)"},
    {"Tspl850", "1", "850", "CP_850(850)"},
    {"TsplNearMissChoosesNothing", "1", "85", ""},
    {"ZplUnknownChoosesNothing", "2", "XYZ", ""},
    {"ZplLowerCaseUsa", "2", "usa", "USA(USA)"},
    {"ZplGerman", "2", "GER", "German(GER)"},
};

INSTANTIATE_TEST_SUITE_P(Models, LegacyCodePage, ::testing::ValuesIn(kLegacyCodePages),
                         [](const ::testing::TestParamInfo<LegacyCodePageCase>& i) {
                           return std::string(i.param.name);
                         });

// A stored language value and the name the program should hold after reading it. The value is
// stored by name on text printers and under key 312 on key printers.
struct LanguageReadCase {
  const char* name;
  const char* model;
  const char* id;  // "ppl" or "#312"
  const char* value;
  const char* ppl;
};

class LanguageRead : public PrinterLanguage, public ::testing::WithParamInterface<LanguageReadCase> {};

TEST_P(LanguageRead, TheLanguageNamesFollowTheModel) {
  const LanguageReadCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  printer.store().set(c.id, c.value);
  TfrmSetTool* form = StartOn(c.model, Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // A mark that no printer sends. If it is still there after the read, the reply was not taken
  // over, which is what two of the cases expect.
  gCurrentPpl = QStringLiteral("none");
  // ReadPrinterLanguage is called directly here, so the test opens the port before it and closes
  // it afterwards.
  ASSERT_TRUE(OpenPortIfClosed());
  ParameterServices().ReadPrinterLanguage(*form);
  ClosePortIfOpen();
  EXPECT_EQ(gCurrentPpl.value(), c.ppl);
}

// The number 1 means zpl on tQ1V but tspl on qG550 Plus, so numbers cannot be read without the
// model. Of the text replies tsc alone is translated; DPL keeps its capitals, and tscx shows that
// the whole word must match.
const LanguageReadCase kLanguageReads[] = {
    {"KeyOneIsZplOnOtherModels", "tQ1V", "#312", "1", "zpl"},
    {"KeyOneIsTsplOnTheFirstFamily", "qG550 Plus", "#312", "1", "tspl"},
    {"KeyZeroIsAuto", "tQ1V", "#312", "0", "auto"},
    {"KeyFiveLeavesItAsItWas", "tQ1V", "#312", "5", "none"},
    {"TextTscIsTspl", "rT2D", "ppl", "tsc", "tspl"},
    {"TextDplStaysAsItCame", "hB8B", "ppl", "DPL", "DPL"},
    {"TextOtherThanTscIsKept", "rT2D", "ppl", "tscx", "tscx"},
    {"ModelOutsideTheTextListReadsNothing", "VK306R", "ppl", "ZPL", "none"},
};

INSTANTIATE_TEST_SUITE_P(Models, LanguageRead, ::testing::ValuesIn(kLanguageReads),
                         [](const ::testing::TestParamInfo<LanguageReadCase>& i) {
                           return std::string(i.param.name);
                         });

// A model and the exact write expected when TSPL is chosen on it.
struct LanguageWriteCase {
  const char* name;
  const char* model;
  const char* sent;
};

class LanguageWrite : public PrinterLanguage, public ::testing::WithParamInterface<LanguageWriteCase> {};

TEST_P(LanguageWrite, TsplGoesByItsOldNameExceptWhereThePrinterTakesTheNewOne) {
  const LanguageWriteCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  TfrmSetTool* form = StartOn(c.model, Descriptor(printer));
  ASSERT_NE(form, nullptr);
  QComboBox* combo = W<QComboBox>("cmbProtocol");
  ASSERT_GE(combo->findText("TSPL"), 0);
  combo->setCurrentIndex(combo->findText("TSPL"));
  printer.clearRecord();
  // Unlike the read above, no port is opened first: the write opens it by itself.
  ParameterServices().WritePrinterLanguage(*form, combo);
  EXPECT_TRUE(Received(printer, c.sent));
  // The program keeps the name tspl in both cases, even where tsc is what went to the printer.
  EXPECT_EQ(gCurrentPpl.value(), "tspl");
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text,
            LangText("Lang_Word_Set") + LangText("Lang_Word_Success") + LangText("Lang_Word_Exclamation"));
}

const LanguageWriteCase kLanguageWrites[] = {
    {"OldName", "hB8B", "ppl=tsc"},
    {"NewName", "rT2D", "ppl=tspl"},
};

INSTANTIATE_TEST_SUITE_P(Models, LanguageWrite, ::testing::ValuesIn(kLanguageWrites),
                         [](const ::testing::TestParamInfo<LanguageWriteCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(PrinterLanguage, WritingTheLanguageWithoutAPortShowsOnlyTheOpenError) {
  // Held by pointer so that it can be destroyed in the middle of the test, after the page has
  // started and while its connection text still points to this port.
  auto printer = std::make_unique<vprinter::VirtualPrinter>(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(*printer));
  ASSERT_NE(form, nullptr);
  // With the printer gone, the write cannot open the port. The boxes are cleared next, so those
  // counted below come from the write.
  printer.reset();
  boxes.clear();
  ParameterServices().WritePrinterLanguage(*form, W<QComboBox>("cmbProtocol"));
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty()) << "no success after a port that did not open";
}

TEST_F(PrinterLanguage, AKeyTextShorterThanItsFrameIsAWholeAnswer) {
  // The printer sends the prefix without its padding: 1 byte, or all but the last of the 32.
  for (const int bytes : {1, 31}) {
    SCOPED_TRACE(bytes);
    vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
    TfrmSetTool* form = StartOn("tQ1V", Descriptor(printer));
    ASSERT_NE(form, nullptr);
    vprinter::Fault shortReply(vprinter::Fault::Kind::ShortReply, bytes);
    // Limits the short reply to key 317, the control prefix; the format prefix is still answered
    // in full and is checked as well.
    shortReply.onlyKey = 317;
    printer.setFault(shortReply);
    // A value the printer does not hold, so the ~ checked below must come from this read. A read
    // that gave up on the short reply would leave the question mark.
    W<QLineEdit>("txtZControlPrefix")->setText("?");
    boxes.clear();
    Click("Button26");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    EXPECT_EQ(W<QLineEdit>("txtZControlPrefix")->text(), "~");
    EXPECT_EQ(W<QLineEdit>("txtZFormatPrefix")->text(), "^");
    // The page is started twice within one test, so the window, the hooks and the global objects
    // of this round are taken down before the next StartOn. The printer is still alive at this
    // point and goes at the end of the loop body.
    delete window.data();
    gStartupHooks = StartupHooks{};
    FreeGlobalObjects();
  }
}

TEST_F(PrinterLanguage, TheSecondListSkipsTheDplItemsButCountsThem) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", Descriptor(printer)), nullptr);
  // The first place holds the progress counted with the model outside the second list, the other
  // the progress with it inside.
  int counted[2] = {0, 0};
  for (const int second : {0, -1}) {
    SCOPED_TRACE(second);
    // The value 0 stands for a model outside the second list and -1 for one inside it. This is a
    // global, so it is set back after the loop for the tests that follow.
    gModelInSecondList = second;
    printer.clearRecord();
    gReadAllProgress = 0;
    TItemReader reader(*Page(), Page()->TakeContext(), nullptr);
    ReadDplParams(reader);
    counted[second == 0 ? 0 : 1] = gReadAllProgress.load();
    bool asked = false;
    // One command for any of the four items is enough to set the flag. On the second list none of
    // them may be asked.
    for (const Command& c : printer.commands())
      for (const char* item : {"label_width", "control_codes", "column_offset", "row_offset"})
        if (c.name == item) asked = true;
    EXPECT_EQ(asked, second == 0);
  }
  gModelInSecondList = 0;
  gReadAllProgress = 0;
  // Four items are at issue, so the progress must be at least 4. It must also be the same in both
  // rounds: skipped items that were not counted would leave the progress bar short of its end.
  EXPECT_GE(counted[0], 4);
  EXPECT_EQ(counted[1], counted[0]) << "the bar reaches its end on the second list too";
}

TEST_F(PrinterLanguage, TheLeftPositionAndTheLanguageLengthsHaveTheirFiltersAndClamp) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", Descriptor(printer)), nullptr);
  auto* left = W<QLineEdit>("txtZLeftPosition");
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(W<QWidget>("tabZPL")->isAncestorOf(left));
  EXPECT_NE(W<QLabel>("lblZLeftPosition"), nullptr);
  // Sends one key at a time, as a user would, so the filter of the edit sees each character;
  // setText would not go through the key handling.
  const auto typed = [](QLineEdit* edit, const QString& keys) {
    edit->clear();
    edit->setFocus();
    for (QChar ch : keys) QTest::keyClicks(edit, QString(ch));
    return edit->text();
  };
  // What is kept differs by field. The left position makes 12a of 12a.- while the column offset
  // makes -12 of -12a. and so keeps the leading minus but not the letter. The two widths drop the
  // minus as well: 6-0b becomes 60.
  const struct {
    const char* edit;
    const char* keys;
    const char* kept;
  } keys[] = {{"txtZLeftPosition", "12a.-", "12a"},   {"txtDColumnOffse", "-12a.", "-12"},
              {"txtDRowOffset", "-3x4", "-34"},       {"txtZPrintWidth", "48-a", "48"},
              {"txtDLabelWidth", "6-0b", "60"}};
  for (const auto& k : keys) EXPECT_EQ(typed(W<QLineEdit>(k.edit), k.keys), k.kept) << k.edit;
  // Left on leaving, within -9999..9999.
  const struct {
    const char* text;
    const char* clamped;
  } clamps[] = {{"10000", "9999"}, {"9999", "9999"}, {"-10000", "-9999"}, {"-9999", "-9999"}, {"", ""}};
  for (const auto& c : clamps) {
    // The text is set directly and the clamp happens when the focus leaves. The limits themselves
    // pass unchanged, one beyond them is pulled back, and an empty edit stays empty instead of
    // turning into a number.
    left->setText(c.text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(left, &out);
    EXPECT_EQ(left->text(), c.clamped) << c.text;
  }
}

TEST_F(PrinterLanguage, AFailedWriteKeepsTheLanguageThePagesKnew) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  // A name the frame cannot carry: the device channel refuses the write.
  QComboBox* combo = W<QComboBox>("cmbProtocol");
  combo->addItem("DPL\"");
  combo->setCurrentIndex(combo->findText("DPL\""));
  // A known earlier language, different from the chosen one, so a change made in spite of the
  // failed write would show.
  gCurrentPpl = QStringLiteral("zpl");
  printer.clearRecord();
  boxes.clear();
  ParameterServices().WritePrinterLanguage(*form, combo);
  EXPECT_EQ(gCurrentPpl.value(), "zpl") << "the printer still runs the language it ran";
  // No write may begin with ppl, whatever its value, since a name cut off at the quote would also
  // be wrong.
  for (const std::string& w : Writes(printer)) EXPECT_NE(w.rfind("ppl", 0), 0u) << w;
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text,
            "The operation was interrupted: The data could not be sent to the printer. (ERRNO:20200303_100101)");
}

TEST_F(PrinterLanguage, TheKeyPathWriteUnlocksSetsAndSavesAndATextOutsideTheListSendsNothing) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  TfrmSetTool* form = StartOn("tQ1V", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  gAccessLevel = 0;
  QComboBox* combo = W<QComboBox>("cmbProtocol");
  ASSERT_GE(combo->findText("ZPL"), 0);
  combo->setCurrentIndex(combo->findText("ZPL"));
  gCurrentPpl = QStringLiteral("tspl");
  printer.clearRecord();
  boxes.clear();
  ParameterServices().WritePrinterLanguage(*form, combo);
  ASSERT_TRUE(Received(printer, "do save_param_zone")) << BoxesText().toStdString();
  std::vector<std::string> writes = Writes(printer);
  // Compares the whole list, so the order counts and nothing may be added: unlock first, then the
  // language, then save.
  EXPECT_EQ(writes, (std::vector<std::string>{"do unlock_para", "#312=1", "do save_param_zone"}));
  for (const Command& c : printer.commands())
    if (c.kind == Command::Kind::SetKey) {
      EXPECT_EQ(c.mode, 0) << vprinter::describe(c);
      // The language number travels as a single byte, as the user codes do on this model.
      EXPECT_EQ(c.size, 1) << vprinter::describe(c);
    }
  EXPECT_EQ(gCurrentPpl.value(), "zpl");
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text, "Set: successful!");

  // A text the language list does not hold: the tagged box, nothing set, the port closed.
  combo->addItem("ZPL2");
  combo->setCurrentIndex(combo->findText("ZPL2"));
  printer.clearRecord();
  boxes.clear();
  ParameterServices().WritePrinterLanguage(*form, combo);
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text,
            "The operation was interrupted: Choose the printer's command language first. (ERRNO:20200303_100101)");
  // Only writes to the language key are ruled out here; others are not checked.
  for (const std::string& w : Writes(printer)) EXPECT_NE(w.rfind("#312", 0), 0u) << w;
  EXPECT_EQ(gCurrentPpl.value(), "zpl");
  // The refusal must close the port as well, or the next operation would find it still open.
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
}

TEST_F(PrinterLanguage, TheDensityRangeFollowsTheModelAlsoWhenTheLanguageDoesNotCome) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  QLabel* range = W<QLabel>("Label7");
  const QString shown = range->text();
  ASSERT_FALSE(shown.isEmpty());
  // The fault is limited to ppl, so other commands are still answered and the silence stands for
  // the language alone.
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.onlyName = "ppl";
  printer.setFault(silent);
  // Tries a wrong text and an empty one. Both must be replaced with the range shown after the
  // start, so the refresh may not depend on what the label held.
  for (const QString& other : {QStringLiteral("stale"), QString()}) {
    range->setText(other);
    ASSERT_TRUE(OpenPortIfClosed());
    ParameterServices().ReadPrinterLanguage(*form);
    ClosePortIfOpen();
    EXPECT_EQ(range->text(), shown) << "refreshed although nothing came back";
  }
}

// Nothing is typed before the click, so there is no height to send. The user must be told so in
// one box, and the button must be usable again afterwards.
TEST_F(PrinterLanguage, ThePrintHeightButtonSaysWhenItSentNothing) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOn("hB8B", Descriptor(printer));
  ASSERT_NE(form, nullptr);
  printer.clearRecord();
  Click("page2BtnHeight");
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text, LangText("Lang_Word_NothingSent"));
  EXPECT_TRUE(Writes(printer).empty());
  EXPECT_TRUE(W<QPushButton>("page2BtnHeight")->isEnabled());
}

}  // namespace
}  // namespace ptest
