/*
 * Checks the language files that lie beside the program itself, not a fixture, so a missing file
 * or text shows up here. First each known language's own file is searched for every preloaded key,
 * then the master file for its language list, default and names. Last, a language object is
 * started on the real folder once for each command line switch.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/LangKeys.h"
#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"
#include "platform/ProfileIni.h"
#include "platform/UserFolders.h"

namespace {

// The files shipped beside the program (build/bin, copied from resources/).
QString Shipped(const QString& name) {
  return plat::ProgramDir() + name;
}

TEST(ShippedLanguageFiles, EveryPreloadedKeyHasATextInEveryLanguage) {
  // A missing file ends the test at once, but missing texts are gathered per language, so one run
  // reports all languages that have gaps. A key with an empty value counts as missing. The
  // language ID serves as the section name within its file.
  for (const QString& id : KnownLanguageIds()) {
    const QString file = Shipped(PerLanguageFileName(id));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QStringList missing;
    for (const QString& key : PreloadedLangKeys())
      if (plat::ReadProfileString(file, id, key).isEmpty()) missing << key;
    EXPECT_TRUE(missing.isEmpty()) << id.toStdString() << " lacks " << missing.size() << " texts, first "
                                   << missing.mid(0, 5).join(", ").toStdString();
  }
}

TEST(ShippedLanguageFiles, TheMasterFileOffersTheNineLanguagesWithTheirNames) {
  const QString master = Shipped("UtilityLanguage.ini");
  const QString list = plat::ReadProfileString(master, "LanguageCollect", "List");
  // Looks for each ID anywhere in the list, so the order of the languages is free.
  for (const QString& id : KnownLanguageIds()) EXPECT_TRUE(list.contains(id)) << id.toStdString();
  EXPECT_EQ(plat::ReadProfileString(master, "LanguageCollect", "DefaultLanguageID"), "1033");
  for (const char* key : {"Lang_Word_CN", "Lang_Word_EN", "Lang_Word_TW", "Lang_Word_Fy", "Lang_Word_ES",
                          "Lang_Word_RU", "Lang_Word_JP", "Lang_Word_PT", "Lang_Word_HY"})
    EXPECT_FALSE(plat::ReadProfileString(master, "Global", key).isEmpty()) << key;
}

TEST(ShippedLanguageFiles, StartingWithASwitchShowsThatLanguage) {
  const QString master = Shipped("UtilityLanguage.ini");
  // The shipped master file must not carry a choice: it would beat every switch.
  EXPECT_TRUE(plat::ReadProfileString(master, "LanguageCollect", "SettingLanagueId").isEmpty());
  EXPECT_TRUE(plat::ReadProfileString(master, "LanguageCollect", "FirstLanguageID").isEmpty());
  // Eight switches for nine languages: 1036 has no row here.
  const std::pair<const char*, const char*> switches[] = {{"-EN", "1033"}, {"-CN", "2052"}, {"-TW", "1028"},
                                                          {"-ES", "1034"}, {"-RU", "1049"}, {"-JP", "1041"},
                                                          {"-PT", "1046"}, {"-HY", "1042"}};
  QString english, chinese;
  for (const auto& [arg, id] : switches) {
    TLangEnvironment env;
    env.programDir = plat::ProgramDir();
    env.arguments = {arg};
    // A fresh local object for each switch, so no choice is carried over from the round before.
    TConstLangV lang(env);
    EXPECT_EQ(lang.CurLangId, id) << arg;
    EXPECT_FALSE(lang.Text(TLangKey::Lang_Word_Success).isEmpty()) << arg;
    EXPECT_FALSE(lang.Text(TLangKey::MSG_Title_Error).isEmpty()) << arg;
    if (QLatin1String(arg) == "-EN") english = lang.Text(TLangKey::Lang_Word_Success);
    if (QLatin1String(arg) == "-CN") chinese = lang.Text(TLangKey::Lang_Word_Success);
  }
  // CurLangId could be right while the texts still came from one file; two different texts for the
  // same key rule that out.
  EXPECT_NE(english, chinese);
}

}  // namespace
