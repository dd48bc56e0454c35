/*
 * Checks that edition profiles and the language choice follow the program's own state when no
 * source is installed for the editions. The fixture clears that source and points the drive root
 * and LOCALAPPDATA at temporary folders. The tests then change the state through a marker file or
 * the global object and compare the printer lists and the language chosen.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/editions/mdlOemClass.h"
#include "app/mdlGlobalVar.h"
#include "common/ScopedEnv.h"
#include "lang_fixture.h"

namespace {

// The language choice and the editions take debug mode, the program folder and the Real marker from
// the program's own state when no test replaces them.
class ProgramState : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetEditionEnvironmentSource({});
    QDir(drive_.path()).mkpath("xx47315926481752");
  }
  void TearDown() override {
    FreeGlobalVar();
    SetEditionEnvironmentSource(previous_);
  }
  void touch(const QString& name) {
    QFile f(drive_.path() + "/xx47315926481752/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir drive_;
  QTemporaryDir appData_;
  // Members are built in declaration order, so both folders exist before the guards take their
  // paths.
  ScopedEnv driveGuard_{"GEMESOK_DRIVE_ROOT", drive_.path().toUtf8()};
  ScopedEnv appDataGuard_{"LOCALAPPDATA", appData_.path().toUtf8()};
  EditionEnvironmentSource previous_;
};

TEST_F(ProgramState, TheRealMarkerAddsFasaforsTestEntries) {
  EXPECT_EQ(CreateEditionProfileFor("gemesok", "gemesok_Fasafor")->PrinterList.split(',').size(), 23);
  touch("dfile47315926481752-Real.txt");
  const QStringList list = CreateEditionProfileFor("gemesok", "gemesok_Fasafor")->PrinterList.split(',');
  // The marker brings 23 entries to 27, so the added ones start at index 23.
  ASSERT_EQ(list.size(), 27);
  EXPECT_EQ(list[23], "--test--");
}

TEST_F(ProgramState, DebugModeOfTheGlobalStateReachesTheLanguageChoiceAndTheEditions) {
  CreateGlobalVar(1, 0);
  TLangEnvironment env = CurrentLangEnvironment();
  EXPECT_FALSE(env.debugMode);
  EXPECT_EQ(env.programDir, gGlobalVar->AppDir);
  EXPECT_EQ(CreateEditionProfileFor("gemesok", "gemesok_Mukonur")->PrinterList, "NP-G537");
  FreeGlobalVar();

  CreateGlobalVar(1, 1);
  env = CurrentLangEnvironment();
  EXPECT_TRUE(env.debugMode);
  EXPECT_EQ(CreateEditionProfileFor("gemesok", "gemesok_Mukonur")->PrinterList, "NP-G537,kB8W");
  langtest::ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", {{"List", "2052,1033,1049"}, {"DefaultLanguageID", "1033"}}}});
  env.programDir = folder.path();
  // Debug mode outweighs the argument and the default: -EN and 1033 are given, yet 1049 is chosen.
  env.arguments = {"-EN"};
  TConstLangV lang(env);
  EXPECT_EQ(lang.SelectLanguage(), "1049");
}

}  // namespace
