// The production-line dialog in factory mode against the virtual printer: what it reads when it
// opens, what it writes on the set button, its refusals and failures, and the list editor over
// the pick-list files beside the program.
#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSet>
#include <ostream>

#include "ParamPageFixture.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlConstLangVar.h"
#include "common/ScopedEnv.h"
#include "mainwindow/ModalDriver.h"
#include "parameters/PickListEditor.h"
#include "parameters/ProductionLineDialog.h"
#include "platform/AnsiCodePage.h"

namespace ptest {
namespace {

using mwtest::WhenModalShown;

class ProductionLine : public ParamPageTest {
 protected:
  // The window started as "-Factory" starts it, on the printer's model and port.
  // edition: the OemCo whose model list holds the model (empty: the maker's own).
  TfrmSetTool* StartFactory(vprinter::VirtualPrinter& printer, const char* model,
                            const QString& edition = {}) {
    const QString descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
    SaveLastModelPort(model, "4", descriptor);
    InstallProgramHooks(edition);
    window = qobject_cast<TfrmSetTool*>(RunStartUpSteps({"gemesok-utility", "-Factory"}));
    if (!window) return nullptr;
    RunStartUpTimerOut(window);
    EXPECT_TRUE(WaitFor([&] { return !window->timStartUp->isActive(); }));
    EXPECT_EQ(window->ComboBox5->currentText(), model);
    EXPECT_EQ(gAccessLevel, 0);
    // An edition keeps the ports in its own folder.
    if (gCurrentPortText.get() != descriptor && gGlobalVar && gGlobalVar->EditionProfile) {
      const QString file = gGlobalVar->EditionProfile->OcUserDataDir + "PrtConfig_SysPm.ini";
      EXPECT_TRUE(
          plat::WriteProfileString(file, "SysPm_LastPrtPort", QString(model) + "_LastPortTypeId", "4"));
      EXPECT_TRUE(
          plat::WriteProfileString(file, "SysPm_LastPrtPort", QString(model) + "_LastPrtPort", descriptor));
      window->ComboBox5Change();
      EXPECT_EQ(gCurrentPortText.get(), descriptor);
    }
    QFile::remove(PrtInfoFile());
    WriteFile("PrinterList_ZHeadClose.txt", "HB8B\r\n\r\ntQ1V\r\nX137\r\n");
    WriteFile("Manufacturer.txt", "Acme\r\nGemesok\r\n");
    WriteFile("HeadFactory.txt", "FilmCo\r\n");
    WriteFile("PrinterList.ini", "[gemesok]\r\nPL=Desk 4T,Ship 4X\r\n[Acme]\r\nPL=A1,A2\r\n");
    // The dialog's icon beside the program (its absence has a box of its own).
    EXPECT_TRUE(QDir(programDir).mkpath(QStringLiteral("icon")));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkBlue);
    EXPECT_TRUE(icon.save(programDir + QStringLiteral("icon/icon16.ico"), "PNG"));
    clock = std::make_unique<plat::RecordingClock>();
    boxes.clear();
    return window;
  }
  void WriteFile(const char* name, const QByteArray& bytes) const {
    QFile f(programDir + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray FileBytes(const char* name) const {
    QFile f(programDir + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // Opens the dialog from the parameter page and runs the step on it once it is up (its show's
  // reads done); the dialog is closed after the step.
  bool OpenDialog(const std::function<void(TForm5&)>& step) {
    bool ran = false;
    WhenModalShown(
        [&](QDialog& d) {
          auto* form = dynamic_cast<TForm5*>(&d);
          ASSERT_NE(form, nullptr);
          step(*form);
        },
        &ran);
    window->Button9Click();
    return ran;
  }
  template <class T>
  static T* In(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static QString Shown(QWidget& w, const char* combo) { return In<QComboBox>(w, combo)->currentText(); }
  static int Entry(QWidget& w, const char* group) {
    for (int i = 0; i < 2; ++i)
      if (In<QRadioButton>(w, (std::string(group) + "_" + std::to_string(i)).c_str())->isChecked()) return i;
    return -1;
  }
  static void SetEntry(QWidget& w, const char* group, int entry) {
    In<QRadioButton>(w, (std::string(group) + "_" + std::to_string(entry)).c_str())->setChecked(true);
  }
  static void Tick(QWidget& w, const char* box) { In<QCheckBox>(w, box)->setChecked(true); }
  // The commands of the printer after the version query: one word each.
  static std::vector<std::string> Sent(const vprinter::VirtualPrinter& p) {
    std::vector<std::string> out;
    for (const Command& c : p.commands()) {
      if (c.kind == Command::Kind::GetVal && c.name != "printer_version" && c.name != "version")
        out.push_back("get " + c.name);
      if (c.kind == Command::Kind::GetKey) out.push_back("get #" + std::to_string(c.keyId));
      if (c.kind == Command::Kind::SetVal) out.push_back(c.name + "=" + c.value);
      if (c.kind == Command::Kind::SetKey) {
        std::string v = c.value;
        if (c.keyId == 501) v = QByteArray::fromStdString(c.value).toHex().toStdString();
        while (c.keyId != 501 && !v.empty() && v.back() == '\0') v.pop_back();
        out.push_back("#" + std::to_string(c.keyId) + "=" + v);
      }
      if (c.kind == Command::Kind::Do) out.push_back("do " + c.name);
    }
    return out;
  }
  // The port probe's outcome, as the probe after a write leaves it ("none": no probe ran).
  QString ProbeResult() const {
    return plat::ReadProfileString(PrtInfoFile(), gKotugiVar->PrtInfoSec_OpenPort,
                                   gKotugiVar->PrtInfoKey_OpenPortRes, "none");
  }
  QStringList ErrorTexts() const {
    QStringList out;
    for (const BoxRequest& b : Boxes(BoxKind::Error)) out << b.text;
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(ProductionLine, KeyPrinterReadsAndWritesEveryRowByKey) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartFactory(printer, "tQ1V"), nullptr);
  printer.store().set("#3", "gemesok");
  printer.store().set("#8", "TQ1V");      // the model list holds "tQ1V": matched without regard to case
  printer.store().set("#501", "2");       // serial page on, Ethernet page off
  printer.store().set("#258", "filmco");  // the head-film list holds "FilmCo": exact, so added
  printer.clearRecord();
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    EXPECT_EQ(Sent(printer),
              Lines({"get #8", "get #258", "get #3", "get #4", "get #11", "get #514", "get #501"}));
    EXPECT_EQ(Shown(d, "cmbZHeadClose"), "tQ1V");
    EXPECT_EQ(In<QComboBox>(d, "cmbZHeadClose")->count(), 3);  // the empty line is no model
    EXPECT_EQ(Shown(d, "ComboBox3"), "filmco");
    EXPECT_EQ(In<QComboBox>(d, "ComboBox3")->count(), 2);
    EXPECT_EQ(Shown(d, "ComboBox1"), "gemesok");  // "Gemesok" is another name
    EXPECT_EQ(Shown(d, "ComboBox2"), "Desk 4T");  // from the manufacturer's printer names
    EXPECT_EQ(In<QComboBox>(d, "ComboBox2")->count(), 2);
    EXPECT_EQ(Shown(d, "ComboBox4"), "LCD-128");
    EXPECT_TRUE(In<QComboBox>(d, "ComboBox3")->isVisibleTo(&d));
    EXPECT_FALSE(In<QComboBox>(d, "ComboBox5")->isVisibleTo(&d));
    EXPECT_EQ(Entry(d, "gpbSW_Eth"), 0);
    EXPECT_EQ(Entry(d, "gpbSW_Com"), 1);
    EXPECT_EQ(gPortOpenFlag.load(), 0);

    printer.clearRecord();
    for (const char* box : {"chkPrtName", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"}) Tick(d, box);
    SetEntry(d, "gpbSW_Eth", 1);
    SetEntry(d, "gpbSW_Com", 0);
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    EXPECT_EQ(Sent(printer),
              Lines({"do unlock_para", "#258=filmco", "#11=LCD-128", "#3=gemesok", "#4=Desk 4T", "#8=tQ1V",
                     "#501=01000000", "do save_param_zone", "do reset_printer"}));
    EXPECT_EQ(BoxesText().toStdString(),
              "[" + LangText("_MSG_Title_Message").toStdString() + "] 设置成功！\n");
    EXPECT_TRUE(d.FWriteTried);

    // Both pages on: the word is 3.
    printer.clearRecord();
    SetEntry(d, "gpbSW_Com", 1);
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    const Lines sent = Sent(printer);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "#501=03000000"), sent.end());
  }));
  // The write was tried: the opener waits for the restart and probes the port.
  const auto sleeps = clock->sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1000u), sleeps.end());
  EXPECT_EQ(ProbeResult(), "Succ");
}

// The word keeps the bits the dialog does not show.
TEST_F(ProductionLine, SwitchWordKeepsTheBitsItDoesNotShow) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartFactory(printer, "tQ1V"), nullptr);
  printer.store().set("#501", std::to_string(0x00010003));
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    EXPECT_EQ(Entry(d, "gpbSW_Eth"), 1);
    EXPECT_EQ(Entry(d, "gpbSW_Com"), 1);
    printer.clearRecord();
    SetEntry(d, "gpbSW_Eth", 0);
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    const Lines sent = Sent(printer);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "#501=02000100"), sent.end());
  }));
}

struct TextCase {
  const char* model;
  std::vector<std::pair<std::string, std::string>> preset;
  Lines reads;  // after the version query
  const char *modelShown, *companyShown, *nameShown;
  int eth, com;
  Lines writes;  // model, company and printer name ticked; Ethernet page on, serial off
  const char* edition = "";
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.model << (*c.edition ? std::string(" in ") + c.edition : std::string());
}

class TextPrinters : public ProductionLine, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextPrinters, ReadAndWriteTheTextSettings) {
  const TextCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  ASSERT_NE(StartFactory(printer, c.model, QString::fromLatin1(c.edition)), nullptr);
  for (const auto& [k, v] : c.preset) printer.store().set(k, v);
  printer.clearRecord();
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    // The reads after the printer name (screen, switches) still have their port.
    EXPECT_EQ(Sent(printer), c.reads);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    EXPECT_EQ(Shown(d, "cmbZHeadClose").toStdString(), c.modelShown);
    EXPECT_EQ(Shown(d, "ComboBox1").toStdString(), c.companyShown);
    EXPECT_EQ(Shown(d, "ComboBox2").toStdString(), c.nameShown);
    EXPECT_EQ(Entry(d, "gpbSW_Eth"), c.eth);
    EXPECT_EQ(Entry(d, "gpbSW_Com"), c.com);
    EXPECT_EQ(gPortOpenFlag.load(), 0);
    printer.clearRecord();
    for (const char* box : {"chkPrtName", "CheckBox1", "CheckBox2"}) Tick(d, box);
    SetEntry(d, "gpbSW_Eth", 1);
    SetEntry(d, "gpbSW_Com", 0);
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    EXPECT_EQ(Sent(printer), c.writes);
    EXPECT_EQ(ErrorTexts(), QStringList());
  }));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ProdLineModels, TextPrinters,
    ::testing::Values(
        // Both name lists: "printer" is the model, "model" the printer name; the model row ignores case.
        TextCase{"hB8B",
                 {{"printer", "hb8b"}, {"model", "Ship 4X"}},
                 {"get printer", "get company", "get model", "get sw_ether", "get sw_com"},
                 "HB8B",
                 "gemesok",
                 "Ship 4X",
                 1,
                 0,
                 {"company=gemesok", "model=Ship 4X", "printer=HB8B", "sw_ether=on", "sw_com=off",
                  "do save_param_zone", "do reset_printer"}},
        // Its name on "model" loses four characters; the Ethernet switch is "eth_switch" in any case.
        TextCase{"hN9Z",
                 {{"eth_switch", "ON"}, {"sw_com", "ON"}},
                 {"get printer", "get company", "get model", "get eth_switch", "get sw_com"},
                 "hN9Z",
                 "gemesok",
                 "Ship 4X",
                 1,
                 0,
                 {"company=gemesok", "model=Ship 4X", "printer=hN9Z", "eth_switch=on", "sw_com=off",
                  "do save_param_zone", "do reset_printer"}},
        // The screen name is "lcd_model"; the printer name is "printer_name".
        TextCase{
            "rT2D",
            {},
            {"get printer", "get company", "get printer_name", "get lcd_model", "get sw_ether", "get sw_com"},
            "rT2D",
            "gemesok",
            "Desk 2T",
            1,
            0,
            {"company=gemesok", "printer_name=Desk 2T", "printer=rT2D", "sw_ether=on", "sw_com=off",
             "do save_param_zone", "do reset_printer"}},
        // The key-only model reads and writes the identity by key on its text generation; it has no
        // self-test switches (no entry shown) and no model row of its own to read, so its ticked model
        // row has no value to send.
        TextCase{"X137",
                 {{"#4", "Desk 4T"}},
                 {"get #3", "get #4"},
                 "",
                 "gemesok",
                 "Desk 4T",
                 -1,
                 -1,
                 {"do unlock_para", "#3=gemesok", "#4=Desk 4T", "do save_param_zone", "do reset_printer"},
                 "gemesok_FEBILE"}),
    [](const auto& info) {
      std::string n = info.param.model;
      n.erase(std::remove_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(uint8_t(ch)); }),
              n.end());
      return n;
    });

TEST_F(ProductionLine, FirstFamilyCannotChangeItsModelAndWritesByKey) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("qG550 Plus"));
  ASSERT_NE(StartFactory(printer, "qG550 Plus"), nullptr);
  printer.clearRecord();
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    EXPECT_FALSE(In<QCheckBox>(d, "chkPrtName")->isEnabled());
    EXPECT_FALSE(In<QComboBox>(d, "cmbZHeadClose")->isEnabled());
    EXPECT_TRUE(In<QLineEdit>(d, "txtSupport_PrtModelB")->isVisibleTo(&d));
    EXPECT_FALSE(In<QGroupBox>(d, "gpbSW_Eth")->isEnabled());
    EXPECT_EQ(In<QLineEdit>(d, "txtSupport_SW_Eth")->text(), LangText("Lang_All_00010023_11"));
    EXPECT_EQ(Shown(d, "ComboBox1"), "gemesok");
    printer.clearRecord();
    Tick(d, "CheckBox1");
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_TRUE(Received(printer, "do reset_printer"));
    // No switch group offered: none written (its "disabled" entry would switch the page off).
    EXPECT_EQ(Sent(printer), Lines({"#3=gemesok", "do save_param_zone", "do reset_printer"}));
  }));
}

TEST_F(ProductionLine, EmptyTickedPrinterNameSendsNothing) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    printer.clearRecord();
    boxes.clear();
    Tick(d, "CheckBox2");
    In<QComboBox>(d, "ComboBox2")->setCurrentIndex(-1);
    In<QComboBox>(d, "ComboBox2")->setEditText(QString());
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_EQ(ErrorTexts(), QStringList({"打印机名称不能为空！"}));
    EXPECT_FALSE(d.FWriteTried);
  }));
  EXPECT_TRUE(printer.commands().empty());
  // Nothing was written, so no probe follows.
  EXPECT_EQ(ProbeResult(), "none");
}

// A key-path text goes in a key text of 32 bytes: one byte more is refused whole before anything
// is sent, the box naming the row (a cut would keep another text in the printer, and in a two-byte
// code page half a character); 32 bytes go whole, and so do sixteen characters of two bytes.
TEST_F(ProductionLine, AKeyTextLongerThanItsFrameIsRefusedWholeBeforeAnyFrame) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartFactory(printer, "tQ1V"), nullptr);
  const QString han(QChar(0x4E2D));  // two bytes in code page 936
  const struct {
    const char* box;
    const char* combo;
    uint16_t key;
    const char* caption;
  } rows[] = {{"chkPrtName", "cmbZHeadClose", 8, "Model name"},
              {"CheckBox1", "ComboBox1", 3, "Manufacturer"},
              {"CheckBox2", "ComboBox2", 4, "Printer name"},
              {"CheckBox3", "ComboBox3", 258, "Print-head film manufacturer"},
              {"CheckBox4", "ComboBox4", 11, "Screen name"}};
  const struct {
    const char* name;
    QString text;
    bool sent;
  } texts[] = {{"33 bytes", QString(33, QLatin1Char('A')), false},
               {"32 bytes", QString(32, QLatin1Char('A')), true},
               {"a two-byte character past the 32nd byte", QString(31, QLatin1Char('A')) + han, false},
               {"sixteen two-byte characters", QString(16, han.at(0)), true}};
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    for (const auto& row : rows) {
      for (const auto& t : texts) {
        SCOPED_TRACE(std::string(row.combo) + ", " + t.name);
        for (const auto& other : rows) In<QCheckBox>(d, other.box)->setChecked(other.box == row.box);
        In<QComboBox>(d, row.combo)->setEditText(t.text);
        printer.clearRecord();
        boxes.clear();
        d.FWriteTried = false;
        QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
        if (!t.sent) {
          EXPECT_EQ(ErrorTexts(), QStringList{QStringLiteral("%1 is longer than 32 bytes and cannot be sent.")
                                                  .arg(QString::fromLatin1(row.caption))});
          EXPECT_TRUE(printer.commands().empty()) << "not even the unlock";
          EXPECT_FALSE(d.FWriteTried) << "refused as an input, so no probe follows";
          continue;
        }
        EXPECT_TRUE(Received(printer, "do reset_printer"));
        const std::string whole = "#" + std::to_string(row.key) + "=" + plat::ToAnsi(t.text).toStdString();
        const Lines sent = Sent(printer);
        EXPECT_NE(std::find(sent.begin(), sent.end(), whole), sent.end());
        EXPECT_TRUE(ErrorTexts().isEmpty()) << BoxesText().toStdString();
      }
    }
  }));
}

TEST_F(ProductionLine, FailedWriteSaysSoAndTheProbeFollows) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    boxes.clear();
    Tick(d, "CheckBox1");
    // The port is open when the link breaks: the first send of the write fails.
    ASSERT_TRUE(OpenPortIfClosed());
    ASSERT_TRUE(printer.waitForConnections(printer.connections().size()));
    printer.setFault(vprinter::Fault(vprinter::Fault::Kind::RefuseWrite));
    QTest::mouseClick(In<QPushButton>(d, "btnIPOK"), Qt::LeftButton);
    EXPECT_EQ(ErrorTexts(), QStringList({"设置失败！"}));
    // The write did not open the port: it leaves it to the step that did.
    EXPECT_EQ(gPortOpenFlag.load(), -1);
    ClosePortQuiet();
    printer.setFault(vprinter::Fault(vprinter::Fault::Kind::None));
  }));
  EXPECT_EQ(ProbeResult(), "Succ");
}

TEST_F(ProductionLine, AMissingIconFileGivesItsBoxAndTheDialogStillOpens) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  const QString icon = programDir + QStringLiteral("icon/icon16.ico");
  ASSERT_TRUE(QFile::remove(icon));
  boxes.clear();
  EXPECT_TRUE(OpenDialog([](TForm5&) {}));
  const QString box = "The operation was interrupted: cannot load " + icon + " (ERRNO:20191009_174801)";
  int shown = 0;
  for (const BoxRequest& b : Boxes(BoxKind::Info)) shown += b.text == box;
  EXPECT_EQ(shown, 1) << BoxesText().toStdString();
}

TEST_F(ProductionLine, SilentPrinterOpensNoDialog) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("gM5Z"));
  ASSERT_NE(StartFactory(printer, "gM5Z"), nullptr);
  // No driver is armed: a dialog that opened would hold the test in its event loop.
  window->Button9Click();
  EXPECT_EQ(window->findChild<QDialog*>("Form5"), nullptr);
  EXPECT_EQ(ErrorTexts(), QStringList({LangText("FormDownloadFont_ErrIO")}));
}

TEST_F(ProductionLine, TextReadWithoutReplyEndsTheShow) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  vprinter::Fault silent(vprinter::Fault::Kind::Silence);
  silent.onlyName = "company";
  printer.setFault(silent);
  printer.clearRecord();
  ASSERT_TRUE(OpenDialog([&](TForm5&) {
    EXPECT_EQ(ErrorTexts(), QStringList({LangText("_Err_ReadData")}));
    EXPECT_EQ(Sent(printer), Lines({"get printer", "get company"}));
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }));
}

TEST_F(ProductionLine, ChoosingAModelSetsTheSwitchesByItsFeature) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  WriteFile("PrinterList_ZHeadClose.txt", "hB8B\r\nqG550 Plus\r\n");
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    auto* models = In<QComboBox>(d, "cmbZHeadClose");
    Choose(models, models->findText("qG550 Plus"));
    EXPECT_EQ(Entry(d, "gpbSW_Eth"), 0);
    Choose(models, models->findText("hB8B"));
    EXPECT_EQ(Entry(d, "gpbSW_Eth"), 1);
    EXPECT_EQ(Entry(d, "gpbSW_Com"), 1);
  }));
}

TEST_F(ProductionLine, ManufacturerChoiceAndEntryRules) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  WriteFile("Manufacturer.txt", "Acme\r\n\r\nGemesok\r\n");
  WriteFile("ScreenName.txt", "  \r\nTFT-1\r\n");
  printer.store().set("company", "");  // answers nothing: the show ends at the manufacturer
  ASSERT_TRUE(OpenDialog([&](TForm5& d) {
    auto* makers = In<QComboBox>(d, "ComboBox1");
    EXPECT_EQ(makers->count(), 3);  // that reader keeps the empty line
    EXPECT_EQ(makers->itemText(1), "");
    boxes.clear();
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(In<QComboBox>(d, "ComboBox2"), &in);
    EXPECT_EQ(Boxes(BoxKind::Info).size(), 1);
    Choose(makers, makers->findText("Acme"));
    auto* names = In<QComboBox>(d, "ComboBox2");
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->itemText(1), "A2");
    boxes.clear();
    QCoreApplication::sendEvent(names, &in);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // The screen list leaves out its blank first line.
    auto* screens = In<QComboBox>(d, "ComboBox4");
    QCoreApplication::sendEvent(screens, &in);
    EXPECT_EQ(screens->count(), 1);
    EXPECT_EQ(screens->itemText(0), "TFT-1");
  }));
}

// ---- The list editor ----

class PickListEditing : public ProductionLine {
 protected:
  // Opens the editor of the row's list from the dialog, runs the step in it, and closes both.
  void Edit(const char* button, const std::function<void(TForm4&)>& step) {
    ASSERT_TRUE(OpenDialog([&](TForm5& d) {
      bool ran = false;
      WhenModalShown(
          [&](QDialog& e) {
            auto* editor = dynamic_cast<TForm4*>(&e);
            ASSERT_NE(editor, nullptr);
            step(*editor);
          },
          &ran);
      QTest::mouseClick(In<QPushButton>(d, button), Qt::LeftButton);
      EXPECT_TRUE(ran);
      after(d);
    }));
  }
  void Add(TForm4& e, const QString& text) {
    In<QLineEdit>(e, "Edit1")->setText(text);
    QTest::mouseClick(In<QPushButton>(e, "btnIPOK"), Qt::LeftButton);
  }
  std::function<void(TForm5&)> after = [](TForm5&) {};
};

TEST_F(PickListEditing, AddKeepsTheFileSortedAndRefusesADuplicate) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  Edit("Button1", [&](TForm4& e) {
    EXPECT_EQ(e.windowTitle(), LangText("lblFactoryName") + " " + LangText("lblEdit"));
    EXPECT_EQ(e.Items(), QStringList({"Acme", "Gemesok"}));
    Add(e, "  Beta ");
  });
  EXPECT_EQ(FileBytes("Manufacturer.txt"), QByteArray("Acme\r\nBeta\r\nGemesok\r\n"));
  boxes.clear();
  Edit("Button1", [&](TForm4& e) { Add(e, "Beta"); });
  EXPECT_EQ(ErrorTexts(), QStringList({"添加的项目已存在！"}));
  EXPECT_EQ(FileBytes("Manufacturer.txt"), QByteArray("Acme\r\nBeta\r\nGemesok\r\n"));
  // A near name is another item.
  Edit("Button1", [&](TForm4& e) { Add(e, "beta"); });
  EXPECT_EQ(FileBytes("Manufacturer.txt"), QByteArray("Acme\r\nBeta\r\nGemesok\r\nbeta\r\n"));
}

TEST_F(PickListEditing, DeleteAllLeavesOneEmptyLineThatReadsAsNoItem) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  // Cancel (the default button) keeps the list.
  Edit("btnZHeadClose", [&](TForm4& e) { QTest::mouseClick(In<QPushButton>(e, "Button2"), Qt::LeftButton); });
  EXPECT_EQ(FileBytes("PrinterList_ZHeadClose.txt"), QByteArray("HB8B\r\n\r\ntQ1V\r\nX137\r\n"));
  ASSERT_EQ(Boxes(BoxKind::Question).size(), 1);
  EXPECT_EQ(Boxes(BoxKind::Question)[0].text, "是否确定删除？");
  EXPECT_EQ(Boxes(BoxKind::Question)[0].defaultButton, BoxCancel);
  boxes.queueAnswer(BoxAnswer{BoxOk, QString()});
  after = [&](TForm5& d) { EXPECT_EQ(In<QComboBox>(d, "cmbZHeadClose")->count(), 0); };
  Edit("btnZHeadClose", [&](TForm4& e) { QTest::mouseClick(In<QPushButton>(e, "Button2"), Qt::LeftButton); });
  EXPECT_EQ(FileBytes("PrinterList_ZHeadClose.txt"), QByteArray("\r\n"));
  after = [](TForm5&) {};
  Edit("btnZHeadClose", [&](TForm4& e) { EXPECT_EQ(e.Items(), QStringList()); });
}

TEST_F(PickListEditing, DeleteOneAndThePrinterNamesOfAManufacturer) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartFactory(printer, "hB8B"), nullptr);
  boxes.queueAnswer(BoxAnswer{BoxOk, QString()});
  Edit("Button2", [&](TForm4& e) {
    EXPECT_EQ(e.FManufacturer, "gemesok");
    auto* list = In<QListWidget>(e, "ListBox1");
    list->setCurrentRow(0);
    QTest::mouseClick(In<QPushButton>(e, "Button1"), Qt::LeftButton);
  });
  EXPECT_EQ(plat::ReadProfileString(programDir + "PrinterList.ini", "gemesok", "PL", "?"), "Ship 4X");
  EXPECT_EQ(plat::ReadProfileString(programDir + "PrinterList.ini", "Acme", "PL", "?"), "A1,A2");
}

}  // namespace
}  // namespace ptest

namespace ptest {
namespace {

// Both dialogs in every language: no text they read is missing or empty, and each language has
// its own captions.
TEST_F(ProductionLine, BothDialogsFindEveryTextInEveryLanguage) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("tQ1V"));
  ASSERT_NE(StartFactory(printer, "tQ1V"), nullptr);
  QStringList missing, empty;
  QSet<QString> titles;
  SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        if (text.isEmpty()) missing << section + "/" + key + " in " + path;
      });
  auto check = [&](const QString& id, QWidget& w) {
    auto one = [&](const QString& where, const QString& text) {
      if (text.trimmed().isEmpty()) empty << id + ": " + w.objectName() + "." + where;
    };
    one("title", w.windowTitle());
    // The logo row has no caption of its own (it is never shown).
    for (QLabel* l : w.findChildren<QLabel*>())
      if (l->objectName() != "lblLCDName") one(l->objectName(), l->text());
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->objectName() != "Button5") one(b->objectName(), b->text());
    for (QAbstractButton* b : w.findChildren<QRadioButton*>()) one(b->objectName(), b->text());
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) one(g->objectName(), g->title());
  };
  for (const QString& id : KnownLanguageIds()) {
    gConstLangV->SetLanguageId(id);
    gConstLangV->LoadAllTexts();
    gLangId = id;
    TForm5 dialog(window, programDir);
    check(id, dialog);
    TForm4 editor(window, programDir);
    editor.FListKind = LangText("lblScreenName");
    editor.show();
    check(id, editor);
    titles << dialog.windowTitle() + "|" + editor.windowTitle();
    editor.hide();
  }
  SetLangReadRecorder({});
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
  EXPECT_TRUE(empty.isEmpty()) << empty.join("\n").toStdString();
  EXPECT_EQ(titles.size(), KnownLanguageIds().size());
}

}  // namespace
}  // namespace ptest
