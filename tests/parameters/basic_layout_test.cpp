// The two basic-settings tabs are built from their rows: each row stands on its tab with the box it
// shows, its label and its control of its kind on one line, the first row of the right column
// right of the first of the left; a row whose shown box is not its write box shows the other.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>

#include "ParamPageFixture.h"
#include "parameters/core/BasicRows.h"

namespace ptest {
namespace {

class BasicLayout : public ParamPageTest {};

TEST_F(BasicLayout, EachRowStandsOnItsTabAsItsRowSays) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  const struct {
    const char* tab;
    const QList<TParamRow>& rows;
    int leftRows;
  } tabs[] = {{"tabComSet", Page1Rows(), 7}, {"tabComSet2", Page2Rows(), 9}};
  for (const auto& t : tabs) {
    auto* tab = W<QWidget>(t.tab);
    ASSERT_NE(tab, nullptr);
    int leftX = -1;
    for (int i = 0; i < t.rows.size(); ++i) {
      const TParamRow& row = t.rows[i];
      SCOPED_TRACE(row.control);
      auto* box = tab->findChild<QCheckBox*>(QString::fromLatin1(RowShownBox(row)));
      auto* label = tab->findChild<QLabel*>(QString::fromLatin1(row.label));
      QWidget* control = RowWidget(row) == TRowWidget::Combo
                             ? static_cast<QWidget*>(tab->findChild<QComboBox*>(QString::fromLatin1(row.control)))
                             : tab->findChild<QLineEdit*>(QString::fromLatin1(row.control));
      ASSERT_NE(box, nullptr);
      ASSERT_NE(label, nullptr);
      ASSERT_NE(control, nullptr);
      // The model's layout may move a row; its three stay together on one line.
      EXPECT_EQ(box->parentWidget(), control->parentWidget());
      EXPECT_EQ(label->parentWidget(), control->parentWidget());
      EXPECT_LE(std::abs(box->y() - control->y()), 2);
      EXPECT_LE(std::abs(label->y() - control->y()), 2);
      EXPECT_LT(box->x(), label->x());
      EXPECT_LT(label->x(), control->x());
      if (i == 0) leftX = control->x();
      if (i == t.leftRows) {
        EXPECT_GT(control->x(), leftX);
      }
    }
  }
}

// Where the box on a row is not the row's write box: the shown box at the row's height, the write
// box (where there is one) not.
TEST_F(BasicLayout, ARowShowsItsShownBoxNotItsWriteBox) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  const struct {
    const char* control;
    const char* shown;
    const char* write;
  } rows[] = {{"cmbDetectionSwitch", "CheckBox6", "chkRiband"},
              {"cmbCustomerCode", "chkCustomerCode", nullptr},
              {"txtRFIDMilleage", "chkRFIDMilleage", nullptr},
              {"txt2PaperHeight", "CheckBox14", nullptr},
              {"cmblRepeatLastLabel", "CheckBox15", nullptr},
              {"txtport", "CheckBox16", nullptr},
              // A row whose write box is the one it shows.
              {"cmbRiband", "chkRiband", "chkRiband"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.control);
    auto* control = W<QWidget>(r.control);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(W<QCheckBox>(r.shown), nullptr);
    EXPECT_EQ(W<QCheckBox>(r.shown)->y(), control->y() + 2);
    EXPECT_EQ(W<QCheckBox>(r.shown)->parentWidget(), control->parentWidget());
    if (r.write && qstrcmp(r.write, r.shown) != 0) {
      EXPECT_NE(W<QCheckBox>(r.write)->y(), control->y() + 2);
    }
  }
}

}  // namespace
}  // namespace ptest
