// The one session store of the running program: its folders come from the global state and the
// edition profile, and it is created and freed once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "app/BoxSink.h"
#include "app/ui/ProgramMain.h"
#include "app/StartupHooks.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "common/ScopedEnv.h"
#include "platform/NamedMutex.h"
#include "platform/UserFolders.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "support/RecordingBoxSink.h"

namespace {

class KotugiStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    local_.emplace("LOCALAPPDATA", (tmp_.path() + "/local").toUtf8());
    // A runtime folder of the test's own, so the shared mutexes are not those of other test programs.
    ASSERT_TRUE(QDir().mkpath(tmp_.path() + "/runtime"));
    runtime_.emplace("XDG_RUNTIME_DIR", (tmp_.path() + "/runtime").toUtf8());
    ASSERT_TRUE(QDir().mkpath(tmp_.path() + "/program"));
    gStartupHooks = StartupHooks{};
    gStartupHooks.CreateEditionProfile = [](const QString& toolType, const QString& oemCo) {
      return std::shared_ptr<TOemClass>(CreateEditionProfileFor(toolType, oemCo));
    };
    CreateGlobalVar(0, 0);
    ASSERT_NE(gGlobalVar, nullptr);
    // The program folder of the test, so that the files beside it land in the temporary tree.
    gGlobalVar->AppDir = tmp_.path() + "/program/";
    gGlobalVar->CreateEditionProfile(gGlobalVar->ToolType, gGlobalVar->OemCo);
    ASSERT_TRUE(gGlobalVar->EditionProfile);
  }
  void TearDown() override {
    FreeKotugiVar();
    FreeGlobalVar();
    gStartupHooks = StartupHooks{};
    runtime_.reset();
    local_.reset();
  }
  QTemporaryDir tmp_;
  std::optional<ScopedEnv> local_;
  std::optional<ScopedEnv> runtime_;
  RecordingBoxSink boxes_;
};

TEST_F(KotugiStartup, TheStoreTakesItsFoldersFromTheGlobalStateAndTheEdition) {
  CreateKotugiVar();
  ASSERT_NE(gKotugiVar, nullptr);
  TKotugiVar* first = gKotugiVar;
  CreateKotugiVar();
  EXPECT_EQ(gKotugiVar, first) << "created once";

  const QString editionDir = gGlobalVar->EditionProfile->OcUserDataDir;
  ASSERT_FALSE(editionDir.isEmpty());
  EXPECT_TRUE(editionDir.startsWith(tmp_.path() + "/local/"));
  EXPECT_EQ(gKotugiVar->SysPmPath, editionDir + "PrtConfig_SysPm.ini");
  EXPECT_TRUE(QFile::exists(gKotugiVar->SysPmPath));
  EXPECT_EQ(gKotugiVar->PrtInfoPath, tmp_.path() + "/program/PrtInfo.ini");
  EXPECT_TRUE(QFile::exists(tmp_.path() + "/program/PrtConfig_User.ini"));

  gKotugiVar->SetPrtModel("X137");
  EXPECT_EQ(gKotugiVar->GetUserCfgDir(), editionDir + "UcByPrt/X137/");
  // The queue's mutex is held by the global state, beside the log mutex.
  ASSERT_TRUE(gGlobalVar->CedMutex);
  EXPECT_EQ(gGlobalVar->CedMutex->name(), kCedMutexName);
  EXPECT_TRUE(gKotugiVar->PushEvent(2, 0, 1, 2, "", "", "", "", "", "", ""));

  FreeKotugiVar();
  EXPECT_EQ(gKotugiVar, nullptr);
  EXPECT_FALSE(gGlobalVar->CedMutex);
  FreeKotugiVar();  // already gone: nothing happens
  EXPECT_EQ(gKotugiVar, nullptr);
}

TEST_F(KotugiStartup, LanguageTextsAreReadThroughTheLanguageObject) {
  CreateKotugiVar();
  gKotugiVar->LangFileName = "UtilityLanguage.ini";
  gKotugiVar->LangSection = "1033";
  EXPECT_EQ(gKotugiVar->GetLangText("_MSG_Title_Error"), "") << "no language object yet";
  TLangEnvironment lang = CurrentLangEnvironment();
  lang.programDir = plat::ProgramDir();  // the language files beside the test program
  CreateConstLangV(lang);
  ASSERT_NE(gConstLangV, nullptr);
  gKotugiVar->LangSection = gConstLangV->CurLangId;
  const QString text = gKotugiVar->GetLangText("_MSG_Title_Error");
  const QString missing = gKotugiVar->GetLangText("__no_such_key__");
  FreeConstLangV();
  EXPECT_FALSE(text.isEmpty());
  EXPECT_EQ(missing, "");
}

}  // namespace
