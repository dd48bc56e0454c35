// The value-list fillers: exact entries and recorded indexes for feature sets, models, generations,
// languages and editions.
#include <gtest/gtest.h>

#include <functional>

#include "printer/FtnCatalogue.h"
#include "tests/printer/VocabFake.h"

namespace {

using FillFn = std::function<void(const TSettingVocab&, QStringList*)>;

// One row of the table test. The setup step changes a fresh fake, the fill step then runs one
// filler on it, and the result must equal the expected entries in number, order and text. A filler
// that gives the right entries in another order therefore fails.
struct FixedCase {
  const char* what;
  // Setup gets the fake by plain reference because it changes it, while the fill step sees it
  // through a const base reference and can only query it.
  std::function<void(TFakeVocab&)> setup;
  FillFn fill;
  // Entries have the form value=text. A text such as loaded:Lang_Word_Open2 or key:Lang_Word_Open3
  // carries the name that was looked up, so a row also fails when a filler asks for the right word
  // under the wrong name.
  QStringList expected;
};

// Gives lists their word values where they have them: the Bluetooth switch lists on and off here,
// but 1 and 0 after Numbers. The generation is assigned after the model, so the value set here is
// the one that stands.
void Words(TFakeVocab& v) {
  v.WithModel("tQ1V");
  v.Generation = 2;
}
// Uses the same model as Words, so a difference between the two setups comes from the generation
// alone. Not every list follows it: Bluetooth pairing gives 0 and 1 under both, and repeat last
// label still gives on and off here.
void Numbers(TFakeVocab& v) {
  v.WithModel("tQ1V");
  v.Generation = 1;
}

// Pastes a member name into a lambda without captures, so that one table can hold many fillers
// under a single function type. It passes the list and nothing else, which is why the fillers that
// also take a mode have their lambdas written out in the rows.
#define FILL(member) [](const TSettingVocab& v, QStringList* l) { v.member(l); }

// Rows that leave a property alone rely on the fake's defaults, so changing those defaults can
// change results here. Pairs of rows isolate one rule: flow control gives RTS/CTS and XON/XOFF for
// tQ1V and for an empty model, while FJ-JXG-J64Q gets 0=NONE in front of the same two.
TEST(SettingVocabFillers, FixedStructure) {
  const FixedCase cases[] = {
      {"bt pairing",
       Words,
       FILL(FillBtSimplePairingList),
       {"0=loaded:Lang_Word_Open2", "1=loaded:Lang_Word_Close2"}},
      {"bt pairing, numbers",
       Numbers,
       FILL(FillBtSimplePairingList),
       {"0=loaded:Lang_Word_Open2", "1=loaded:Lang_Word_Close2"}},
      {"bt switch, words",
       Words,
       FILL(FillBtSwitchList),
       {"on=loaded:Lang_Word_Open2", "off=loaded:Lang_Word_Close2"}},
      {"bt switch, numbers",
       Numbers,
       FILL(FillBtSwitchList),
       {"1=loaded:Lang_Word_Open2", "0=loaded:Lang_Word_Close2"}},
      {"check at start",
       Words,
       FILL(FillCheckFwAtStartList),
       {"1=loaded:Lang_All_00010004_11", "0=loaded:Lang_All_00010005_11"}},
      {"check on switch",
       Words,
       FILL(FillCheckFwOnSwitchList),
       {"1=loaded:Lang_All_00010004_11", "0=loaded:Lang_All_00010005_11"}},
      {"char set", Words, FILL(FillCharSetList), {"0=key:DoubleByte_Encoding", "1=key:UTF8_Encoding"}},
      {"char set, Portuguese",
       [](TFakeVocab& v) { v.Lang = "1046"; },
       FILL(FillCharSetList),
       {"0=key:btnCharSet_DoubleByte", "1=key:btnCharSet_UTF8_Encoding"}},
      {"file load",
       [](TFakeVocab& v) { v.Loaded["Lang_All_00210275_51"] = "Method {[0]}"; },
       FILL(FillFileLoadMethodList),
       {"0=Method 1", "1=Method 2:UTF-8"}},
      {"parity",
       Numbers,
       FILL(FillParityList),
       {"0=key:cbbParityItem1", "1=key:cbbParityItem2", "2=key:cbbParityItem3"}},
      {"stop bits", Words, FILL(FillStopBitsList), {"1=1", "2=2"}},
      {"repeat last label, numbers",
       Numbers,
       FILL(FillRepeatLastLabelList),
       {"on=key:Lang_Word_Open3", "off=key:Lang_Word_Close3"}},
      {"flow control", Words, FILL(FillFlowControlList), {"4=RTS/CTS", "1=XON/XOFF"}},
      {"flow control with none",
       [](TFakeVocab& v) { v.WithModel("FJ-JXG-J64Q"); },
       FILL(FillFlowControlList),
       {"0=NONE", "4=RTS/CTS", "1=XON/XOFF"}},
      {"flow control, empty model",
       [](TFakeVocab& v) { v.WithModel(""); },
       FILL(FillFlowControlList),
       {"4=RTS/CTS", "1=XON/XOFF"}},
      {"family print mode", Words, FILL(FillFamilyPrintModeList), {"1=key:cmbThermalTransfer"}},
      {"family ribbon", Words, FILL(FillFamilyRibbonList), {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
      {"cutter retreat", Words, FILL(FillCutterRetreatList), {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
      {"detection switch", Numbers, FILL(FillDetectionSwitchList), {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
      {"dpl codes, generation 2",
       Words,
       FILL(FillDplControlCodesList),
       {"standard=key:cmbDControlCodes1", "alternate=key:cmbDControlCodes2",
        "alternate-2=key:cmbDControlCodes3", "custom=key:cmbDControlCodes4"}},
      // The legacy model speaks numbers, yet the control codes follow the generation alone.
      {"dpl codes, legacy model on generation 2",
       [](TFakeVocab& v) { v.WithModel("gG5X"); },
       FILL(FillDplControlCodesList),
       {"standard=key:cmbDControlCodes1", "alternate=key:cmbDControlCodes2",
        "alternate-2=key:cmbDControlCodes3", "custom=key:cmbDControlCodes4"}},
      {"dpl codes, generation 1",
       Numbers,
       FILL(FillDplControlCodesList),
       {"0=key:cmbDControlCodes1", "1=key:cmbDControlCodes2", "2=key:cmbDControlCodes3"}},
      {"dpl codes, generation 1 with custom",
       [](TFakeVocab& v) {
         // Generation 1 has to be in place for this row: generation 2 lists the custom entry
         // without the feature and uses words as values.
         Numbers(v);
         // The feature adds a fourth entry whose value is 4, not 3. The values run 0, 1, 2, 4, so
         // the entry at index 3 holds value 4 and an index must not be used as the value.
         v.Features = {FTNNo_DplControlCodes_ValueSome__01_custom_IsY};
       },
       FILL(FillDplControlCodesList),
       {"0=key:cmbDControlCodes1", "1=key:cmbDControlCodes2", "2=key:cmbDControlCodes3",
        "4=key:cmbDControlCodes4"}},
      {"dpl module switch",
       Words,
       FILL(FillDplModuleSwitchList),
       {"0=loaded:Lang_All_00210295_11", "1=loaded:Lang_All_00010004_11", "2=loaded:Lang_All_00010005_11"}},
      {"dpl module style",
       Words,
       FILL(FillDplModuleStyleList),
       {"0=loaded:Lang_All_00210295_11", "1=loaded:Lang_All_00210352_12"}},
      {"auto protocol support",
       Words,
       FILL(FillAutoProtocolSupportList),
       {"=", "1=loaded:Lang_All_00010004_11", "2=loaded:Lang_All_00010005_11"}},
      {"display language",
       Words,
       FILL(FillDisplayLanguageList),
       {"0=loaded:Lang_Word_EN", "7=loaded:Lang_Word_CN", "3=loaded:Lang_Word_Fy"}},
      {"eth dhcp, words",
       Words,
       FILL(FillEthDhcpList),
       {"on=key:Lang_Word_Open3", "off=key:Lang_Word_Close3"}},
      {"eth dhcp, numbers",
       Numbers,
       FILL(FillEthDhcpList),
       {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
      {"eth dhcp, ZN115 edition in Portuguese",
       [](TFakeVocab& v) {
         // Edition and language work together here. With this edition and 1046 the texts are the
         // fixed Portuguese words, while the values remain on and off.
         v.Edition = "gemesok_ZN115";
         v.Lang = "1046";
       },
       FILL(FillEthDhcpList),
       {"on=Dinâmico", "off=Estático"}},
      {"eth dhcp, ZN115 edition in Spanish",
       [](TFakeVocab& v) {
         // Same edition as the row before with another language, which brings back the looked-up
         // texts. The edition alone must not select the fixed words.
         v.Edition = "gemesok_ZN115";
         v.Lang = "1034";
       },
       FILL(FillEthDhcpList),
       {"on=key:Lang_Word_Open3", "off=key:Lang_Word_Close3"}},
      {"eth switch, legacy",
       [](TFakeVocab& v) { v.WithModel("VF828"); },
       FILL(FillEthSwitchList),
       {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
      {"wlan key, words",
       Words,
       FILL(FillWlanKeyRequireList),
       {"YES=loaded:Lang_Word_NeededY", "NO=loaded:Lang_Word_NeededN"}},
      {"wlan key, granted",
       [](TFakeVocab& v) { v.Permission = 1; },
       FILL(FillWlanKeyRequireList),
       {"1=loaded:Lang_Word_NeededY", "0=loaded:Lang_Word_NeededN"}},
      {"wlan dhcp", Words, FILL(FillWlanDhcpList), {"on=key:Lang_Word_Open3", "off=key:Lang_Word_Close3"}},
      {"wlan switch, X137",
       [](TFakeVocab& v) { v.WithModel("X137"); },
       FILL(FillWlanSwitchList),
       {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
      {"wlan mode, words",
       Words,
       FILL(FillWlanModeList),
       {"AP=loaded:cmbWorkMode1", "STA=loaded:cmbWorkMode2"}},
      {"wlan mode, numbers",
       Numbers,
       FILL(FillWlanModeList),
       {"1=loaded:cmbWorkMode1", "2=loaded:cmbWorkMode2"}},
      {"reprint mode 2",
       Words,
       [](const TSettingVocab& v, QStringList* l) { v.FillReprintAfterErrorList(l, 2); },
       {"1=key:_Open", "0=key:_Close"}},
      // The mode decides, not the dialect.
      {"reprint mode 1, numbers",
       Numbers,
       [](const TSettingVocab& v, QStringList* l) { v.FillReprintAfterErrorList(l, 1); },
       {"on=key:_Open", "off=key:_Close"}},
      {"reprint mode 0",
       Words,
       [](const TSettingVocab& v, QStringList* l) { v.FillReprintAfterErrorList(l, 0); },
       {"on=key:_Open", "off=key:_Close"}},
  };
  for (const FixedCase& c : cases) {
    // A new fake for each row keeps features, language, edition and replaced texts from leaking
    // into the next one.
    TFakeVocab v;
    c.setup(v);
    // The lambda hands the list it is given to the row's filler, and the row's name is printed on
    // a mismatch, as the loop would otherwise not tell which case failed.
    EXPECT_EQ(Filled([&](QStringList* l) { c.fill(v, l); }), c.expected) << c.what;
  }
}

// An entry without text must keep its place. Were it dropped, the third parity item would move
// from index 2 to index 1, and a position would no longer lead to the right value.
TEST(SettingVocabFillers, MissingTextStillGivesTheEntry) {
  TFakeVocab v;
  // Replaces the text of the middle item only, so the neighbours on both sides show that nothing
  // moved.
  v.Keys["cbbParityItem2"] = "";
  EXPECT_EQ(Filled([&](QStringList* l) { v.FillParityList(l); }),
            QStringList({"0=key:cbbParityItem1", "1=", "2=key:cbbParityItem3"}));
}

// Besides filling the list, the filler records in a global where the off entry stands. The test
// checks the number and then uses it to read the list, which ties the recorded position to the
// entry itself.
TEST(SettingVocabFillers, EthDhcpRecordsTheOffIndex) {
  // Starts from a value that is not the expected 1, so an index left behind by an earlier fill
  // cannot make the test pass.
  gEthDhcpOffIndex = -1;
  QStringList list;
  TFakeVocab().FillEthDhcpList(&list);
  EXPECT_EQ(gEthDhcpOffIndex, 1);
  EXPECT_TRUE(list.at(gEthDhcpOffIndex).startsWith("off="));
}

// Shows which rule wins when several apply. In the word form Portuguese swaps the texts, but the
// single-choice feature comes first and leaves one entry with the ordinary text. In the number
// form neither language nor feature has an effect, and both entries appear.
TEST(SettingVocabFillers, Ribbon) {
  struct Case {
    const char* what;
    int generation;
    const char* lang;
    QSet<QString> features;
    QStringList expected;
  };
  const Case cases[] = {
      {"words", 2, "1033", {}, {"on=key:Lang_Word_Open3", "off=key:Lang_Word_Close3"}},
      {"words, Portuguese", 2, "1046", {}, {"on=key:lblC_Value_Ribbon_On", "off=key:lblC_Value_Ribbon_Off"}},
      {"single choice", 2, "1033", {FTNNo_IsRibbon_Cmb1}, {"on=key:Lang_Word_Open3"}},
      {"single choice, Portuguese", 2, "1046", {FTNNo_IsRibbon_Cmb1}, {"on=key:Lang_Word_Open3"}},
      {"numbers, whatever the features", 1, "1046", {FTNNo_IsRibbon_Cmb1}, {"1=key:Lang_Word_Open3", "0=key:Lang_Word_Close3"}},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    // The model stays the same for all rows, so only generation, language and features can explain
    // a difference.
    v.WithModel("tQ1V");
    v.Generation = c.generation;
    v.Lang = c.lang;
    v.Features = c.features;
    EXPECT_EQ(Filled([&](QStringList* l) { v.FillRibbonList(l); }), c.expected) << c.what;
  }
}

// Expected entries in the word form. The fourth one has nothing before the equals sign, so its
// value is empty and only the text identifies it.
const QString kGapW = "gap=key:cmbPaperSensor2", kBlackW = "black_mark=key:cmbPaperSensor3",
              kContW = "continuous=key:cmbPaperSensor4", kFourthW = "=loaded:Lang_All_00210094_12";
// The same entries in the number form. Gap and the fourth entry both have the value 2 here, so a
// lookup by value cannot tell them apart; the text can.
const QString kGapN = "2=key:cmbPaperSensor2", kBlackN = "1=key:cmbPaperSensor3",
              kContN = "0=key:cmbPaperSensor4", kFourthN = "2=loaded:Lang_All_00210094_12";

// Checks the entries together with the two positions the filler records in globals. Mode and model
// matter before the features do: in mode 2 the legacy models and the empty model get black mark,
// continuous and the fourth entry in numbers, even with form 1 set, whereas in mode 1 VF828 gets
// the default three.
TEST(SettingVocabFillers, PaperSensorFormsAndIndexes) {
  struct Case {
    const char* what;
    const char* model;
    int generation;
    QSet<QString> features;
    int mode;
    QStringList expected;
    // Expected positions within the filled list, or -1 when that entry is not offered. Form 3
    // lists black mark, continuous and the fourth entry, which gives gap -1 and continuous 1.
    // DS139 is the exception: its list has one entry, yet gap is recorded as 2.
    int gap, continuous;
  };
  // A set has no order, so when several forms are present the winner must come from the filler's
  // own sequence of checks.
  const QSet<QString> all = {FTNNo_PaperSensor_Cmb1, FTNNo_PaperSensor_Cmb2, FTNNo_PaperSensor_Cmb3};
  const Case cases[] = {
      {"default", "tQ1V", 2, {}, 2, {kContW, kBlackW, kGapW}, 2, 0},
      {"form 1", "tQ1V", 2, {FTNNo_PaperSensor_Cmb1}, 2, {kGapW, kContW}, 0, 1},
      {"form 2", "tQ1V", 2, {FTNNo_PaperSensor_Cmb2}, 2, {kGapW, kContW, kFourthW}, 0, 1},
      {"form 3", "tQ1V", 2, {FTNNo_PaperSensor_Cmb3}, 2, {kBlackW, kContW, kFourthW}, -1, 1},
      // A later form replaces an earlier one, indexes included.
      {"forms 1 and 2",
       "tQ1V",
       2,
       {FTNNo_PaperSensor_Cmb1, FTNNo_PaperSensor_Cmb2},
       2,
       {kGapW, kContW, kFourthW},
       0,
       1},
      {"forms 1 and 3",
       "tQ1V",
       2,
       {FTNNo_PaperSensor_Cmb1, FTNNo_PaperSensor_Cmb3},
       2,
       {kBlackW, kContW, kFourthW},
       -1,
       1},
      {"all forms", "tQ1V", 2, all, 2, {kBlackW, kContW, kFourthW}, -1, 1},
      {"form 1 on a legacy model",
       "gG5X",
       2,
       {FTNNo_PaperSensor_Cmb1},
       2,
       {kBlackN, kContN, kFourthN},
       -1,
       1},
      {"legacy model", "qG550 Plus", 0, {}, 2, {kBlackN, kContN, kFourthN}, -1, 1},
      {"empty model", "", 2, {}, 2, {kBlackN, kContN, kFourthN}, -1, 1},
      // Mode 1 ignores every form.
      {"mode 1, all forms", "tQ1V", 2, all, 1, {kContW, kBlackW, kGapW}, 2, 0},
      {"mode 1, legacy model", "VF828", 2, {}, 1, {kContN, kBlackN, kGapN}, 2, 0},
      {"mode 3", "tQ1V", 2, {FTNNo_PaperSensor_Cmb1}, 3, {kContW, kBlackW, kGapW}, 2, 0},
      {"numbers", "tQ1V", 1, {}, 2, {kContN, kBlackN, kGapN}, 2, 0},
      // DS139: gap alone, recorded where gap stands in the default list.
      {"DS139", "DS139", 2, all, 2, {kGapW}, 2, -1},
      {"DS139 mode 1", "DS139", 1, {}, 1, {kGapN}, 2, -1},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.WithModel(c.model);
    v.Generation = c.generation;
    v.Features = c.features;
    // The value 9 is no expected result in the table, -1 included. A filler that leaves either
    // global untouched, for example when an entry is missing, therefore fails.
    gPaperGapIndex = gPaperContinuousIndex = 9;
    // The fill has to run before the two index checks, since it is the call that writes the
    // globals they read.
    EXPECT_EQ(Filled([&](QStringList* l) { v.FillPaperSensorList(l, c.mode); }), c.expected) << c.what;
    EXPECT_EQ(gPaperGapIndex, c.gap) << c.what;
    EXPECT_EQ(gPaperContinuousIndex, c.continuous) << c.what;
  }
}

// Type 1 narrows the list to the transmissive entry, but only in mode 2. DS139 gives that same
// single entry in both modes and records another index: 1, where transmissive stands in the
// default list, against 0 for type 1.
TEST(SettingVocabFillers, SensorSelectFormsAndIndexes) {
  const QString autoW = "auto=key:cmbSensorSelect2", transW = "transmissive=key:cmbSensorSelect3",
                reflW = "reflective=key:cmbSensorSelect4", transN = "1=key:cmbSensorSelect3";
  struct Case {
    const char* what;
    const char* model;
    int generation;
    QSet<QString> features;
    int mode;
    QStringList expected;
    // Positions as recorded by the filler, with -1 for reflective when it is not in the list.
    int transmissive, reflective;
  };
  const Case cases[] = {
      {"default", "tQ1V", 2, {}, 2, {autoW, transW, reflW}, 1, 2},
      {"type 1", "tQ1V", 2, {FTNNo_SensorSelect_Type1}, 2, {transW}, 0, -1},
      {"type 1, mode 1", "tQ1V", 2, {FTNNo_SensorSelect_Type1}, 1, {autoW, transW, reflW}, 1, 2},
      {"numbers", "tQ1V", 1, {}, 1, {"0=key:cmbSensorSelect2", transN, "2=key:cmbSensorSelect4"}, 1, 2},
      {"DS139", "DS139", 2, {FTNNo_SensorSelect_Type1}, 2, {transW}, 1, -1},
      {"DS139 mode 1", "DS139", 2, {}, 1, {transW}, 1, -1},
      {"empty model", "", 2, {}, 2, {"0=key:cmbSensorSelect2", transN, "2=key:cmbSensorSelect4"}, 1, 2},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.WithModel(c.model);
    v.Generation = c.generation;
    v.Features = c.features;
    // Both globals start at 9, which no row expects, so each fill has to write the two of them
    // anew.
    gSensorTransmissiveIndex = gSensorReflectiveIndex = 9;
    EXPECT_EQ(Filled([&](QStringList* l) { v.FillSensorSelectList(l, c.mode); }), c.expected) << c.what;
    EXPECT_EQ(gSensorTransmissiveIndex, c.transmissive) << c.what;
    EXPECT_EQ(gSensorReflectiveIndex, c.reflective) << c.what;
  }
}

// Two separate fillers must give identical lists, so a change to one has to be made in the other
// as well. Each lambda has a type of its own; wrapping both in FillFn gives the braced list the
// single element type it needs.
TEST(SettingVocabFillers, PowerUpAndHeadClose) {
  for (const FillFn& fill : {FillFn(FILL(FillMediaPowerUpList)), FillFn(FILL(FillHeadCloseList))}) {
    TFakeVocab v;
    v.WithModel("tQ1V");
    EXPECT_EQ(Filled([&](QStringList* l) { fill(v, l); }),
              QStringList({"feed=key:cmbZMediaPowerUp1", "calibration=key:cmbZMediaPowerUp2",
                           "none=key:cmbZMediaPowerUp4"}));
    // The same fake goes on with two changes at once: generation 1 turns the values into numbers,
    // and the feature on the next line takes calibration out. Feed then has the value 1 and none
    // has 0.
    v.Generation = 1;
    v.Features = {FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN};
    EXPECT_EQ(Filled([&](QStringList* l) { fill(v, l); }),
              QStringList({"1=key:cmbZMediaPowerUp1", "0=key:cmbZMediaPowerUp4"}));
  }
}

// The model decides which entries appear. The full set has five; hC1 PLUS gets recycle at the end,
// gG5X and qG550 Plus lose the entry with value 10, and pM0, J10 and X137 lose the one with value
// 5 as well.
TEST(SettingVocabFillers, PrintModes) {
  // The leading numbers are values, not positions: in the full list the entry with value 5 stands
  // at index 1 and the one with value 2 at index 3.
  const QString cutter = "1=loaded:cmbAction4", roll = "5=key:cmbAction6", seven = "10=key:cmbAction7",
                tear = "2=loaded:cmbAction2", peel = "3=loaded:cmbAction3", recycle = "6=key:cmbAction5";
  struct Case {
    const char* model;
    QStringList expected;
  };
  const Case cases[] = {
      {"tQ1V", {cutter, roll, seven, tear, peel}},
      {"", {cutter, roll, seven, tear, peel}},  // the family list has empty entries
      {"hC1 PLUS", {cutter, roll, seven, tear, peel, recycle}},
      {"pM0", {cutter, tear, peel}},  // in the code-page family only
      {"J10", {cutter, tear, peel}},
      {"gG5X", {cutter, roll, tear, peel}},
      {"qG550 Plus", {cutter, roll, tear, peel}},
      {"X137", {cutter, tear, peel}},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.WithModel(c.model);
    EXPECT_EQ(Filled([&](QStringList* l) { v.FillZPrintModeList(l); }), c.expected) << c.model;
  }
  TFakeVocab tw;
  tw.WithModel("tQ1V");
  tw.Lang = "1028";
  // Index 1 is the entry with value 5. Under language 1028 its text becomes a fixed Chinese one
  // while the value stays, so code that relies on the value is not affected by the language.
  EXPECT_EQ(Filled([&](QStringList* l) { tw.FillZPrintModeList(l); }).at(1), "5=旋刀裁切");
}

// Forms are tried from 1 to 4 and the first one present decides, the reverse of the paper sensor
// forms. Forms 2 and 3 together give tear and cutter, without the peel and none of form 3. The
// roll cutter feature and the recycle models extend form 1 only, and DS139 has tear alone whatever
// its features.
TEST(SettingVocabFillers, PostPrintActionsFirstFormWins) {
  struct Case {
    const char* what;
    const char* model;
    QSet<QString> features;
    QStringList values;
  };
  const QString roll = FTNNo_BlType__ContainsCutter_Roll;
  const Case cases[] = {
      {"no form", "tQ1V", {}, {"tear", "peel", "cutter"}},
      {"form 1", "tQ1V", {FTNNo_BlType1}, {"tear", "peel", "cutter"}},
      {"form 1 with roll cutter", "tQ1V", {FTNNo_BlType1, roll}, {"tear", "peel", "cutter", "roll_cutter"}},
      {"form 1, recycle model", "jG2J", {FTNNo_BlType1}, {"tear", "peel", "cutter", "recycle"}},
      {"form 1, roll cutter, recycle model",
       "HQ064",
       {FTNNo_BlType1, roll},
       {"tear", "peel", "cutter", "roll_cutter", "recycle"}},
      {"recycle model without form 1", "jG2J", {FTNNo_BlType2}, {"tear", "cutter"}},
      {"form 2", "tQ1V", {FTNNo_BlType2}, {"tear", "cutter"}},
      {"form 3", "tQ1V", {FTNNo_BlType3}, {"tear", "peel", "cutter", "none"}},
      {"form 4", "tQ1V", {FTNNo_BlType4}, {"tear", "peel", "roll_cutter"}},
      {"roll cutter feature without form 1",
       "tQ1V",
       {FTNNo_BlType3, roll},
       {"tear", "peel", "cutter", "none"}},
      {"forms 1 and 2", "tQ1V", {FTNNo_BlType1, FTNNo_BlType2}, {"tear", "peel", "cutter"}},
      {"forms 2 and 3", "tQ1V", {FTNNo_BlType2, FTNNo_BlType3}, {"tear", "cutter"}},
      {"forms 3 and 4", "tQ1V", {FTNNo_BlType3, FTNNo_BlType4}, {"tear", "peel", "cutter", "none"}},
      {"DS139", "DS139", {FTNNo_BlType1, roll}, {"tear"}},
  };
  for (const Case& c : cases) {
    TFakeVocab v;
    v.WithModel(c.model);
    v.Features = c.features;
    // The two lists start with leftovers of different lengths. If the builder appended instead of
    // replacing, the values would begin with the old entry and the sizes would differ by one.
    QStringList values{"old"}, texts{"old", "older"};
    v.BuildPostPrintActionTables(values, texts);
    EXPECT_EQ(values, c.values) << c.what;
    // Values and texts belong together by position, so their lengths must agree. A mismatch ends
    // the test at once.
    ASSERT_EQ(texts.size(), values.size()) << c.what;
  }
}

// Form 1 with every extension gives tear, peel, cutter, roll_cutter and recycle, so the texts must
// follow in that order. The numbers in the text names do not rise with it: the last two are 6 and
// then 5.
TEST(SettingVocabFillers, PostPrintActionTexts) {
  TFakeVocab v;
  v.WithModel("HQ064");
  v.Features = {FTNNo_BlType1, FTNNo_BlType__ContainsCutter_Roll};
  QStringList values, texts;
  v.BuildPostPrintActionTables(values, texts);
  EXPECT_EQ(texts, QStringList({"loaded:cmbAction2", "loaded:cmbAction3", "loaded:cmbAction4",
                                "key:cmbAction6", "loaded:cmbAction5"}));
  v.Features = {FTNNo_BlType3};
  // Builds into the lists still filled by the first call. Form 3 ends with none, so the last text
  // must now be that action's and no longer recycle's.
  v.BuildPostPrintActionTables(values, texts);
  EXPECT_EQ(texts.last(), "loaded:cmbAction1");
  // Called on the class, as clearing needs no model or features, and it has to empty both lists to
  // keep them in step.
  TSettingVocab::ClearPostPrintActionTables(values, texts);
  EXPECT_TRUE(values.isEmpty());
  EXPECT_TRUE(texts.isEmpty());
}

}  // namespace
