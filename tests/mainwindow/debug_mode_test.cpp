// What the debug question at start-up changes in the main window.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "MainWindowFixture.h"
#include "common/CaseNames.h"
#include "downloads/fonts/FontsPage.h"
#include "mainwindow/UiParts.h"

namespace mwtest {
namespace {

using gem_test::PrintTo;  // cases print as their names

struct DebugCase {
  const char* name;
  bool marker;   // the first debug marker exists
  int answer;    // the answer to "Enter DMode?" when it is asked
  bool debugOn;  // debug mode and its window changes follow
};

class DebugModeTest : public MainWindowTest, public ::testing::WithParamInterface<DebugCase> {};

// The marker row data must be on disk before Start(), because the question is asked while the main
// window starts and its effects are read straight afterwards.
TEST_P(DebugModeTest, OnlyAnOkToTheQuestionSwitchesTheDplNamesAndTheTestMenu) {
  const DebugCase& c = GetParam();
  if (c.marker) {
    // QFile creates the file but not its folder, so mkpath comes first. Leaving this block closes
    // the file before the start.
    QDir().mkpath(driveRoot + "xx47315926481752");
    QFile marker(driveRoot + "xx47315926481752/dfile47315926481752.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    boxes.queueAnswer(BoxAnswer{c.answer, {}});
  }
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  const QList<BoxRequest> questions = Boxes(BoxKind::Question);
  // The isEmpty() test guards questions[0]; without a marker both sides must be false.
  EXPECT_EQ(!questions.isEmpty() && questions[0].text == "Enter DMode?", c.marker);
  EXPECT_EQ(gGlobalVar->DebugMode != 0, c.debugOn);

  // Debug mode puts the same name, control_codes, in all four places; otherwise each has its own
  // name.
  const QString soh = c.debugOn ? "control_codes" : "soh_code";
  const QString stx = c.debugOn ? "control_codes" : "stx_code";
  const QString cr = c.debugOn ? "control_codes" : "cr_code";
  const QString cntby = c.debugOn ? "control_codes" : "cntby_code";
  EXPECT_EQ(form->DplSohCodeName(), soh);
  EXPECT_EQ(form->DplStxCodeName(), stx);
  EXPECT_EQ(form->DplCrCodeName(), cr);
  EXPECT_EQ(form->DplCntByCodeName(), cntby);
  EXPECT_EQ(form->Fonts().TestWidgets().rtTestText->text().isEmpty(), !c.debugOn);
  // A menu's own isVisible() tells whether it is popped up, so its menuAction() is asked instead.
  EXPECT_EQ(form->mitemTest->menuAction()->isVisible(), c.debugOn);
  EXPECT_EQ(form->mitemSpTest->isVisible(), c.debugOn);
}

// NoMarker carries BoxOk, but that answer is not queued, so debug mode stays off for lack of the
// marker.
INSTANTIATE_TEST_SUITE_P(Markers, DebugModeTest,
                         ::testing::Values(DebugCase{"NoMarker", false, BoxOk, false},
                                           DebugCase{"MarkerCancel", true, BoxCancel, false},
                                           DebugCase{"MarkerOk", true, BoxOk, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mwtest
