// The two value dialects, the command-language numbering, the display-text getters by language and
// edition, the switch questions, the read-all keyword sets and the transfer-progress line.
#include <gtest/gtest.h>

#include "printer/FtnCatalogue.h"
#include "tests/printer/VocabFake.h"

namespace {

using Getter = QString (TSettingVocab::*)() const;
struct DialectValue {
  const char* name;
  Getter get;
  const char* number;
  const char* word;
};
// Every dialect getter with its two values.
const DialectValue kDialectValues[] = {
    {"EthDhcpOn", &TSettingVocab::GetEthDhcpOnValue, "1", "on"},
    {"EthDhcpOff", &TSettingVocab::GetEthDhcpOffValue, "0", "off"},
    {"EthSwitchOn", &TSettingVocab::GetEthSwitchOnValue, "1", "on"},
    {"EthSwitchOff", &TSettingVocab::GetEthSwitchOffValue, "0", "off"},
    {"ProtocolAuto", &TSettingVocab::GetProtocolAutoValue, "0", "AUTO"},
    {"PaperGap", &TSettingVocab::GetPaperGapValue, "2", "gap"},
    {"PaperBlackMark", &TSettingVocab::GetPaperBlackMarkValue, "1", "black_mark"},
    {"PaperContinuous", &TSettingVocab::GetPaperContinuousValue, "0", "continuous"},
    {"PaperFourth", &TSettingVocab::GetPaperFourthValue, "2", ""},
    {"SensorAuto", &TSettingVocab::GetSensorAutoValue, "0", "auto"},
    {"SensorTransmissive", &TSettingVocab::GetSensorTransmissiveValue, "1", "transmissive"},
    {"SensorReflective", &TSettingVocab::GetSensorReflectiveValue, "2", "reflective"},
    {"WlanKeyRequired", &TSettingVocab::GetWlanKeyRequiredValue, "1", "YES"},
    {"WlanKeyNotRequired", &TSettingVocab::GetWlanKeyNotRequiredValue, "0", "NO"},
    {"WlanDhcpOn", &TSettingVocab::GetWlanDhcpOnValue, "1", "on"},
    {"WlanDhcpOff", &TSettingVocab::GetWlanDhcpOffValue, "0", "off"},
    {"AutoformSwitchOn", &TSettingVocab::GetAutoformSwitchOnValue, "1", "on"},
    {"AutoformSwitchOff", &TSettingVocab::GetAutoformSwitchOffValue, "0", "off"},
    {"WlanSwitchOn", &TSettingVocab::GetWlanSwitchOnValue, "1", "on"},
    {"WlanSwitchOff", &TSettingVocab::GetWlanSwitchOffValue, "0", "off"},
    {"HeadCloseFeed", &TSettingVocab::GetHeadCloseFeedValue, "1", "feed"},
    {"PowerUpFeed", &TSettingVocab::GetPowerUpFeedValue, "1", "feed"},
    {"HeadCloseCalibration", &TSettingVocab::GetHeadCloseCalibrationValue, "2", "calibration"},
    {"PowerUpCalibration", &TSettingVocab::GetPowerUpCalibrationValue, "2", "calibration"},
    {"HeadCloseNone", &TSettingVocab::GetHeadCloseNoneValue, "0", "none"},
    {"PowerUpNone", &TSettingVocab::GetPowerUpNoneValue, "0", "none"},
    {"WlanModeAp", &TSettingVocab::GetWlanModeApValue, "1", "AP"},
    {"WlanModeSta", &TSettingVocab::GetWlanModeStaValue, "2", "STA"},
};

// Generation, model and grant -> dialect and the four command-language values.
TEST(SettingVocabDialect, GenerationModelAndGrantDecideValues) {
  struct Case {
    int generation;
    const char* model;
    int permission;
    bool numbers;
    const char* tspl;
    const char* epl;
    const char* zpl;
    const char* dpl;
  };
  const Case cases[] = {
      // Text-command printers speak words.
      {2, "tQ1V", 0, false, "TSPL", "EPL", "ZPL", "DPL"},
      {0, "tQ1V", 0, false, "TSPL", "EPL", "ZPL", "DPL"},
      // Generation 1 and the plug-in's grant switch any model to numbers, second numbering.
      {1, "tQ1V", 0, true, "4", "2", "1", "3"},
      {2, "tQ1V", 1, true, "4", "2", "1", "3"},
      {0, "tQ1V", 2, false, "TSPL", "EPL", "ZPL", "DPL"},
      // The legacy models take numbers on every generation, with their own numbering.
      {2, "gG5X", 0, true, "1", "3", "2", "4"},
      {0, "qG550 Plus", 0, true, "1", "3", "2", "4"},
      {1, "VF828", 0, true, "1", "3", "2", "4"},
      {2, "X137", 0, true, "4", "2", "1", "3"},
      // An empty model is on the dialect list (its empty last entry) but not on the numbering's.
      {2, "", 0, true, "4", "2", "1", "3"},
      {0, "", 0, true, "4", "2", "1", "3"},
      // The list is matched whole and with case.
      {2, "qG550", 0, false, "TSPL", "EPL", "ZPL", "DPL"},
      {2, "gg5x", 0, false, "TSPL", "EPL", "ZPL", "DPL"},
      {2, "X13", 0, false, "TSPL", "EPL", "ZPL", "DPL"},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.WithModel(c.model);
    v.Generation = c.generation;
    v.Permission = c.permission;
    const std::string at = std::string("gen ") + std::to_string(c.generation) + " model '" + c.model +
                           "' grant " + std::to_string(c.permission);
    for (const DialectValue& d : kDialectValues)
      EXPECT_EQ((v.*d.get)(), QString(c.numbers ? d.number : d.word)) << at << " " << d.name;
    EXPECT_EQ(v.GetProtocolTsplValue(), c.tspl) << at;
    EXPECT_EQ(v.GetProtocolEplValue(), c.epl) << at;
    EXPECT_EQ(v.GetProtocolZplValue(), c.zpl) << at;
    EXPECT_EQ(v.GetProtocolDplValue(), c.dpl) << at;
    EXPECT_EQ(v.GetCharSetDoubleByteValue(), "0") << at;
    EXPECT_EQ(v.GetLoadMethodUtf8Value(), "1") << at;
    EXPECT_EQ(v.GetDplControlCodesCustomValue(), "custom") << at;
  }
}

TEST(SettingVocabTexts, LoadedTextsAndFixedTexts) {
  TFakeVocab v;
  EXPECT_EQ(v.GetEthSwitchOnText(), "loaded:Lang_Word_Open2");
  EXPECT_EQ(v.GetWlanSwitchOnText(), "loaded:Lang_Word_Open2");
  EXPECT_EQ(v.GetWlanDhcpOnText(), "ON");
  EXPECT_EQ(v.GetWlanDhcpOffText(), "OFF");
  EXPECT_EQ(v.GetWlanModeApText(), "loaded:cmbWorkMode1");
  EXPECT_EQ(v.GetWlanModeStaText(), "loaded:cmbWorkMode2");
  EXPECT_EQ(v.GetPostPrintActionTearText(), "loaded:cmbAction2");
  EXPECT_EQ(v.GetPostPrintActionPeelText(), "loaded:cmbAction3");
  EXPECT_EQ(v.GetPostPrintActionCutterText(), "loaded:cmbAction4");
  EXPECT_EQ(v.GetPostPrintActionRecycleText(), "loaded:cmbAction5");
}

TEST(SettingVocabTexts, ByLanguageAndEdition) {
  struct Case {
    const char* lang;
    const char* edition;
    const char* rollCutter;
    const char* doubleByte;
    const char* utf8;
  };
  const Case cases[] = {
      {"1033", "", "key:cmbAction6", "key:DoubleByte_Encoding", "key:UTF8_Encoding"},
      {"1028", "", "旋刀裁切", "key:DoubleByte_Encoding", "key:UTF8_Encoding"},
      {"1046", "", "key:cmbAction6", "key:btnCharSet_DoubleByte", "key:btnCharSet_UTF8_Encoding"},
      {"1041", "", "key:cmbAction6", "key:DoubleByte_Encoding", "key:UTF8_Encoding"},
      {"1041", "gemesok_SELEPA", "key:cmbAction6", "key:DoubleByte", "key:Unicode"},
      {"1046", "gemesok_SELEPA", "key:cmbAction6", "key:btnCharSet_DoubleByte",
       "key:btnCharSet_UTF8_Encoding"},
      {"2052", "gemesok_SELEPA", "key:cmbAction6", "key:DoubleByte_Encoding", "key:UTF8_Encoding"},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.Lang = c.lang;
    v.Edition = c.edition;
    EXPECT_EQ(v.GetPostPrintActionRollCutterText(), QString::fromUtf8(c.rollCutter)) << c.lang << c.edition;
    EXPECT_EQ(v.GetCharSetDoubleByteText(), c.doubleByte) << c.lang << c.edition;
    EXPECT_EQ(v.GetCharSetUtf8Text(), c.utf8) << c.lang << c.edition;
  }
}

TEST(SettingVocabTexts, LoadMethodFillsOnlyTheFirstPlaceholder) {
  TFakeVocab v;
  v.Loaded["Lang_All_00210275_51"] = "Way {[0]} of {[0]}";
  EXPECT_EQ(v.GetLoadMethodAnsiText(), "Way 1 of {[0]}");
  EXPECT_EQ(v.GetLoadMethodUtf8Text(), "Way 2 of {[0]}:UTF-8");
  v.Loaded["Lang_All_00210275_51"] = "";
  EXPECT_EQ(v.GetLoadMethodAnsiText(), "");
  EXPECT_EQ(v.GetLoadMethodUtf8Text(), ":UTF-8");
}

TEST(SettingVocabQuestions, SwitchSettingsOnlyInFactoryMode) {
  struct Case {
    const char* model;
    QSet<QString> features;
    bool bt, eth, wlan;
  };
  const Case cases[] = {
      {"tQ1V", {}, false, false, false},
      {"tQ1V", {FTNNo_Bluetooth_0_Switch_1}, true, false, false},
      {"tQ1V", {FTNNo_eth_Switch_1}, false, true, false},
      {"tQ1V", {FTNNo_wlan_Switch_1}, false, false, true},
      {"qG550 Plus", {}, true, true, true},
      {"VF828", {}, true, true, true},
      {"MXJ-76KX", {}, false, true, true},
      {"VG-MVZ-G55", {}, false, true, true},
      {"gG5X", {}, false, false, false},
      {"", {}, false, false, false},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.WithModel(c.model);
    v.Features = c.features;
    v.Factory = true;
    EXPECT_EQ(v.HasBtSwitchSetting(), c.bt) << c.model;
    EXPECT_EQ(v.HasEthSwitchSetting(), c.eth) << c.model;
    EXPECT_EQ(v.HasWlanSwitchSetting(), c.wlan) << c.model;
    v.Factory = false;
    EXPECT_FALSE(v.HasBtSwitchSetting()) << c.model;
    EXPECT_FALSE(v.HasEthSwitchSetting()) << c.model;
    EXPECT_FALSE(v.HasWlanSwitchSetting()) << c.model;
  }
}

TEST(SettingVocabQuestions, RecycleModels) {
  for (const char* m : {"jG2J", "HQ064"}) EXPECT_TRUE(TFakeVocab().WithModel(m).IsRecycleModel()) << m;
  for (const char* m : {"", "jG2", "hq064", "tQ1V"})
    EXPECT_FALSE(TFakeVocab().WithModel(m).IsRecycleModel()) << m;
}

TEST(SettingVocabTransfer, SplitsIntoMegaKiloAndBytes) {
  TFakeVocab v;
  v.Loaded["Lang_All_00210058_11"] = "{0}M{1}K{2}B / {3}M{4}K{5}B";
  EXPECT_EQ(v.FormatTransferSize(5000, 1023), "0M4K904B / 0M0K1023B");
  EXPECT_EQ(v.FormatTransferSize(1048576, 0), "1M0K0B / 0M0K0B");
  EXPECT_EQ(v.FormatTransferSize(3 * 1048576LL + 2 * 1024 + 1, 1048575), "3M2K1B / 0M1023K1023B");
  EXPECT_EQ(v.FormatTransferSize(5000LL * 1048576, 1), "5000M0K0B / 0M0K1B");  // past 32 bits
}

TEST(SettingVocabTransfer, FirstOccurrenceOnlyAndMissingPlaceholdersSkipped) {
  TFakeVocab v;
  v.Loaded["Lang_All_00210058_11"] = "{0}+{0} {5} {2}";
  EXPECT_EQ(v.FormatTransferSize(1048576 + 7, 9), "1+{0} 9 7");
  v.Loaded["Lang_All_00210058_11"] = "";
  EXPECT_EQ(v.FormatTransferSize(1, 1), "");
}

}  // namespace
