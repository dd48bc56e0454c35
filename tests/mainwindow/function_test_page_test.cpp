// The function-test page against the virtual printer: what each button sends per generation, the
// factory default, the refusal on an unknown generation, and where the layout puts the buttons.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/LangMessages.h"
#include "app/modal_helper.h"
#include "mainwindow/FormAdvCalibration.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/TestPageDialogs.h"
#include "mainwindow/offsets/FormTemplateOffset.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmd.h"

namespace mwtest {
namespace {

// Presses the buttons of the function-test page and compares the bytes that reach a virtual
// printer with frames built here by Do and SetV. In the sending tests StartWindow comes first,
// Choose then picks a model on a given printer, Press clicks, and ReceivedUpToMarker returns what
// that one click sent. Choose and ReceivedUpToMarker both empty the printer's record, so one
// comparison does not see the bytes of the one before. The layout tests set the model, generation
// and mode globals directly, call Layout and read the buttons' places. Those globals and the
// access level outlive a test, which is why several tests put them back.
const std::string kPrefix = "\x1b\x1c& V1 ";

// The body goes in as it stands, so the caller brings the quotes. This allows several quoted words
// in one frame, and also a digit glued to a closing quote, as the factory default needs.
std::string Do(const std::string& body) {
  return kPrefix + "do " + body + "\r\n";
}

// Unlike Do, this adds the quotes itself: SetV("media_sensor", "gap") gives the prefix, then
// setval "media_sensor" "gap" and the line end.
std::string SetV(const std::string& name, const std::string& value) {
  return kPrefix + "setval \"" + name + "\" \"" + value + "\"\r\n";
}

// Sent after each action, so that the record shows what the action sent and nothing more.
const std::string kMarker = Do("\"marker\"");

class FunctionTestPageTest : public MainWindowTest {
 protected:
  void StartWindow() {
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    // The start-up timer has to run out first, so that its work does not mix with the model a test
    // chooses next.
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  }

  // The model chosen as a user does, with `printer` as its saved port; the record starts empty.
  void Choose(const QString& model, vprinter::VirtualPrinter& printer) {
    // The port is saved before the selection changes, because choosing the model is what takes it
    // up.
    SaveLastModelPort(model, "4", QString("NET,127.0.0.1,%1").arg(printer.tcpPort()));
    // A model the list does not offer is added, so that it can be chosen like the others.
    if (form->ComboBox5->findText(model) < 0) form->ComboBox5->addItem(model);
    const int target = form->ComboBox5->findText(model);
    // The selection is first set to a neighbour and then moved by a key, because setCurrentIndex
    // alone does not emit the combo's activated signal. For a target of 3 the index goes to 2 and
    // Down follows; for a target of 0 it goes to 1 and Up follows.
    const bool fromAbove = target > 0;
    form->ComboBox5->setCurrentIndex(fromAbove ? target - 1 : target + 1);
    form->ComboBox5->setFocus();
    QTest::keyClick(form->ComboBox5, fromAbove ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(form->ComboBox5->currentText(), model);
    // Whatever the choice itself sent or asked is dropped here, so that it is not counted as the
    // button's.
    printer.clearRecord();
    boxes.clear();
  }

  // A missing button is recorded with EXPECT, since ASSERT cannot be used in a function that
  // returns a value; the caller then gets null.
  QPushButton* Button(const char* name) const {
    auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
  }

  void Press(const char* name) {
    QPushButton* button = Button(name);
    // click() does nothing on a disabled button, and the layout disables some of them, such as
    // BtnHavePaperAutoLearn on generation 1, whose command is tested all the same.
    button->setEnabled(true);
    button->click();
  }

  // What the printer received up to the marker, which the test sends itself.
  std::string ReceivedUpToMarker(vprinter::VirtualPrinter& printer) {
    EXPECT_EQ(gPortOpenFlag.load(), 0) << "the action left the port open";
    EXPECT_EQ(SendDo("\"marker\""), kCmdWritten);
    // The marker is sent after the action, so a record that ends with it is taken as complete.
    // That makes an empty result a finding of its own, and not just a wait that ended too early.
    // The record is copied once per check, so that the length and the tail are taken from the same
    // bytes.
    auto markerIn = [&] {
      const std::string r = printer.received();
      return r.size() >= kMarker.size() && r.substr(r.size() - kMarker.size()) == kMarker;
    };
    EXPECT_TRUE(WaitFor(markerIn));
    std::string got = printer.received();
    // If the marker never came, the bytes are returned uncut, and the caller's comparison shows
    // them beside the failed wait.
    if (got.size() >= kMarker.size() && got.substr(got.size() - kMarker.size()) == kMarker)
      got.resize(got.size() - kMarker.size());
    printer.clearRecord();
    return got;
  }

  // Sets only the globals the layout reads, with no printer involved; nothing moves until Layout
  // is called. Leaving out `factory` switches factory mode off again.
  void UseModelForLayout(const QString& model, bool factory = false) {
    gKotugiVar->SetPrtModel(model);
    gCurrentFtnModel = model;
    gKotugiVar->FactoryMode = factory;
  }

  // The visible buttons of the page, left to right and top to bottom, with their cells.
  std::vector<std::string> Placed() const {
    std::vector<std::pair<QPoint, std::string>> cells;
    // isHidden tells what the layout decided for the button itself, whereas isVisible would also
    // be false while the page or the window is not shown.
    for (QPushButton* b : form->FunctionTest().Buttons())
      if (!b->isHidden()) cells.push_back({b->pos(), b->objectName().toStdString()});
    // Sorted by row and then by column, so the result does not depend on the order of Buttons():
    // btnFactoryDefault at 225,17 comes before btnConfigPage at 23,75.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
      return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<std::string> out;
    for (const auto& [p, name] : cells)
      out.push_back(name + "@" + std::to_string(p.x()) + "," + std::to_string(p.y()));
    return out;
  }

  // Null until StartWindow has run; the other helpers rely on it.
  TfrmSetTool* form = nullptr;
};

// The strings hold the complete bytes expected, which may be several frames in order; an empty
// string means that the button sends nothing.
struct CommandCase {
  const char* button;
  std::string generation1;
  std::string generation2;
};

// Each button by generation; the near misses (calibrate_sensor on generation 1, locat_learn for
// the label learning on generation 2, the printer's "configguration_page") fail a wrong table.
const std::vector<CommandCase>& CommandCases() {
  // Built on the first call and kept, so the returned reference stays valid. Where a row joins
  // SetV and Do, the order counts: the sensor has to be set before the learning starts, and the
  // comparison is byte by byte.
  static const std::vector<CommandCase> cases = {
      {"btnCalibrateSensor", Do("\"locat_learn\""), Do("\"calibrate_sensor\"")},
      {"btnPrintLast", Do("\"print_last_label\""), Do("\"print_last_label\"")},
      {"btnResetPrinter", Do("\"reset_printer\""), Do("\"reset_printer\"")},
      {"btnPrintTestPage", Do("\"graph_sensor\""), Do("\"graph_sensor\"")},
      {"btnConfigPage", Do("\"configguration_page\""), Do("\"configguration_page\"")},
      {"btnPrintModel", Do("\"tph_test_page\""), Do("\"tph_test_page\"")},
      {"Button13", Do("\"black_block\""), Do("\"black_block\"")},
      {"Button6", Do("\"cutter_test\""), Do("\"cutter_test\"")},
      {"Button8", Do("\"buzzer_test\""), Do("\"buzzer_test\"")},
      {"BtnHavePaperAutoLearn", Do("\"locat_learn\""), Do("\"rec_paper_learn\"")},
      {"BtnNoPaperAutoLearn", SetV("media_sensor", "continuous") + Do("\"locat_learn\""),
       Do("\"rec_nopaper_learn\"")},
      {"Button15", SetV("media_sensor", "gap") + Do("\"locat_learn\""), Do("\"label_learn\"")},
      {"Button16", SetV("media_sensor", "black_mark") + Do("\"locat_learn\""), Do("\"blackmark_learn\"")},
      {"Button14", Do("\"print\" \"template\" \"QW5.prn\""), Do("\"print\" \"template\" \"QW5.prn\"")},
      {"Button17", Do("\"print\" \"template\" \"KX5.prn\""), Do("\"print\" \"template\" \"KX5.prn\"")},
      {"Button18", Do("\"print\" \"template\" \"KXB5.prn\""), Do("\"print\" \"template\" \"KXB5.prn\"")},
      {"Button10", Do("\"printer_action\" \"tray\""), Do("\"printer_action\" \"tray\"")},
      {"Button12", Do("\"locat_learn\""), ""},  // generation 2 opens its dialog (tested there)
      {"btnRfidTest", "", ""},
  };
  return cases;
}

TEST_F(FunctionTestPageTest, EachButtonSendsItsCommandsOfTheGeneration) {
  StartWindow();
  vprinter::VirtualPrinter first(*vprinter::findProfile("tQ1V"));
  // Port 0 lets the system pick a free port, so listening has to come before Choose, which reads
  // the number from tcpPort().
  first.listenTcp(0);
  for (int generation : {1, 2}) {
    vprinter::VirtualPrinter& printer = generation == 1 ? first : vp;
    Choose(generation == 1 ? "tQ1V" : "hB8B", printer);
    // Checked before any press, because the generation decides which column of the table applies.
    ASSERT_EQ(gCmdGeneration, generation);
    for (const CommandCase& c : CommandCases()) {
      // On generation 2 this button opens a modal dialog, and no handler is set here to close it.
      if (generation == 2 && std::string(c.button) == "Button12") continue;
      SCOPED_TRACE(std::string(c.button) + " on generation " + std::to_string(generation));
      Press(c.button);
      EXPECT_EQ(ReceivedUpToMarker(printer), generation == 1 ? c.generation1 : c.generation2);
      EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    }
  }
  // The printer took the self-test page under its own spelling.
  Press("btnConfigPage");
  // The last ReceivedUpToMarker emptied the record, so exactly one action is expected. The wait is
  // needed because the printer takes the command in its own time.
  ASSERT_TRUE(vp.waitForCommands(1));
  const auto actions = vp.actions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].name, "configguration_page");
}

// One press of the factory default: the model and access level it runs under, and the bytes it
// should send.
struct FactoryCase {
  const char* model;
  int accessLevel;
  int answer;  // the answer to the question, when one comes
  std::string frames;
};

TEST_F(FunctionTestPageTest, FactoryDefaultByModelGenerationAndMode) {
  StartWindow();
  const std::string reset = Do("\"factory_default\"");
  // Only the first two rows expect a second frame, whose digit is the access level, written right
  // after the closing quote. The last two differ only in the answer: OK sends the reset, Cancel
  // sends nothing.
  const FactoryCase cases[] = {
      {"tQ1V", 1, BoxOk, reset + Do("\"clr_param_zone\"1")},
      {"tQ1V", 0, BoxOk, reset + Do("\"clr_param_zone\"0")},
      {"MXJ-76KX", 1, BoxOk, reset},  // generation 1, but one of the compact four
      {"hB8B", 1, BoxOk, reset},      // generation 2
      {"ZN115 PLUS", 1, BoxOk, reset},
      {"ZN115 PLUS", 1, BoxCancel, ""},
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " access " + std::to_string(c.accessLevel));
    vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
    printer.listenTcp(0);
    Choose(c.model, printer);
    gAccessLevel = c.accessLevel;
    const bool asks = std::string(c.model) == "ZN115 PLUS";
    // The answer is queued before the press, because the question comes up inside the click. It is
    // queued only where a question is expected, so that none is left over for a later box.
    if (asks) boxes.queueAnswer({c.answer, {}});
    Press("btnFactoryDefault");
    EXPECT_EQ(ReceivedUpToMarker(printer), c.frames);
    ASSERT_EQ(boxes.boxes().size(), asks ? 1 : 0) << BoxesText().toStdString();
    if (asks) {
      const BoxRequest q = boxes.boxes().first();
      EXPECT_EQ(q.kind, BoxKind::Question);
      EXPECT_EQ(q.text, gTxt_defaultTip);
      EXPECT_EQ(q.buttons, BoxOk | BoxCancel);
      // With Cancel as the default button, a plain Enter does not reset the printer.
      EXPECT_EQ(q.defaultButton, BoxCancel);
      EXPECT_TRUE(q.onTop);
    }
    // The access level is global and would otherwise carry over into later tests.
    gAccessLevel = 1;
  }
}

TEST_F(FunctionTestPageTest, TheGluedZoneDigitReachesThePrinterAsTheAccessDigit) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  printer.listenTcp(0);
  Choose("tQ1V", printer);
  gAccessLevel = 0;
  Press("btnFactoryDefault");
  // Two frames are expected, the reset and the zone command, so both must have been parsed before
  // the actions are read.
  ASSERT_TRUE(printer.waitForCommands(2));
  const auto actions = printer.actions();
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].name, "factory_default");
  EXPECT_EQ(actions[1].name, "clr_param_zone");
  // The digit follows the quote with no blank between, yet the printer has to read it as the
  // argument and not as part of the name.
  EXPECT_EQ(actions[1].arg, "0");
  gAccessLevel = 1;
}

// The count is kept by reference, because the object itself is handed over to SetParameterServices
// while the test still has to read the number.
class RecordingRtc : public TParameterServices {
 public:
  explicit RecordingRtc(int& count) : count_(count) {}
  bool ShowRtcDialog() override {
    ++count_;
    return true;
  }

 private:
  int& count_;
};

// Counts the two dialogs separately and opens neither, so no modal window holds up the loop over
// the buttons.
class RecordingTestDialogs : public TTestPageDialogs {
 public:
  RecordingTestDialogs(int& batch, int& capture) : batch_(batch), capture_(capture) {}
  void ShowCodePageBatchPrint(QWidget&) override { ++batch_; }
  void ShowOutputCapture(QWidget&) override { ++capture_; }

 private:
  int& batch_;
  int& capture_;
};

TEST_F(FunctionTestPageTest, AnUnknownGenerationRefusesEveryPrinterButtonButTheDialogsStillOpen) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("gM5Z"));
  printer.listenTcp(0);
  Choose("gM5Z", printer);
  ASSERT_EQ(gCmdGeneration, 0);
  int rtc = 0, batch = 0, capture = 0;
  auto previousServices = SetParameterServices(std::make_unique<RecordingRtc>(rtc));
  auto previousDialogs = SetTestPageDialogs(std::make_unique<RecordingTestDialogs>(batch, capture));
  // These three only open a dialog and send nothing, so they must work without a known generation;
  // the other buttons must refuse.
  const QStringList openers = {"Button3", "Button21", "btnLightprint"};
  for (QPushButton* button : form->FunctionTest().Buttons()) {
    const std::string name = button->objectName().toStdString();
    SCOPED_TRACE(name);
    // Cleared for each button, so that the single box expected below belongs to this click.
    boxes.clear();
    button->setEnabled(true);
    button->click();
    if (openers.contains(button->objectName())) {
      EXPECT_TRUE(boxes.boxes().isEmpty());
    } else {
      ASSERT_EQ(boxes.boxes().size(), 1);
      EXPECT_EQ(boxes.boxes().first().kind, BoxKind::Error);
      EXPECT_EQ(boxes.boxes().first().text, gTxt_FormDownloadFont_ErrIO);
    }
    EXPECT_EQ(ReceivedUpToMarker(printer), "");
  }
  EXPECT_EQ(rtc, 1);
  EXPECT_EQ(batch, 1);
  EXPECT_EQ(capture, 1);
  // Both recorders refer to counters local to this test, so they are taken out before those go out
  // of scope.
  SetTestPageDialogs(nullptr);
  SetParameterServices(nullptr);
}

TEST_F(FunctionTestPageTest, TheDialogButtonsOpenTheirDialogsWithThePortAsTheyNeedIt) {
  StartWindow();
  Choose("hB8B", vp);
  // Advance calibration on generation 2: the port stays open while it shows; its set sends both
  // lengths as typed and closes it.
  bool portOpenWhileShown = false;
  // The handler is set before the press, since the click does not return until the modal dialog
  // has closed.
  OnNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<TForm3*>(w);
    ASSERT_NE(dialog, nullptr);
    portOpenWhileShown = gPortOpenFlag.load() != 0;
    dialog->Edit6->setText("50");
    dialog->Edit7->setText("3");
    dialog->btnSet->click();
  });
  Press("Button12");
  EXPECT_TRUE(portOpenWhileShown);
  // The paper length comes first, then the gap, each exactly as typed. The helper also checks that
  // the port was closed again.
  EXPECT_EQ(ReceivedUpToMarker(vp), SetV("calibration_paper_len", "50") + SetV("calibration_gap_len", "3"));

  // The first offset dialog: the port is closed before it shows, and it is its own read target.
  bool portClosedWhileShown = false;
  // The flag starts as false and only the handler can set it, so a dialog that never opens fails
  // the test too.
  OnNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<TForm12*>(w);
    ASSERT_NE(dialog, nullptr);
    portClosedWhileShown = gPortOpenFlag.load() == 0;
    dialog->btnClose->click();
  });
  Press("Button19");
  EXPECT_TRUE(portClosedWhileShown);
  EXPECT_EQ(ReceivedUpToMarker(vp), "");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

// A model with the cutter and buzzer tests and no other feature of the page, in no model list.
const QString kPlainModel = QStringLiteral("Bebuse");

TEST_F(FunctionTestPageTest, LayoutPlacesTheShownButtonsInTwoColumns) {
  StartWindow();
  // Generation and list flag are set by hand after start-up, so that the layout depends on these
  // values and not on the printer detected.
  SetCmdGeneration(2);
  gModelInSecondList = 0;
  UseModelForLayout(kPlainModel);
  form->FunctionTest().Layout();
  // The columns start at 23 and 225 and the rows are 58 apart, filled left to right with no gaps.
  // The seventh button falls in the fourth row: 17 + 3 * 58 = 191, hence Button6@23,191.
  const std::vector<std::string> plain = {"btnCalibrateSensor@23,17", "btnFactoryDefault@225,17",
                                          "btnConfigPage@23,75",      "btnPrintTestPage@225,75",
                                          "btnPrintModel@23,133",     "Button12@225,133",
                                          "Button6@23,191",           "Button8@225,191"};
  EXPECT_EQ(Placed(), plain);

  // Factory mode adds the learning buttons after the buzzer test, in the layout's order.
  UseModelForLayout(kPlainModel, true);
  form->FunctionTest().Layout();
  // The first eight cells must stay where they were; the four added buttons go on from the next
  // row, 191 + 58 = 249.
  std::vector<std::string> factory = plain;
  for (const char* cell :
       {"BtnHavePaperAutoLearn@23,249", "BtnNoPaperAutoLearn@225,249", "Button16@23,307", "Button15@225,307"})
    factory.push_back(cell);
  EXPECT_EQ(Placed(), factory);
  gKotugiVar->FactoryMode = false;
}

TEST_F(FunctionTestPageTest, ACompactModelThenAPlainOneLeavesNothingBehind) {
  StartWindow();
  SetCmdGeneration(1);
  gModelInSecondList = 0;
  UseModelForLayout("MJB-15GRB");
  form->FunctionTest().Layout();
  for (const char* hidden : {"btnCalibrateSensor", "btnConfigPage", "btnPrintModel", "Button12"})
    EXPECT_TRUE(Button(hidden)->isHidden()) << hidden;
  for (const char* shown : {"Button10", "Button13", "Button19", "btnFactoryDefault"})
    EXPECT_FALSE(Button(shown)->isHidden()) << shown;
  EXPECT_TRUE(Button("Button20")->isHidden());

  // The same page is laid out again without a reset in between, so Layout has to undo both what
  // the compact model hid and what it showed.
  UseModelForLayout(kPlainModel);
  form->FunctionTest().Layout();
  EXPECT_TRUE(Button("Button10")->isHidden());
  EXPECT_TRUE(Button("Button13")->isHidden());
  EXPECT_TRUE(Button("Button19")->isHidden());
  // Being shown and being enabled are checked apart, since generation 1 keeps Button12 in its cell
  // but disables it.
  EXPECT_FALSE(Button("Button12")->isHidden());
  EXPECT_FALSE(Button("Button12")->isEnabled()) << "visible but greyed on generation 1";
  EXPECT_FALSE(Button("BtnHavePaperAutoLearn")->isEnabled()) << "disabled on generation 1";
  EXPECT_EQ(Placed().front(), "btnCalibrateSensor@23,17");
  EXPECT_EQ(Placed().size(), 8u);

  // Only the generation changes here, so a second Layout must enable again what the first one
  // disabled.
  SetCmdGeneration(2);
  form->FunctionTest().Layout();
  EXPECT_TRUE(Button("Button12")->isEnabled());
  EXPECT_TRUE(Button("BtnHavePaperAutoLearn")->isEnabled());
}

TEST_F(FunctionTestPageTest, ChoosingAModelLaysThePageOut) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("ZN115 PLUS"));
  printer.listenTcp(0);
  // Layout is not called in this test: the choice of the model has to trigger it.
  Choose("ZN115 PLUS", printer);
  for (const char* shown : {"btnLightprint", "btnPrintLast", "Button3"})
    EXPECT_FALSE(Button(shown)->isHidden()) << shown;
  // Going back to a model without these features must hide the buttons again, not just leave them
  // as they were.
  Choose("hB8B", vp);
  for (const char* hidden : {"btnLightprint", "btnPrintLast", "Button3"})
    EXPECT_TRUE(Button(hidden)->isHidden()) << hidden;
}

}  // namespace
}  // namespace mwtest
