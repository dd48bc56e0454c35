// The printer-information and printer-state boxes of the printer panel, driven through their
// buttons against virtual printers over loopback TCP: what reaches the printer (its record), what the
// boxes show, and the boxes the user sees. Pauses are recorded, not slept.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/LangSeam.h"
#include "common/ScopedEnv.h"
#include "mainwindow/UiParts.h"
#include "platform/AnsiCodePage.h"
#include "platform/Clock.h"
#include "printer/CmdPort.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"
#include "support/RecordingClock.h"

namespace mwtest {
namespace {

using vprinter::Command;
using vprinter::Fault;

// The printer's record as lines: `getval name`, `setval name=value`, `do name`,
// `getkey id/size mode access`, `setkey id/size mode access=text` (trailing zero bytes dropped). The
// access byte is part of the line: a factory write sent with the user's access must not pass.
std::vector<std::string> Wire(const vprinter::VirtualPrinter& vp) {
  std::vector<std::string> out;
  for (const Command& c : vp.commands()) {
    switch (c.kind) {
      case Command::Kind::GetVal:
        out.push_back("getval " + c.name);
        break;
      case Command::Kind::SetVal:
        out.push_back("setval " + c.name + "=" + c.value);
        break;
      case Command::Kind::Do:
        out.push_back("do " + c.name);
        break;
      case Command::Kind::GetKey:
        out.push_back("getkey " + std::to_string(c.keyId) + "/" + std::to_string(c.size) + " mode " +
                      std::to_string(c.mode));
        break;
      case Command::Kind::SetKey: {
        std::string v = c.value;
        while (!v.empty() && v.back() == '\0') v.pop_back();
        out.push_back("setkey " + std::to_string(c.keyId) + "/" + std::to_string(c.size) + " mode " +
                      std::to_string(c.mode) + "=" + v);
        break;
      }
      default:
        out.push_back("other " + vprinter::describe(c));
    }
  }
  return out;
}

vprinter::Profile ProfileOf(const char* model) {
  if (const vprinter::Profile* p = vprinter::findProfile(model)) return *p;
  vprinter::Profile p = vprinter::defaultProfile();
  p.model = model;
  p.firmwareVersion = std::string(model) + " 1.0.0";
  p.values.clear();  // the factory serial number and counters
  return p;
}

vprinter::Profile WithVersion(vprinter::Profile p, const std::string& version) {
  p.firmwareVersion = version;
  return p;
}

QString Lang(const char* key) {
  return LangText(QString::fromLatin1(key));
}

class PrinterInfoTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    readTimeout = std::make_unique<ScopedEnv>("GEMESOK_PORT_READ_MS", "200");
  }
  void TearDown() override {
    clock.reset();
    MainWindowTest::TearDown();
  }

  // Starts the window (factory mode when asked) and waits for the start-up probe.
  void StartWindow(bool factoryMode = false) {
    SaveLastModelPort("hB8B", "4", Descriptor());
    if (factoryMode) gAccessLevel = 0;
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    clock = std::make_unique<plat::RecordingClock>();
  }

  // The model chosen as a user does, with `printer` as the port saved for it; the model is added to
  // the combo when the edition does not offer it. The printer's record starts empty afterwards.
  void Choose(const QString& model, vprinter::VirtualPrinter& printer) {
    SaveLastModelPort(model, "4", QString("NET,127.0.0.1,%1").arg(printer.tcpPort()));
    if (form->ComboBox5->findText(model) < 0) form->ComboBox5->addItem(model);
    const int target = form->ComboBox5->findText(model);
    const bool fromAbove = target > 0;
    form->ComboBox5->setCurrentIndex(fromAbove ? target - 1 : target + 1);
    form->ComboBox5->setFocus();
    QTest::keyClick(form->ComboBox5, fromAbove ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(form->ComboBox5->currentText(), model);
    printer.clearRecord();
    boxes.clear();
  }

  // Every box field set to a marker, so that what a read leaves alone shows.
  void MarkInfoBoxes() {
    form->txtVersion->setText("old version");
    form->txtNO->setText("old serial");
    form->txtCutTimes1->setText("old cutter");
    form->txtMileage1->setText("old length");
  }

  // The lines of the state box, as text for readable failures.
  std::vector<std::string> StatusLines() const {
    std::vector<std::string> out;
    const QString text = form->REStatus->toPlainText();
    if (!text.isEmpty())
      for (const QString& line : text.split('\n')) out.push_back(line.toStdString());
    return out;
  }

  TfrmSetTool* form = nullptr;
  std::unique_ptr<ScopedEnv> readTimeout;
  std::unique_ptr<plat::RecordingClock> clock;
};

// ---- Information: the wire names per model class and generation ----

struct InfoCase {
  const char* model;
  std::string version;  // the printer's version answer
  int permission;       // gPermissionValue at the click
  std::vector<std::string> wire;
  int generation;
  const char* serial;  // what txtNO shows then
  const char* cutter;
  const char* length;
};

void PrintTo(const InfoCase& c, std::ostream* os) {
  *os << c.model << " / " << c.version;
}

const InfoCase kInfoCases[] = {
    // Generation 1 by its "V20": counters by their generation-1 names, the serial number by key.
    {"tQ1V",
     "tQ1V V20.1.3",
     0,
     {"getval printer_version", "getval printer_version", "getkey 1/32 mode 1", "getval get_counter cut",
      "getval get_counter heat"},
     1,
     "TQ1V24010001",
     "87",
     "12.34"},
    // Generation 2 by its "V10".
    {"hB8B",
     "hB8B V10.2.0",
     0,
     {"getval printer_version", "getval version", "getval serial_no", "getval cutter_cnt", "getval mileage"},
     2,
     "HB8B24010001",
     "321",
     "313.56"},
    // The plug-in's permission takes the serial number to the key path.
    {"hB8B",
     "hB8B V10.2.0",
     1,
     {"getval printer_version", "getval version", "getkey 1/32 mode 1", "getval cutter_cnt",
      "getval mileage"},
     2,
     "HB8B24010001",
     "321",
     "313.56"},
    // Any answer is generation 1 for pM0.
    {"pM0",
     "pM0 FW1.0",
     0,
     {"getval printer_version", "getval printer_version", "getkey 1/32 mode 1", "getval get_counter cut",
      "getval get_counter heat"},
     1,
     "SN0000000001",
     "321",
     "25.40"},
    // The first family is asked "version"; its cutter counter without the feature.
    {"qG550 Plus",
     "qG550 Plus 1.0.8",
     0,
     {"getval version", "getval version", "getval serial_no", "getval cutter_cnt", "getval mileage"},
     2,
     "QG5524010001",
     "321",
     "313.56"},
    // X137 reads its serial number by key on generation 2.
    {"X137",
     "X137 2.0.1",
     0,
     {"getval printer_version", "getval version", "getkey 1/32 mode 1", "getval cutter_cnt",
      "getval mileage"},
     2,
     "X13724010001",
     "321",
     "313.56"},
    // ZN115 PLUS: no serial number; its cutter box shows the resettable length, both in short numbers.
    {"ZN115 PLUS",
     "ZN115 PLUS 3.0.2",
     0,
     {"getval printer_version", "getval version", "getval mileage_reset", "getval mileage"},
     2,
     "old serial",
     "123,45",
     "1270"},
    // hB8B Plus has no cutter counter.
    {"hB8B Plus",
     "hB8B Plus 1.0.0",
     0,
     {"getval printer_version", "getval version", "getval serial_no", "getval mileage"},
     2,
     "SN0000000001",
     "old cutter",
     "313.56"},
};

class InfoWireTable : public PrinterInfoTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoWireTable, AsksByTheModelsNamesAndShowsTheAnswers) {
  const InfoCase& c = GetParam();
  StartWindow();
  vprinter::VirtualPrinter printer(WithVersion(ProfileOf(c.model), c.version));
  printer.listenTcp(0);
  Choose(c.model, printer);
  gPermissionValue = c.permission;
  MarkInfoBoxes();

  form->btnGetPrinterInfo->click();

  EXPECT_EQ(Wire(printer), c.wire);
  EXPECT_EQ(gCmdGeneration, c.generation);
  EXPECT_EQ(form->txtVersion->text(), QString::fromStdString(c.version));
  EXPECT_EQ(form->txtNO->text(), c.serial);
  EXPECT_EQ(form->txtCutTimes1->text(), c.cutter);
  EXPECT_EQ(form->txtMileage1->text(), c.length);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_TRUE(form->btnGetPrinterInfo->isEnabled());
  EXPECT_FALSE(form->pnlWaiting->isVisible());
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the port is closed again";
}

INSTANTIATE_TEST_SUITE_P(Models, InfoWireTable, ::testing::ValuesIn(kInfoCases),
                         [](const ::testing::TestParamInfo<InfoCase>& info) {
                           std::string name = std::to_string(info.index) + "_" + info.param.model;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---- Information: the generation re-derived from the version reply ----

TEST_F(PrinterInfoTest, TheGenerationComesFromTheMarkersNotFromSimilarVersions) {
  StartWindow();
  struct Case {
    const char* version;
    int generation;
  };
  const Case cases[] = {{"tQ1V V20.1.3", 1}, {"tQ1V V10.2.0", 2}, {"tQ1V V21.0.3", 0},
                        {"tQ1V V2.1", 0},    {"tQ1V V1.9", 0},    {"tQ1V V100.4", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    vprinter::VirtualPrinter printer(WithVersion(ProfileOf("tQ1V"), c.version));
    printer.listenTcp(0);
    Choose("tQ1V", printer);
    form->btnGetPrinterInfo->click();
    EXPECT_EQ(gCmdGeneration, c.generation);
    // The generation picks the names that follow.
    const bool keys = c.generation == 1;
    EXPECT_EQ(Wire(printer), (std::vector<std::string>{"getval printer_version",
                                                       keys ? "getval printer_version" : "getval version",
                                                       keys ? "getkey 1/32 mode 1" : "getval serial_no",
                                                       keys ? "getval get_counter cut" : "getval cutter_cnt",
                                                       keys ? "getval get_counter heat" : "getval mileage"}));
  }
}

// ---- Information: the stop rule ----

TEST_F(PrinterInfoTest, ASilentSerialNumberLeavesTheLaterBoxesAsTheyWere) {
  StartWindow();
  Choose("hB8B", vp);
  Fault silent(Fault::Kind::Silence);
  silent.onlyName = "serial_no";
  vp.setFault(silent);
  MarkInfoBoxes();
  form->btnGetPrinterInfo->click();
  EXPECT_EQ(Wire(vp),
            (std::vector<std::string>{"getval printer_version", "getval version", "getval serial_no"}));
  EXPECT_EQ(form->txtVersion->text(), "hB8B V10.2.0");
  EXPECT_EQ(form->txtNO->text(), "old serial");
  EXPECT_EQ(form->txtCutTimes1->text(), "old cutter");
  EXPECT_EQ(form->txtMileage1->text(), "old length");
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(PrinterInfoTest, GenerationOneFallsBackToVersionAndStopsWhenThatIsSilentToo) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  printer.listenTcp(0);
  Choose("tQ1V", printer);  // generation 1 from here on
  Fault silent(Fault::Kind::Silence);
  silent.onlyName = "printer_version";
  printer.setFault(silent);
  MarkInfoBoxes();
  form->btnGetPrinterInfo->click();
  EXPECT_EQ(Wire(printer), (std::vector<std::string>{"getval printer_version", "getval printer_version",
                                                     "getval version", "getkey 1/32 mode 1",
                                                     "getval get_counter cut", "getval get_counter heat"}));
  EXPECT_EQ(form->txtVersion->text(), "tQ1V V20.1.3");
  EXPECT_EQ(form->txtMileage1->text(), "12.34");

  silent.onlyName.clear();
  printer.setFault(silent);
  printer.clearRecord();
  MarkInfoBoxes();
  form->btnGetPrinterInfo->click();
  EXPECT_EQ(Wire(printer),
            (std::vector<std::string>{"getval printer_version", "getval printer_version", "getval version"}));
  EXPECT_EQ(form->txtVersion->text(), "old version");
  EXPECT_EQ(form->txtNO->text(), "old serial");
  EXPECT_EQ(form->txtMileage1->text(), "old length");
}

TEST_F(PrinterInfoTest, ALengthThatIsNoNumberIsShownAsAnError) {
  StartWindow();
  Choose("hB8B", vp);
  Fault garbage(Fault::Kind::Garbage, -1, -1, "12a");
  garbage.onlyName = "mileage";
  vp.setFault(garbage);
  MarkInfoBoxes();
  form->btnGetPrinterInfo->click();
  EXPECT_EQ(form->txtCutTimes1->text(), "321");
  EXPECT_EQ(form->txtMileage1->text(), "old length");
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].title, Lang("_MSG_Title_Error"));
  EXPECT_EQ(errors[0].text, Lang("_Err_LengthNotNumber").replace("{0}", "12a"));
  EXPECT_TRUE(form->btnGetPrinterInfo->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(PrinterInfoTest, APortThatDoesNotOpenIsReportedAndTheWaitingPanelSaysSo) {
  StartWindow();
  uint16_t closedPort = 0;
  {
    vprinter::VirtualPrinter gone;
    closedPort = gone.listenTcp(0);
  }
  gCurrentPortText = QString("NET,127.0.0.1,%1").arg(closedPort);
  boxes.clear();
  MarkInfoBoxes();
  form->btnGetPrinterInfo->click();
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(errors[0].text.startsWith(Lang("_Err_OpenPort")));
  EXPECT_EQ(form->pnlWaiting->property("text").toString(), Lang("_Err_OpenPort"));
  EXPECT_FALSE(form->pnlWaiting->isVisible());
  EXPECT_TRUE(form->btnGetPrinterInfo->isEnabled());
  EXPECT_EQ(form->txtVersion->text(), "old version");
}

// ---- State ----

struct StatusCase {
  const char* model;
  std::string status;  // the printer's "printer_status" bytes
  std::vector<const char*> keys;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.model << " / " << c.status.size() << " bytes";
}

const StatusCase kStatusCases[] = {
    {"tQ1V", std::string(5, '\xFF'), {"PState0"}},
    {"hB8B", std::string("\xFF\xFF\xFF", 3), {"PState0"}},
    {"tQ1V", std::string("\xFD\xFF\xFF\xFF\xFF", 5), {"PState1"}},
    {"tQ1V",
     std::string(5, '\0'),
     {"PState1", "PState3", "Lang_PState_Printing", "PState5", "PState6", "PState7",
      "Lang_PState_LabelCalibrating", "PState9", "Lang_PState_MemoryWriteError", "Lang_PState_LabelSeizing",
      "PState13", "Lang_PState_RibbonNearEnd", "Lang_PState_PaperNearEnd", "PState16",
      "Lang_PState_MotorWrong"}},
    {"tQ1V", std::string("\xFF\xBF\xFF", 3), {"Lang_PState_RibbonNearEnd"}},
    {"hB8B", std::string("\xFF\xBF\xFF", 3), {"PState0"}},
    {"hN9Z", std::string("\xFF\xBF\xFF", 3), {"Lang_PState_WifiUnLink"}},
    {"qG550 Plus", std::string("\xF7\xBF\xFF", 3), {"PState3", "Lang_PState_WifiUnLink"}},
    // A reply cut after its first byte: the bytes that did not come report nothing.
    {"hB8B", std::string("\xFD", 1), {"PState1"}},
};

class StatusTable : public PrinterInfoTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTable, ShowsOneTextPerReportedCondition) {
  const StatusCase& c = GetParam();
  StartWindow();
  vprinter::VirtualPrinter printer(ProfileOf(c.model));
  printer.listenTcp(0);
  printer.setStatus(c.status);
  Choose(c.model, printer);
  form->REStatus->setPlainText("old state");

  form->btnGetState->click();

  std::vector<std::string> expected;
  for (const char* key : c.keys) expected.push_back(Lang(key).toStdString());
  EXPECT_EQ(StatusLines(), expected);
  const std::vector<std::string> wire = Wire(printer);
  ASSERT_EQ(wire.size(), 2u);
  EXPECT_EQ(wire[1], "getval printer_status");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_TRUE(form->btnGetState->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, StatusTable, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                           std::string name = std::to_string(info.index) + "_" + info.param.model;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A printer of the plain column still sends the tail of its version reply when the status is asked;
// the drain takes it, so the status bytes are the status.
TEST_F(PrinterInfoTest, TheDrainKeepsALateReplyFromBeingTakenForTheStatus) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("X137"));  // plain column, generation 2
  printer.listenTcp(0);
  printer.setStatus(std::string("\xFD\xFF\xFF", 3));
  Choose("X137", printer);
  // "X137 2.0.1" in pieces of 4 bytes, 120 ms apart: the version read ends after "X137".
  Fault pieces(Fault::Kind::Pieces, 4, 120);
  pieces.onlyName = "printer_version";
  printer.setFault(pieces);
  form->btnGetState->click();
  EXPECT_EQ(form->txtVersion->text(), "X137");
  EXPECT_EQ(StatusLines(), std::vector<std::string>{Lang("PState1").toStdString()});
}

TEST_F(PrinterInfoTest, GenerationZeroAsksNoStatus) {
  StartWindow();
  vprinter::VirtualPrinter printer(*vprinter::findProfile("gM5Z"));  // answers, but fits no generation
  printer.listenTcp(0);
  Choose("gM5Z", printer);
  form->REStatus->setPlainText("old state");
  form->btnGetState->click();
  EXPECT_EQ(Wire(printer), std::vector<std::string>{"getval printer_version"});
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].text, Lang("FormDownloadFont_ErrIO"));
  EXPECT_EQ(errors[0].title, Lang("_MSG_Title_Error"));
  EXPECT_EQ(form->REStatus->toPlainText(), "");
  EXPECT_TRUE(form->btnGetState->isEnabled());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_TRUE(WaitFor([&] { return !printer.connections().back().open; })) << "the port is closed";
}

TEST_F(PrinterInfoTest, AStatePortThatDoesNotOpenOnlyReEnablesTheButton) {
  StartWindow();
  uint16_t closedPort = 0;
  {
    vprinter::VirtualPrinter gone;
    closedPort = gone.listenTcp(0);
  }
  gCurrentPortText = QString("NET,127.0.0.1,%1").arg(closedPort);
  boxes.clear();
  form->REStatus->setPlainText("old state");
  form->btnGetState->click();
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(form->REStatus->toPlainText(), "");
  EXPECT_TRUE(form->btnGetState->isEnabled());
}

// ---- Serial-number write ----

struct SerialCase {
  const char* model;
  bool factoryMode;
  int permission;
  std::vector<std::string> wire;
};

void PrintTo(const SerialCase& c, std::ostream* os) {
  *os << c.model << (c.factoryMode ? " / factory" : "") << (c.permission ? " / permission" : "");
}

// Typed with blanks around it: the key path sends it trimmed, the text path as typed.
const char kTyped[] = "  SN-42  ";

const SerialCase kSerialCases[] = {
    {"tQ1V",
     true,
     0,
     {"getval printer_version", "do unlock_para", "setkey 1/32 mode 0=SN-42", "do save_param_zone",
      "do reset_printer"}},
    {"tQ1V",
     false,
     0,
     {"getval printer_version", "setkey 1/32 mode 1=SN-42", "do save_param_zone", "do reset_printer"}},
    {"hB8B", true, 0, {"getval printer_version", "setval serial_no=  SN-42  ", "do reset_printer"}},
    {"hB8B", true, 1, {"getval printer_version", "setkey 1/32 mode 0=SN-42", "do reset_printer"}},
    {"X137",
     true,
     0,
     {"getval printer_version", "do unlock_para", "setkey 1/32 mode 0=SN-42", "do save_param_zone",
      "do reset_printer"}},
    {"X137",
     false,
     0,
     {"getval printer_version", "setkey 1/32 mode 1=SN-42", "do save_param_zone", "do reset_printer"}},
    {"qG550 Plus", true, 0, {"getval version", "setkey 1/32 mode 0=SN-42", "do reset_printer"}},
    {"hN9Z",
     true,
     0,
     {"getval printer_version", "setval serial_no=  SN-42  ", "do save_param_zone", "do reset_printer"}},
};

class SerialWriteTable : public PrinterInfoTest, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(SerialWriteTable, SendsTheStepsOfTheModelAndConfirms) {
  const SerialCase& c = GetParam();
  StartWindow(c.factoryMode);
  vprinter::VirtualPrinter printer(ProfileOf(c.model));
  printer.listenTcp(0);
  Choose(c.model, printer);
  gPermissionValue = c.permission;
  gAccessLevel = c.factoryMode ? 0 : 1;
  form->txtNO->setText(kTyped);

  form->Button11->click();

  // The writes get no answer, so the printer may still be reading them.
  EXPECT_TRUE(printer.waitForCommands(c.wire.size()));
  EXPECT_EQ(Wire(printer), c.wire);
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
  EXPECT_EQ(boxes.boxes()[0].title, Lang("_MSG_Title_Message"));
  EXPECT_EQ(boxes.boxes()[0].text, Lang("msgSSC") + "\r\n" + Lang("msgSRP"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, SerialWriteTable, ::testing::ValuesIn(kSerialCases),
                         [](const ::testing::TestParamInfo<SerialCase>& info) {
                           std::string name = std::to_string(info.index) + "_" + info.param.model;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(PrinterInfoTest, ABlankSerialNumberSendsNothing) {
  StartWindow(true);
  Choose("hB8B", vp);
  const size_t connections = vp.connections().size();
  for (const char* blank : {"", "   "}) {
    form->txtNO->setText(blank);
    form->Button11->click();
  }
  EXPECT_TRUE(Wire(vp).empty());
  EXPECT_EQ(vp.connections().size(), connections) << "not even the port was opened";
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(PrinterInfoTest, ASerialNumberThatCannotTravelIsRefusedBeforeAnythingIsSent) {
  StartWindow(true);
  Choose("hB8B", vp);
  const size_t connections = vp.connections().size();
  for (const QString& bad :
       {QString("SN\"42"), QString("SN\r42"), QString("SN\n42"), QString("SN") + QChar(0) + QString("42")}) {
    SCOPED_TRACE(bad.toStdString());
    boxes.clear();
    form->txtNO->setText(bad);
    ASSERT_EQ(form->txtNO->text(), bad) << "the edit keeps what it was given";
    form->WriteSerialNo();
    const QList<BoxRequest> errors = Boxes(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(errors[0].text, Lang("_Err_SerialNoChars"));
    EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty());
  }
  EXPECT_TRUE(Wire(vp).empty());
  EXPECT_EQ(vp.connections().size(), connections);
}

// On the key path the serial number is a key text of 32 bytes: one byte more is refused whole,
// the box naming the item, before any frame (a cut would keep another number, and in a two-byte
// code page half a character); 32 bytes go whole. The text path has no frame to fit: the same
// 33 bytes go as typed.
TEST_F(PrinterInfoTest, AKeyPathSerialNumberLongerThanItsFrameIsRefusedWhole) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  StartWindow(true);
  const QString han(QChar(0x4E2D));  // two bytes in code page 936
  const struct {
    const char* name;
    const char* model;
    QString typed;
    bool sent;
  } cases[] = {{"33 bytes by key", "tQ1V", QString(33, QLatin1Char('S')), false},
               {"32 bytes by key", "tQ1V", QString(32, QLatin1Char('S')), true},
               {"a two-byte character past the 32nd byte", "tQ1V", QString(31, QLatin1Char('S')) + han, false},
               {"sixteen two-byte characters", "tQ1V", QString(16, han.at(0)), true},
               {"33 bytes as text", "hB8B", QString(33, QLatin1Char('S')), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vprinter::VirtualPrinter printer(ProfileOf(c.model));
    printer.listenTcp(0);
    Choose(c.model, printer);
    gAccessLevel = 1;
    const size_t connections = printer.connections().size();
    form->txtNO->setText(c.typed);
    form->Button11->click();
    if (!c.sent) {
      EXPECT_TRUE(Wire(printer).empty());
      EXPECT_EQ(printer.connections().size(), connections) << "not even the port was opened";
      ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
      EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
      EXPECT_EQ(boxes.boxes()[0].text, "Serial number is longer than 32 bytes and cannot be sent.");
      continue;
    }
    const std::string ansi = plat::ToAnsi(c.typed).toStdString();
    const std::vector<std::string> wire =
        QByteArray(c.model) == "tQ1V"
            ? std::vector<std::string>{"getval printer_version", "setkey 1/32 mode 1=" + ansi, "do save_param_zone",
                                       "do reset_printer"}
            : std::vector<std::string>{"getval printer_version", "setval serial_no=" + ansi, "do reset_printer"};
    EXPECT_TRUE(printer.waitForCommands(wire.size()));
    EXPECT_EQ(Wire(printer), wire);
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
  }
}

// A step whose write fails is named in an error box, and there is no success box; the other
// steps are still made.
TEST_F(PrinterInfoTest, AFailedStepIsNamedInsteadOfTheSuccessBox) {
  StartWindow(true);
  vprinter::VirtualPrinter printer(*vprinter::findProfile("X137"));
  printer.listenTcp(0);
  Choose("X137", printer);
  gAccessLevel = 0;
  form->txtNO->setText("SN-42");
  for (const char* failing : {"save_param_zone", "unlock_para"}) {
    SCOPED_TRACE(failing);
    printer.clearRecord();
    boxes.clear();
    // The write of that one frame fails at the port; every other frame goes to the printer.
    const QByteArray marker(failing);
    const CmdPortIo previous = SetCmdPortIo(
        {[marker](const QByteArray& frame) { return frame.contains(marker) ? 1014 : SdkPortWrite(frame); },
         {},
         {}});
    form->Button11->click();
    SetCmdPortIo(previous);
    const std::vector<std::string> all{"getval printer_version", "do unlock_para", "setkey 1/32 mode 0=SN-42",
                                       "do save_param_zone", "do reset_printer"};
    std::vector<std::string> sent;
    for (const std::string& line : all)
      if (line.find(failing) == std::string::npos) sent.push_back(line);
    EXPECT_TRUE(printer.waitForCommands(sent.size()));
    EXPECT_EQ(Wire(printer), sent);
    ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
    EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.boxes()[0].text, Lang("_Err_SerialNoStep").replace("{0}", failing));
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
}

TEST_F(PrinterInfoTest, ASerialWriteToAnUnknownGenerationSendsNothingMore) {
  StartWindow(true);
  vprinter::VirtualPrinter printer(*vprinter::findProfile("gM5Z"));
  printer.listenTcp(0);
  Choose("gM5Z", printer);
  form->txtNO->setText("SN-42");
  form->Button11->click();
  EXPECT_EQ(Wire(printer), std::vector<std::string>{"getval printer_version"});
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].text, Lang("FormDownloadFont_ErrIO"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

}  // namespace
}  // namespace mwtest
