// The session store's combo and grid helpers on real widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "printer/KotugiTestEnv.h"
#include "printer/mdlKotugiVar.h"

// The list keeps its three entries by position: "on=Open" shows what follows the "=", and the
// entry without one still takes a place, so item index and list index stay equal.
TEST_F(KotugiFolders, CombosAreFilledFromDisplayTextsAndSelectedByExactText) {
  TKotugiVar store(env());
  QComboBox combo;
  // This leftover would make four items if the fill appended instead of replacing.
  combo.addItem("stale");
  const QStringList list{"on=Open", "noequals", "off=Close"};
  store.FillComboFromListValues(&combo, &list);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), "Open");
  EXPECT_EQ(combo.itemText(1), "");  // an entry without "=" shows as an empty item
  EXPECT_EQ(combo.itemText(2), "Close");
  EXPECT_EQ(combo.currentIndex(), -1) << "a refilled combo shows no choice";
  store.FillComboFromListValues(&combo, nullptr);
  EXPECT_EQ(combo.count(), 3);  // a nil list leaves the combo alone

  combo.setCurrentIndex(0);
  // The case must match too, and a failed search leaves the old choice standing.
  EXPECT_FALSE(store.SelectComboItemByText(&combo, "close"));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_TRUE(store.SelectComboItemByText(&combo, "Close"));
  EXPECT_EQ(combo.currentIndex(), 2);

  store.FillComboItems(&combo, {"a", "b"});
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), -1) << "the choice before the refill is gone, none in its place";
  EXPECT_TRUE(store.ListContains("b", {"a", "b"}));
  EXPECT_FALSE(store.ListContains("B", {"a", "b"}));
}

TEST_F(KotugiFolders, ButtonsArePlacedInAGridOfThreeColumns) {
  TKotugiVar store(env());
  QWidget parent;
  const struct {
    int left, top, rows;
  } expected[] = {{6, 6, 1}, {106 + 6, 6, 1}, {200 + 18, 6, 1}, {6, 42, 2}, {112, 42, 2}};
  for (const auto& want : expected) {
    // Each button is gone before the next is placed, so the position can only come from the
    // counters in the store.
    QPushButton button(&parent);
    button.resize(100, 30);
    store.PlaceButtonInGrid(&button);
    // With 100 by 30 buttons and a gap of 6, the third column starts at 6 + 2 * 106 = 218 and the
    // second row at 6 + 30 + 6 = 42.
    EXPECT_EQ(button.pos(), QPoint(want.left, want.top));
    EXPECT_EQ(store.ButtonGrid.Rows, want.rows);
  }
  EXPECT_EQ(store.ButtonGrid.Count, 5);
  EXPECT_EQ(store.ButtonGrid.NextColumn, 2);
  store.ResetButtonGrid();
  EXPECT_EQ(store.ButtonGrid.Count, 0);
  EXPECT_EQ(store.ButtonGrid.Columns, 3);
}
