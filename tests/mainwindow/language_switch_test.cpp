// Switching the user-interface language at run time: from the system page's combo and from the
// debug extras, what is saved for the next start and where, the model application it makes, the
// model list it leaves alone, the edition's consistency checks and the language list's edge cases.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "MainWindowFixture.h"
#include "app/BoxSink.h"
#include "app/LangRoutines.h"
#include "common/CaseNames.h"
#include "common/PortTestKit.h"
#include "parameters/ParamPageShell.h"

namespace mwtest {
namespace {

using vprinter::Command;

const QString kMasterLangFile = QStringLiteral("UtilityLanguage.ini");

class LanguageSwitchTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    readTimeout = std::make_unique<ScopedEnv>("GEMESOK_PORT_READ_MS", "200");
    SaveLastModelPort("hB8B", "4", Descriptor());
  }
  TfrmSetTool* StartAndSettle(const QString& edition = QString()) {
    TfrmSetTool* form = Start(edition);
    if (form) {
      EXPECT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    }
    return form;
  }
  // A new run of the program on the same folders.
  TfrmSetTool* Restart() {
    delete window.data();
    ResetProgramState();
    return StartAndSettle();
  }
  static void ChooseLanguageIndex(TfrmSetTool* form, int target) {
    form->btnT_System->click();
    const bool fromAbove = target > 0;
    {
      const QSignalBlocker block(form->cbbLanguageList);
      form->cbbLanguageList->setCurrentIndex(fromAbove ? target - 1 : target + 1);
    }
    form->cbbLanguageList->setFocus();
    QTest::keyClick(form->cbbLanguageList, fromAbove ? Qt::Key_Down : Qt::Key_Up);
  }
  static void ChooseLanguage(TfrmSetTool* form, const QString& id) {
    const int target = form->LangIdList().indexOf(id);
    ASSERT_GE(target, 0) << id.toStdString();
    ChooseLanguageIndex(form, target);
  }
  long VersionQueries() const {
    const std::vector<Command> commands = vp.commands();
    return std::count_if(commands.begin(), commands.end(), [](const Command& c) {
      return c.kind == Command::Kind::GetVal && c.name == "printer_version";
    });
  }
  QString Saved(const QString& file, const char* key) const {
    return plat::ReadProfileString(file, "LanguageCollect", key);
  }
  static QString Shipped(const QString& id, const char* key) {
    return plat::ReadProfileString(plat::ProgramDir() + PerLanguageFileName(id), id, key);
  }

  std::unique_ptr<ScopedEnv> readTimeout;
};

// Choosing a language switches every text at once, applies the model once, keeps the choice for the
// next start and leaves the write button off until the parameters are read again. An installed
// program (its folder read-only) keeps the choice in the per-user folder.
using gem_test::PrintTo;  // cases print as their names

struct KeptCase {
  const char* name;
  bool programFolderWritable;
};

class LanguageKeptTest : public LanguageSwitchTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(LanguageKeptTest, ChoosingALanguageSwitchesAtOnceAndIsKeptForTheNextStart) {
  const bool writable = GetParam().programFolderWritable;
  adjustLangEnvironment = [writable](TLangEnvironment& env) {
    env.isDirWritable = [writable](const QString&) { return writable; };
  };
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gLangId, "1033");
  const QString userFile = gGlobalVar->UserDataDir + kMasterLangFile;
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnGet->text(), Shipped("1033", "btnGet"));

  vp.clearRecord();
  form->ParamShell()->TestWidgets().btnSet->setEnabled(true);
  ChooseLanguage(form, "1049");
  EXPECT_EQ(gLangId, "1049");
  EXPECT_EQ(gLangComboIndex, form->LangIdList().indexOf("1049"));
  EXPECT_EQ(VersionQueries(), 1) << "one model application";
  EXPECT_FALSE(form->ParamShell()->TestWidgets().btnSet->isEnabled());
  for (const char* key : {"btnGet", "btnSet", "grbPrinterState", "lblVersion", "btnT_Config"})
    EXPECT_EQ(form->findChild<QWidget*>(key)->property("text").toString() +
                  form->findChild<QWidget*>(key)->property("title").toString(),
              Shipped("1049", key))
        << key;
  EXPECT_EQ(form->btnT2_Config->text(), Shipped("1049", "btnT_Config"));
  EXPECT_TRUE(form->pnlUtility->isVisibleTo(form)) << "Russian uses the button panel";
  EXPECT_TRUE(form->windowTitle().startsWith(Shipped("1049", "Caption")));
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();

  const QString choiceFile = writable ? programDir + kMasterLangFile : userFile;
  const QString otherFile = writable ? userFile : programDir + kMasterLangFile;
  EXPECT_EQ(Saved(choiceFile, "SettingLanagueId"), "1049");
  EXPECT_EQ(Saved(choiceFile, "SettingLanagueName"), form->cbbLanguageList->itemText(gLangComboIndex));
  EXPECT_TRUE(Saved(otherFile, "SettingLanagueId").isEmpty());

  form = Restart();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(gLangId, "1049");
  EXPECT_EQ(form->cbbLanguageList->currentIndex(), form->LangIdList().indexOf("1049"));
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnGet->text(), Shipped("1049", "btnGet"));
}

INSTANTIATE_TEST_SUITE_P(Folders, LanguageKeptTest,
                         ::testing::Values(KeptCase{"WritableProgramFolder", true},
                                           KeptCase{"InstalledReadOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt ends the title it draws of every window in the application's display name when one is set;
// the window and its dialogs carry their own titles in the chosen language, so no name of one
// language may be set there, in any language chosen at start or later.
TEST_F(LanguageSwitchTest, NoWindowTitleEndsInANameOfTheEdition) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  const QString appTitle = ReadLangString(gLangFileName, QStringLiteral("Global"), QStringLiteral("_AppTitle"));
  ASSERT_FALSE(appTitle.isEmpty());
  for (const char* id : {"1033", "1049", "2052", "1033"}) {
    if (gLangId != QLatin1String(id)) ChooseLanguage(form, QString::fromLatin1(id));
    ASSERT_EQ(gLangId, QLatin1String(id));
    // Unset, the display name is the application's name and Qt adds nothing to a title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName()) << id;
    EXPECT_NE(QGuiApplication::applicationDisplayName(), appTitle) << id;
    EXPECT_TRUE(form->windowTitle().startsWith(Shipped(QString::fromLatin1(id), "Caption"))) << id;
  }
}


// With the printer gone or silent, a change of language meets it in the model application, the
// probe and the open; the user hears of it once, in the new language, and only when the window
// speaks that language throughout.
struct GoneOrSilent {
  const char* name;
  bool gone;          // nothing listens at the address (else the printer takes all, answers nothing)
  const char* first;  // the key the box's text begins with
  const char* reason; // the key of the reason under it
};

class LanguageChangeFailure : public LanguageSwitchTest, public ::testing::WithParamInterface<GoneOrSilent> {};

TEST_P(LanguageChangeFailure, IsToldOnceWhenTheWindowIsSwitched) {
  const GoneOrSilent& c = GetParam();
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gLangId, "1033");
  porttest::RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  if (c.gone) {
    SaveLastModelPort("hB8B", "4", QStringLiteral("NET,127.0.0.1,%1").arg(refusing.port()));
    form->ApplySelectedModel();
  } else {
    vp.setFault(vprinter::Fault::Kind::Silence);
  }
  boxes.clear();

  struct Seen {
    BoxRequest box;
    QString get, state, config;  // captions of the window when the box came up
  };
  QList<Seen> seen;
  BoxSink previous = SetBoxSink([&](const BoxRequest& r) {
    seen.append({r, form->ParamShell()->TestWidgets().btnGet->text(),
                 form->findChild<QGroupBox*>("grbPrinterState")->title(), form->btnT_Config->text()});
    return previous ? previous(r) : BoxAnswer{};
  });
  const auto restore = qScopeGuard([&] { SetBoxSink(previous); });
  ChooseLanguage(form, "1049");
  ASSERT_EQ(gLangId, "1049");

  QList<Seen> notices;
  for (const Seen& s : seen)
    if (IsNotice(s.box)) notices.append(s);
  ASSERT_EQ(notices.size(), 1) << BoxesText().toStdString();
  const Seen& told = notices.front();
  EXPECT_EQ(told.get, Shipped("1049", "btnGet"));
  EXPECT_EQ(told.state, Shipped("1049", "grbPrinterState"));
  EXPECT_EQ(told.config, Shipped("1049", "btnT_Config"));
  EXPECT_EQ(told.box.title, Shipped("1049", "_MSG_Title_Error"));
  EXPECT_TRUE(told.box.text.startsWith(Shipped("1049", c.first))) << told.box.text.toStdString();
  EXPECT_TRUE(told.box.text.contains(Shipped("1049", c.reason).section(QLatin1Char('{'), 0, 0)))
      << told.box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(States, LanguageChangeFailure,
                         ::testing::Values(GoneOrSilent{"Gone", true, "_Err_OpenPort", "_Err_Port_Refused"},
                                           GoneOrSilent{"Silent", false, "_Err_ReadData", "_Err_Port_NoAnswer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageSwitchTest, ChoosingTheCurrentLanguageAgainChangesNothing) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  vp.clearRecord();
  const int current = gLangComboIndex;
  ASSERT_GE(current, 0);
  {
    const QSignalBlocker block(form->cbbLanguageList);
    form->cbbLanguageList->setCurrentIndex(current);
  }
  emit form->cbbLanguageList->activated(current);
  EXPECT_EQ(VersionQueries(), 0);
  EXPECT_TRUE(Saved(programDir + kMasterLangFile, "SettingLanagueId").isEmpty());
}

// A language list longer than its ids: the item without an id keeps the language and reselects it.
TEST_F(LanguageSwitchTest, AnItemWithoutAnIdKeepsTheCurrentLanguage) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  TOemClass* edition = gGlobalVar->EditionProfile.get();
  edition->LanguageIdListUse = 1;
  edition->LanguageIdList = "2052,1033";  // two ids for the longer list of names
  ChooseLanguage(form, "2052");
  ASSERT_EQ(gLangId, "2052");
  ASSERT_EQ(form->LangIdList().size(), 2);
  ASSERT_GT(form->cbbLanguageList->count(), 2) << "more names than ids";

  vp.clearRecord();
  ChooseLanguageIndex(form, 2);  // the third name has no id
  EXPECT_EQ(gLangId, "2052");
  EXPECT_EQ(gLangComboIndex, 0);
  EXPECT_EQ(form->cbbLanguageList->currentIndex(), 0);
  EXPECT_EQ(VersionQueries(), 0) << "nothing applied";
  EXPECT_EQ(Saved(programDir + kMasterLangFile, "SettingLanagueId"), "2052");
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnGet->text(), Shipped("2052", "btnGet"));
}

TEST_F(LanguageSwitchTest, ALanguageOutsideTheIdListSelectsNothing) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gLangId, "1033");
  TOemClass* edition = gGlobalVar->EditionProfile.get();
  edition->LanguageIdListUse = 1;
  edition->LanguageIdList = "2052,1049,10330";  // one character more than the current id
  form->ApplyLanguage();
  EXPECT_EQ(gLangComboIndex, -1);
  EXPECT_EQ(form->cbbLanguageList->currentIndex(), -1);
}

// The debug extras switch to the language the combo shows: in debug mode the start is Russian and
// the debug default language of PrtInfo.ini is selected in the combo once.
struct DebugLangCase {
  const char* name;
  const char* defLangId;  // "T1"/"DefLangID" of PrtInfo.ini
  const char* after;      // gLangId once the start-up timer has run
};

class DebugLanguageTest : public LanguageSwitchTest, public ::testing::WithParamInterface<DebugLangCase> {};

TEST_P(DebugLanguageTest, TheDebugExtrasSwitchToTheSelectedLanguage) {
  const DebugLangCase& c = GetParam();
  QDir().mkpath(driveRoot + "xx47315926481752");
  QFile marker(driveRoot + "xx47315926481752/dfile47315926481752.txt");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  boxes.queueAnswer(BoxAnswer{BoxOk, {}});
  if (*c.defLangId) {
    ASSERT_TRUE(plat::WriteProfileString(PrtInfoFile(), "T1", "DefLangID", c.defLangId));
  }
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(gGlobalVar->DebugMode, 0);
  EXPECT_EQ(gLangId, "1049") << "before the start-up timer";
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  EXPECT_EQ(gLangId, c.after);
  EXPECT_EQ(Saved(programDir + kMasterLangFile, "SettingLanagueId"), c.after)
      << "the switch saved its choice";
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnGet->text(), Shipped(c.after, "btnGet"));
}

INSTANTIATE_TEST_SUITE_P(DefaultLanguage, DebugLanguageTest,
                         ::testing::Values(DebugLangCase{"Chinese", "2052", "2052"},
                                           DebugLangCase{"NotOffered", "2053", "1049"},
                                           DebugLangCase{"None", "", "1049"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageSwitchTest, TheModelListIsFilledOnceSortedAndKeptThroughASwitch) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  QStringList items;
  for (int i = 0; i < form->ComboBox5->count(); ++i) items << form->ComboBox5->itemText(i);
  const QStringList fileOrder =
      plat::ReadProfileString(programDir + kMasterLangFile, "Global", "_PrinterList").split(',');
  ASSERT_GT(fileOrder.size(), 10);
  EXPECT_EQ(*form->PrinterNameList(), fileOrder);
  QStringList sorted = fileOrder;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(items, sorted);
  EXPECT_NE(items, fileOrder);

  ASSERT_TRUE(
      plat::WriteProfileString(programDir + kMasterLangFile, "Global", "_PrinterList", "hB8B,zz1,aa2"));
  ChooseLanguage(form, "2052");
  ASSERT_EQ(gLangId, "2052");
  QStringList after;
  for (int i = 0; i < form->ComboBox5->count(); ++i) after << form->ComboBox5->itemText(i);
  EXPECT_EQ(after, items);
  EXPECT_EQ(form->ComboBox5->currentText(), "hB8B") << "the model applied again";
}

// The edition's two consistency checks only inform; their texts are fixed.
struct MismatchCase {
  const char* name;
  bool languageCheck;
  bool languageListDiffers;
  bool printerCheck;
  bool printerListDiffers;
  QStringList texts;
};

class ProfileMismatchTest : public LanguageSwitchTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(ProfileMismatchTest, OnlyADifferingCheckedListIsReported) {
  const MismatchCase& c = GetParam();
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  TOemClass* edition = gGlobalVar->EditionProfile.get();
  const QString languages = Shipped("2052", "cbbLanguageList");
  const QString printers = plat::ReadProfileString(programDir + kMasterLangFile, "Global", "_PrinterList");
  edition->LanguageListCheck = c.languageCheck ? 1 : 0;
  // The list is compared with the current language's, the one the switch reads.
  edition->LanguageList = c.languageListDiffers ? languages + "," : languages;
  edition->PrinterListCheck = c.printerCheck ? 1 : 0;
  edition->PrinterListSet = 1;
  edition->PrinterList = c.printerListDiffers ? printers.left(printers.size() - 1) : printers;
  boxes.clear();
  ChooseLanguage(form, "2052");
  ASSERT_EQ(gLangId, "2052");
  QStringList shown;
  for (const BoxRequest& b : Boxes(BoxKind::FormMsg)) shown << b.text;
  EXPECT_EQ(shown, c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ProfileMismatchTest,
    ::testing::Values(
        MismatchCase{"BothDiffer",
                     true,
                     true,
                     true,
                     true,
                     {"配置信息不一致:语言列表(ERRNO:20191101_134401)",
                      "配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"}},
        MismatchCase{
            "LanguagesOnly", true, true, true, false, {"配置信息不一致:语言列表(ERRNO:20191101_134401)"}},
        MismatchCase{"PrintersOnly",
                     true,
                     false,
                     true,
                     true,
                     {"配置信息不一致:打印机列表不一致(ERRNO:20191101_140401)"}},
        MismatchCase{"DifferButUnchecked", false, true, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings tab of the debug marker: shown with its suffix once, however often it comes back.
TEST_F(LanguageSwitchTest, TheDebugSettingsTabGetsItsSuffixOnlyOnce) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  QTabWidget* tabs = form->ParamShell()->TestWidgets().stbSS;
  const int index = tabs->indexOf(form->ParamShell()->TestWidgets().tabOtherA);
  const QString caption = tabs->tabText(index);
  const QString suffix = GetTestMarkerText();

  tabs->setTabVisible(index, false);
  form->ShowDebugSettingsTab();
  EXPECT_FALSE(tabs->isTabVisible(index)) << "no Real marker";

  QDir().mkpath(driveRoot + "xx47315926481752");
  QFile real(driveRoot + "xx47315926481752/dfile47315926481752-Real.txt");
  ASSERT_TRUE(real.open(QIODevice::WriteOnly));
  real.close();
  tabs->setCurrentIndex(0);
  form->ShowDebugSettingsTab();
  EXPECT_TRUE(tabs->isTabVisible(index));
  EXPECT_EQ(tabs->currentWidget(), form->ParamShell()->TestWidgets().tabOtherA);
  EXPECT_EQ(tabs->tabText(index), caption + suffix);

  form->ShowDebugSettingsTab();  // already shown
  tabs->setTabVisible(index, false);
  form->ShowDebugSettingsTab();  // hidden and shown again
  EXPECT_EQ(tabs->tabText(index), caption + suffix);
}

}  // namespace
}  // namespace mwtest
