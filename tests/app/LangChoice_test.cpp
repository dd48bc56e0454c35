/*
 * Checks which language id the program selects and where a saved choice is kept. Each case writes
 * ini files, builds a TConstLangV from an environment with chosen arguments, system id and debug
 * flag, and asks SelectLanguage. The cases fix this precedence: saved choice, first language,
 * debug, command-line switch, system language, with the default taking over when a switch or
 * system id is not offered. The file cases add a per-user folder and save a new choice. The last
 * tests cover the step from locale to Windows id to language file.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/BoxSink.h"
#include "app/SystemLangId.h"
#include "lang_fixture.h"
#include "platform/ProfileIni.h"
#include "support/RecordingBoxSink.h"
#include "common/CaseNames.h"

namespace {

using langtest::Keys;
using langtest::ProgramFolder;

using gem_test::PrintTo;  // cases print as their names

// One row of the precedence table. The system id is a Windows language id, written mostly in hex,
// while the expected id is the same kind of number in decimal text: 0x0409 is 1033 and 0x0804 is
// 2052.
struct ChoiceCase {
  const char* name;
  QStringList args;
  uint16_t systemId;
  bool debug;
  Keys collect;  // section LanguageCollect of the master file
  const char* expected;
};

// Nine offered languages, with a default of 1033. A case that has to show the fallback uses a
// shorter list instead, because most ids in the table occur in this one.
const Keys kOffered = {{"List", "2052,1033,1028,1034,1049,1041,1046,1042,1031"},
                       {"DefaultLanguageID", "1033"}};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FollowsThePrecedence) {
  const ChoiceCase& c = GetParam();
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", c.collect}});
  TConstLangV lang(folder.env(c.args, c.systemId, c.debug));
  // The returned id and CurLangId are both compared, so a selection that returns the right id
  // without storing it fails.
  EXPECT_EQ(lang.SelectLanguage(), c.expected);
  EXPECT_EQ(lang.CurLangId, c.expected);
}

// The base is taken by value, so kOffered stays unchanged for the other cases, and the additional
// keys are placed after the offered list.
Keys With(Keys base, std::vector<std::pair<QString, QString>> more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// Folding comes before the lookup: 0x2C0A becomes 0x040A, which is 1034 and is offered. The lookup
// is a substring test, so system id 205 is accepted because the list contains 2052. Debug asks for
// 1049, and where that is not offered the result is 2052, even though system and default both say
// 1033. A saved id is taken without looking at the list, and with no keys at all the result is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"SystemLanguage", {}, 0x0409, false, kOffered, "1033"},
        ChoiceCase{"SystemChinese", {}, 0x0804, false, kOffered, "2052"},
        ChoiceCase{"SpanishArgentinaFoldsToSpain", {}, 0x2C0A, false, kOffered, "1034"},
        ChoiceCase{"PortuguesePortugalFoldsToBrazil", {}, 0x0816, false, kOffered, "1046"},
        ChoiceCase{"ChineseMacaoFoldsToTaiwan", {}, 0x1404, false, kOffered, "1028"},
        ChoiceCase{"GermanKeepsItsId", {}, 0x0407, false, kOffered, "1031"},
        ChoiceCase{"SwitchBeatsSystem", {"-EN"}, 0x0804, false, kOffered, "1033"},
        ChoiceCase{"LowerCaseSwitchIgnored", {"-en"}, 0x0804, false, kOffered, "2052"},
        ChoiceCase{"SecondArgumentIgnored", {"-Factory", "-EN"}, 0x0804, false, kOffered, "2052"},
        ChoiceCase{"DebugBeatsSwitch", {"-EN"}, 0x0409, true, kOffered, "1049"},
        ChoiceCase{"DebugWithout1049Offered",
                   {},
                   0x0409,
                   true,
                   {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}},
                   "2052"},
        ChoiceCase{"NotOfferedFallsBackToDefault",
                   {},
                   0x040A,
                   false,
                   {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}},
                   "1033"},
        ChoiceCase{"SwitchNotOfferedFallsBack",
                   {"-RU"},
                   0x0409,
                   false,
                   {{"List", "2052,1033"}, {"DefaultLanguageID", "2052"}},
                   "2052"},
        ChoiceCase{"EmptyListOffersNothing", {"-EN"}, 0x0409, false, {{"DefaultLanguageID", "1028"}}, "1028"},
        ChoiceCase{"OfferedIsASubstringTest",
                   {},
                   205,
                   false,
                   {{"List", "2052,1033"}, {"DefaultLanguageID", "1033"}},
                   "205"},
        ChoiceCase{"FirstLanguageBeatsSwitch",
                   {"-EN"},
                   0x0409,
                   false,
                   With(kOffered, {{"FirstLanguageID", "1041"}}),
                   "1041"},
        ChoiceCase{"FirstLanguageBeatsDebug",
                   {},
                   0x0409,
                   true,
                   With(kOffered, {{"FirstLanguageID", "1041"}}),
                   "1041"},
        ChoiceCase{"SavedChoiceBeatsSwitch",
                   {"-EN"},
                   0x0409,
                   false,
                   With(kOffered, {{"SettingLanagueId", "1049"}}),
                   "1049"},
        ChoiceCase{"SavedChoiceBeatsFirstLanguage",
                   {"-CN"},
                   0x0409,
                   false,
                   With(kOffered, {{"FirstLanguageID", "1041"}, {"SettingLanagueId", "1046"}}),
                   "1046"},
        ChoiceCase{"SavedChoiceNeedNotBeOffered",
                   {},
                   0x0409,
                   false,
                   {{"List", "2052"}, {"DefaultLanguageID", "2052"}, {"SettingLanagueId", "1042"}},
                   "1042"},
        ChoiceCase{"NothingSetGivesEmptyId", {}, 0x0409, false, {}, ""}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A switch without an id, such as -FY or -Tested, gives an empty text and leaves the decision to
// the system language. The system id here is 0x0409, which is why both end at 1033.
TEST(LanguageChoiceSwitches, EachSwitchGivesItsIdAndFyHasNone) {
  const std::pair<const char*, const char*> switches[] = {
      {"-CN", "2052"}, {"-EN", "1033"}, {"-TW", "1028"}, {"-JP", "1041"}, {"-RU", "1049"},
      {"-PT", "1046"}, {"-ES", "1034"}, {"-HY", "1042"}, {"-FY", ""},     {"-Tested", ""}};
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kOffered}});
  for (const auto& [arg, id] : switches) {
    TConstLangV lang(folder.env({arg}, 0x0409));
    EXPECT_EQ(lang.CommandLineLanguage(), id) << arg;
    EXPECT_EQ(lang.SelectLanguage(), *id ? id : "1033") << arg;
  }
}

// After the first selection the ini receives a saved choice of 2052, which would win if the file
// were read again. The second call still returns 1033, and SetLanguageId moves CurLangId to 1049
// without touching the remembered selection.
TEST(LanguageChoiceCache, ComputedOnceAndUntouchedBySetLanguageId) {
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kOffered}});
  TConstLangV lang(folder.env({}, 0x0409));
  ASSERT_EQ(lang.SelectLanguage(), "1033");
  folder.writeMaster({{"LanguageCollect", With(kOffered, {{"SettingLanagueId", "2052"}})}});
  lang.SetLanguageId("1049");
  EXPECT_EQ(lang.CurLangId, "1049");
  EXPECT_EQ(lang.SelectLanguage(), "1033");
}

// An installed program cannot write its own folder: the choice goes to the per-user folder and is
// read from there first; while the program folder can be written, only the copy beside it counts.
struct ChoiceFileCase {
  const char* name;
  bool programWritable;
  bool withUserFolder;
  const char* userChoice;    // SettingLanagueId of the per-user copy, "" for no copy
  const char* besideChoice;  // SettingLanagueId beside the program
  const char* selected;
  bool savedForUser;  // the next choice lands in the per-user copy (else beside the program)
  const char* mark = "";  // a file of this name beside the program ("installed.mark": installed)
};

class LanguageChoiceFile : public ::testing::TestWithParam<ChoiceFileCase> {};

TEST_P(LanguageChoiceFile, ReadOnlyProgramFolderKeepsTheChoiceForTheUser) {
  const ChoiceFileCase& c = GetParam();
  langtest::LangGlobalsGuard guard;
  RecordingBoxSink sink;
  ProgramFolder program;
  ProgramFolder user;
  // The key is written even when the case has no choice beside the program. An empty value then
  // counts as no choice, and the selection goes on to the system language, 1033.
  program.writeMaster({{"LanguageCollect", With(kOffered, {{"SettingLanagueId", c.besideChoice}})}});
  // A per-user folder that does not exist yet is made by the first save.
  const QString userDir = user.path() + "UserData/";
  // Tests the first character, so an empty text skips both the folder and the file. The later save
  // then has to create them.
  if (*c.userChoice) {
    QDir().mkpath(userDir);
    langtest::WriteIni(userDir + "UtilityLanguage.ini",
                       {{"LanguageCollect", {{"SettingLanagueId", c.userChoice}}}});
  }
  if (*c.mark) langtest::WriteIni(program.file(c.mark), {});
  TLangEnvironment env = program.env({}, 0x0409);
  if (c.withUserFolder) env.userDataDir = userDir;
  const bool writable = c.programWritable;
  // Replaces the real permission check with a fixed answer, the same for each folder. The case
  // therefore does not depend on the account running the tests, and the folder itself can still be
  // written.
  env.isDirWritable = [writable](const QString&) { return writable; };
  TConstLangV lang(env);
  EXPECT_EQ(lang.SelectLanguage(), c.selected);

  gLangDir = program.path();
  // 1041 occurs in no case as an earlier choice, so finding it in a file proves that this save put
  // it there.
  ASSERT_TRUE(lang.SaveLanguageChoice("1041", "日本語"));
  EXPECT_TRUE(sink.boxes().isEmpty());
  const QString beside =
      plat::ReadProfileString(program.file("UtilityLanguage.ini"), "LanguageCollect", "SettingLanagueId");
  const QString forUser =
      plat::ReadProfileString(userDir + "UtilityLanguage.ini", "LanguageCollect", "SettingLanagueId");
  // Both copies are read back: the one chosen for saving must hold 1041 and the other must keep
  // its earlier value. A per-user file that does not exist reads as empty text, which matches the
  // empty userChoice of those cases.
  EXPECT_EQ(beside, c.savedForUser ? c.besideChoice : "1041");
  EXPECT_EQ(forUser, c.savedForUser ? "1041" : c.userChoice);
  EXPECT_EQ(plat::ReadProfileString(
                c.savedForUser ? userDir + "UtilityLanguage.ini" : program.file("UtilityLanguage.ini"),
                "LanguageCollect", "SettingLanagueName"),
            "日本語");

  // The next start of the same installation takes the new choice.
  TConstLangV next(env);
  EXPECT_EQ(next.SelectLanguage(), "1041");
}

// The first and the sixth case have the same folders and choices; the mark alone turns the result
// from 2052 to 1049 and sends the save to the per-user copy. Without a per-user folder, a program
// folder reported as read-only is still the place that is read and saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceFile,
    ::testing::Values(
        ChoiceFileCase{"WritableIgnoresAUserCopy", true, true, "1049", "2052", "2052", false},
        ChoiceFileCase{"ReadOnlyReadsTheUserCopyFirst", false, true, "1049", "2052", "1049", true},
        ChoiceFileCase{"ReadOnlyWithoutUserCopyReadsBesideTheProgram", false, true, "", "2052", "2052", true},
        ChoiceFileCase{"ReadOnlyWithoutUserCopyOrChoice", false, true, "", "", "1033", true},
        ChoiceFileCase{"ReadOnlyWithoutPerUserFolder", false, false, "", "2052", "2052", false},
        // An installed program's folder, writable as it is to root: the mark decides.
        ChoiceFileCase{"MarkedInstalledReadsTheUserCopyFirst", true, true, "1049", "2052", "1049", true,
                       "installed.mark"},
        ChoiceFileCase{"MarkedInstalledWithoutUserCopy", true, true, "", "2052", "2052", true, "installed.mark"},
        ChoiceFileCase{"AFileOneLetterOffTheMarkIsNone", true, true, "1049", "2052", "2052", false,
                       "installed.mar"}),
    [](const auto& info) { return std::string(info.param.name); });

// Folding follows particular ids and not the language part alone. 0x500A goes to 0x040A while
// 0x540A, also Spanish, stays as it is; likewise 0x0C04 and 0x1404 go to 0x0404, but 0x1004 is
// kept.
TEST(SystemLangId, RegionalVariantsFoldOntoTheLanguageFiles) {
  const std::pair<uint16_t, uint16_t> cases[] = {
      {0x0C04, 0x0404}, {0x1404, 0x0404}, {0x0404, 0x0404}, {0x1004, 0x1004}, {0x0804, 0x0804},
      {0x040A, 0x040A}, {0x080A, 0x040A}, {0x0C0A, 0x040A}, {0x2C0A, 0x040A}, {0x500A, 0x040A},
      {0x540A, 0x540A}, {0x0816, 0x0416}, {0x0416, 0x0416}, {0x0407, 0x0407}, {0x0409, 0x0409}};
  for (const auto& [in, out] : cases) EXPECT_EQ(MapSystemLangId(in), out) << std::hex << in;
}

// The ids come out unfolded at this stage: es_ES gives 0x0C0A and zh_HK gives 0x0C04, and
// MapSystemLangId brings them to a language file afterwards. The C locale, which names no country,
// counts as US English. For es_AR the two steps are 0x2C0A and then 0x040A, which is 1034.
TEST(SystemLangId, LocalesMapToWindowsIds) {
  const std::pair<const char*, uint16_t> cases[] = {
      {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x1404}, {"en_US", 0x0409},
      {"en_GB", 0x0809}, {"es_ES", 0x0C0A}, {"es_AR", 0x2C0A}, {"es_MX", 0x080A}, {"pt_BR", 0x0416},
      {"pt_PT", 0x0816}, {"ru_RU", 0x0419}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"fr_FR", 0x040C},
      {"de_DE", 0x0407}, {"C", 0x0409}};
  for (const auto& [name, id] : cases)
    EXPECT_EQ(WindowsLangIdFromLocale(QLocale(QString::fromLatin1(name))), id) << name;
  // The whole chain as start-up runs it: an Argentinian system ends in the Spanish file.
  EXPECT_EQ(MapSystemLangId(WindowsLangIdFromLocale(QLocale("es_AR"))), 1034);
}

}  // namespace
