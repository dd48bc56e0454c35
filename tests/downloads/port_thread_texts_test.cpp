// A page's port thread is kept for one run after another: each job reads the language texts as they
// stood when it was posted, so a run after a language switch speaks the new language.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "app/LangKeys.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/lang_fixture.h"
#include "app/mdlConstLangVar.h"
#include "downloads/DownloadPortThread.h"

namespace {

using namespace langtest;

TEST(PortThreadTexts, EachJobReadsTheLanguageOfItsPostThroughASwitchBetweenRuns) {
  LangGlobalsGuard globals;
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}}}});
  folder.writeLanguage("1033", AllKeysTagged("EN"));
  folder.writeLanguage("2052", AllKeysTagged("CN"));
  FreeConstLangV();
  CreateConstLangV(folder.env({"-EN"}));
  gLangFileName = gConstLangV->MasterFileName;
  gLangDir = gConstLangV->LangDir;
  gLangId = gConstLangV->SelectLanguage();
  const QString key = PreloadedLangKeys().first();

  TDownloadPortThread thread;
  std::string first, second;  // each read once its job has ended (WaitIdle)
  thread.Post([&] { first = LangText(key).toStdString(); });
  ASSERT_TRUE(thread.WaitIdle(10000));
  // The user's switch between two runs, in the window's order.
  gLangId = "2052";
  gConstLangV->SetLanguageId(gLangId);
  gConstLangV->NotifyPluginLanguage();
  gConstLangV->LoadAllTexts();
  thread.Post([&] { second = LangText(key).toStdString(); });
  ASSERT_TRUE(thread.WaitIdle(10000));
  thread.Stop("PortThreadTexts");
  EXPECT_EQ(first, ("EN:" + key).toStdString());
  EXPECT_EQ(second, ("CN:" + key).toStdString());
}

}  // namespace
