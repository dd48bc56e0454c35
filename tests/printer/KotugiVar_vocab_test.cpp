// The setting vocabulary through the session store, end to end: the store's model and files, the
// feature catalogue, gCmdGeneration and gPermissionValue, and the shipped language files as the
// language object loads them.
#include <gtest/gtest.h>

#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "platform/UserFolders.h"
#include "printer/FTNClass.h"
#include "printer/KotugiTestEnv.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "tests/printer/VocabFake.h"

namespace {

// Several answers depend on process-wide globals as well as on the store, so the fixture saves
// them before each test and puts them back after it. The language object is freed at both ends, so
// no test inherits another's texts.
class KotugiVocab : public KotugiFolders {
 protected:
  void SetUp() override {
    KotugiFolders::SetUp();
    savedGeneration_ = gCmdGeneration;
    savedPermission_ = gPermissionValue;
    savedDir_ = gLangDir;
    savedFile_ = gLangFileName;
    savedId_ = gLangId;
    // Tests start without a language object. One that expects texts has to call UseLanguage first,
    // and the last test of this file relies on there being none.
    FreeConstLangV();
  }
  void TearDown() override {
    FreeConstLangV();
    SetCmdGeneration(savedGeneration_);
    gPermissionValue = savedPermission_;
    gLangDir = savedDir_;
    gLangFileName = savedFile_;
    gLangId = savedId_;
    // The feature model is cleared rather than restored, so a model applied in one test does not
    // reach the next.
    gCurrentFtnModel = QString();
  }

  // The shipped language files, as the main window's start-up applies a language switch.
  void UseLanguage(const char* cmdSwitch) {
    // Freeing first lets a test call this repeatedly to change language while its store lives on.
    FreeConstLangV();
    TLangEnvironment env;
    env.programDir = plat::ProgramDir();
    env.arguments = {cmdSwitch};
    CreateConstLangV(env);
    ASSERT_NE(gConstLangV, nullptr);
    // The globals are copied from the new object because it works out the folder, file and
    // language id from the switch. All three must move together, or they would describe a
    // different language than the object does.
    gLangDir = gConstLangV->LangDir;
    gLangFileName = gConstLangV->MasterFileName;
    gLangId = gConstLangV->CurLangId;
  }

  // A model change touches the store's model, its shown name, the global feature model and the
  // command generation. Leaving one out would mix two printers in one answer. The permission value
  // is not part of it, so a test that needs one sets it separately.
  static void ApplyModel(TKotugiVar& store, const QString& model, int generation) {
    store.SetPrtModel(model);
    store.SetShownModelName(model);
    gCurrentFtnModel = model;
    SetCmdGeneration(generation);
  }

 private:
  int32_t savedGeneration_ = 0;
  int32_t savedPermission_ = 0;
  QString savedDir_, savedFile_, savedId_;
};

TEST_F(KotugiVocab, DialectFollowsTheGlobalsAndTheStoresModel) {
  TKotugiVar store(env());
  struct Case {
    const char* model;
    int generation;
    int permission;
    const char* dhcpOn;
    const char* tspl;
  };
  // For tQ1V the word dialect needs generation 2 together with permission 0: it gives "on" and
  // "TSPL". Changing either one brings back "1" and "4". The model can override this, as gG5X at
  // generation 2 still answers in numbers and has "1" for TSPL.
  const Case cases[] = {
      {"tQ1V", 2, 0, "on", "TSPL"}, {"tQ1V", 1, 0, "1", "4"}, {"tQ1V", 2, 1, "1", "4"},
      {"gG5X", 2, 0, "1", "1"},     {"", 2, 0, "1", "4"},     {"X137", 0, 0, "1", "4"},
  };
  for (const Case& c : cases) {
    ApplyModel(store, c.model, c.generation);
    gPermissionValue = c.permission;
    EXPECT_EQ(store.GetEthDhcpOnValue(), c.dhcpOn) << c.model << " " << c.generation << " " << c.permission;
    EXPECT_EQ(store.GetProtocolTsplValue(), c.tspl) << c.model << " " << c.generation << " " << c.permission;
  }
}

TEST_F(KotugiVocab, ListsCarryTheLanguagesTexts) {
  TKotugiVar store(env());
  ApplyModel(store, "BK8955B", 2);  // the single-ribbon and two-paper forms
  struct Case {
    const char* lang;
    QStringList paper;
    QStringList ribbon;
    QStringList reprint;
  };
  // The part before "=" is the printer's value and is the same in both rows; the part after it is
  // the text for the user. The ribbon's "ON" and the reprint list's "On" are separate texts in
  // English, so neither can stand in for the other.
  const Case cases[] = {
      {"-EN", {"gap=Gap labels", "continuous=Continuous"}, {"on=ON"}, {"on=On", "off=Off"}},
      {"-CN", {"gap=间隙纸", "continuous=连续纸"}, {"on=开启"}, {"on=开启", "off=关闭"}},
  };
  for (const Case& c : cases) {
    UseLanguage(c.lang);
    // The second pass fills the same lists again and expects no leftovers, so filling replaces the
    // contents instead of adding to them.
    store.FillPaperSensorList(&store.PaperSensorList, 2);
    EXPECT_EQ(store.PaperSensorList, c.paper) << c.lang;
    // Filling the paper list also sets the two global indexes to the positions of its entries.
    // Here gap is at 0 and continuous at 1, so code that reorders the entries must keep the
    // indexes in step.
    EXPECT_EQ(gPaperGapIndex, 0);
    EXPECT_EQ(gPaperContinuousIndex, 1);
    store.FillRibbonList(&store.RibbonList);
    EXPECT_EQ(store.RibbonList, c.ribbon) << c.lang;
    store.FillReprintAfterErrorList(&store.ReprintAfterErrorList, 1);
    EXPECT_EQ(store.ReprintAfterErrorList, c.reprint) << c.lang;
  }
  // Mode 1 (a language applied) ignores the model's forms.
  store.FillPaperSensorList(&store.PaperSensorList, 1);
  // The same model now gets three entries in another order, with continuous first and gap last.
  // The texts are still Chinese because the loop's last pass chose that language.
  EXPECT_EQ(store.PaperSensorList, QStringList({"continuous=连续纸", "black_mark=黑标纸", "gap=间隙纸"}));
}

// A switch's on and off are shown in the user's language, in the dialect of numbers too; the
// values the printer takes stay as they were.
TEST_F(KotugiVocab, OnAndOffAreShownInTheLanguageAndSentAsBefore) {
  TKotugiVar store(env());
  // Generation 1 selects the number dialect, so the expected names are 1 and 0 instead of on and
  // off.
  ApplyModel(store, "tQ1V", 1);
  const struct {
    const char* lang;
    QStringList shown;
  } rows[] = {
      {"-RU", {"1=Вкл.", "0=Выкл."}},
      {"-CN", {"1=开启", "0=关闭"}},
      {"-EN", {"1=ON", "0=OFF"}},
  };
  for (const auto& r : rows) {
    UseLanguage(r.lang);
    store.FillRibbonList(&store.RibbonList);
    EXPECT_EQ(store.RibbonList, r.shown) << r.lang;
    // Ribbon and cutter are compared with the same row, so both lists must take their on and off
    // texts from the same wording in each language.
    QStringList cutter;
    store.FillCutterRetreatList(&cutter);
    EXPECT_EQ(cutter, r.shown) << r.lang;
  }
}

TEST_F(KotugiVocab, LoadedTextsAndFixedTexts) {
  TKotugiVar store(env());
  // No language is loaded yet at this point. The texts are asked for after each UseLanguage call,
  // so they must be looked up when asked and not kept from the first language.
  ApplyModel(store, "tQ1V", 2);
  UseLanguage("-EN");
  EXPECT_EQ(store.GetLoadMethodAnsiText(), "Method 1");
  EXPECT_EQ(store.GetLoadMethodUtf8Text(), "Method 2:UTF-8");
  EXPECT_EQ(store.GetWlanModeApText(), "Access point (AP)");
  QStringList names;
  store.FillDisplayLanguageList(&names);
  // The numbers are the values and do not run in order: 0, 7, 3. Code must find an entry by its
  // number, not by its position in the list.
  EXPECT_EQ(names, QStringList({"0=English", "7=简体中文", "3=Français"}));
  UseLanguage("-TW");
  EXPECT_EQ(store.GetPostPrintActionRollCutterText(), "旋刀裁切");
  store.FillDisplayLanguageList(&names);
  EXPECT_EQ(names, QStringList({"0=English", "7=简体中文", "3=Français"}));  // names in their own language
  UseLanguage("-RU");
  EXPECT_EQ(store.GetPostPrintActionRollCutterText(), "Роторный резак");
}

TEST_F(KotugiVocab, PostPrintActionsForTheSelectedModel) {
  TKotugiVar store(env());
  UseLanguage("-EN");
  QString list;
  ApplyModel(store, "fX8", 2);
  // The longer list expected below rests on this feature, so the premise is checked first. A
  // change in the feature tables then shows up here and not as a puzzling list.
  ASSERT_TRUE(store.IsFtnSupported(FTNNo_BlType4, list));
  store.RebuildPostPrintActions();
  // Values and texts are filled as two lists paired by index: "roll_cutter" at 2 belongs to
  // "Rotary cutter" at 2. Anything that adds to one has to add to the other at the same place.
  EXPECT_EQ(store.PostPrintActionValues, QStringList({"tear", "peel", "roll_cutter"}));
  EXPECT_EQ(store.PostPrintActionTexts, QStringList({"Tear off", "Peel off", "Rotary cutter"}));
  ApplyModel(store, "DS139", 2);
  // Applying a model does not count as a rebuild, so the call is repeated. For DS139 it leaves the
  // single entry "tear", with nothing kept from the previous model.
  store.RebuildPostPrintActions();
  EXPECT_EQ(store.PostPrintActionValues, QStringList({"tear"}));
  // Clearing leaves no entries at all, unlike a new store, whose lists hold one empty string.
  // Index 0 is not valid after this call.
  store.ClearPostPrintActionTables();
  EXPECT_TRUE(store.PostPrintActionValues.isEmpty());
  EXPECT_TRUE(store.PostPrintActionTexts.isEmpty());
}

TEST_F(KotugiVocab, ProtocolListReadsThePrintersAutomaticSupportSetting) {
  TKotugiVar store(env());
  UseLanguage("-EN");
  ApplyModel(store, "tQ1V", 2);
  QString list;
  // These checks fix the premises: the model has the automatic setting and the TSPL exchange, and
  // none of the three features that would make the expected list uncertain.
  ASSERT_TRUE(store.IsFtnSupported(FTNNo_ProtocolType_Auto_Support__01_IsY, list));
  ASSERT_FALSE(store.IsFtnSupported(FTNNo_ZljType1, list) || store.IsFtnSupported(FTNNo_ZljType2, list) ||
               store.IsFtnSupported(FTNNo_ZljType_UseDefTypeIsN, list));
  ASSERT_TRUE(store.IsFtnSupported(FTNNo_Zlj_Tspl_GetAndSetIsY, list));

  // Nothing has been stored for this printer yet, so the first list shows the default, in which
  // AUTO is missing.
  store.FillProtocolList(&store.ProtocolList);
  const QStringList off = {"ZPL=ZPL", "DPL=DPL", "EPL=EPL", "TSPL=TSPL"};
  EXPECT_EQ(store.ProtocolList, off);

  ASSERT_TRUE(store.SetUserCfgValue("ProtocolType_Auto_Support_Para1", "ProtocolType_Auto_Support", "1"));
  // The list is a snapshot, so it has to be filled again after the setting changes. AUTO then
  // comes first and the other four keep their order.
  store.FillProtocolList(&store.ProtocolList);
  EXPECT_EQ(store.ProtocolList, QStringList{"AUTO=AUTO*"} + off);

  // The setting is kept per printer.
  ApplyModel(store, "hB8B", 2);
  // The second model supports the feature as well, so AUTO can be missing here just because the
  // stored "1" belongs to the first one.
  ASSERT_TRUE(store.IsFtnSupported(FTNNo_ProtocolType_Auto_Support__01_IsY, list));
  store.FillProtocolList(&store.ProtocolList);
  EXPECT_FALSE(store.ProtocolList.contains("AUTO=AUTO*"));
}

TEST_F(KotugiVocab, CodePagesAreTheSameInEveryLanguage) {
  TKotugiVar store(env());
  ApplyModel(store, "tQ1V", 1);
  UseLanguage("-EN");
  QStringList english, chinese;
  store.FillCodePageTable(&english);
  UseLanguage("-CN");
  store.FillCodePageTable(&chinese);
  // The size is an ASSERT because the lookup at index 75 below is valid only in a list that is
  // long enough.
  ASSERT_EQ(english.size(), 123);
  EXPECT_EQ(english, chinese);
  // The entry at index 75 carries the number 75, so for this entry position and value agree. An
  // entry inserted before it would break that.
  EXPECT_EQ(english.at(75), "75=75 : TCVN3_C: CP_TCVN3_C");
}

TEST_F(KotugiVocab, SwitchSettingsNeedTheFactorySwitch) {
  TKotugiVar normal(env());
  // Both stores get the same model and generation, so the feature model is equal for both and the
  // different answers come from the start argument alone.
  ApplyModel(normal, "qG550 Plus", 2);
  EXPECT_FALSE(normal.HasEthSwitchSetting());
  EXPECT_FALSE(normal.HasWlanSwitchSetting());
  EXPECT_FALSE(normal.HasBtSwitchSetting());
  TKotugiEnvironment e = env();
  e.arguments = {"-Factory"};
  TKotugiVar factory(e);
  ApplyModel(factory, "qG550 Plus", 2);
  EXPECT_TRUE(factory.HasEthSwitchSetting());
  EXPECT_TRUE(factory.HasWlanSwitchSetting());
  EXPECT_TRUE(factory.HasBtSwitchSetting());
}

// Every list and text of the vocabulary finds its text in each of the nine shipped languages, on both
// dialects and in the language- and edition-dependent branches.
TEST_F(KotugiVocab, EveryTextExistsInEveryLanguage) {
  TKotugiVar store(env());
  UseLanguage("-EN");
  for (const QString& id : KnownLanguageIds()) {
    // The language object is created once and then switched in place. The id has to be set before
    // LoadAllTexts, which loads the texts of the current id. The global id is set as well because
    // it is kept apart from the object.
    gConstLangV->SetLanguageId(id);
    gConstLangV->LoadAllTexts();
    gLangId = id;
    for (const char* edition : {"", "gemesok_SELEPA"}) {
      store.EditionCode = edition;
      for (int generation : {1, 2}) {
        ApplyModel(store, "tQ1V", generation);
        QStringList all;
        // One list is reused for each fill, so its entries are copied to the common list before
        // the next call overwrites them.
        const auto take = [&all](const QStringList& list) { all += list; };
        QStringList l;
        // clang-format off
        store.FillBtSimplePairingList(&l); take(l); store.FillBtSwitchList(&l); take(l);
        store.FillCheckFwAtStartList(&l); take(l); store.FillCharSetList(&l); take(l);
        store.FillFileLoadMethodList(&l); take(l); store.FillParityList(&l); take(l);
        store.FillRepeatLastLabelList(&l); take(l); store.FillFamilyPrintModeList(&l); take(l);
        store.FillDplControlCodesList(&l); take(l); store.FillDplModuleSwitchList(&l); take(l);
        store.FillDplModuleStyleList(&l); take(l); store.FillDisplayLanguageList(&l); take(l);
        store.FillEthDhcpList(&l); take(l); store.FillEthSwitchList(&l); take(l);
        store.FillWlanKeyRequireList(&l); take(l); store.FillWlanDhcpList(&l); take(l);
        // The reprint list's second argument follows the generation, so its modes 1 and 2 are both
        // covered.
        store.FillWlanModeList(&l); take(l); store.FillReprintAfterErrorList(&l, generation); take(l);
        store.FillRibbonList(&l); take(l); store.FillPaperSensorList(&l, 1); take(l);
        store.FillSensorSelectList(&l, 1); take(l); store.FillHeadCloseList(&l); take(l);
        store.FillMediaPowerUpList(&l); take(l); store.FillZPrintModeList(&l); take(l);
        // clang-format on
        QStringList values, texts;
        store.BuildPostPrintActionTables(values, texts);
        // These texts come without a value in front. The added "=" gives them the shape of the
        // other entries, so a single check serves both.
        for (const QString& t : texts) all << "=" + t;
        // The check takes what follows the first "=": "on=" gives an empty text and fails, and so
        // does an entry without "=". Text that has its own "=" is kept whole.
        for (const QString& entry : all)
          EXPECT_FALSE(entry.section('=', 1).isEmpty())
              << id.toStdString() << " " << edition << " " << entry.toStdString();
      }
    }
  }
}

// With no language object a fill must neither crash nor drop entries. The values before "=" do not
// come from the language, so "AP" and "STA" remain with empty texts, and code that reads values
// keeps working.
TEST_F(KotugiVocab, WithoutALanguageObjectLoadedTextsAreEmptyButEntriesStay) {
  TKotugiVar store(env());
  ApplyModel(store, "tQ1V", 2);
  store.FillWlanModeList(&store.WlanModeList);
  EXPECT_EQ(store.WlanModeList, QStringList({"AP=", "STA="}));
}

}  // namespace
