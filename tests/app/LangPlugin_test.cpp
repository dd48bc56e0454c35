/*
 * Runs the language object against a real shared library installed in a temporary program folder,
 * and against folders where it is absent or broken. The test library keeps a log of the calls made
 * to it, and a mode set by the test changes its answers. Texts it supplies start with \"P:\" and
 * texts from the files with \"EN:\", so a comparison shows which way a text came. The object reads
 * its texts once while it is built, before the plug-in takes part, so tests of plug-in texts call
 * LoadAllTexts again.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "lang_fixture.h"

namespace {

using langtest::AllKeysTagged;
using langtest::Keys;
using langtest::ProgramFolder;

const Keys kCollect = {{"List", "2052,1033,1031"}, {"DefaultLanguageID", "1033"}};

// A program folder with the test plug-in installed as PrtDll/PrtLangDll.so. The test keeps its own
// handle on the installed copy to steer it and read its log.
class PluginFolder : public ProgramFolder {
 public:
  // Installs the copy before any language object is built, since the object looks for the plug-in
  // during construction. A failed copy or load ends the run through qFatal, as no test here could
  // go on without it.
  explicit PluginFolder(const char* built) {
    QDir(path()).mkpath("PrtDll");
    installed_ = file("PrtDll/PrtLangDll.so");
    if (!QFile::copy(QString::fromUtf8(built), installed_)) qFatal("cannot install the test plug-in");
    // dlopen rather than QLibrary: Qt shares one load per file, so the program's unload would end ours.
    lib_ = dlopen(installed_.toLocal8Bit().constData(), RTLD_NOW);
    if (!lib_) qFatal("cannot load the test plug-in: %s", dlerror());
  }
  ~PluginFolder() { dlclose(lib_); }
  // The test's handle and the program's refer to the same loaded library, so a mode set here also
  // governs the calls the program makes.
  void setMode(int mode) { reinterpret_cast<void (*)(int)>(dlsym(lib_, "TestLangPlugin_SetMode"))(mode); }
  QStringList log() {
    return QString::fromUtf8(reinterpret_cast<const char* (*)()>(dlsym(lib_, "TestLangPlugin_Log"))())
        .split('\n', Qt::SkipEmptyParts);
  }
  // The prefix is used as a regular expression anchored at the start, so special characters in it
  // would need escaping.
  QStringList log(const QString& prefix) { return log().filter(QRegularExpression("^" + prefix)); }

 private:
  QString installed_;
  void* lib_ = nullptr;
};

bool IsPluginKey(TLangKey id) {
  return LangKeyInfo(id).way == TLangKeyWay::Plugin;
}

TEST(LangPlugin, PluginCapableTextsComeThroughThePluginFromTheSecondLoadOn) {
  PluginFolder folder(GEM_TEST_LANG_PLUGIN_FULL);
  folder.writeMaster({{"LanguageCollect", kCollect}});
  folder.writeLanguage("1033", AllKeysTagged("EN"));
  {
    TConstLangV lang(folder.env({"-EN"}));
    ASSERT_TRUE(lang.PluginLoaded());
    // Loaded after the first load of the texts: all of them still come from the files.
    EXPECT_EQ(lang.Text(TLangKey::Lang_All_00010001_11), "EN:Lang_All_00010001_11");
    EXPECT_TRUE(folder.log("read:").isEmpty());
    // The plug-in is started first, then told the id, then the file; no read comes before these.
    EXPECT_EQ(folder.log(),
              (QStringList{"init", "id:1033", "fn:" + folder.file("UtilityLanguage_1033.ini")}));

    lang.LoadAllTexts();
    for (int i = 0; i < kLangKeyCount; ++i) {
      const TLangKey id = TLangKey(i);
      const QString key = LangKeyName(id);
      ASSERT_EQ(lang.Text(id), (IsPluginKey(id) ? "P:" : "EN:") + key) << key.toStdString();
    }
    const QStringList reads = folder.log("read:");
    // One read for each of the 606 plug-in keys, in table order; the first load added none.
    ASSERT_EQ(reads.size(), 606);
    EXPECT_EQ(reads.first(), "read:UtilityLanguage.ini|1033|Lang_gemesok_00010007_11|255");
    EXPECT_EQ(reads.last(), "read:UtilityLanguage.ini|1033|Lang_All_00210355_11|255");
  }
  // The language object is gone by now, but the log can still be read because the folder's own
  // handle keeps the library loaded.
  EXPECT_EQ(folder.log().last(), "uninit");
}

TEST(LangPlugin, AnEmptyAnswerIsFinalAndFileKeysStillShow) {
  PluginFolder folder(GEM_TEST_LANG_PLUGIN_FULL);
  folder.writeMaster({{"LanguageCollect", kCollect}});
  folder.writeLanguage("1033", AllKeysTagged("EN"));
  // Mode 1 makes the plug-in answer with empty texts. They must replace the texts of the first
  // load, which came from the files, without falling back to them.
  folder.setMode(1);
  TConstLangV lang(folder.env({"-EN"}));
  lang.LoadAllTexts();
  for (int i = 0; i < kLangKeyCount; ++i) {
    const TLangKey id = TLangKey(i);
    if (IsPluginKey(id))
      ASSERT_TRUE(lang.Text(id).isEmpty()) << LangKeyName(id).toStdString();
    else
      ASSERT_FALSE(lang.Text(id).isEmpty()) << LangKeyName(id).toStdString();
  }
  EXPECT_TRUE(lang.Text(TLangKey::Lang_gemesok_00010012_11).isEmpty());
  EXPECT_TRUE(lang.Text(TLangKey::FrameRfidTest_lblPosOffset).isEmpty());
  EXPECT_EQ(lang.Text(TLangKey::Lang_gemesok_00010006_11), "EN:Lang_gemesok_00010006_11");
}

TEST(LangPlugin, AnAnswerIsCutAt254Characters) {
  PluginFolder folder(GEM_TEST_LANG_PLUGIN_FULL);
  folder.writeMaster({{"LanguageCollect", kCollect}});
  folder.setMode(2);
  TConstLangV lang(folder.env({"-EN"}));
  // The answer buffer holds 255 characters including the terminator, which leaves 254 for the
  // text.
  EXPECT_EQ(lang.ReadTextViaPlugin("UtilityLanguage.ini", "1033", "k"), QString(254, 'x'));
}

TEST(LangPlugin, AKeyLongerThanTheBufferIsCut) {
  PluginFolder folder(GEM_TEST_LANG_PLUGIN_FULL);
  folder.writeMaster({{"LanguageCollect", kCollect}});
  TConstLangV lang(folder.env({"-EN"}));
  const QString key(300, 'k');
  // Both directions are cut. The key of 300 goes out as 254; the answer \"P:\" plus those 254
  // would be 256 long and comes back as 254, that is \"P:\" and 252 letters.
  EXPECT_EQ(lang.ReadTextViaPlugin("UtilityLanguage.ini", "1033", key), "P:" + QString(252, 'k'));
  EXPECT_EQ(folder.log("read:").last(), "read:UtilityLanguage.ini|1033|" + QString(254, 'k') + "|255");
}

TEST(LangPlugin, WithoutTheTextEntryTheFilesAnswerAndTheOtherEntriesRun) {
  PluginFolder folder(GEM_TEST_LANG_PLUGIN_NOREAD);
  folder.writeMaster({{"LanguageCollect", kCollect}});
  folder.writeLanguage("1033", AllKeysTagged("EN"));
  TConstLangV lang(folder.env({"-EN"}));
  ASSERT_TRUE(lang.PluginLoaded());
  // A null entry is how the missing function shows; the plug-in still counts as loaded.
  EXPECT_EQ(lang.LangReadIni, nullptr);
  lang.LoadAllTexts();
  EXPECT_EQ(lang.Text(TLangKey::Lang_All_00210355_11), "EN:Lang_All_00210355_11");
  EXPECT_EQ(lang.Text(TLangKey::FrameRfidTest_lblReadLength), "EN:FrameRfidTest_lblReadLength");
  EXPECT_EQ(folder.log().first(), "init");
}

TEST(LangPlugin, NoPluginOrABrokenOneLeavesTheFiles) {
  for (bool broken : {false, true}) {
    ProgramFolder folder;
    if (broken) {
      QDir(folder.path()).mkpath("PrtDll");
      QFile f(folder.file("PrtDll/PrtLangDll.so"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // The file is present but cannot be loaded, which must end the same way as having no file at
      // all.
      f.write("not a library");
    }
    folder.writeMaster({{"LanguageCollect", kCollect}});
    folder.writeLanguage("1033", AllKeysTagged("EN"));
    TConstLangV lang(folder.env({"-EN"}));
    EXPECT_FALSE(lang.PluginLoaded());
    // Must do nothing when no plug-in is loaded, since a language switch calls it either way.
    lang.NotifyPluginLanguage();
    lang.LoadAllTexts();
    EXPECT_EQ(lang.Text(TLangKey::Lang_All_00010031_11), "EN:Lang_All_00010031_11") << broken;
  }
}

TEST(LangPlugin, IsToldTheLanguageAndItsFileOnlyWhenTheFileExists) {
  PluginFolder folder(GEM_TEST_LANG_PLUGIN_FULL);
  folder.writeMaster({{"LanguageCollect", kCollect}});
  folder.writeLanguage("2052", {{"Lang_Word_Success", "成功"}});
  TConstLangV lang(folder.env({"-EN"}));
  // 1033 has no file of its own here: only the id is told.
  EXPECT_EQ(folder.log(), (QStringList{"init", "id:1033"}));
  // The construction left two log lines, init and the id, so mid(2) below starts with what these
  // two switches add.
  lang.SetLanguageId("2052");
  lang.NotifyPluginLanguage();
  lang.SetLanguageId("1031");
  lang.NotifyPluginLanguage();
  // 1031 is not one of the nine: its texts and so its file are the master file's.
  EXPECT_EQ(folder.log().mid(2), (QStringList{"id:2052", "fn:" + folder.file("UtilityLanguage_2052.ini"),
                                              "id:1031", "fn:" + folder.file("UtilityLanguage.ini")}));
}

}  // namespace
