// Start-up: the switches, the shared objects, the order of the steps and the shutdown teardown.
#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <ostream>

#include "GlobalStateFixture.h"
#include "app/mdlConstVar.h"
#include "app/mdlGlobalCmdsVar.h"
#include "app/mdlGlobalFunc.h"
#include "app/ui/mdlFormWaiting.h"
#include "platform/ProfileIni.h"

namespace {

// Runs start-up and shutdown inside the test process and checks the switches, the shared globals
// and the order of the steps. InstallRecorders wires a Recorder into gStartupHooks, so step names
// and hook calls land in one list, and Alive adds which globals were set at that moment. The
// shutdown cases run a full start-up, clear the list and then free everything, so that the list
// holds the teardown alone. Other cases replace single hooks to make a step throw, to choose an
// edition or to answer the permission query. The globals outlive a single call, so an object must
// be freed before it can be created anew.
struct SwitchCase {
  QStringList arguments;  // after the program name
  // 1 unless the first argument is exactly "-Factory", which gives 0.
  int accessLevel;
  int testedSwitch;
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << (c.arguments.isEmpty() ? std::string("no arguments") : c.arguments.join(' ').toStdString());
}

class SwitchTest : public GlobalStateTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, OnlyTheExactFirstArgumentCounts) {
  const SwitchCase& c = GetParam();
  // The program name goes in front because the switch is looked for in the second element of the
  // list.
  InitAppSwitches(QStringList{"gemesok-utility"} + c.arguments);
  EXPECT_EQ(gAccessLevel, c.accessLevel) << c.arguments.join(' ').toStdString();
  EXPECT_EQ(gTestedSwitch, c.testedSwitch) << c.arguments.join(' ').toStdString();
}

// The near misses differ by letter case, a trailing blank or position. With {"-Tested",
// "-Factory"} the second switch is ignored, so the access level stays 1.
INSTANTIATE_TEST_SUITE_P(Arguments, SwitchTest,
                         ::testing::Values(SwitchCase{{}, 1, 0}, SwitchCase{{"-Factory"}, 0, 0},
                                           SwitchCase{{"-Tested"}, 1, 1}, SwitchCase{{"-factory"}, 1, 0},
                                           SwitchCase{{"-tested"}, 1, 0}, SwitchCase{{"-Factory "}, 1, 0},
                                           SwitchCase{{"-Tested", "-Factory"}, 1, 1},
                                           SwitchCase{{"-Factory", "-Tested"}, 0, 0},
                                           SwitchCase{{"1033", "-Factory"}, 1, 0}));

TEST_F(GlobalStateTest, SwitchesCreateAndDeleteTheDebugLogLock) {
  InitAppSwitches({"gemesok-utility"});
  EXPECT_EQ(gDebugLogLockReady, 1);
  EXPECT_NE(gDebugLogLock, nullptr);
  std::mutex* first = gDebugLogLock.get();
  InitAppSwitches({"gemesok-utility"});  // a second call keeps the lock it has
  EXPECT_EQ(gDebugLogLock.get(), first);
  DoneAppSwitches();
  // Flag and pointer are cleared together; Alive reads the flag for its L.
  EXPECT_EQ(gDebugLogLockReady, 0);
  EXPECT_EQ(gDebugLogLock, nullptr);
}

TEST_F(GlobalStateTest, StartUpCreatesTheUserDataFolderAndTheSharedObjects) {
  // If the folder were left from an earlier run, the check that start-up creates it would prove
  // nothing.
  ASSERT_FALSE(QDir(localAppData).exists());                             // missing levels are made too
  EXPECT_EQ(RunStartUpSteps({"gemesok-utility", "-Factory"}), nullptr);  // no main window hook

  EXPECT_TRUE(QDir(localAppData + "/gemesok/UserData").exists());
  ASSERT_NE(gGlobalVar, nullptr);
  EXPECT_EQ(gGlobalVar->UserDataDir, localAppData + "/gemesok/UserData/");
  EXPECT_EQ(gAccessLevel, 0);
  EXPECT_NE(gGlobalFunc, nullptr);
  EXPECT_NE(gConstVar, nullptr);
  EXPECT_NE(gGlobalCmdsVar, nullptr);
  EXPECT_EQ(gDModeAsked, 0);  // no marker, no question
  EXPECT_EQ(gGlobalVar->DebugMode, 0);
  EXPECT_EQ(gGlobalVar->MsgBoxHeight, 390);
  EXPECT_EQ(gGlobalVar->MsgBoxWidth, 396);
  EXPECT_EQ(gGlobalVar->AppDir, QCoreApplication::applicationDirPath() + "/");
  EXPECT_EQ(gGlobalVar->IniDir, gGlobalVar->AppDir);
  EXPECT_EQ(gGlobalVar->OptionIniName, "Option.ini");
  EXPECT_EQ(gGlobalVar->DebugBaseDir, "x/x\\x");
  // The waiting window exists off screen and is never shown.
  ASSERT_NE(gGlobalVar->WaitingForm, nullptr);
  EXPECT_FALSE(gGlobalVar->WaitingForm->isVisible());
  EXPECT_EQ(gGlobalVar->WaitingForm->y(), -6000);
}

TEST_F(GlobalStateTest, CreatingProceduresMakeOneInstanceAndFreeingToleratesEmptyGlobals) {
  CreateGlobalVar(0, 0);
  TGlobalVar* first = gGlobalVar;
  // The arguments differ from the first call's on purpose: DebugMode staying 0 shows that they are
  // ignored once an instance exists.
  CreateGlobalVar(1, 1);
  EXPECT_EQ(gGlobalVar, first);
  EXPECT_EQ(gGlobalVar->DebugMode, 0);
  CreateGlobalCmdsVar();
  TGlobalCmdsVar* cmds = gGlobalCmdsVar;
  CreateGlobalCmdsVar();
  EXPECT_EQ(gGlobalCmdsVar, cmds);
  FreeGlobalObjects();
  EXPECT_EQ(gGlobalVar, nullptr);
  // All globals are already null here, so each step has to cope with having nothing to free.
  EXPECT_NO_THROW(FreeGlobalObjects());
}

// Records the steps and what existed when each hook ran. The list is shared, so that a hook that
// runs after the test (the edition profile is freed by the fixture's teardown) still has it.
struct Recorder {
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  // Must be declared after log, as members are initialised in that order and this one dereferences
  // it. Clearing steps empties the same list the profile's deleter appends to.
  std::vector<std::string>& steps = *log;
  void Note(const std::string& s) { steps.push_back(s); }
};

// One fixed place per global, a dash where it is not set: "FC--L" means the helper object, the
// constants and the lock remain while the global state and the commands object are gone.
std::string Alive() {
  std::string s;
  s += gGlobalFunc ? "F" : "-";
  s += gConstVar ? "C" : "-";
  s += gGlobalVar ? "V" : "-";
  s += gGlobalCmdsVar ? "M" : "-";
  s += gDebugLogLockReady ? "L" : "-";
  return s;
}

// The hooks hold r and mainForm by reference, so they may be called only while both exist. The
// profile's deleter instead holds its own share of the list.
void InstallRecorders(Recorder& r, std::unique_ptr<QWidget>& mainForm) {
  // Static, so that its address stays valid after this function returns; only the address is used,
  // as a non-null pointer for the profile.
  static int profileToken = 0;
  gStartupHooks.StepTrace = [&r](const char* step) { r.Note(step); };
  gStartupHooks.InitCmdsDll = [&r](TGlobalVar& v) {
    // Noting the ini name shows that this field is already filled when the plug-in hook gets the
    // object.
    r.Note("hook:InitCmdsDll " + v.OptionIniName.toStdString());
  };
  gStartupHooks.UninitCmdsDll = [&r](TGlobalVar&) { r.Note("hook:UninitCmdsDll " + Alive()); };
  gStartupHooks.CreateConstLangV = [&r] { r.Note("hook:CreateConstLangV " + Alive()); };
  gStartupHooks.CreateEditionProfile = [&r](const QString& toolType, const QString& oemCo) {
    r.Note("hook:CreateEditionProfile " + toolType.toStdString() + "/" + oemCo.toStdString());
    // A stand-in profile: app never looks inside it, it only frees it.
    return std::shared_ptr<TOemClass>(reinterpret_cast<TOemClass*>(&profileToken), [log = r.log](TOemClass*) {
      log->push_back("profile freed " + Alive());
    });
  };
  gStartupHooks.CreateKotugiVar = [&r] { r.Note("hook:CreateKotugiVar " + Alive()); };
  gStartupHooks.CreateMainForm = [&r, &mainForm] {
    r.Note("hook:CreateMainForm");
    // The test owns the window, and start-up gets a plain pointer that it hands back as its
    // result.
    mainForm = std::make_unique<QWidget>();
    return mainForm.get();
  };
  gStartupHooks.CreatePortForms = [&r, &mainForm] {
    // Tells from the owner pointer whether the main window has been made yet.
    r.Note(std::string("hook:CreatePortForms ") + (mainForm ? "after main" : "before main"));
  };
  gStartupHooks.FreeFormCommands = [&r] { r.Note("hook:FreeFormCommands " + Alive()); };
  gStartupHooks.FreeTestMainForm = [&r] { r.Note("hook:FreeTestMainForm"); };
  gStartupHooks.FreeKotugiVar = [&r] { r.Note("hook:FreeKotugiVar " + Alive()); };
  gStartupHooks.FreeConstLangV = [&r] { r.Note("hook:FreeConstLangV " + Alive()); };
}

TEST_F(GlobalStateTest, StartUpRunsItsStepsInTheFixedOrder) {
  Recorder r;
  std::unique_ptr<QWidget> mainForm;
  InstallRecorders(r, mainForm);
  QWidget* shown = RunStartUpSteps({"gemesok-utility"});
  EXPECT_EQ(shown, mainForm.get());
  // Taken from the global state instead of being spelled out, so the test holds for whatever
  // edition Option.ini names.
  const std::string pair = (gGlobalVar->ToolType + "/" + gGlobalVar->OemCo).toStdString();
  // Each step name is traced before its hook runs. The snapshots show the growth: "FCV-L" when the
  // language constants are made, "FCVML" once the commands object exists too.
  const std::vector<std::string> expected = {
      "InitAppSwitches",
      "CreateGlobalFunc",
      "CreateConstVar",
      "CreateGlobalVar",
      "hook:InitCmdsDll Option.ini",  // the last step of the constructor, the pair already read
      "CreateConstLangV",
      "hook:CreateConstLangV FCV-L",
      "CreateEditionProfile",
      "hook:CreateEditionProfile " + pair,
      "CreateWaitingForm",
      "CreateGlobalCmdsVar",
      "CreateKotugiVar",
      "hook:CreateKotugiVar FCVML",
      "CreateMainForm",
      "hook:CreateMainForm",
      "CreatePortForms",
      "hook:CreatePortForms after main",
  };
  EXPECT_EQ(r.steps, expected);
}

TEST_F(GlobalStateTest, ShutdownFreesTheSharedObjectsInTheFixedOrder) {
  Recorder r;
  std::unique_ptr<QWidget> mainForm;
  InstallRecorders(r, mainForm);
  RunStartUpSteps({"gemesok-utility"});
  // Drops the start-up entries, so that the comparison below sees the shutdown steps alone.
  r.steps.clear();
  FreeGlobalObjects();
  // The first four hooks still find everything in place, so they may use any shared object. The
  // commands object goes before the global state, hence both dashes in "FC--L".
  const std::vector<std::string> expected = {
      "FreeFormCommands",
      "hook:FreeFormCommands FCVML",
      "FreeTestMainForm",
      "hook:FreeTestMainForm",
      "FreeKotugiVar",
      "hook:FreeKotugiVar FCVML",
      "FreeConstLangV",
      "hook:FreeConstLangV FCVML",
      "FreeGlobalCmdsVar",
      "FreeGlobalVar",
      // The global is cleared before its destructor runs: profile first, then the plug-in.
      "profile freed FC--L",
      "hook:UninitCmdsDll FC--L",
      "FreeGlobalFunc",
      "FreeConstVar",
      "DoneAppSwitches",
  };
  EXPECT_EQ(r.steps, expected);
  EXPECT_EQ(Alive(), "-----");
}

TEST_F(GlobalStateTest, AnErrorInAShutdownStepStopsTheRestAndIsRaisedWithItsTag) {
  Recorder r;
  std::unique_ptr<QWidget> mainForm;
  InstallRecorders(r, mainForm);
  RunStartUpSteps({"gemesok-utility"});
  // Replaces the recording hook, so this step leaves just its trace name in the list.
  gStartupHooks.FreeKotugiVar = [] { throw std::runtime_error("session store busy"); };
  r.steps.clear();
  try {
    FreeGlobalObjects();
    ADD_FAILURE() << "no error raised";
  } catch (const std::runtime_error& e) {
    // The tag and a comma are put in front of the original text, and the error can still be caught
    // as a runtime_error.
    EXPECT_STREQ(e.what(), "ERRNO:20200909_102701,session store busy");
  }
  EXPECT_EQ(r.steps.back(), "FreeKotugiVar");
  EXPECT_EQ(Alive(), "FCVML");  // nothing after the failed step ran

  // Something thrown that is not an error object passes on unchanged.
  gStartupHooks.FreeKotugiVar = [] { throw 42; };
  try {
    // The failed shutdown left all the globals set, so this second call goes through the steps
    // from the start and reaches the same hook again.
    FreeGlobalObjects();
    ADD_FAILURE() << "nothing raised";
  } catch (int value) {
    EXPECT_EQ(value, 42);
  }
  EXPECT_EQ(Alive(), "FCVML");
}

TEST_F(GlobalStateTest, AnErrorInTheGlobalStateTeardownStillFreesItAndIsTagged) {
  Recorder r;
  std::unique_ptr<QWidget> mainForm;
  InstallRecorders(r, mainForm);
  RunStartUpSteps({"gemesok-utility"});
  // This hook runs while the global state is being destroyed, unlike the one in the test above,
  // which fails before any object is freed.
  gStartupHooks.UninitCmdsDll = [](TGlobalVar&) { throw std::runtime_error("plug-in hangs"); };
  EXPECT_THROW(
      {
        try {
          FreeGlobalObjects();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "ERRNO:20200909_102701,plug-in hangs");
          // Thrown on so that EXPECT_THROW sees it; the inner catch is there to check the text.
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(gGlobalVar, nullptr);
  // M is missing because the commands object was freed in the step before the failing one.
  EXPECT_EQ(Alive(), "FC--L");  // the helper object and the constants were not freed yet
}

TEST_F(GlobalStateTest, PermissionFlagAsksTheCommandPlugInForItsNumber) {
  CreateGlobalVar(0, 0);
  LoadAppPermissionFlag();
  EXPECT_EQ(gPermissionValue, 0);  // without the plug-in
  QString asked;
  gStartupHooks.GetPermissionByNo = [&asked](const QString& number) {
    asked = number;
    return 1;
  };
  LoadAppPermissionFlag();
  // The number reaches the plug-in as text, and its reply is stored as the flag.
  EXPECT_EQ(asked, "2114478943");
  EXPECT_EQ(gPermissionValue, 1);
}

}  // namespace

namespace {

TEST_F(GlobalStateTest, InDebugModeTheEditionDialogMayChooseThePair) {
  int shown = 0;
  std::pair<QString, QString> choice{"gemesok", "gemesok_dipani"};
  gStartupHooks.ShowEditionConfigDialog = [&] {
    ++shown;
    return choice;
  };
  // The second argument switches debug mode on; the next test passes (1, 0) and gets no dialog.
  CreateGlobalVar(1, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(gGlobalVar->ToolType, "gemesok");
  EXPECT_EQ(gGlobalVar->OemCo, "gemesok_dipani");
  // Read once: a later call returns the cached pair.
  QString toolType, oemCo;
  uint8_t ready = 0;
  // Fills all three arguments, and the unchanged count shows that the dialog was not opened again.
  gGlobalVar->GetToolTypeAndOemCo(toolType, oemCo, ready);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(oemCo, "gemesok_dipani");
  EXPECT_EQ(ready, 1);
}

TEST_F(GlobalStateTest, AnIncompleteDialogChoiceOrNoDebugModeReadsOptionIni) {
  // The empty second half makes the choice incomplete, although the first half is given.
  std::pair<QString, QString> choice{"gemesok", ""};
  int shown = 0;
  gStartupHooks.ShowEditionConfigDialog = [&] {
    ++shown;
    return choice;
  };
  const QString ini = QCoreApplication::applicationDirPath() + "/Option.ini";
  const QString fromIni = plat::ReadProfileString(ini, "Option", "OemCo");
  // With an empty value here, the dialog's empty half would match it and the checks below could
  // not tell the two sources apart.
  ASSERT_FALSE(fromIni.isEmpty()) << "the program folder ships Option.ini";
  CreateGlobalVar(1, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(gGlobalVar->OemCo, fromIni);
  // Needed because CreateGlobalVar keeps an existing instance; without it the second call would
  // change nothing and the test would look at the old pair.
  FreeGlobalVar();
  CreateGlobalVar(1, 0);
  EXPECT_EQ(shown, 1);  // not asked outside debug mode
  EXPECT_EQ(gGlobalVar->OemCo, fromIni);
}

}  // namespace
