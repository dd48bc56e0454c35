// The parameter settings as the main window sees them: the default services promise nothing, and
// the row layout stacks the visible rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include "parameters/ParameterServices.h"
#include "parameters/PrtParaRows.h"

namespace {

TEST(ParameterServicesDefault, CreatesAndRegistersNothingAndOpensNoDialog) {
  // Null puts the default object back, so the checks below do not depend on a service installed
  // earlier in the same process.
  SetParameterServices(nullptr);
  QWidget form;
  EXPECT_TRUE(ParameterServices().CreateIntelligentVarFrames(form).isEmpty());
  EXPECT_EQ(ParameterServices().CreateRfidTestFrame(form), nullptr);
  QList<TTyp_RwFlag*> flags;
  ParameterServices().RegisterRwFlags(form, flags);
  EXPECT_TRUE(flags.isEmpty());
  EXPECT_FALSE(ParameterServices().ShowRtcDialog());
  // The form went into three of the calls above, and none of them left a child on it.
  EXPECT_TRUE(form.children().isEmpty());
  EXPECT_EQ(gReadAllProgress.load(), 0);
  EXPECT_EQ(gReadAllProgressMax.load(), 45);
}

TEST(ParameterServicesDefault, AnInstalledObjectIsUsedUntilTheDefaultIsPutBack) {
  // The override answers true where the default answers false, so the answer alone tells which
  // object is in use.
  class Rtc : public TParameterServices {
   public:
    bool ShowRtcDialog() override { return true; }
  };
  SetParameterServices(std::make_unique<Rtc>());
  EXPECT_TRUE(ParameterServices().ShowRtcDialog());
  // The replaced object is handed back to the caller, who now owns it; holding it here keeps it
  // alive for the call on the next line.
  std::unique_ptr<TParameterServices> previous = SetParameterServices(nullptr);
  EXPECT_TRUE(previous->ShowRtcDialog());
  EXPECT_FALSE(ParameterServices().ShowRtcDialog());
}

TEST(PrtParaRows, LayoutStacksTheVisibleRowsAndHidesTheOthers) {
  QWidget page;
  auto* a1 = new QLabel(&page);
  auto* a2 = new QCheckBox(&page);
  auto* b = new QLabel(&page);
  auto* c = new QLabel(&page);
  // The starting tops, 500 and 0, differ from the expected 100 and 128, so a layout that moved
  // nothing would fail.
  a1->move(10, 500);
  a2->move(80, 500);
  c->move(30, 0);
  TObj_Ult_PrtParaManage rows;
  auto row = [](std::initializer_list<QWidget*> controls, int visible, int height) {
    auto r = std::make_unique<TObj_Ult_PrtPara>();
    for (QWidget* w : controls) r->AddControl(w);
    r->Visible = visible;
    r->RowHeight = height;
    return r;
  };
  rows.AddRow(row({a1, a2}, 1, 22));
  // The hidden row has a height of its own: if it took up space, the next row would land at 128 +
  // 40 + 6 = 174 instead of 128.
  rows.AddRow(row({b}, 0, 40));
  rows.AddRow(row({c}, 1, 30));
  // A child counts as visible only while its parent is shown. Showing the page also shows b, so
  // finding it invisible later proves that the layout hid it.
  page.show();
  int bottom = 0;
  rows.LayoutRows(100, bottom);
  EXPECT_EQ(rows.ShownCount, 2);
  EXPECT_EQ(a1->pos(), QPoint(10, 100));  // the left stays, the top follows the row
  EXPECT_EQ(a2->pos(), QPoint(80, 100));
  EXPECT_TRUE(a1->isVisible());
  EXPECT_FALSE(b->isVisible());
  EXPECT_EQ(c->pos(), QPoint(30, 128));  // 100 + 22 + 6
  EXPECT_EQ(bottom, 164);                // 128 + 30 + 6

  // The rows never own their controls.
  rows.ClearRows();
  EXPECT_EQ(rows.RowCount(), 0);
  EXPECT_EQ(a1->parent(), &page);
  // Without rows the start comes back as the bottom with no gap added, and the count drops from 2
  // to 0 instead of keeping the last result.
  rows.LayoutRows(7, bottom);
  EXPECT_EQ(bottom, 7);
  EXPECT_EQ(rows.ShownCount, 0);
}

}  // namespace
