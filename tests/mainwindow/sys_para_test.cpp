// The system-options dialog opened from the system page: what it shows, what OK saves to
// PrtConfig_SysPm.ini, the session store and the printer's user configuration, and its pages.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <ostream>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "mainwindow/frm_SysPara.h"
#include "common/CaseNames.h"

namespace mwtest {
namespace {

// Every "section/key" of an INI file with its value.
QMap<QString, QString> IniValues(const QString& path) {
  // A file that cannot be opened gives an empty map. The OK test therefore asserts a known key
  // first, so that two unreadable files cannot pass there as equal.
  QMap<QString, QString> out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return out;
  QTextStream in(&file);
  QString section;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      // Drops the two brackets: of the seven characters in "[SysPm]", the five from position 1
      // remain.
      section = line.mid(1, line.size() - 2);
    } else if (line.contains('=')) {
      // Splits at the first '=' alone, so "a=b=c" gives key "a" and value "b=c". A key repeated in
      // its section keeps the last value, and a key ahead of any section is stored as "/key".
      out[section + "/" + line.section('=', 0, 0).trimmed()] = line.section('=', 1).trimmed();
    }
  }
  return out;
}

// GetUserCfgValue and SetUserCfgValue take the setting first and its group second. The tests below
// read and write the AUTO choice through this pair.
const QString kAutoSetting = "ProtocolType_Auto_Support_Para1";
const QString kAutoGroup = "ProtocolType_Auto_Support";

// A hidden tab still has an index, so visibility has to be asked for separately. A page that is
// not in the tab widget has index -1, which also counts as not shown.
bool PageShown(const TfrmSysPara& d, QWidget* page) {
  return d.pagecA->isTabVisible(d.pagecA->indexOf(page));
}

class SysParaTest : public MainWindowTest {
 protected:
  // The model and port are saved before the start because the window picks them up from there.
  // Returns null when the start fails, so callers assert the result before they use it.
  TfrmSetTool* StartWith(const QString& model) {
    SaveLastModelPort(model, "4", Descriptor());
    TfrmSetTool* form = Start();
    if (!form) return nullptr;
    WaitFor([&] { return !form->timStartUp->isActive(); });
    // Drops whatever start-up reported; the message counts in the tests then cover only what the
    // test itself caused.
    boxes.clear();
    return form;
  }
  // Clicks the system-options button and runs step in the dialog it shows.
  void OpenOptions(TfrmSetTool* form, const std::function<void(TfrmSysPara&)>& step) {
    // Proves that step was run. Without it, a button that opens nothing would skip every
    // expectation inside step and the test would still pass.
    bool ran = false;
    // Set up before the click, since the dialog is modal and the click does not return until it is
    // closed; step must therefore end with OK or Cancel. The cast is unchecked and holds only for
    // the dialog of btnSysPara.
    WhenModalShown([&](QDialog& d) { step(static_cast<TfrmSysPara&>(d)); }, &ran);
    form->btnT_System->click();
    form->btnSysPara->click();
    ASSERT_TRUE(ran);
  }
};

struct ModelCase {
  const char* model;
  bool autoRow;  // the model has the AUTO feature
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.model; }

class SysParaModelTest : public SysParaTest, public ::testing::WithParamInterface<ModelCase> {};

// Edits every field of the dialog, presses OK, and then compares the whole INI file, the session
// values and the user configuration. The hidden AUTO page and the disabled address must leave no
// trace even though the test changes their controls.
TEST_P(SysParaModelTest, OkWritesTheTwoChecksAndTheAutoChoiceOnlyWhereTheModelHasIt) {
  const ModelCase& c = GetParam();
  TfrmSetTool* form = StartWith(c.model);
  ASSERT_NE(form, nullptr);
  // The two checks start with opposite values and are swapped in the dialog, so a mix-up of the
  // two combos shows both when loading and when saving.
  gKotugiVar->CheckFwWhenRun = "1";
  gKotugiVar->CheckFwWhenSelPrt = "0";
  gKotugiVar->FwVerServiceAddr = "https://fw.example/list";
  const QMap<QString, QString> before = IniValues(SysPmFile());
  // The address key has to be in the file already; otherwise the comparison after OK would say
  // nothing about it staying unchanged.
  ASSERT_TRUE(before.contains("SysPm/PFwVServiceUrlAddr"));

  OpenOptions(form, [&](TfrmSysPara& d) {
    EXPECT_EQ(d.cmbCheckPrtFwVerWhenRun->currentText(), "Enabled");
    EXPECT_EQ(d.cmbCheckPrtFwVerWhenSelPrt->currentText(), "Disabled");
    EXPECT_EQ(d.edtPFwVServiceUrlAddr->text(), "https://fw.example/list");
    EXPECT_FALSE(d.edtPFwVServiceUrlAddr->isEnabled());
    EXPECT_EQ(PageShown(d, d.tabsUserParaD), c.autoRow);
    EXPECT_FALSE(PageShown(d, d.tabsB));
    EXPECT_FALSE(PageShown(d, d.tabsUserParaC));
    EXPECT_EQ(d.edtLbl_CheckPrtFwVerWhenRun->text(), "Check the printer firmware at start-up:");
    EXPECT_TRUE(d.edtLbl_CheckPrtFwVerWhenRun->isReadOnly());
    EXPECT_EQ(d.edtLbl_ProtocolType_Auto_Support->text(), "Automatic command language (AUTO):");
    d.cmbCheckPrtFwVerWhenRun->setCurrentText("Disabled");
    d.cmbCheckPrtFwVerWhenSelPrt->setCurrentText("Enabled");
    // setText works on a disabled edit too. The new address must still reach neither the file nor
    // the session value.
    d.edtPFwVServiceUrlAddr->setText("https://elsewhere.example");
    // Also done for the model without AUTO, whose page is hidden: its stored choice must stay
    // empty although the combo was changed.
    d.cmbProtocolType_Auto_Support->setCurrentText("Disabled");
    d.btnOk->click();
  });

  // Starts from the full old content and changes two keys, so any other key that OK adds, drops or
  // alters makes the comparison fail.
  QMap<QString, QString> expected = before;
  expected["SysPm/CheckPrtFwVerWhenRun"] = "0";
  expected["SysPm/CheckPrtFwVerWhenSelPrt"] = "1";
  EXPECT_EQ(IniValues(SysPmFile()), expected);
  EXPECT_EQ(gKotugiVar->CheckFwWhenRun, "0");
  EXPECT_EQ(gKotugiVar->CheckFwWhenSelPrt, "1");
  EXPECT_EQ(gKotugiVar->FwVerServiceAddr, "https://fw.example/list");
  // The choice is stored as a code: "Disabled" is "2" here, "Enabled" is "1" in the Cancel test,
  // and an empty string means nothing was stored.
  EXPECT_EQ(gKotugiVar->GetUserCfgValue(kAutoSetting, kAutoGroup), c.autoRow ? "2" : "");

  const QList<BoxRequest> said = Boxes(BoxKind::FormMsg);
  ASSERT_EQ(said.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(said[0].text, "The settings have been written.");
  EXPECT_EQ(said[0].height, 113);
  EXPECT_EQ(said[0].width, 396);
}

INSTANTIATE_TEST_SUITE_P(Models, SysParaModelTest,
                         ::testing::Values(ModelCase{"hB8B", true}, ModelCase{"hN9Z", false}),
                         [](const auto& info) { return std::string(info.param.model); });

TEST_F(SysParaTest, ShownAgainItShowsTheSavedAutoChoiceAndCancelSavesNothing) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Stored before the dialog is opened, because the combo is filled from the user configuration;
  // "1" must come up as "Enabled".
  ASSERT_TRUE(gKotugiVar->SetUserCfgValue(kAutoSetting, kAutoGroup, "1"));
  const QMap<QString, QString> before = IniValues(SysPmFile());
  const QString runBefore = gKotugiVar->CheckFwWhenRun;
  OpenOptions(form, [&](TfrmSysPara& d) {
    EXPECT_EQ(d.cmbProtocolType_Auto_Support->currentText(), "Enabled");
    // Flips the choice whichever it was: 1 - 0 is 1 and 1 - 1 is 0. Cancel then has a real change
    // to throw away.
    d.cmbCheckPrtFwVerWhenRun->setCurrentIndex(1 - d.cmbCheckPrtFwVerWhenRun->currentIndex());
    d.cmbProtocolType_Auto_Support->setCurrentText("Disabled");
    d.btnCancel->click();
  });
  EXPECT_EQ(IniValues(SysPmFile()), before);
  EXPECT_EQ(gKotugiVar->CheckFwWhenRun, runBefore);
  EXPECT_EQ(gKotugiVar->GetUserCfgValue(kAutoSetting, kAutoGroup), "1");
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

using gem_test::PrintTo;  // cases print as their names

struct PreselectCase {
  const char* name;
  const char* run;  // CheckFwWhenRun
  const char* sel;  // CheckFwWhenSelPrt
  int runIndex;     // what the combos show: 0 "Enabled" ("1"), 1 "Disabled" ("0"), -1 nothing
  int selIndex;
};

class SysParaPreselectTest : public SysParaTest, public ::testing::WithParamInterface<PreselectCase> {};

// Builds the dialog without showing it, as the constructor already selects the combo items. In the
// NearMisses case "0 " and "00" match no item, so both indexes are -1 and OK must leave the two
// strings as they were.
TEST_P(SysParaPreselectTest, TheCombosShowTheStoredValuesExactly) {
  const PreselectCase& c = GetParam();
  ASSERT_NE(StartWith("hB8B"), nullptr);
  gKotugiVar->CheckFwWhenRun = c.run;
  gKotugiVar->CheckFwWhenSelPrt = c.sel;
  TfrmSysPara d;
  EXPECT_EQ(d.cmbCheckPrtFwVerWhenRun->currentIndex(), c.runIndex);
  EXPECT_EQ(d.cmbCheckPrtFwVerWhenSelPrt->currentIndex(), c.selIndex);
  // OK keeps what was shown: a value that shows as nothing is not replaced by the first choice.
  d.btnOk->click();
  EXPECT_EQ(gKotugiVar->CheckFwWhenRun.toStdString(), c.run);
  EXPECT_EQ(gKotugiVar->CheckFwWhenSelPrt.toStdString(), c.sel);
}

INSTANTIATE_TEST_SUITE_P(Values, SysParaPreselectTest,
                         ::testing::Values(PreselectCase{"OffOn", "0", "1", 1, 0},
                                           PreselectCase{"OnOff", "1", "0", 0, 1},
                                           // One character off: nothing is selected.
                                           PreselectCase{"NearMisses", "0 ", "00", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One combination of the conditions that decide which pages are shown and whether the address can
// be edited, with the expected grant beside the raw answer.
struct PagesCase {
  const char* name;
  bool debugMode;
  bool marker;     // the first debug marker file
  int permission;  // the plug-in's answer for the online firmware check
  bool granted;
};

class SysParaPagesTest : public SysParaTest, public ::testing::WithParamInterface<PagesCase> {};

// Debug mode, the marker file and the permission are each checked against a different part of the
// dialog, so the cases show that none of them stands in for another.
TEST_P(SysParaPagesTest, TheDeveloperPagesAppearOnlyUnderTheirConditions) {
  const PagesCase& c = GetParam();
  ASSERT_NE(StartWith("hB8B"), nullptr);
  // All conditions have to be in place before the dialog is built, because its constructor settles
  // the pages, titles and permission text.
  SetDebugMode(c.debugMode);
  const QString markerDir = driveRoot + "xx47315926481752";
  if (c.marker) {
    QDir().mkpath(markerDir);
    QFile marker(markerDir + "/dfile47315926481752.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  }
  QStringList asked;
  // Answers in place of the plug-in and notes each number asked for. It refers to locals of this
  // test, so it must be taken out again before they go.
  gStartupHooks.GetPermissionByNo = [&](const QString& number) {
    asked << number;
    return c.permission;
  };
  TfrmSysPara d;
  // The hook, the debug mode and the marker folder outlive the dialog. They are put back as soon
  // as it is built, ahead of the checks, which read only what the dialog has kept.
  gStartupHooks.GetPermissionByNo = nullptr;
  SetDebugMode(false);
  QDir(markerDir).removeRecursively();

  // The permission is asked for exactly once, whatever the debug mode and marker are.
  EXPECT_EQ(asked, QStringList{"8523863384"});
  EXPECT_TRUE(PageShown(d, d.tabsA));
  EXPECT_EQ(PageShown(d, d.tabsB), c.debugMode);
  EXPECT_EQ(PageShown(d, d.tabsUserParaC), c.marker);
  const QString title = "System options";
  EXPECT_EQ(d.windowTitle(), title);
  // The tab title is put together from the dialog title, the model and a suffix: "System
  // options(hB8B)" without the marker and "System options(hB8B)(TEST)" with it.
  EXPECT_EQ(d.pagecA->tabText(d.pagecA->indexOf(d.tabsUserParaC)),
            title + "(hB8B)" + (c.marker ? "(TEST)" : ""));
  EXPECT_EQ(d.txtSupport_PFwVServiceUrlAddr->text(),
            c.granted ? "Supported by this printer" : "Not supported by this printer");
  // Without the grant the address can be read but not changed. An answer of 2 counts as no grant,
  // just like 0.
  EXPECT_EQ(d.edtPFwVServiceUrlAddr->isReadOnly(), !c.granted);
  EXPECT_EQ(d.edtLbl_DplModuleSwitch->text(), "DPL module");
  EXPECT_EQ(d.cmbDplModuleSwitch->count(), 3);
  EXPECT_EQ(d.cmbDplModuleStyleA->count(), 2);
}

// Debug mode and the marker occur alone, together and not at all, and the grant does not follow
// either: "Both" has permission 0, "MarkerOnly" has 1.
INSTANTIATE_TEST_SUITE_P(Conditions, SysParaPagesTest,
                         ::testing::Values(PagesCase{"Plain", false, false, 0, false},
                                           PagesCase{"DebugMode", true, false, 1, true},
                                           PagesCase{"MarkerOnly", false, true, 1, true},
                                           PagesCase{"Both", true, true, 0, false},
                                           // Only the answer 1 grants the check.
                                           PagesCase{"PermissionTwo", false, false, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mwtest
