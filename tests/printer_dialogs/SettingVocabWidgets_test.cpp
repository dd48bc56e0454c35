// The setting vocabulary's combo fillers and the read-all keyword sets on real combos.
#include <gtest/gtest.h>

#include <QComboBox>

#include "printer/FtnCatalogue.h"
#include "printer/SettingVocabTables.h"
#include "tests/printer/VocabFake.h"

// The fillers also store item positions in these globals. All start at 7, so a filler that set its
// index before testing for a missing combo would show up.
TEST(SettingVocabFillers, NilListIsLeftAloneAndIndexesStay) {
  TFakeVocab v;
  gPaperGapIndex = gPaperContinuousIndex = gSensorTransmissiveIndex = gSensorReflectiveIndex =
      gEthDhcpOffIndex = 7;
  v.FillPaperSensorList(nullptr, 2);
  v.FillSensorSelectList(nullptr, 1);
  v.FillEthDhcpList(nullptr);
  v.FillProtocolList(nullptr);
  v.FillCodePageTable(nullptr);
  v.FillRibbonList(nullptr);
  v.FillZPrintModeList(nullptr);
  v.FillReprintAfterErrorList(nullptr, 2);
  v.FillTsplCodePageCombo(nullptr);
  EXPECT_EQ(gPaperGapIndex, 7);
  EXPECT_EQ(gPaperContinuousIndex, 7);
  EXPECT_EQ(gSensorTransmissiveIndex, 7);
  EXPECT_EQ(gSensorReflectiveIndex, 7);
  EXPECT_EQ(gEthDhcpOffIndex, 7);
}

// The old items and the second choice must both be gone: a fill replaces the list and selects its
// first item.
TEST(SettingVocabCodePages, LegacyCombos) {
  QComboBox combo;
  combo.addItems({"old", "older"});
  combo.setCurrentIndex(1);
  TFakeVocab v;
  v.FillTsplCodePageCombo(&combo);
  ASSERT_EQ(combo.count(), 40);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.itemText(0), "CP_437(437)");
  EXPECT_EQ(combo.itemText(25), "CP_ISO8859(8859-2)");
  EXPECT_EQ(combo.itemText(35), "CP_GBK(936)");
  EXPECT_EQ(combo.itemText(39), "CP_UTF8(UTF-8)");

  // Moved off the first item again, so that the 0 below comes from the second filler.
  combo.setCurrentIndex(5);
  v.FillZplCharSetCombo(&combo);
  ASSERT_EQ(combo.count(), 22);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.itemText(0), "USA(USA)");
  EXPECT_EQ(combo.itemText(12), "Central and Eastern European Latin(1250)");
  EXPECT_EQ(combo.itemText(21), "Shift-JIS(932)");
}

// A given value is looked up in the numbered set and its place becomes the combo's index. An
// unknown word or one in the wrong case, such as "PEEL", selects 0.
TEST(SettingVocabEnum, ValueSelectsItsPlaceInTheSet) {
  QComboBox combo;
  combo.addItems({"a", "b", "c", "d"});
  TFakeVocab v;
  struct Case {
    int set;
    const char* value;
    int selected;
  };
  // The set decides what a word means: "off" gives 1 in set 0 but 0 in set 2.
  const Case cases[] = {
      {2, "peel", 2}, {2, "off", 0},        {2, "cutter", 3},     {2, "PEEL", 0},        {2, "nothing", 0},
      {0, "off", 1},  {1, "continuous", 2}, {3, "auto", 1},       {5, "alternate-2", 2}, {6, "tear", 0},
      {7, "wep2", 2}, {8, "sta", 1},        {9, "reflective", 2}, {4, "none", 2},        {4, "feed", 0},
  };
  for (const Case& c : cases) {
    // Starts at 3, so an expected 0, 1 or 2 proves that the call made a selection.
    combo.setCurrentIndex(3);
    // When a value is given the output text is emptied, not left as it was.
    QString out = "stale";
    v.SelectEnumComboItem(&combo, c.value, out, c.set, 0);
    EXPECT_EQ(combo.currentIndex(), c.selected) << c.set << " " << c.value;
    EXPECT_EQ(out, "") << c.set << " " << c.value;
  }
}

TEST(SettingVocabEnum, PowerUpSetFollowsDialectAndFeature) {
  QComboBox combo;
  combo.addItems({"a", "b", "c"});
  TFakeVocab v;
  v.WithModel("gG5X");  // number dialect
  QString out;
  v.SelectEnumComboItem(&combo, "0", out, 4, 0);
  EXPECT_EQ(combo.currentIndex(), 2);  // feed "1", calibration "2", none "0"
  // With the feature on, the set loses its middle entry and "none" moves up from 2 to 1.
  v.Features = {FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN};
  v.SelectEnumComboItem(&combo, "0", out, 4, 0);
  EXPECT_EQ(combo.currentIndex(), 1);  // calibration left out
}

// An empty value turns the call round: the index is translated into its keyword and the combo is
// not moved.
TEST(SettingVocabEnum, EmptyValueGivesTheKeywordAndLeavesTheCombo) {
  QComboBox combo;
  combo.addItems({"a", "b", "c"});
  combo.setCurrentIndex(1);
  TFakeVocab v;
  struct Case {
    int set, index;
    const char* word;
  };
  // Set 2 ends at index 3 with "cutter", so 4 and -1 lie just outside it and give an empty text.
  const Case cases[] = {{0, 0, "on"},
                        {1, 1, "black_mark"},
                        {2, 3, "cutter"},
                        {4, 1, "calibration"},
                        {5, 2, "alternate-2"},
                        {8, 0, "ap"},
                        {9, 2, "reflective"},
                        {2, 4, ""},
                        {2, -1, ""}};
  for (const Case& c : cases) {
    QString out = "stale";
    v.SelectEnumComboItem(&combo, "", out, c.set, c.index);
    EXPECT_EQ(out, c.word) << c.set << " " << c.index;
    EXPECT_EQ(combo.currentIndex(), 1);
  }
  // The shorter set counts in this direction too: index 1 was "calibration" above and is now
  // "none".
  v.Features = {FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN};
  QString out;
  v.SelectEnumComboItem(&combo, "", out, 4, 1);
  EXPECT_EQ(out, "none");
}
