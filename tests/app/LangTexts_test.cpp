/*
 * Follows the language texts from the ini files to the places that show them. Building a
 * TConstLangV chooses a language and loads its texts; changing the id needs a further LoadAllTexts
 * before the stored texts change. The global functions use gLangDir, gLangFileName and gLangId
 * instead, which the start-up copies from the object, so the tests cover both routes. A section
 * comes from the language's own file or from the master file, depending on the current id and the
 * section's name. Tests that touch the globals hold a LangGlobalsGuard.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/LangSeam.h"
#include "app/ui/mdlFormMsgBox.h"
#include "lang_fixture.h"
#include "support/RecordingBoxSink.h"

namespace {

using langtest::AllKeysTagged;
using langtest::Keys;
using langtest::LangGlobalsGuard;
using langtest::ProgramFolder;

const Keys kTextsCollect = {{"List", "2052,1033,1049,1031"}, {"DefaultLanguageID", "1033"}};

// The digit 1 in a stored text is a placeholder that loading removes, which lets a lone blank be
// kept in an ini file: \"1 1\" becomes one space. btnT_Fonts is trimmed as well, so \"Fonts 1\"
// leaves no blank at its end.
TEST(LangTexts, LoadingRulesShapeTheStoredTexts) {
  struct Case {
    const char* key;
    const char* stored;
    const char* loaded;
  };
  const Case cases[] = {
      {"Lang_Word_Space", "1 1", " "},           {"Lang_Word_Space", "1", ""},
      {"btnT_Fonts", "Fonts 1", "Fonts"},        {"btnT_Fonts", "1Fo1nts", "Fonts"},
      {"Lang_Word_Success", "Done 1", "Done 1"},  // the rule is for those two keys only
  };
  for (const Case& c : cases) {
    ProgramFolder folder;
    folder.writeMaster({{"LanguageCollect", kTextsCollect}});
    folder.writeLanguage("1033", {{c.key, c.stored}});
    TConstLangV lang(folder.env({"-EN"}));
    EXPECT_EQ(lang.Text(QString::fromLatin1(c.key)), c.loaded) << c.key << " = " << c.stored;
  }
}

TEST(LangTexts, ExclamationAndTheGroupOfFourAreHeldTwiceAndOnOffAreFixed) {
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kTextsCollect}});
  folder.writeLanguage("1033", {{"Lang_Word_Exclamation", "!"},
                                {"Lang_All_00210215_11", "Preparing"},
                                {"Lang_All_00210215_12", "Packet size read"},
                                {"Lang_All_00210215_13", "Entering OTA"},
                                {"Lang_All_00210215_14", "OTA entered"},
                                {"ON", "Ein"},
                                {"OFF", "Aus"}});
  // The files say Ein and Aus, but TextON and TextOFF keep their fixed words.
  TConstLangV lang(folder.env({"-EN"}));
  EXPECT_EQ(lang.Text(TLangKey::Lang_Word_Exclamation), "!");
  EXPECT_EQ(lang.Lang_Word_Exclamation2, "!");
  // The array index is the sub-index less 11, so _11 to _14 fill 0 to 3.
  EXPECT_EQ(lang.Lang_All_00210215,
            (std::array<QString, 4>{"Preparing", "Packet size read", "Entering OTA", "OTA entered"}));
  EXPECT_EQ(lang.TextON, "ON");
  EXPECT_EQ(lang.TextOFF, "OFF");

  // A reload keeps both copies in step.
  folder.writeLanguage("1033", {{"Lang_Word_Exclamation", "！"}, {"Lang_All_00210215_13", "OTA..."}});
  lang.LoadAllTexts();
  EXPECT_EQ(lang.Lang_Word_Exclamation2, "！");
  EXPECT_EQ(lang.Lang_All_00210215[2], "OTA...");
  // The rewritten file no longer has _11, so the reload empties the first entry instead of keeping
  // \"Preparing\".
  EXPECT_EQ(lang.Lang_All_00210215[0], "");
}

TEST(LangTexts, PerLanguageFileWinsForItsOwnSection) {
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kTextsCollect},
                      {"Global", {{"Lang_Word_EN", "English"}, {"Lang_Word_CN", "Chinese"}}},
                      {"1033", {{"Lang_Word_Success", "from master"}, {"Lang_Word_fail", "master only"}}},
                      {"1031", {{"Lang_Word_Success", "Erfolg"}}}});
  folder.writeLanguage("1033", {{"Lang_Word_Success", "Success"}});
  {
    // -EN makes 1033 the current language, which is the one whose section moves to its own file.
    TConstLangV lang(folder.env({"-EN"}));
    EXPECT_EQ(lang.Text(TLangKey::Lang_Word_Success), "Success");
    // The own file is read instead of the master's section, not in addition to it.
    EXPECT_EQ(lang.Text(TLangKey::Lang_Word_fail), "");
    EXPECT_EQ(lang.LangFilePath("UtilityLanguage.ini", "1033"), folder.file("UtilityLanguage_1033.ini"));
    // Another section of the master file, or another file, is not redirected.
    EXPECT_EQ(lang.ReadIniText("UtilityLanguage.ini", "1031", "Lang_Word_Success"), "Erfolg");
  }
  {
    // 1031 has no file of its own: its texts come from its section of the master file.
    TConstLangV lang(folder.env({}, 0x0407));
    // The second argument is the system's language number, and 0x0407 is 1031. With no
    // command-line argument the choice falls to it, as 1031 is in the list.
    ASSERT_EQ(lang.CurLangId, "1031");
    EXPECT_EQ(lang.Text(TLangKey::Lang_Word_Success), "Erfolg");
    EXPECT_EQ(lang.LangFilePath("UtilityLanguage.ini", "1031"), folder.file("UtilityLanguage.ini"));
  }
}

TEST(LangTexts, GlobalAndLanguageCollectAlwaysReadTheMasterFile) {
  LangGlobalsGuard guard;
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kTextsCollect},
                      {"Global", {{"Lang_Word_RU", "Russian"}, {"_AppTitle", "Master title"}}},
                      {"1049", {{"Lang_Word_Success", "master 1049"}}}});
  // A per-language file that also carries those sections must not be consulted for them.
  langtest::WriteIni(folder.file("UtilityLanguage_1049.ini"),
                     {{"1049", {{"Lang_Word_Success", "Успешно"}}},
                      {"Global", {{"Lang_Word_RU", "wrong"}, {"_AppTitle", "wrong"}}},
                      {"LanguageCollect", {{"List", "1049"}, {"DefaultLanguageID", "1049"}}}});
  // Had the List and default of the per-language file been used, the checks on DefaultLanguageID
  // and the names below would give other values.
  TConstLangV lang(folder.env({"-RU"}));
  // Names and ids share their index; 1049 is the sixth id, hence 5.
  EXPECT_EQ(lang.LangNames[5], "Russian");
  EXPECT_EQ(lang.Text(TLangKey::Lang_Word_Success), "Успешно");

  // From here on the free function is tested, which goes by these globals and not by the object
  // above.
  gLangDir = folder.path();
  gLangFileName = "UtilityLanguage.ini";
  gLangId = "1049";
  EXPECT_EQ(ReadLangString("UtilityLanguage.ini", "Global", "_AppTitle"), "Master title");
  EXPECT_EQ(ReadLangString("UtilityLanguage.ini", "LanguageCollect", "DefaultLanguageID"), "1033");
  EXPECT_EQ(ReadLangString("UtilityLanguage.ini", "1049", "Lang_Word_Success"), "Успешно");
  // Not the current id: the master's own section.
  gLangId = "2052";
  EXPECT_EQ(ReadLangString("UtilityLanguage.ini", "1049", "Lang_Word_Success"), "master 1049");
  // A file that does not exist gives an empty text, not an error.
  EXPECT_EQ(ReadLangString("Missing.ini", "1049", "Lang_Word_Success"), "");
}

TEST(LangTexts, ConstructionFillsIdsNamesAndPortWords) {
  ProgramFolder folder;
  langtest::Keys names;
  // mid(10) drops \"Lang_Word_\", so Lang_Word_CN gets the value \"CN name\".
  for (const char* k : {"Lang_Word_CN", "Lang_Word_EN", "Lang_Word_TW", "Lang_Word_Fy", "Lang_Word_ES",
                        "Lang_Word_RU", "Lang_Word_JP", "Lang_Word_PT", "Lang_Word_HY"})
    names.emplace_back(k, QString(k).mid(10) + " name");
  folder.writeMaster({{"LanguageCollect", kTextsCollect}, {"Global", names}});
  TConstLangV lang(folder.env({"-EN"}));
  // The order matters: LangNames is filled to match, so index 3 is both 1036 and \"Fy name\".
  EXPECT_EQ(lang.LangIds,
            (std::array<QString, 9>{"2052", "1033", "1028", "1036", "1034", "1049", "1041", "1046", "1042"}));
  EXPECT_EQ(lang.LangNames[0], "CN name");
  EXPECT_EQ(lang.LangNames[3], "Fy name");
  EXPECT_EQ(lang.LangNames[8], "HY name");
  EXPECT_EQ(lang.PortWords, (std::array<QString, 4>{"USB", "COM", "LPT", "ETH"}));
  EXPECT_EQ(lang.MasterFileName, "UtilityLanguage.ini");
  EXPECT_EQ(lang.GetTestSuffix(), "(TEST)");
  QString id, name;
  // This form returns the id together with the name found for it in the Global section.
  lang.SelectLanguage(id, name);
  EXPECT_EQ(id, "1033");
  EXPECT_EQ(name, "EN name");
}

TEST(LangTexts, SwitchingTheLanguageReloadsEveryPreloadedText) {
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kTextsCollect}});
  folder.writeLanguage("1033", AllKeysTagged("EN"));
  folder.writeLanguage("2052", AllKeysTagged("CN"));
  TConstLangV lang(folder.env({"-EN"}));
  // Compares the whole table with texts that carry the language's tag, so one text left over from
  // the previous language is enough to fail.
  const auto expectAll = [&](const QString& tag) {
    for (int i = 0; i < kLangKeyCount; ++i) {
      const TLangKey id = TLangKey(i);
      QString want = tag + ":" + LangKeyName(id);
      // The expected texts go through the loading rules too: both special keys lose the digit 1,
      // and btnT_Fonts is trimmed.
      if (id == TLangKey::Lang_Word_Space) want.remove('1');
      if (id == TLangKey::btnT_Fonts) want = want.remove('1').trimmed();
      ASSERT_EQ(lang.Text(id), want) << LangKeyName(id).toStdString();
    }
  };
  expectAll("EN");
  // The language switch's order: save, take the id, tell the plug-in, reload.
  lang.SetLanguageId("2052");
  // The id must be set before this call and the reload, since both work for the current id.
  lang.NotifyPluginLanguage();
  lang.LoadAllTexts();
  expectAll("CN");
  // The second copies are not in the table that expectAll walks, so they are checked on their own.
  EXPECT_EQ(lang.Lang_Word_Exclamation2, "CN:Lang_Word_Exclamation");
  EXPECT_EQ(lang.Lang_All_00210215[3], "CN:Lang_All_00210215_14");
}

TEST(LangTexts, MissingFilesGiveEmptyTextsAndNoBox) {
  RecordingBoxSink sink;
  ProgramFolder folder;
  TConstLangV lang(folder.env({"-EN"}));
  // With no master file there is no list of languages to choose from, so even -EN leaves the id
  // empty.
  EXPECT_EQ(lang.CurLangId, "");
  for (int i = 0; i < kLangKeyCount; ++i) ASSERT_TRUE(lang.Text(TLangKey(i)).isEmpty());
  EXPECT_TRUE(lang.LangNames[0].isEmpty());
  EXPECT_TRUE(sink.boxes().isEmpty());
}

// The main window's start-up as far as the language texts go: it takes the object's file name,
// folder and choice, loads the common messages and reloads the texts.
void StartLikeTheMainWindow() {
  // Needs gConstLangV to exist. The three globals come first because LoadCommonLangMessages reads
  // through them; the object's own reload does not supply the gTxt_ messages.
  gLangFileName = gConstLangV->MasterFileName;
  gLangDir = gConstLangV->LangDir;
  gLangId = gConstLangV->SelectLanguage();
  LoadCommonLangMessages();
  gConstLangV->LoadAllTexts();
}

TEST(LangTexts, StartingWithEnOrCnShowsThatLanguage) {
  struct Case {
    const char* arg;
    const char* id;
    const char* errorTitle;
    const char* success;
    const char* createPrinter;
    const char* messageTitle;
  };
  const Case cases[] = {{"-EN", "1033", "Error", "Success", "Cannot create the printer object", "Message"},
                        {"-CN", "2052", "错误", "成功", "无法创建打印机对象", "消息"}};
  for (const Case& c : cases) {
    // Stands inside the loop because CreateConstLangV keeps an object that exists: the -CN round
    // needs the -EN object gone.
    LangGlobalsGuard guard;
    ProgramFolder folder;
    folder.writeMaster({{"LanguageCollect", kTextsCollect}});
    folder.writeLanguage("1033", {{"_MSG_Title_Error", "Error"},
                                  {"_MSG_Title_Message", "Message"},
                                  {"Lang_Word_Success", "Success"},
                                  {"_Err_CreatePrinter", "Cannot create the printer object"}});
    folder.writeLanguage("2052", {{"_MSG_Title_Error", "错误"},
                                  {"_MSG_Title_Message", "消息"},
                                  {"Lang_Word_Success", "成功"},
                                  {"_Err_CreatePrinter", "无法创建打印机对象"}});
    // 0x0419 is 1049, which is in the list but expected in neither case, so the result must come
    // from the argument.
    CreateConstLangV(folder.env({c.arg}, 0x0419));
    ASSERT_NE(gConstLangV, nullptr);
    StartLikeTheMainWindow();
    EXPECT_EQ(gLangId, c.id);
    EXPECT_EQ(gConstLangV->Text(TLangKey::Lang_Word_Success), c.success);
    EXPECT_EQ(gConstLangV->Text(TLangKey::MSG_Title_Error), c.errorTitle);
    EXPECT_EQ(gTxt_MSG_Title_Error, c.errorTitle);
    EXPECT_EQ(gTxt_Err_CreatePrinter, c.createPrinter);
    // The same text is reached by three routes: the global filled at start-up, the object's lookup
    // and LangText.
    EXPECT_EQ(CurrentLanguageText("_Err_CreatePrinter"), c.createPrinter);

    // The helpers' boxes take their captions from the language object.
    EXPECT_EQ(LangText("_Err_CreatePrinter"), c.createPrinter);
    {
      // The inner block ends this sink before the next one is made, so the later count of one box
      // starts from zero.
      RecordingBoxSink sink;
      ShowFormMsgBox("text", 1);
      ASSERT_EQ(sink.boxes().size(), 1);
      EXPECT_EQ(sink.boxes()[0].title, c.messageTitle);
    }

    // A box the language object shows carries that language's caption: a choice that cannot be saved
    // (the master file's place is taken by a folder).
    RecordingBoxSink sink;
    ProgramFolder blocked;
    QDir(blocked.path()).mkdir("UtilityLanguage.ini");
    // Only the folder for saving changes; the texts are already loaded, so the error box still has
    // its caption.
    gLangDir = blocked.path();
    EXPECT_FALSE(gConstLangV->SaveLanguageChoice(c.id, "x"));
    ASSERT_EQ(sink.boxes().size(), 1);
    EXPECT_EQ(sink.boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(sink.boxes()[0].title, c.errorTitle);
    // Only the start is compared, since the rest of the message depends on the temporary folder.
    EXPECT_TRUE(sink.boxes()[0].text.startsWith("Unable to write to ")) << sink.boxes()[0].text.toStdString();
  }
}

TEST(LangTexts, CreateOnceAndFreeClearsTheGlobal) {
  LangGlobalsGuard guard;
  ProgramFolder folder;
  folder.writeMaster({{"LanguageCollect", kTextsCollect}});
  folder.writeLanguage("1033", {{"Lang_Word_Success", "Success"}});
  CreateConstLangV(folder.env({"-EN"}));
  // Kept for comparing addresses only; it must not be used after FreeConstLangV.
  TConstLangV* first = gConstLangV;
  EXPECT_EQ(LangText("Lang_Word_Success"), "Success");
  // A second call is ignored together with its arguments: the object and its id 1033 stay although
  // -CN is passed.
  CreateConstLangV(folder.env({"-CN"}));
  EXPECT_EQ(gConstLangV, first);
  EXPECT_EQ(gConstLangV->CurLangId, "1033");
  FreeConstLangV();
  EXPECT_EQ(gConstLangV, nullptr);
  // Freeing twice must be harmless, as the first call has already set the global to null.
  FreeConstLangV();
  // Without the object both lookups give an empty text, although the file with the key is still
  // there.
  EXPECT_EQ(CurrentLanguageText("Lang_Word_Success"), "");
  EXPECT_EQ(LangText("Lang_Word_Success"), "");
}

}  // namespace
