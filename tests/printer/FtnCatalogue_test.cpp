// The feature catalogue against the figures of the product catalogue: names, list sizes, groups,
// shared lists and the answers it states.
#include <gtest/gtest.h>

#include <optional>

#include "app/ModelNames.h"
#include "printer/FTNClass.h"
#include "tests/printer/FtnTyped.h"

using namespace ftntyped;

namespace {

// One row of the hand-typed catalogue that the real lists are compared with. The size is checked
// for each row, the set of models where one is given, so a row can pin a list fully or by its
// number alone.
struct Expected {
  const char* name;
  int size;                   // distinct models of the range in the list
  // Leaving this unset with {} means that the members are not stated and just the size is checked.
  // None() is different: it states that the list holds no model of the range.
  std::optional<Set> models;  // the exact models, where the catalogue names them
};

// Gives the empty set a name, so that a row for "no model" does not look like a row whose members
// are unknown.
Set None() {
  return Set();
}

// clang-format off
const std::vector<Expected>& Catalogue() {
  // Built once, at the first call, and shared by the tests. Sizes are typed beside the sets and
  // not taken from them, so a slip in either shows. They can be checked by hand: all but gF is 86
  // and gA has 6, so all but gA and gF is 80; all but gD and gF, with VF828 put back, is 86 - 4 +
  // 1 = 83.
  static const std::vector<Expected> rows = {
      // Main window: tabs, groups and buttons.
      {"FTNNo_tabComSet2_0", 0, None()},
      {"FTNNo_Bluetooth_0_tabBT", 74, AllBut(U({gD, gE, gF}))},
      {"FTNNo_Port_ComType1__N", 4, U({gB, gC})},
      {"FTNNo_Port_ETHType1__N", 0, None()},
      {"FTNNo_Port_WifiType1__N", 5, U({gC, N({"ZN115 PLUS", "pM0", "J10"})})},
      {"FTNNo_GetParaOfZpl_SupportStyle__02_IsN", 2, gB},
      {"FTNNo_GetParaDpl_SupportStyle__02_IsN", 4, U({gB, N({"J10", "pM0"})})},
      {"FTNNo_IntelligentVar_Tab", 23, {}},
      {"FTNNo_RfidTest_SupportStyle__01_IsY", 2, N({"gV6X", "ZS03"})},
      {"FTNNo_IsScreenFile", 53, {}},
      {"FTNNo_DownloadEnvVar_0", 6, gA},
      {"FTNNo_DownloadDFU_Ota", 10, U({gC, gE})},
      {"FTNNo_DownloadFontLib_0", 18, {}},
      {"FTNNo_HLCD", 20, {}},
      {"FTNNo_AdvancedSettings_0", 6, gA},
      {"FTNNo_btnMore_0", 0, None()},
      {"FTNNo_btnDisplayLang", 13, {}},
      {"FTNNo_Bluetooth_0_SetBTFun", 6, gA},
      // Communication settings.
      {"FTNNo_PortType1", 0, None()},
      {"FTNNo_DataBits", 80, AllBut(U({gA, gF}))},
      {"FTNNo_FlowControl_ValuesType1", 22, {}},
      {"FTNNo_GetPara_Comm_SupportStyle__02_IsN", 2, gB},
      {"FTNNo_Bluetooth_0_Switch_1", 30, {}},
      {"FTNNo_Bluetooth_0_Name", 78, AllBut(U({gE, gF}))},
      {"FTNNo_Bluetooth_0_NameCode1", 0, None()},
      {"FTNNo_Bluetooth_0_NameCode2", 42, {}},
      {"FTNNo_Bluetooth_0_Pwd", 78, AllBut(U({gE, gF}))},
      {"FTNNo_Bluetooth_0_Mac", 78, AllBut(U({gE, gF}))},
      {"FTNNo_BtSimplePairing_SupportStyle__01_IsY", 2, gB},
      {"FTNNo_Bluetooth_0_SimplePairing", 6, gA},
      {"FTNNo_Bluetooth_0_MultiConn", 6, gA},
      {"FTNNo_Bluetooth_0_Randomaddr", 6, gA},
      {"FTNNo_Bluetooth_0_Svcmask", 6, gA},
      {"FTNNo_Bluetooth_0_Version", 6, gA},
      {"FTNNo_Bluetooth_0_EnterOta", 6, gA},
      {"FTNNo_Bluetooth_0_ParaReset", 6, gA},
      {"FTNNo_eth_Switch_1", 16, {}},
      {"FTNNo_eth_Switch_CmdType2", 6, gA},
      {"FTNNo_wlan_Switch_1", 16, {}},
      {"FTNNo_wlan_key_require_1", 10, U({gB, gE})},
      {"FTNNo_wlan_WifiNameCode_1", 61, {}},
      {"FTNNo_wlan_WifiNameCode_2", 50, {}},
      {"FTNNo_WifiMacAddr_SupportStyle__02_IsN", 1, N({"X137"})},
      {"FTNNo_NetOrWifiSwitchOn__Type1", 8, gE},
      // Print and media settings.
      {"FTNNo_IsRibbon", 78, AllBut(U({gF, N({"HB56J", "J10", "RR985G", "hN9Z", "pM0", "qW9J", "tQ1V", "tZ4K"})}))},
      {"FTNNo_IsRibbon_Cmb1", 2, gC},
      {"FTNNo_TearOff_NotVisible", 2, gC},
      {"FTNNo_PaperSensor_Cmb1", 2, gC},
      {"FTNNo_PaperSensor_Cmb2", 0, None()},
      {"FTNNo_PaperSensor_Cmb3", 2, gB},
      {"FTNNo_PaperSensor_Check1", 6, gA},
      {"FTNNo_SensorSelect_Type1", 2, gC},
      {"FTNNo_SensorSelect_PaperS_1", 4, U({gB, gC})},
      {"FTNNo_ZHeadClose_PaperS_1", 2, gC},
      {"FTNNo_ZHeadClose_PaperS_2_continuous_1", 0, None()},
      {"FTNNo_ZMediaPowerUp_PaperS_1", 2, gC},
      {"FTNNo_ZMediaPowerUp_PaperS_2_continuous_1", 0, None()},
      {"FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN", 1, N({"X137"})},
      {"FTNNo_BlType1", 71, AllBut(U({gA, gC, gE, N({"fX8"}), Less(gF, N({"VF828", "qG550 Plus"}))}))},
      {"FTNNo_BlType2", 8, U({gA, gC})},
      {"FTNNo_BlType3", 7, Less(gE, N({"ZN115 PLUS"}))},
      {"FTNNo_BlType4", 1, N({"fX8"})},
      {"FTNNo_BlType__ContainsCutter_Roll", 60, {}},
      {"FTNNo_SpeedType1", 0, None()},
      {"FTNNo_SpeedType2", 0, None()},
      {"FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012", 1, N({"R-0564"})},
      {"FTNNo_HeatAdj_SupportStyle__02_IsN", 87, AllBut(U({gA, N({"DJ-625r", "J2q", "J5f", "NP-G537", "R-0564", "Rovosa"})}))},
      {"FTNNo_Wmqyl", 86, AllBut(gF)},
      {"FTNNo_Wmqyl_Set", 86, AllBut(gF)},
      {"FTNNo_ReprintAfterError_SupportStyle__01_IsY", 45, {}},
      {"FTNNo_ReprintAfterError_SupportStyle__02_IsN", 2, gB},
      {"FTNNo_PaperWidth_1", 0, None()},
      {"FTNNo_ZdzccdType1", 6, gA},
      {"FTNNo_ZdzccdfwType1", 6, gA},
      {"FTNNo_CutTimes", 86, AllBut(gF)},
      {"FTNNo_Rtc_SetIsY", 47, {}},
      // Printer language and DPL settings.
      {"FTNNo_ZljType1", 6, gA},
      {"FTNNo_ZljType2", 2, gC},
      {"FTNNo_ZljType_UseDefTypeIsN", 2, gB},
      {"FTNNo_Zlj_Auto_GetAndSetIsY", 2, gB},
      {"FTNNo_Zlj_Tspl_GetAndSetIsY", 74, AllBut(U({gA, gC, gF, N({"F168R", "NP-G537", "ROKAKO XK71 USE", "ROKAKO XK71 LCD USE"})}))},
      {"FTNNo_Zlj_Epl_GetAndSetIsY", 0, None()},
      {"FTNNo_Zlj_Zpl_GetAndSetIsY", 2, gB},
      {"FTNNo_Zlj_Dpl_GetAndSetIsY", 0, None()},
      {"FTNNo_ProtocolType_Auto_Support__01_IsY", 74, AllBut(U({gA, gC, gF, N({"CT18Z", "NP-G537", "ROKAKO XK71 USE", "ROKAKO XK71 LCD USE"})}))},
      {"FTNNo_Zlj_Show2Print_UseIsN", 30, {}},
      {"FTNNo_DplControlCodes_ValueSome__01_custom_IsY", 67, {}},
      {"FTNNo_DplUserCodeSoh_GetAndSetStyle__01_RIsY_WIsY", 67, {}},
      {"FTNNo_DplUserCodeStx_GetAndSetStyle__01_RIsY_WIsY", 67, {}},
      {"FTNNo_DplUserCodeCr_GetAndSetStyle__01_RIsY_WIsY", 67, {}},
      {"FTNNo_DplUserCodeCntby_GetAndSetStyle__01_RIsY_WIsY", 67, {}},
      // The write of the parameter page.
      {"FTNNo_DO_unlock_para__01_IsY", 2, gB},
      {"FTNNo_DO_DO_save_param_zone__01_IsY", 8, U({gA, gB})},
      {"FTNNo_CleanBufWhenSaveParaFinishStyle__01_IsY", 2, gB},
      {"FTNNo_SetSuccTipType1", 42, {}},
      // Function tests.
      {"FTNNo_CutTest", 83, AllBut(U({gD, Less(gF, N({"VF828"}))}))},
      {"FTNNo_BuzzerTest", 83, AllBut(U({gD, Less(gF, N({"VF828"}))}))},
      {"FTNNo_N_PrintTestPage", 6, U({gC, gD})},
      {"FTNNo_N_BlackStudy", 6, U({gC, gD})},
      {"FTNNo_Y_BlackStudy", 53, {}},
      {"FTNNo_N_LabelStudy", 6, U({gC, gD})},
      {"FTNNo_Y_LabelStudy", 53, {}},
      {"FTNNo_HavePaperAutoLearn_SupportStyle__01_IsY", 53, {}},
      {"FTNNo_NoPaperAutoLearn_SupportStyle__01_IsY", 53, {}},
      // Downloads.
      {"FTNNo_DownloadFonts_0_RE1", 8, U({gA, gB})},
      {"FTNNo_DownloadFonts_0_PrtTestTxt1", 0, None()},
      {"FTNNo_DownloadFonts_0_PrtTestTxt2", 55, {}},
      {"FTNNo_DownloadFonts_0_PrtTestTxtCi1", 55, {}},
      {"FTNNo_DownloadFontLib_0_Type1", 6, gA},
      {"FTNNo_DownloadFontLib_0_Type2", 12, U({gB, gC, gE})},
      {"FTNNo_DownloadFontLib_0_Filter1", 6, gA},
      {"FTNNo_DownloadFontLib_0_Filter2", 10, U({gC, gE})},
      {"FTNNo_DownFontLib__PacketData_Write_After_SleepTime__Time15", 2, gC},
      {"FTNNo_DownloadDFUType1", 8, U({gA, gB})},
      {"FTNNo_Down_LcdResources_Wait01_Type01", 30, {}},
      {"FTNNo_Down_LcdResources__AfterStage01FinishCmd__Type01", 6, gA},
      {"FTNNo_Down_LcdFirmware__AfterStage01FinishCmd__Type01", 6, gA},
      {"FTNNo_LcdScreenRes_DownBeforeTipStyle__01_IsY", 23, {}},
      // Templates and auto templates.
      {"FTNNo_Tmp_FileNameWithPPLStyle__01_IsN", 2, gB},
      {"FTNNo_Tmp_Find_FileNameWithPPLStyle__01_IsN", 2, gB},
      {"FTNNo_Tmp_DelCur_PrtResStyle__01_IsN", 6, U({gB, gD})},
      {"FTNNo_Tmp_Down_CleanBufWhenFinishStyle__01_IsY", 2, gB},
      {"FTNNo_Tmp_AutoTmp_SupportStyle__02_IsN", 2, gB},
      {"FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi", 2, gB},
      {"FTNNo_Tmp_AutoTmp_DelCur_PrtResStyle__01_IsN", 2, gB},
      {"FTNNo_AutoTemp_Filter1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_Switch1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_FileNType1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_DownRetOk1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_DownOkSearch1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_GetType1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_SwitchType1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_SwitchCloseType1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_CloseSwitchType1", 1, N({"NP-G537"})},
      {"FTNNo_AutoTemp_DelRetType1", 1, N({"NP-G537"})},
      // Production line.
      {"FTNNo_ZHeadClose", 54, {}},
      {"FTNNo_PrtModel_0", 75, AllBut(U({gC, gE, Less(gF, N({"VF828"})), N({"G-1292", "Rovosa"})}))},
      {"FTNNo_PrtModelB_0_SupportStyle__01_IsN", 2, gB},
      {"FTNNo_SW_Eth_SupportStyle__01_IsN", 2, gB},
      {"FTNNo_SW_Com_SupportStyle__01_IsN", 2, gB},
      // Names that no operation asks.
      {"FTNNo_PaperSensor_ZHeadClose_Type1", 2, gC},
      {"FTNNo_PaperSensor_ZMediaPowerUp_Type1", 2, gC},
      {"FTNNo_SensorSelect_PaperS_2_label_1", 2, gB},
      {"FTNNo_SSensorSelect_Cmb1", 2, gC},
      {"FTNNo_tabDPL_0__N", 9, U({gB, gC, Less(gE, N({"kB8W", "WN1P", "wT6781"}))})},
      {"FTNNo_PrinterStatus", 7, U({gA, N({"RR985G"})})},
      {"FTNNo_PrtName1_PosOfSet_1", 32, {}},
      {"FTNNo_PrtNameType1", 32, {}},
      {"FTNNo_eth_Switch_CmdType1", 8, gE},
      {"FTNNo_AutoTemp_NoRepeat1", 1, N({"NP-G537"})},
      {"FTNNo_do__download__lcd_resources__01__Wait01", 22, {}},
      {"FTNNo_GetSpace_SupportStyle__02_IsN", 0, None()},
      {"FTNNo_cmbZMediaPowerUp2_ZHeadClose_SupportStyle__02_IsN", 2, gB},
      {"FTNNo_cmbZMediaPowerUp2_ZHeadClose_SupportStyle__04_IsY", 30, {}},
      {"FTNNo_WifiMod_ReadOrder_Pos__01_Old_IsN", 2, gB},
      {"FTNNo_Tmp_AutoTmp_Find_FileNameWithPPLStyle__01_IsN", 2, gB},
  };
  return rows;
}
// clang-format on

QString ListOf(const QString& name) {
  // The list comes back for a known name whatever the answer is, so the model asked for does not
  // matter. A name that is not known gives an empty text.
  QString list;
  IsFtnSupportedByModel(name, QStringLiteral("any"), list);
  return list;
}

// The distinct models of the range that a list holds; placeholders and empty entries left out.
Set ModelsOf(const QString& name) {
  // Receives the parts of the list text, which may include placeholders, empty entries and
  // repeated names.
  QStringList entries;
  // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal form.
  // After a failure the function goes on with whatever entries it has.
  EXPECT_TRUE(Entries(ListOf(name), entries)) << name.toStdString() << ": " << ListOf(name).toStdString();
  const QStringList range = Range();
  // A set, so a model listed twice counts once, as hN9Z does in FTNNo_IntelligentVar_Tab. The
  // sizes in the catalogue are meant in this sense.
  Set models;
  for (const QString& e : entries)
    if (range.contains(e)) models.insert(e);
  // Entries outside the range are dropped here without a message, so a misspelled model would look
  // like a missing one. The test of the entries below is what reports it by name.
  return models;
}

TEST(FtnCatalogue, HoldsExactlyTheCatalogueNames) {
  // A new feature needs a row above and this number raised, along with the other counts of 156.
  EXPECT_EQ(Catalogue().size(), 156u);
  Set typed;
  for (const Expected& e : Catalogue()) typed.insert(QString::fromUtf8(e.name));
  // The set is as large as the table, so no name was typed twice. The test stops here if that is
  // wrong, since the comparison below would then mislead.
  ASSERT_EQ(typed.size(), 156);

  const QStringList names = FtnCatalogueNames();
  // The size is checked on the list itself, because turning it into a set would hide a name that
  // occurs twice.
  EXPECT_EQ(names.size(), 156);
  // Comparing sets finds both a missing name and an extra one, and leaves the order of the names
  // free.
  EXPECT_EQ(Set(names.begin(), names.end()), typed);
  for (const QString& n : names) EXPECT_TRUE(n.startsWith(QStringLiteral("FTNNo_"))) << n.toStdString();
}

// The other tests ask through these constants, so one that held a neighbour's name would silently
// test the wrong feature. A sample is compared with the typed text, among them the long names that
// are easily confused.
TEST(FtnCatalogue, NameConstantsHoldTheirOwnName) {
  const std::pair<const QString&, const char*> cases[] = {
      {FTNNo_IsRibbon, "FTNNo_IsRibbon"},
      {FTNNo_tabComSet2_0, "FTNNo_tabComSet2_0"},
      {FTNNo_DownFontLib__PacketData_Write_After_SleepTime__Time15,
       "FTNNo_DownFontLib__PacketData_Write_After_SleepTime__Time15"},
      {FTNNo_Tmp_AutoTmp_Find_FileNameWithPPLStyle__01_IsN,
       "FTNNo_Tmp_AutoTmp_Find_FileNameWithPPLStyle__01_IsN"},
  };
  for (const auto& [constant, text] : cases) EXPECT_EQ(constant, QString::fromUtf8(text));
}

TEST(FtnCatalogue, EveryEntryIsARangeModelAPlaceholderOrEmpty) {
  const QStringList range = Range();
  // Placeholders are allowed in a list although they are not models of the range; they do not
  // count towards the sizes.
  const QStringList placeholders = PlaceholderModelNames();
  for (const QString& name : FtnCatalogueNames()) {
    QStringList entries;
    // A text that cannot be split properly ends the test here, because its entries would say
    // nothing.
    ASSERT_TRUE(Entries(ListOf(name), entries)) << name.toStdString();
    // This is the check that catches a misspelled model, which the size count alone would report
    // as one model too few without naming it.
    for (const QString& e : entries)
      EXPECT_TRUE(e.isEmpty() || range.contains(e) || placeholders.contains(e))
          << name.toStdString() << " holds " << e.toStdString();
  }
}

TEST(FtnCatalogue, ListSizesAndMembersMatchTheCatalogue) {
  for (const Expected& e : Catalogue()) {
    const QString name = QString::fromUtf8(e.name);
    const Set models = ModelsOf(name);
    // The size is compared even where the models are given, so a typed set that disagrees with its
    // own figure fails as well.
    EXPECT_EQ(models.size(), e.size) << e.name;
    // Rows without a stated set end with the size. For these an exchange of one range model for
    // another would not be noticed here.
    if (e.models) {
      EXPECT_EQ(models, *e.models) << e.name;
    }
  }
}

// Whole texts are compared and not sets, so the lists of a group must agree in order, repeated
// entries and placeholders too. Changing one member of a group means changing the others in the
// same way.
TEST(FtnCatalogue, ListsTheCatalogueCallsTheSameAreTheSame) {
  const std::vector<std::vector<const char*>> same = {
      {"FTNNo_Bluetooth_0_Name", "FTNNo_Bluetooth_0_Pwd", "FTNNo_Bluetooth_0_Mac"},
      {"FTNNo_eth_Switch_1", "FTNNo_wlan_Switch_1"},
      {"FTNNo_Wmqyl", "FTNNo_Wmqyl_Set", "FTNNo_CutTimes"},
      {"FTNNo_DplControlCodes_ValueSome__01_custom_IsY", "FTNNo_DplUserCodeSoh_GetAndSetStyle__01_RIsY_WIsY",
       "FTNNo_DplUserCodeStx_GetAndSetStyle__01_RIsY_WIsY",
       "FTNNo_DplUserCodeCr_GetAndSetStyle__01_RIsY_WIsY",
       "FTNNo_DplUserCodeCntby_GetAndSetStyle__01_RIsY_WIsY"},
      {"FTNNo_CutTest", "FTNNo_BuzzerTest"},
      {"FTNNo_Y_BlackStudy", "FTNNo_Y_LabelStudy", "FTNNo_HavePaperAutoLearn_SupportStyle__01_IsY",
       "FTNNo_NoPaperAutoLearn_SupportStyle__01_IsY"},
      {"FTNNo_DownloadFonts_0_PrtTestTxt2", "FTNNo_DownloadFonts_0_PrtTestTxtCi1"},
      {"FTNNo_Zlj_Show2Print_UseIsN", "FTNNo_Down_LcdResources_Wait01_Type01",
       "FTNNo_cmbZMediaPowerUp2_ZHeadClose_SupportStyle__04_IsY"},
      {"FTNNo_FlowControl_ValuesType1", "FTNNo_do__download__lcd_resources__01__Wait01"},
      {"FTNNo_PrtName1_PosOfSet_1", "FTNNo_PrtNameType1"},
  };
  for (const auto& group : same) {
    // The first name of each group is the measure for the rest. It is also compared with itself,
    // which does no harm.
    const QString first = ListOf(QString::fromUtf8(group.front()));
    for (const char* other : group) EXPECT_EQ(ListOf(QString::fromUtf8(other)), first) << other;
  }
  // Two lists of 53 that are not the same list.
  EXPECT_NE(ModelsOf(FTNNo_IsScreenFile), ModelsOf(FTNNo_Y_BlackStudy));
}

// A model in both lists of a pair would be told yes and no for the same function. A model may be
// in neither: the pairs have 6 and 53 models, fewer than the range.
TEST(FtnCatalogue, LearningPairsShareNoModel) {
  const std::pair<QString, QString> pairs[] = {{FTNNo_N_BlackStudy, FTNNo_Y_BlackStudy},
                                               {FTNNo_N_LabelStudy, FTNNo_Y_LabelStudy}};
  for (const auto& [n, y] : pairs) {
    // An empty set shares nothing with any other, so without these two checks a lost list would
    // pass the test.
    EXPECT_FALSE(ModelsOf(n).isEmpty());
    EXPECT_FALSE(ModelsOf(y).isEmpty());
    EXPECT_FALSE(ModelsOf(n).intersects(ModelsOf(y))) << n.toStdString();
  }
}

TEST(FtnCatalogue, NoneListsAnswerNoForEveryModel) {
  QStringList askers = Range();
  // The empty model and the placeholders are asked as well, since they can stand in a list without
  // being counted as models of the range.
  askers << QString() << PlaceholderModelNames();
  for (const Expected& e : Catalogue()) {
    // Takes just the rows that state an empty set. A row with {} is skipped too, because it says
    // nothing about its members.
    if (!e.models || !e.models->isEmpty()) continue;
    const QString name = QString::fromUtf8(e.name);
    // A list for no model is a single comma and not an empty text. The empty model looks for two
    // commas in a row, so it gets no here as well; a list written as ",," would answer yes to it.
    EXPECT_EQ(ListOf(name), QStringLiteral(",")) << e.name;
    QString list;
    for (const QString& m : askers)
      EXPECT_FALSE(IsFtnSupportedByModel(name, m, list)) << e.name << " " << m.toStdString();
  }
}

// Answers written out one by one, so they hold even if a group of models in the typed catalogue
// were wrong. The second part ties one model to each row that is stated to include group B.
TEST(FtnCatalogue, StatedAnswers) {
  struct Case {
    QString name;
    const char* model;
    bool yes;
  };
  // Some rows ask about a model that must be refused, such as KM172 for Bluetooth, so a lookup
  // that said yes to everything would fail.
  const Case cases[] = {
      {FTNNo_Bluetooth_0_tabBT, "KM172", false},
      {FTNNo_Bluetooth_0_tabBT, "VG-MVZ-G55", false},
      {FTNNo_Bluetooth_0_tabBT, "qG7969Z", false},
      {FTNNo_Bluetooth_0_tabBT, "gG5X", true},
      {FTNNo_IsRibbon, "hN9Z", false},
      {FTNNo_IsRibbon_Cmb1, "gG5X", false},
      {FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012, "R-0564", true},
      {FTNNo_DownFontLib__PacketData_Write_After_SleepTime__Time15, "BK8955B", true},
      {FTNNo_AutoTemp_Filter1, "NP-G537", true},
      {FTNNo_RfidTest_SupportStyle__01_IsY, "gV6X", true},
  };
  for (const Case& c : cases) {
    QString list;
    EXPECT_EQ(IsFtnSupportedByModel(c.name, QString::fromUtf8(c.model), list), c.yes)
        << c.name.toStdString() << " " << c.model;
  }
  // gG5X says yes wherever the catalogue puts group B.
  for (const Expected& e : Catalogue()) {
    // True when the stated set includes the whole of gB. That covers rows built with AllBut which
    // do not leave gB out, and it skips rows whose members are not stated.
    if (!e.models || !e.models->contains(gB)) continue;
    QString list;
    EXPECT_TRUE(IsFtnSupportedByModel(QString::fromUtf8(e.name), QStringLiteral("gG5X"), list)) << e.name;
  }
}

// These lists are filled by functions of their own and have no feature name, so the catalogue
// tests above do not reach them. They are checked in the same way, by entries, size and, where
// stated, exact models.
TEST(FtnCatalogue, DirectListsMatchTheirSizes) {
  struct Case {
    // Used in the failure messages, since a function pointer cannot say which list went wrong.
    const char* getter;
    void (*get)(QString&);
    int size;
    // As in the catalogue rows, {} leaves the members open and None() demands that there are none.
    std::optional<Set> models;
  };
  const Case cases[] = {
      {"GetSpeeds203To5Models", GetSpeeds203To5Models, 14, {}},
      {"GetSpeeds203To6Models", GetSpeeds203To6Models, 12, {}},
      {"GetSpeeds203To7Models", GetSpeeds203To7Models, 1, N({"vQ2F"})},
      {"GetSpeeds203To8Models", GetSpeeds203To8Models, 38, {}},
      {"GetSpeeds203To8ByNameModels", GetSpeeds203To8ByNameModels, 0, None()},
      {"GetSpeeds203To12Models", GetSpeeds203To12Models, 3, N({"tW0N", "NV7W", "T5t"})},
      {"GetSpeeds203To14Models", GetSpeeds203To14Models, 14, {}},
      {"GetSpeeds300To5Models", GetSpeeds300To5Models, 1, N({"vQ2F"})},
      {"GetSpeeds300To6Models", GetSpeeds300To6Models, 46, {}},
      {"GetSpeeds300To6ByNameModels", GetSpeeds300To6ByNameModels, 0, None()},
      {"GetSpeeds300To8Models", GetSpeeds300To8Models, 16, {}},
      {"GetSpeeds300To10Models", GetSpeeds300To10Models, 3, N({"tW0N", "NV7W", "T5t"})},
      {"GetSpeeds300To12Models", GetSpeeds300To12Models, 1, N({"fX8"})},
      {"GetSpeeds600To6Models", GetSpeeds600To6Models, 1, N({"fX8"})},
      {"WideSpeedRangeModels", WideSpeedRangeModels, 1, N({"R-0564"})},
      {"GetOtherTabHiddenModels", GetOtherTabHiddenModels, 4,
       N({"MXJ-76KX", "MJB-15GRB", "FJ-JXG-J64Q", "VG-MVZ-G55"})},
      {"GetCodePageByKeyModels", GetCodePageByKeyModels, 2, N({"gG5X", "X137"})},
      {"FontLibSleep15Models", FontLibSleep15Models, 2, N({"BK8955B", "DJ-625r"})},
  };
  const QStringList range = Range();
  const QStringList placeholders = PlaceholderModelNames();
  for (const Case& c : cases) {
    // The getter must replace this text. If it added to it or left it alone, "stale" would turn up
    // as an entry that is neither a model nor a placeholder.
    QString text = QStringLiteral("stale");
    c.get(text);
    QStringList entries;
    ASSERT_TRUE(Entries(text, entries)) << c.getter << ": " << text.toStdString();
    Set models;
    for (const QString& e : entries) {
      // Stricter than for the features: an empty entry is not accepted here, so these lists cannot
      // match an empty model by way of ",,".
      EXPECT_TRUE(range.contains(e) || placeholders.contains(e)) << c.getter << " holds " << e.toStdString();
      // Placeholders pass the check above but are not counted, so a list of size 0 may still hold
      // some of them.
      if (range.contains(e)) models.insert(e);
    }
    // Counted from a set, so a repeated model adds nothing to the size.
    EXPECT_EQ(models.size(), c.size) << c.getter;
    if (c.models) {
      EXPECT_EQ(models, *c.models) << c.getter;
    }
  }
  // Two direct lists are the lists of features.
  QString direct;
  WideSpeedRangeModels(direct);
  // The texts must be identical and not just hold the same models. Whoever changes one of the two
  // has to keep the other in step, or the same question would get two answers depending on the
  // route.
  EXPECT_EQ(direct, ListOf(FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012));
  // The variable is used again; the loop above has shown that a getter overwrites what was there.
  FontLibSleep15Models(direct);
  EXPECT_EQ(direct, ListOf(FTNNo_DownFontLib__PacketData_Write_After_SleepTime__Time15));
}

}  // namespace
