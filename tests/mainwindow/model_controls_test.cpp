// The model-dependent controls of the main window: the final state of the key controls for a model,
// its features, the generation and the factory and debug switches; the rows of the second basic
// tab; the customer codes of "Number.ini"; and a model switch in the model combo against two
// virtual printers.
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <optional>

#include "MainWindowFixture.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "common/CaseNames.h"
#include "downloads/files/FilesPage.h"
#include "downloads/fonts/FontsPage.h"
#include "mainwindow/CodePageChoice.h"
#include "mainwindow/ModelControls.h"
#include "mainwindow/ModelControlsParts.h"
#include "parameters/ParamPage.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterPageServices.h"
#include "printer/FTNClass.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"

namespace mwtest {
namespace {

// A model name that is on no model list and has no feature.
const QString kUnlisted = QStringLiteral("QX-404");

// Two ways to reach a model's state. ApplyModel sets the globals by hand and runs the rules
// directly, so a test can pick generation, switches and features freely. Choose goes through the
// combo and the port, so the generation comes from what a virtual printer answers. Both need
// StartWindow first, because they work on form. The results are read back by control name through
// W, Shown and Items.
class ModelControlsTest : public MainWindowTest {
 protected:
  // The services are in place before a window exists, since the tests create it later, in
  // StartWindow.
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
  // Factory and debug mode live in globals that outlast the window, so they are cleared here; a
  // test that leaves them on would change the controls of the next one. Both pointers may be null
  // if the window never came up. Removing "Number.ini" when no test wrote it just returns false.
  void TearDown() override {
    if (gKotugiVar) gKotugiVar->FactoryMode = false;
    if (gGlobalVar) gGlobalVar->DebugMode = 0;
    QFile::remove(programDir + "Number.ini");
    MainWindowTest::TearDown();
  }

  // Port kind "4" is the one the window shows as ETH, and the descriptor points to the default
  // virtual printer. The wait lets the start-up probe finish; a probe still to come could
  // overwrite the generation and resolution that ApplyModel sets.
  void StartWindow() {
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  }

  // The serial rows of the parameter page are built by the serial settings; until then stand-ins
  // of the same names take their place on the serial tab. The port dialog's controls of the same
  // names must stay as they are.
  void AddSerialStandIns() {
    for (const char* name : {"cbbParity", "cmbFlowControl", "cbbStopBits", "cbbDataBits"}) {
      auto* combo = new QComboBox(form->ParamShell()->TestWidgets().tabRS232);
      combo->setObjectName(QString::fromLatin1(name));
      combo->addItem("stand-in");
    }
    for (const char* name : {"lblParity", "lblFlowControl", "lblDataBits", "Label16"}) {
      auto* label = new QLabel(form->ParamShell()->TestWidgets().tabRS232);
      label->setObjectName(QString::fromLatin1(name));
    }
  }

  // Puts the model in the combo (without its change handler) and the state the model application
  // leaves, then runs the sequence.
  void ApplyModel(const QString& shown, int generation, bool factory = false, bool debug = false,
                  const std::optional<QSet<QString>>& features = std::nullopt, const QString& dpi = "203",
                  const QString& factsShown = QString()) {
    // An empty name stands for no choice: index -1 leaves the combo without a current text.
    if (shown.isEmpty()) {
      form->ComboBox5->setCurrentIndex(-1);
    } else {
      // Names outside the combo's list, such as kUnlisted, are added first; otherwise findText
      // gives -1 and the combo would show no model at all.
      if (form->ComboBox5->findText(shown) < 0) form->ComboBox5->addItem(shown);
      form->ComboBox5->setCurrentIndex(form->ComboBox5->findText(shown));
    }
    // The model name is kept in several places and the rules may look at more than one, so all get
    // the same value. A test that wants them to differ passes factsShown.
    gKotugiVar->SetPrtModel(shown);
    gKotugiVar->SetShownModelName(shown);
    gKotugiVar->SetShownModelName2(shown);
    gCurrentFtnModel = shown;
    SetCmdGeneration(generation);
    gKotugiVar->FactoryMode = factory;
    SetDebugMode(debug);
    // Works on a copy of the current answers, so that only the resolution changes and the other
    // answers stay as the start-up probe left them.
    TPrinterAnswers printer = PrinterAnswers();
    printer.dpiText = dpi;
    SetPrinterAnswersForTest(printer);
    // Has to come after all the settings above, because the input is gathered from the window and
    // the global state at this moment.
    TModelRuleInput facts = CurrentModelRuleInput(*form);
    // Replaces the lookup in the feature tables with membership in the given set. The lambda holds
    // its own copy of the set, so it does not depend on the caller's argument. An empty set still
    // counts as given and means that no feature is present.
    if (features) facts.ftn = [set = *features](const QString& name) { return set.contains(name); };
    // Changes the shown name in the rule input alone; the combo and the stored names keep the name
    // given in `shown`.
    if (!factsShown.isEmpty()) facts.shown = factsShown;
    ApplyModelControls(*form, facts);
  }

  // Chooses a model as a user does, with `printer` as its saved port.
  void Choose(const QString& model, vprinter::VirtualPrinter& printer) {
    // The port is saved before the choice, because choosing a model restores the port saved for it
    // and probes the printer there.
    SaveLastModelPort(model, "4", QString("NET,127.0.0.1,%1").arg(printer.tcpPort()));
    if (form->ComboBox5->findText(model) < 0) form->ComboBox5->addItem(model);
    const int target = form->ComboBox5->findText(model);
    // The combo is first put on a neighbour, so that one arrow key lands on the target. Setting
    // the index in code does not activate an item; the key press does, as for a user. For target 5
    // it goes to 4 and presses Down; for target 0 it goes to 1 and presses Up.
    form->ComboBox5->setCurrentIndex(target > 0 ? target - 1 : target + 1);
    form->ComboBox5->setFocus();
    QTest::keyClick(form->ComboBox5, target > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(form->ComboBox5->currentText(), model);
  }

  // Dialogs owned by the main window are among its children and may hold controls of the same
  // names, as the serial port dialog does with "cbbParity". Comparing window() leaves them out.
  // Gives the first match, or null if there is none.
  QWidget* W(const char* name) const {
    for (QWidget* w : form->findChildren<QWidget*>(QString::fromLatin1(name)))
      if (w->window() == form) return w;
    return nullptr;
  }

  // Shown as the user would see it: a tab page by its tab, a tool-bar button by its action.
  bool Shown(const char* name) const {
    QWidget* w = W(name);
    // A missing control is a test failure in itself. Returning false alone would let an
    // expectation of "hidden" pass for a misspelt or removed name.
    if (!w) ADD_FAILURE() << "no control " << name;
    if (!w) return false;
    // QTabWidget keeps its pages in an inner stacked widget and hides all but the current one. A
    // page's own hidden flag would thus tell which tab is selected, not whether the tab is
    // offered, so the tab is asked instead.
    if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        return tabs->isTabVisible(tabs->indexOf(w));
    // A tool bar shows and hides its widgets through their actions, so the action holds the
    // answer.
    if (auto* bar = qobject_cast<QToolBar*>(w->parentWidget()))
      for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == w) return a->isVisible();
    // isHidden() looks at the control's own state. isVisible() would also be false for a control
    // on a tab that is not selected at the moment.
    return !w->isHidden();
  }

  // The list is empty both for a combo without items and for a name that is no combo, so a test
  // that only checks for the absence of an item should also check that the list is not empty.
  QStringList Items(const char* name) const {
    QStringList out;
    if (auto* combo = qobject_cast<QComboBox*>(W(name)))
      for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  }

  // Expected captions are read from the language file in the current language, so the tests hold
  // no fixed wording.
  QString T(const char* key) const {
    return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
  }

  // Null until StartWindow has run; the helpers above use it without a check.
  TfrmSetTool* form = nullptr;
};

using gem_test::PrintTo;  // cases print as their names

// One model state and the controls to look at in it. `features` has three meanings: no value uses
// the real feature tables, an empty set means no feature, and a filled set means exactly those.
// `shown` names just the controls that matter to the case; the others are not checked.
struct VisibilityCase {
  const char* name;
  QString model;
  int generation;
  bool factory;
  bool debug;
  std::optional<QSet<QString>> features;  // none: the feature tables
  std::map<std::string, bool> shown;
};

// The parameter comes in through WithParamInterface because the window fixture already brings the
// gtest base class; TestWithParam would bring a second one.
class ModelControlsTable : public ModelControlsTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(ModelControlsTable, FinalStateOfTheKeyControls) {
  const VisibilityCase& c = GetParam();
  StartWindow();
  AddSerialStandIns();
  ApplyModel(c.model, c.generation, c.factory, c.debug, c.features);
  for (const auto& [control, expected] : c.shown) EXPECT_EQ(Shown(control.c_str()), expected) << control;
}

// Must stay above the table: objects of one source file are initialised in the order of their
// definition, and the table copies this set and kUnlisted.
const QSet<QString> kNoFeature{};

// Cases are best read in groups that differ in one thing. The first three keep kUnlisted and
// change the generation: "lblPort" shows for 1 and not for 0, "lblZPrintWidth" shows for 2 only.
// "VF828" against "VF82" proves that a name is matched whole, and the last two cases keep model
// and generation and change only the feature set. A new case needs a name of its own.
const VisibilityCase kVisibility[] = {
    {"Generation1OutsideEveryList",
     kUnlisted,
     1,
     false,
     false,
     std::nullopt,
     {{"tabComSet", true},
      {"tabComSet2", true},
      {"lblSecretType", true},
      {"cmbSecretType", true},
      {"btnDownloadSecret", false},  // "Personal" needs no certificate
      {"lblPort", true},
      {"txtport", true},
      {"CheckBox16", false},
      {"lblZPrintWidth", false},
      {"txtZPrintWidth", false},
      {"txtDLabelWidth", false},
      {"btnT_CT", true},
      {"btnMore", false},
      {"tabZPL", true},
      {"tabBT", false},
      {"tabV6", false},
      {"tabOtherA", true},
      {"cbbParity", false}}},
    {"Generation0",
     kUnlisted,
     0,
     false,
     false,
     std::nullopt,
     {{"lblZPrintWidth", false},
      {"lblmm5", false},
      {"tabComSet2", false},
      {"lblSecretType", false},
      {"lblPort", false},
      {"tabComSet", true}}},
    {"Generation2OutsideEveryList",
     kUnlisted,
     2,
     false,
     false,
     std::nullopt,
     {{"lblZPrintWidth", true},
      {"txtZPrintWidth", true},
      {"lblmm5", true},
      {"lblDLabelWidth", true},
      {"lblmm2", true},
      {"tabComSet2", false},
      {"cmbSecretType", false}}},
    // The empty name matches the lists that hold ",,".
    {"EmptyName",
     "",
     0,
     false,
     false,
     std::nullopt,
     {{"tabComSet2", true},
      {"lblSecretType", true},
      {"cmbSecretType", true},
      {"btnT_CT", false},
      {"tabOtherA", false},
      {"tabDPL", false},
      {"tabZPL", true},
      {"btnT_DownFontLib", true},
      {"btnT2_DownFontLib", true}}},
    {"FirstFamilyPair",
     "VF828",
     2,
     false,
     false,
     std::nullopt,
     {{"tabBT", true},
      {"tabZPL", false},
      {"tabRS232", false},
      {"btnRTC", false},
      {"cmbRibbon", true},
      {"txtCutTimes1", true},
      {"lblWifiAP_PwdNeeded", true},
      {"tabDPL", false}}},
    // One character off the pair: on none of its lists.
    {"NearMissName",
     "VF82",
     2,
     false,
     false,
     std::nullopt,
     {{"tabBT", false},
      {"tabZPL", true},
      {"tabRS232", true},
      {"btnRTC", true},
      {"cmbRibbon", false},
      {"txtCutTimes1", false},
      {"lblWifiAP_PwdNeeded", false},
      {"tabDPL", true}}},
    {"CompactFactory",
     "MXJ-76KX",
     1,
     true,
     false,
     std::nullopt,
     {{"tabComSet", false},
      {"tabComSet2", true},
      {"btnT_Fonts", false},
      {"btnT_Test", false},
      {"btnMore", false},
      {"lblWSwitch", true},
      {"lblPrintMode", true},
      {"chkPrintMode", false}}},
    {"FactoryAndDebug",
     "hN9Z",
     2,
     true,
     true,
     std::nullopt,
     {{"btnMore", true}, {"btnAdvancedSettings", true}, {"grpDownloadEnvVar", true}, {"tabComSet", true}}},
    {"NeitherFactoryNorDebug",
     "hN9Z",
     2,
     false,
     false,
     std::nullopt,
     {{"btnMore", false},
      {"btnAdvancedSettings", false},
      {"grpDownloadEnvVar", true},
      {"lblWSwitch", false}}},
    {"BigButtonModel",
     "ZN115 PLUS",
     2,
     true,
     false,
     std::nullopt,
     {{"btnMore", false},
      {"Button22", false},
      {"Button41", false},
      {"lblDNS", false},
      {"txtdns1", false},
      {"tabWifi", false},
      {"tabComSet2", true},
      {"edtlbl_Codepage", false},
      {"cmbCodepage", false}}},
    {"FeaturesAlone",
     kUnlisted,
     2,
     false,
     false,
     QSet<QString>{"FTNNo_btnMore_0", "FTNNo_tabComSet2_0", "FTNNo_DataBits", "FTNNo_Port_ETHType1__N",
                   "FTNNo_IsScreenFile", "FTNNo_TearOff_NotVisible"},
     {{"btnMore", true},
      {"tabComSet2", true},
      {"cbbParity", true},
      {"lblFlowControl", true},
      {"tabNet", false},
      {"grpDownScreenFile", true},
      {"txtTearOff", false},
      {"lblZTearOff", false}}},
    {"NoFeatureAtAll",
     kUnlisted,
     2,
     false,
     false,
     kNoFeature,
     {{"btnMore", false},
      {"cbbParity", false},
      {"tabNet", true},
      {"grpDownScreenFile", false},
      {"txtTearOff", true},
      {"cmbHeatAdj", true},
      {"Button22", true},
      {"Button30", true}}},
};

INSTANTIATE_TEST_SUITE_P(Models, ModelControlsTable, ::testing::ValuesIn(kVisibility),
                         [](const ::testing::TestParamInfo<VisibilityCase>& i) {
                           // gtest accepts only letters, digits and underscores here and needs
                           // each name to be unique, hence the run-together case names.
                           return std::string(i.param.name);
                         });

// A model rule reaches its control, not a name: with every named control of the parameter page,
// the printer panel and the tool bar renamed, each model leaves every one of them shown, enabled
// and filled as it does under its own name. The controls are enumerated from the running window.
// Records each control's shows and hides relative to its parent.
class ShowHideRecorder : public QObject {
 public:
  // The to-parent events also arrive while the page or the window around the control is not
  // visible, so hidden tabs are recorded too. Returning false passes the event on, so watching
  // does not change how the control behaves.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent) events[watched] += QLatin1Char('S');
    if (event->type() == QEvent::HideToParent) events[watched] += QLatin1Char('H');
    return false;
  }
  // The letters stand in the order of the events: "HS" is a control that was hidden and then
  // shown. The keys are only compared, never followed, so an entry of a deleted control does no
  // harm.
  QHash<QObject*, QString> events;
};

// One rule decides whether a control of the parameter page shows: a control that one model rule
// hides and another shows again (or the other way) within a single model choice has two rules that
// disagree, and the later one hides what the earlier decided. Every model of the list is chosen in
// turn. Left out: the rows of the second tab and of the DPL box, which their layouts hide before
// they place the model's rows, and the tab pages and tab-bar arrows, which the tab box shows.
TEST_F(ModelControlsTest, NoControlOfTheParameterPageIsShownAndHiddenByOneModelChoice) {
  StartWindow();
  QWidget* page = form->ParamShell()->Panel();
  QWidget* tab2 = form->ParamShell()->TestWidgets().tabComSet2;
  QTabWidget* tabs = form->ParamShell()->TestWidgets().stbSS;
  ShowHideRecorder recorder;
  QList<QPointer<QWidget>> watched;
  QWidget* dplRows = form->ParamShell()->TestWidgets().sboxDPL;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    // Unnamed widgets and those whose names start with "qt_" are the inner parts of Qt's own
    // controls, which no model rule addresses.
    if (w->parentWidget() == tab2 || dplRows->isAncestorOf(w) || tabs->indexOf(w) >= 0 ||
        qobject_cast<QTabBar*>(w->parentWidget()) || w->objectName().isEmpty() ||
        w->objectName().startsWith("qt_"))
      continue;
    w->installEventFilter(&recorder);
    watched << w;
  }
  // A lower bound, so that the test cannot pass because the search found next to nothing to watch.
  ASSERT_GT(watched.size(), 200);
  QStringList models;
  for (int i = 0; i < form->ComboBox5->count(); ++i) models << form->ComboBox5->itemText(i);
  ASSERT_GT(models.size(), 20);
  QStringList flipped;
  for (const QString& model : models) {
    // Each model starts with an empty record. Without this, a show for one model and a hide for
    // the next would count as a contradiction.
    recorder.events.clear();
    const int target = form->ComboBox5->findText(model);
    // The model that is already current is passed over, as the start model is if it heads the
    // list.
    if (form->ComboBox5->currentIndex() == target) continue;
    form->ComboBox5->setCurrentIndex(target > 0 ? target - 1 : target + 1);
    form->ComboBox5->setFocus();
    QTest::keyClick(form->ComboBox5, target > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(form->ComboBox5->currentText(), model);
    // Both letters must occur. "S" or "HH" is fine, since the rules then agree on the end state;
    // "SH" and "HS" are reported with model and control.
    for (const QPointer<QWidget>& w : watched)
      if (w && recorder.events.value(w).contains('S') && recorder.events.value(w).contains('H'))
        flipped << model + ": " + w->objectName() + " " + recorder.events.value(w);
  }
  EXPECT_TRUE(flipped.isEmpty()) << flipped.join('\n').toStdString();
}

// Runs the same steps twice, first with the controls under their own names as the reference, then
// with all of them renamed, and compares the two line by line. A rule that still looks its control
// up by name misses it in the second round, and the control keeps the state of the step before.
TEST_F(ModelControlsTest, RenamedControlsKeepTheirModelRules) {
  StartWindow();
  // Guarded: a model application may rebuild rows (the DPL rows), whose old controls go.
  QList<QPointer<QWidget>> controls;
  for (QWidget* root : {form->ParamShell()->TestWidgets().pnlConfig, form->pnlPrinter,
                        static_cast<QWidget*>(form->tlbUtility)})
    for (QWidget* w : root->findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) controls << w;
  ASSERT_GT(controls.size(), 300);
  // Writes one line per control in the fixed order of `controls`, so that line j means the same
  // control in each snapshot. A deleted control still gets its line, "(gone)"; leaving it out
  // would shift all lines after it.
  const auto state = [&] {
    QStringList out;
    for (QWidget* w : controls) {
      if (!w) {
        out << "(gone)";
        continue;
      }
      QString line =
          QString("%1 shown=%2 enabled=%3").arg(w->objectName()).arg(ControlShown(w)).arg(w->isEnabled());
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        line += QString(" index=%1 items=").arg(combo->currentIndex());
        for (int i = 0; i < combo->count(); ++i) line += combo->itemText(i) + '|';
      }
      if (auto* label = qobject_cast<QLabel*>(w)) line += " text=" + label->text();
      out << line;
    }
    return out;
  };
  struct Step {
    const char* model;
    int generation;
    bool factory;
  };
  // Neighbouring steps differ in model and generation or factory mode, so that a control a rule
  // fails to reach is likely to be left with a visibly different state.
  const Step steps[] = {{"ZN115 PLUS", 2, false}, {"hB8B", 1, true}, {"tQ1V", 2, false}, {"gM5Z", 2, true}};
  std::vector<QStringList> named;
  for (const Step& step : steps) {
    ApplyModel(step.model, step.generation, step.factory);
    named.push_back(state());
  }
  ApplyModel("hB8B", 2);
  // Keeps the real names by control, for the renaming back at the end.
  QHash<QWidget*, QString> names;
  for (QWidget* w : controls) {
    if (!w) continue;
    names.insert(w, w->objectName());
    w->setObjectName("renamed_" + w->objectName());
  }
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].model);
    ApplyModel(steps[i].model, steps[i].generation, steps[i].factory);
    QStringList renamed = state();
    // Each line begins with the control's name, so cutting the length of "renamed_" off its front
    // makes it comparable with the line of the first round.
    for (QString& line : renamed) line.remove(0, QStringLiteral("renamed_").size());
    QStringList differ;
    for (qsizetype j = 0; j < renamed.size(); ++j)
      if (renamed[j] != named[i][j] && renamed[j] != "(gone)" && named[i][j] != "(gone)")
        differ << named[i][j] + "  ->  " + renamed[j];
    EXPECT_TRUE(differ.isEmpty()) << differ.join("\n").toStdString();
  }
  // The window gets its names back before it is torn down.
  for (QWidget* w : controls)
    if (w) w->setObjectName(names.value(w));
}

// The code page can be read and written for the key-code-page models, generation 1, the models of
// the detection list and a few named ones; no other model.
TEST_F(ModelControlsTest, CodePageFlagsFollowTheModelAndTheGeneration) {
  StartWindow();
  struct Case {
    QString model;
    int generation;
    bool allowed;
  };
  // The names come with near misses: "X137" is allowed and "X13" is not, so part of a name does
  // not match. kUnlisted is allowed for generation 1 alone, while "gG5X" is allowed even with
  // generation 0, so its name decides by itself.
  for (const Case& c : {Case{"X137", 2, true}, Case{"X13", 2, false}, Case{"tQ1V", 2, true},
                        Case{"tQ1", 2, false}, Case{kUnlisted, 1, true}, Case{kUnlisted, 2, false},
                        Case{kUnlisted, 0, false}, Case{"MXJ-76KX", 2, true}, Case{"gG5X", 0, true},
                        Case{"qG550 Plus", 2, true}, Case{"qG550 Plu", 2, false}}) {
    SCOPED_TRACE(c.model.toStdString() + " generation " + std::to_string(c.generation));
    ApplyModel(c.model, c.generation);
    // Both flags start at the opposite of the expected value; a flag that FillCodePageChoice does
    // not write would fail the check.
    form->SetCodePageReadable(!c.allowed);
    form->SetCodePageWritable(!c.allowed);
    FillCodePageChoice(*form);
    EXPECT_EQ(form->CodePageReadable(), c.allowed);
    EXPECT_EQ(form->CodePageWritable(), c.allowed);
  }
}

// Bluetooth simple pairing: shown and enabled where supported, else hidden, disabled and unselected,
// with the support note saying which; with the debug log on all three are shown. The ribbon note
// and the DNS row's label follow their rows' rules.
TEST_F(ModelControlsTest, SimplePairingAndTheSupportNotesFollowTheModel) {
  StartWindow();
  struct Case {
    const char* name;
    QString model;
    bool debug;
    std::optional<QSet<QString>> features;
    bool supported;
    bool rowShown;
    bool noteShown;
  };
  const QSet<QString> pairingFeature{"FTNNo_BtSimplePairing_SupportStyle__01_IsY"};
  const QSet<QString> nearMiss{"FTNNo_BtSimplePairing_SupportStyle__01_IsN"};
  // Support comes from the name or from the feature, and the near misses of both give none. The
  // row shows when pairing is supported or the debug log is on, the note only with the log. In the
  // fifth case the row is therefore visible, yet disabled and without a selection.
  for (const Case& c : {Case{"pair model", "VF828", false, std::nullopt, true, true, false},
                        Case{"near-miss name", "VF82", false, kNoFeature, false, false, false},
                        Case{"feature", kUnlisted, false, pairingFeature, true, true, false},
                        Case{"other feature", kUnlisted, false, nearMiss, false, false, false},
                        Case{"unsupported, debug log", kUnlisted, true, kNoFeature, false, true, true},
                        Case{"supported, debug log", kUnlisted, true, pairingFeature, true, true, true}}) {
    SCOPED_TRACE(c.name);
    // Selects an entry first, so that the later check for -1 proves that the rule cleared it.
    if (auto* pairing = qobject_cast<QComboBox*>(W("cmbBtSimplePairing"))) pairing->setCurrentIndex(0);
    // The detailed debug log, as the start-up's question leaves it.
    gDModeAsked = 1;
    // This is the answer to the question about the detailed log, a different switch from the debug
    // mode, which ApplyModel is given as false here.
    gDModeAnswer = c.debug ? 1 : 0;
    ApplyModel(c.model, 2, false, false, c.features);
    EXPECT_EQ(Shown("lblBtSimplePairing"), c.rowShown);
    EXPECT_EQ(Shown("cmbBtSimplePairing"), c.rowShown);
    EXPECT_EQ(Shown("txtSupport_BtSimplePairing"), c.noteShown);
    auto* pairing = qobject_cast<QComboBox*>(W("cmbBtSimplePairing"));
    ASSERT_NE(pairing, nullptr);
    EXPECT_EQ(pairing->isEnabled(), c.supported);
    if (!c.supported) {
      EXPECT_EQ(pairing->currentIndex(), -1);
    }
    const char* noteKey = c.supported ? "Lang_All_00010024_11" : "Lang_All_00010023_11";
    auto* note = qobject_cast<QLineEdit*>(W("txtSupport_BtSimplePairing"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), LangText(noteKey));
    // The ribbon note: there for every model, shown only with the debug log.
    EXPECT_EQ(Shown("txtSupport_Ribbon"), c.debug);
  }
  // The note on the ribbon is hidden without the log, so the log is switched on to check it for a
  // model with a ribbon and one without.
  gDModeAnswer = 1;
  ApplyModel("VF828", 2);
  auto* ribbonNote = qobject_cast<QLineEdit*>(W("txtSupport_Ribbon"));
  ASSERT_NE(ribbonNote, nullptr);
  EXPECT_TRUE(ribbonNote->isReadOnly());
  EXPECT_EQ(ribbonNote->text(), LangText("Lang_All_00010024_11")) << "the pair has a ribbon";
  ApplyModel(kUnlisted, 2, false, false, kNoFeature);
  EXPECT_EQ(ribbonNote->text(), LangText("Lang_All_00010023_11"));
  // Set back here because this fixture's TearDown resets only the factory and debug modes.
  gDModeAnswer = 0;

  // The DNS row with its label: hidden for one model only.
  for (const auto& [model, shown] :
       {std::pair<QString, bool>{"ZN115 PLUS", false}, {"ZN115 PLU", true}, {"hB8B", true}}) {
    // "ZN115 PLU" is one letter short of the model with the rule and must keep the row; "hB8B"
    // follows to show that the row also returns after it was hidden.
    ApplyModel(model, 2);
    EXPECT_EQ(Shown("Label46"), shown) << model.toStdString();
    EXPECT_EQ(Shown("txtdns4"), shown) << model.toStdString();
  }
  auto* dnsLabel = qobject_cast<QLabel*>(W("Label46"));
  ASSERT_NE(dnsLabel, nullptr);
  EXPECT_EQ(dnsLabel->text(), T("Label46"));
  EXPECT_FALSE(dnsLabel->text().isEmpty());
}

// Two rules touch the serial rows in one run: one refills the lists, another hides them for models
// without the data-bits feature. The hiding has to hold at the end, whatever the refilling did
// before.
TEST_F(ModelControlsTest, ParityRefilledEarlyIsStillHiddenAtTheEnd) {
  StartWindow();
  AddSerialStandIns();
  // Looks for the combo of the same name that belongs to another window, the reverse of what W
  // does. The result may be null, and the comparison at the end is then skipped.
  auto* dialogParity = [&]() -> QComboBox* {
    for (auto* combo : form->findChildren<QComboBox*>("cbbParity"))
      if (combo->window() != form) return combo;
    return nullptr;
  }();
  // Its items are noted before any model is applied, as the reference for that comparison.
  const QStringList dialogItems =
      dialogParity ? [&] {
        QStringList l;
        for (int i = 0; i < dialogParity->count(); ++i) l << dialogParity->itemText(i);
        return l;
      }()
                   : QStringList();

  ApplyModel("qG550 Plus", 2);  // first family, no data-bits feature
  EXPECT_FALSE(Shown("cbbParity"));
  EXPECT_FALSE(Items("cbbParity").contains("stand-in")) << "refilled from the store's parity list";
  EXPECT_FALSE(Items("cbbParity").isEmpty());
  EXPECT_EQ(Items("cbbStopBits").size(), gKotugiVar->StopBitsList.size());

  // Generation 2 outside the family: the parity list stays, the fixed stop bits and flow controls.
  ApplyModel("hB8B", 2);
  EXPECT_EQ(Items("cbbStopBits"), QStringList({"1", "2"}));
  EXPECT_EQ(Items("cmbFlowControl"), QStringList({"RTS/CTS", "XON/XOFF"}));
  ApplyModel("kB8W", 2);  // flow control with "NONE"
  EXPECT_EQ(Items("cmbFlowControl"), QStringList({"RTS/CTS", "XON/XOFF", "NONE"}));

  if (dialogParity) {
    QStringList now;
    for (int i = 0; i < dialogParity->count(); ++i) now << dialogParity->itemText(i);
    EXPECT_EQ(now, dialogItems) << "the serial port dialog's combo of the same name is not touched";
  }
}

TEST_F(ModelControlsTest, ShownNameRulesNeedTheShownName) {
  StartWindow();
  ApplyModel("rT2D", 2);
  EXPECT_TRUE(Shown("tabV6"));
  // The same canonical name shown under another name: the IPv6 tab needs both names.
  ApplyModel("rT2D", 2, false, false, std::nullopt, "203", "rT2D-S");
  // The combo and the stored names still say "rT2D"; only the shown name in the rule input is
  // "rT2D-S", and that is enough to take the tab away.
  EXPECT_FALSE(Shown("tabV6"));

  ApplyModel("QS10", 2);
  // Only the unit is hidden; the field it belongs to stays, as the next check shows.
  EXPECT_FALSE(Shown("Label1")) << "the tear-off unit of this shown name";
  EXPECT_TRUE(Shown("txtTearOff"));
  ApplyModel("TIZEBU WS6635", 2);
  EXPECT_FALSE(Shown("tabOtherA"));
  EXPECT_FALSE(Shown("lblReprintAfterError"));
}

TEST_F(ModelControlsTest, CaptionsFollowTheModel) {
  StartWindow();
  ApplyModel("ZN115 PLUS", 2);
  // This model reuses the labels for other values, so they carry the captions of other keys: the
  // cut-times label shows the text of "lblPrtL", and that label shows the one of
  // "lblMilleage_Reset".
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblCutTimes"))->text(), T("lblPrtL"));
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblPrtL"))->text(), T("lblMilleage_Reset"));
  ApplyModel("MJB-15GRB", 1, true);
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblCutTimes"))->text(), T("lblByCutTimes"));
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblNO"))->text(), T("lblNo"));
  // An ordinary model after two with captions of their own: the rules must put the usual texts
  // back and not merely leave them alone.
  ApplyModel("hB8B", 2);
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblCutTimes"))->text(), T("lblCutTimes"));
  EXPECT_EQ(qobject_cast<QLabel*>(W("lblPrtL"))->text(), T("lblPrtL"));

  const QString basic = T("stbSS_tabComSet");
  ASSERT_FALSE(basic.isEmpty());
  // The two basic tabs share one caption and are told apart by the page number added to it.
  EXPECT_EQ(form->ParamShell()->TestWidgets().stbSS->tabText(form->ParamShell()->TestWidgets().stbSS->indexOf(
                form->ParamShell()->TestWidgets().tabComSet)),
            basic + " 1/2");
  EXPECT_EQ(form->ParamShell()->TestWidgets().stbSS->tabText(form->ParamShell()->TestWidgets().stbSS->indexOf(
                form->ParamShell()->TestWidgets().tabComSet2)),
            basic + " 2/2");

  // The about panel.
  EXPECT_EQ(form->Image1->width(), 210);
  // The usual caption is indented by eight blanks; the customer caption checked below has none.
  EXPECT_EQ(form->lblCI->text(), QString(8, ' ') + T("lblCI"));
  ApplyModel("RUBEKA", 2);
  EXPECT_EQ(form->Image1->width(), 361);
  EXPECT_EQ(form->lblCI->text(), T("lblCI_Customer"));
  EXPECT_EQ(form->lblCI->font().pointSize(), 12);
  ApplyModel("KM172", 2);
  EXPECT_EQ(form->Image1->width(), 361);
}

TEST_F(ModelControlsTest, SecondTabRowsOfTheBigButtonModelInOrder) {
  StartWindow();
  ApplyModel("ZN115 PLUS", 2);
  struct Row {
    const char* box;
    std::vector<const char*> controls;
  };
  // Expected order from top to bottom. Each row has its write-enable box, then a label, a field
  // and, where there is one, a unit.
  const Row rows[] = {
      {"CheckBox5", {"lbl2PageWidth", "txt2PageWidth", "Label17"}},
      {"CheckBox14", {"lbl2PaperHeight", "txt2PaperHeight", "Label34"}},
      {"CheckBox3", {"lbl2HorizontalOffset", "txt2HorizontalOffset", "Label30"}},
      {"CheckBox4", {"lbl2VerticalOffset", "txt2VerticalOffset", "Label32"}},
      {"CheckBox15", {"lblRepeatLastLabel", "cmblRepeatLastLabel"}},
  };
  // Left edges of the columns after the box: label, field, unit. The rows of this model fill two
  // or three of the four.
  const int lefts[] = {18, 222, 331, 430};
  for (int n = 1; n <= 5; ++n) {
    const Row& r = rows[n - 1];
    SCOPED_TRACE(r.box);
    EXPECT_FALSE(Shown(r.box)) << "the write-enable box stays hidden";
    // Row n lies at n * 25 - 15, so the five rows are at 10, 35, 60, 85 and 110. The box is placed
    // at the left edge of its row even though it stays hidden.
    EXPECT_EQ(W(r.box)->pos(), QPoint(0, n * 25 - 15));
    for (size_t i = 0; i < r.controls.size(); ++i) {
      EXPECT_TRUE(Shown(r.controls[i])) << r.controls[i];
      EXPECT_EQ(W(r.controls[i])->pos(), QPoint(lefts[i], n * 25 - 15)) << r.controls[i];
    }
  }
  EXPECT_EQ(TParamPage::Of(*form)->Tab2RowCount(), 5);
  // Rows the model does not have stay hidden.
  for (const char* other : {"lblPrintMode", "lblPort", "txtport", "lblCutterRetreat", "lblDetectNumber"})
    EXPECT_FALSE(Shown(other)) << other;

  // Generation 1 outside every list: the port row alone, first.
  ApplyModel(kUnlisted, 1);
  // The count starts anew with each model. With the five rows of the previous model still counted,
  // the port row would be sixth, at 135, and not first, at 10.
  EXPECT_EQ(TParamPage::Of(*form)->Tab2RowCount(), 1);
  EXPECT_EQ(W("lblPort")->pos(), QPoint(18, 10));
  EXPECT_EQ(W("txtport")->pos(), QPoint(222, 10));
  EXPECT_FALSE(Shown("lbl2PaperHeight")) << "the previous model's rows are hidden again";

  // Generation 0: only the rows that depend on lists.
  ApplyModel(kUnlisted, 0);
  EXPECT_EQ(TParamPage::Of(*form)->Tab2RowCount(), 0);
  ApplyModel("kB8W", 0);
  EXPECT_EQ(TParamPage::Of(*form)->Tab2RowCount(), 3) << "detection count, page width, network port";
  // The port is the third row here, which puts it at 60. Rows close up: a row's height on the tab
  // depends on how many rows come before it, not on which row it is.
  EXPECT_EQ(W("lblPort")->y(), 3 * 25 - 15);
}

// `codes` and `names` are the two comma-separated values as they stand in the file; `entries` is
// the expected list of "code=name" pairs.
struct CodesCase {
  const char* name;
  QString codes, names;
  QStringList entries;
};

// Checks a plain function of two strings, so it needs no window and does not use the window
// fixture.
class CustomerCodes : public ::testing::TestWithParam<CodesCase> {};

TEST_P(CustomerCodes, EntriesOnlyWhenTheCountsMatch) {
  EXPECT_EQ(CustomerCodeEntries(GetParam().codes, GetParam().names), GetParam().entries);
}

// The mark "#0#0#0#0" becomes an empty code and gives "=None". It has to match whole: one
// character shorter, it is kept as an ordinary code. Five codes with four names give no entries at
// all, not the first four, because there is no telling which name is missing.
const CodesCase kCodes[] = {
    {"Matching", "A1,B2,C3", "Alpha,Beta,Gamma", {"A1=Alpha", "B2=Beta", "C3=Gamma"}},
    {"EmptyCodeMark", "#0#0#0#0,B2", "None,Beta", {"=None", "B2=Beta"}},
    {"MarkOneCharacterShort", "#0#0#0#,B2", "None,Beta", {"#0#0#0#=None", "B2=Beta"}},
    {"FiveCodesFourNames", "A,B,C,D,E", "a,b,c,d", {}},
    {"NoNames", "A", "", {}},
    {"NoFile", "", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Files, CustomerCodes, ::testing::ValuesIn(kCodes),
                         [](const ::testing::TestParamInfo<CodesCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(ModelControlsTest, CustomerCodesComeFromNumberIni) {
  StartWindow();
  QFile file(programDir + "Number.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The second code is the mark for an empty one, so its entry below is "=Beta". The combo lists
  // the names without their codes.
  file.write("[Number]\r\nNumberCode=A1,#0#0#0#0,C3\r\nNumberName=Alpha,Beta,Gamma\r\n");
  file.close();
  ApplyModel("FJ-JXG-J64Q", 1, true);
  EXPECT_EQ(gKotugiVar->CustomerCodeList, QStringList({"A1=Alpha", "=Beta", "C3=Gamma"}));
  EXPECT_EQ(Items("cmbCustomerCode"), QStringList({"Alpha", "Beta", "Gamma"}));
  EXPECT_TRUE(Shown("cmbCustomerCode")) << "the customer row of the factory mode";

  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("[Number]\r\nNumberCode=A,B,C,D,E\r\nNumberName=a,b,c,d\r\n");
  file.close();
  // Applying the same model again reads the file anew. Five codes against four names give an empty
  // list, which must also replace the entries of the first reading.
  ApplyModel("FJ-JXG-J64Q", 1, true);
  EXPECT_TRUE(gKotugiVar->CustomerCodeList.isEmpty());
  EXPECT_TRUE(Items("cmbCustomerCode").isEmpty()) << "the previous names are gone";
  ApplyModel("FJ-JXG-J64Q", 1, false);
  EXPECT_FALSE(Shown("cmbCustomerCode")) << "outside factory mode";
}

TEST_F(ModelControlsTest, FilesPageAndFontStoresFollowTheModel) {
  StartWindow();
  ApplyModel("pM0", 1);
  for (const char* b : {"btnGetAllTmp", "btnPrintTmp", "btnDelCurTmp", "btnDelAllTmp", "btnGetAutoTmp",
                        "btnPrintAutoTmp", "btnDeleteAutoTmp", "btnSwitchAutoform"})
    EXPECT_FALSE(W(b)->isEnabled()) << b;
  ApplyModel("MJB-15GRB", 1);
  // The type is set and the box then disabled, so the user cannot switch to a kind of file this
  // model does not take.
  EXPECT_EQ(form->Files().TestWidgets().cmbFileType->currentIndex(), 1) << "templates only";
  EXPECT_FALSE(form->Files().TestWidgets().cmbFileType->isEnabled());
  EXPECT_TRUE(W("btnGetAllTmp")->isEnabled());
  EXPECT_FALSE(W("btnGetAllImage")->isEnabled());

  ApplyModel("X137", 2);  // keeps one font store
  EXPECT_EQ(Items("cmbFontID"), QStringList({form->FontStoreFlashName()}));
  EXPECT_EQ(form->Fonts().TestWidgets().cmbFontID->currentText(), form->FontStoreFlashName());
  ApplyModel("hB8B", 2);
  EXPECT_EQ(Items("cmbFontID"), QStringList({form->FontStoreRamName(), form->FontStoreFlashName()}));
  // With both stores listed, RAM is at 0 and flash at 1, so flash is the preselected store here as
  // well.
  EXPECT_EQ(form->Fonts().TestWidgets().cmbFontID->currentIndex(), 1);
}

TEST_F(ModelControlsTest, SecondPrinterListHidesTheLanguageTabs) {
  StartWindow();
  const QString before = gSecondPrinterList;
  // The list has a comma on both sides of each name. That is why "QX-40" below does not match,
  // although it is the beginning of "QX-404".
  gSecondPrinterList = QStringLiteral(",QX-404,");
  ApplyModel(kUnlisted, 2);
  // In this flag -1 means that the model is on the list, and 0 that it is not.
  EXPECT_EQ(gModelInSecondList, -1);
  EXPECT_FALSE(Shown("tabZPL"));
  EXPECT_FALSE(Shown("tabDPL"));
  ApplyModel("QX-40", 2);
  EXPECT_EQ(gModelInSecondList, 0);
  EXPECT_TRUE(Shown("tabZPL"));
  // The list is a global that the fixture does not reset, so the test puts the old value back
  // itself.
  gSecondPrinterList = before;
}

TEST_F(ModelControlsTest, SwitchingModelsChangesPagesAndTabs) {
  StartWindow();
  vprinter::VirtualPrinter compact(*vprinter::findProfile("MXJ-76KX"));  // generation 1, 203 dpi
  // Port 0 lets the system pick a free port. The printer must be listening before Choose, which
  // writes the port number into the saved descriptor.
  compact.listenTcp(0);

  Choose("MXJ-76KX", compact);
  // Nothing in this test sets the generation; it is detected from the printer's answers, so this
  // also proves that the probe reached the right printer.
  ASSERT_EQ(gCmdGeneration, 1);
  EXPECT_FALSE(Shown("tabComSet"));
  EXPECT_TRUE(Shown("tabComSet2"));
  EXPECT_FALSE(Shown("btnT_Fonts"));
  EXPECT_FALSE(Shown("btnT_Test"));
  EXPECT_TRUE(Shown("cmbSecretType"));
  EXPECT_FALSE(Shown("btnDownloadSecret"));
  // The certificate button follows the chosen security type while the model stays the same: hidden
  // for the first type, shown for this one.
  qobject_cast<QComboBox*>(W("cmbSecretType"))->setCurrentIndex(1);  // EAP-TLS: the certificate button
  EXPECT_TRUE(Shown("btnDownloadSecret"));
  EXPECT_TRUE(Shown("lblPrintMode"));

  Choose("hB8B", vp);  // generation 2, 300 dpi
  ASSERT_EQ(gCmdGeneration, 2);
  EXPECT_TRUE(Shown("tabComSet"));
  EXPECT_TRUE(Shown("btnT_Fonts"));
  EXPECT_TRUE(Shown("btnT_Test"));
  EXPECT_FALSE(Shown("cmbSecretType"));
  // EAP-TLS was still selected when the model changed; the button must go together with its row
  // all the same.
  EXPECT_FALSE(Shown("btnDownloadSecret"));
  EXPECT_FALSE(Shown("lblPrintMode"));
  EXPECT_TRUE(Shown("lblCutterRetreat")) << "the cutter-retreat row of generation 2";
  EXPECT_EQ(Items("cmbPrintSpeed"), QStringList({"2", "3", "4", "5", "6"}));
  // Neither of the two switches may have put up a message box.
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

}  // namespace
}  // namespace mwtest
