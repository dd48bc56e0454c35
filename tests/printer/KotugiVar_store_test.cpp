// The session store's model, queries, value helpers and user-interface helpers.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <string>

#include "printer/FTNClass.h"
#include "printer/KotugiTestEnv.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

// The switch counts when it is the first argument and matches letter for letter. "-Tested
// -Factory" gives false although the switch is present, and "-factory" gives false on its letter
// case alone.
TEST_F(KotugiFolders, FactoryModeNeedsExactlyDashFactoryFirst) {
  const struct {
    QStringList args;
    bool factory;
  } cases[] = {
      {{}, false},
      {{"-Factory"}, true},
      {{"-factory"}, false},
      {{"-FACTORY"}, false},
      {{"-Tested", "-Factory"}, false},
      {{"-Factory", "-Tested"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    TKotugiEnvironment e = env();
    e.arguments = c.args;
    // The arguments go in before the store is built, and FactoryMode is read with no call in
    // between, so construction alone has to settle it.
    TKotugiVar store(e);
    EXPECT_EQ(store.FactoryMode, c.factory);
  }
}

TEST_F(KotugiFolders, CreationGivesTheStartingValues) {
  TKotugiVar store(env());
  ASSERT_NE(store.DevPrt, nullptr);
  EXPECT_EQ(store.DevPrt->Created, 0);
  EXPECT_FALSE(store.DevPrt->PortIsOpen());
  EXPECT_EQ(store.DensityMax, 30);
  EXPECT_EQ(store.DensityMin, 0);
  EXPECT_EQ(store.MaxFileNameLen, 31);
  EXPECT_EQ(store.PageButtonStyle, 1);
  // Both action lists start with one empty string rather than no entries, so index 0 is valid from
  // the start. RibbonList, checked further down, starts with no entries at all.
  EXPECT_EQ(store.PostPrintActionValues, QStringList{QString()});
  EXPECT_EQ(store.PostPrintActionTexts, QStringList{QString()});
  // Slots 0 and 9 hold the words the printer uses and are set at creation. Slot 2 is a display
  // text and stays empty until something fills it.
  EXPECT_EQ(store.BtOnOffPairs[0], "enable");
  EXPECT_EQ(store.BtOnOffPairs[9], "disable");
  EXPECT_EQ(store.BtOnOffPairs[2], "");
  EXPECT_EQ(store.HeadCloseListName, "PrinterList_ZHeadClose.txt");
  EXPECT_EQ(store.PrtInfoSec_PrtName, "PrtInfo_PrtName");
  EXPECT_EQ(store.PrtInfoKey_PrtNameRes, "Get_PrtName_Res");
  EXPECT_EQ(store.SysPmSec_LastPrtPort, "SysPm_LastPrtPort");
  EXPECT_TRUE(store.RibbonList.isEmpty());
  EXPECT_TRUE(store.EventQueue.empty());
}

// The model is set on the store alone, never on DevPrt, yet the channel's answer changes with it.
// The channel must therefore look the model up at each question rather than keep the one it was
// created with.
TEST_F(KotugiFolders, TheChannelAsksTheStoreForTheCurrentModel) {
  TKotugiVar store(env());
  // gCmdGeneration is shared by the whole process, so the old value goes back at the end. The
  // checks in between are EXPECTs, which do not leave the test early, so the last line is reached
  // when one fails.
  const int32_t oldGeneration = gCmdGeneration;
  SetCmdGeneration(2);
  store.SetPrtModel("X137");
  EXPECT_TRUE(store.DevPrt->UsesKeyPath());
  store.SetPrtModel("hB8B");
  EXPECT_FALSE(store.DevPrt->UsesKeyPath());
  SetCmdGeneration(oldGeneration);
}

TEST_F(KotugiFolders, FeatureQuestionsAnswerForTheFeatureModel) {
  TKotugiVar store(env());
  const QString old = gCurrentFtnModel.value();
  QString list;
  gCurrentFtnModel = QStringLiteral("__no such model__");
  // The query has two results, the answer and the feature's model list. The list must be filled
  // for an unsupported model too, because the next step takes a supported name from it.
  EXPECT_FALSE(store.IsFtnSupported(FTNNo_eth_Switch_CmdType2, list));
  EXPECT_TRUE(list.startsWith(',')) << "the model list comes back";
  // Some model of the feature's own list has it; the store asks the same tables.
  const QString someModel = list.section(',', 1, 1);
  // The list begins with a comma, so section 0 is empty and section 1 is the first name: ",A,B"
  // would give "A". An empty name here would leave the following checks without a real model to
  // ask about.
  ASSERT_FALSE(someModel.isEmpty());
  gCurrentFtnModel = someModel;
  EXPECT_TRUE(store.IsFtnSupported(FTNNo_eth_Switch_CmdType2, list));
  // This query goes by the model passed in. The unknown name is refused while gCurrentFtnModel
  // still holds a supported one, so the global plays no part in its answer.
  EXPECT_TRUE(store.IsFtnSupportedByModel(FTNNo_eth_Switch_CmdType2, someModel));
  EXPECT_FALSE(store.IsFtnSupportedByModel(FTNNo_eth_Switch_CmdType2, "__no such model__"));
  gCurrentFtnModel = old;
}

TEST_F(KotugiFolders, AppliedModelIsTheStoresModelWhileFeaturesFollowTheFeatureModel) {
  // AppliedModel reads the global store, so the test must begin without one to see the empty
  // answer.
  ASSERT_EQ(gKotugiVar, nullptr);
  EXPECT_EQ(AppliedModel(), QString()) << "no store";
  const QString oldFeatureModel = gCurrentFtnModel.value();
  CreateKotugiVar(env());
  // The guard puts the globals back however the test ends. On the normal path the store has
  // already been freed near the end, so FreeKotugiVar has to accept a second call.
  const auto restore = qScopeGuard([&] {
    FreeKotugiVar();
    gCurrentFtnModel = oldFeatureModel;
  });
  EXPECT_EQ(AppliedModel(), QString()) << "no model applied yet";
  // The two models differ on purpose: gG5X has the serial port, bB6V has not.
  const struct {
    // The first row puts the port's model on the feature side and expects true; the second swaps
    // the two and expects false. The last rows show that letter case matters and that an empty
    // feature model does not match.
    const char* storeModel;
    const char* featureModel;
    bool serialPort;
  } cases[] = {
      {"bB6V", "gG5X", true},
      {"gG5X", "bB6V", false},
      {"gG5X", "gg5x", false},
      {"gG5X", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.storeModel) + " / " + c.featureModel);
    gKotugiVar->SetPrtModel(c.storeModel);
    gCurrentFtnModel = QString::fromLatin1(c.featureModel);
    EXPECT_EQ(AppliedModel(), c.storeModel);
    EXPECT_EQ(FeatureSupported(FTNNo_Port_ComType1__N), c.serialPort);
  }
  // Model lists are matched entry by entry, an empty entry included. A null model therefore
  // matches a list that has one, while the same model was refused for the serial port above.
  gCurrentFtnModel = QString();
  EXPECT_TRUE(FeatureSupported(FTNNo_PrtModelB_0_SupportStyle__01_IsN)) << "a list with an empty entry";
  EXPECT_FALSE(FeatureSupported(QStringLiteral("FTNNo_NoSuchFeature")));
  FreeKotugiVar();
  EXPECT_EQ(AppliedModel(), QString()) << "store freed";
}

TEST_F(KotugiFolders, LanguageTextsComeFromTheFileAndSectionTheStoreKeeps) {
  TKotugiEnvironment e = env();
  e.readLangIni = [](const QString& file, const QString& section, const QString& key) {
    return file + "|" + section + "|" + key;
  };
  TKotugiVar store(e);
  store.LangFileName = "UtilityLanguage.ini";
  store.LangSection = "2052";
  EXPECT_EQ(store.GetLangText("Lang_Word_Success"), "UtilityLanguage.ini|2052|Lang_Word_Success");
}

TEST_F(KotugiFolders, ThePrinterListIsTheLanguageFilesOrTheEditionsAsTheProfileSays) {
  // printerListUse picks the source and printerListSet tells whether the edition has a list. With
  // 1 and 0 nothing is added; there is no falling back to the language file's names.
  const struct {
    int use, set;
    QStringList expected;
    QString editionRaw;
  } cases[] = {
      {0, 0, {"A", "", "B"}, ""},
      {0, 1, {"A", "", "B"}, "X,Y"},
      {1, 1, {"X", "Y"}, "X,Y"},
      {1, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.use << c.set);
    TKotugiEnvironment e = env();
    e.readLangIni = [](const QString& file, const QString& section, const QString& key) {
      return file == "UtilityLanguage.ini" && section == "Global" && key == "_PrinterList" ? QString("A,,B")
                                                                                           : QString();
    };
    e.printerListUse = c.use;
    e.printerListSet = c.set;
    e.editionPrinterList = "X,Y";
    TKotugiVar store(e);
    QStringList list{"kept"};
    QString langRaw, editionRaw;
    store.GetPrinterList(list, langRaw, editionRaw);
    // New names go after what the caller's list already holds. "A,,B" becomes three entries, since
    // the empty middle part is kept.
    EXPECT_EQ(list, QStringList{"kept"} + c.expected);
    // The language file's raw text comes back in each case, even when the names come from the
    // edition. The edition's raw text likewise comes back with 0 and 1, where it is not used.
    EXPECT_EQ(langRaw, "A,,B");
    EXPECT_EQ(editionRaw, c.editionRaw);
  }
}

// ---- Value helpers ----

TEST_F(KotugiFolders, ValueListsMapPrinterValuesToDisplayTextsAndBack) {
  TKotugiVar store(env());
  const QStringList list{"on=Open", "off=Close", "gap=Gap=2", "noequals"};
  // The start value -1 is neither of the two results, so the checks prove that the call writes the
  // flag. It becomes 0 on a miss and on a null list, not just 1 on a hit.
  int found = -1;
  // The third argument sets how names compare: 1 ignores letter case, so "ON" finds "on", and 0
  // needs an exact match. FindNameByValue has no such argument and compares exactly.
  EXPECT_EQ(store.FindValueByName("ON", &list, 1, found), "Open");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(store.FindValueByName("ON", &list, 0, found), "");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(store.FindValueByName("gap", &list, 0, found), "Gap=2");  // split at the first "="
  EXPECT_EQ(store.FindValueByName("on", nullptr, 1, found), "");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(store.FindNameByValue("Close", &list, found), "off");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(store.FindNameByValue("close", &list, found), "");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(store.FindNameByValue("Open", nullptr, found), "");

  const QStringList values{"1", "3"}, texts{"Cutter", "Peel"};
  // The two arrays are paired by index. This call searches the last argument and answers from the
  // middle one: "Peel" is at 1, which gives "3". DisplayToValue goes the other way.
  EXPECT_EQ(store.ValueToDisplay("Peel", values, texts), "3");
  EXPECT_EQ(store.DisplayToValue("1", values, texts), "Cutter");
  EXPECT_EQ(store.DisplayToValue("9", values, texts), "");
  EXPECT_EQ(store.DisplayToValue("3", values, QStringList{"only one"}), "");  // shorter array: no crash

  // Slot 2 is the text for slot 0 and slot 3 the text for slot 9. A text in neither slot, such as
  // "On", gives an empty string.
  store.BtOnOffPairs[2] = "Enabled";
  store.BtOnOffPairs[3] = "Disabled";
  EXPECT_EQ(store.BtValueToDisplay("disable"), "Disabled");
  EXPECT_EQ(store.BtDisplayToValue("Enabled"), "enable");
  EXPECT_EQ(store.BtDisplayToValue("On"), "");
}

TEST(KotugiKeys, KeyFiltersLetThroughBackspaceDigitsAndTheirLetters) {
  // 8 is backspace, which must pass or the user could not correct an entry; 13, the return key,
  // does not. The accented letter is refused, so a general Unicode letter test would let too much
  // through.
  const struct {
    char16_t key;
    bool alnum, hex;
  } cases[] = {{8, true, true},      {u'0', true, true},        {u'9', true, true},  {u'a', true, true},
               {u'F', true, true},   {u'g', true, false},       {u'Z', true, false}, {u' ', false, false},
               {u'-', false, false}, {u'\u00e9', false, false}, {13, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.key));
    EXPECT_EQ(TKotugiVar::IsAlnumKey(QChar(c.key)), c.alnum);
    EXPECT_EQ(TKotugiVar::IsVarValueKey(QChar(c.key)), c.alnum);
    EXPECT_EQ(TKotugiVar::IsHexKey(QChar(c.key)), c.hex);
  }
}

}  // namespace
