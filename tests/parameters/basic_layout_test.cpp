// The two basic-settings tabs are built from their rows: each row stands on its tab with the box it
// shows, its label and its control of its kind on one line; on the first tab the first row of the
// right column right of the first of the left, on the second the rows the model's rule shows one
// under the other; a row whose shown box is not its write box shows the other.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <cstdlib>

#include "ParamPageFixture.h"
#include "parameters/core/BasicRows.h"
#include "printer/ModelRuleInput.h"

namespace ptest {
namespace {

class BasicLayout : public ParamPageTest {};

TModelRuleInput Facts(const char* canonical, int generation, bool factory = false) {
  TModelRuleInput f;
  f.shown = f.canonical = QString::fromLatin1(canonical);
  f.generation = generation;
  f.factory = factory;
  return f;
}

// Between them these models show every row of the second tab.
const TModelRuleInput kTab2Models[] = {Facts("FJ-JXG-J64Q", 1, true), Facts("ZN115 PLUS", 2), Facts("kB8W", 0),
                                   Facts("hB8B", 1)};

// The box, label and control of a basic-tab row on its tab.
struct RowWidgets {
  QCheckBox* box;
  QLabel* label;
  QWidget* control;
};

RowWidgets RowOn(QWidget* tab, const TParamRow& row) {
  return {tab->findChild<QCheckBox*>(QString::fromLatin1(RowShownBox(row))),
          tab->findChild<QLabel*>(QString::fromLatin1(row.label)),
          RowWidget(row) == TRowWidget::Combo
              ? static_cast<QWidget*>(tab->findChild<QComboBox*>(QString::fromLatin1(row.control)))
              : tab->findChild<QLineEdit*>(QString::fromLatin1(row.control))};
}

TEST_F(BasicLayout, EachRowStandsOnItsTabAsItsRowSays) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  const struct {
    const char* tab;
    const QList<TParamRow>& rows;
    int leftRows;
  } tabs[] = {{"tabComSet", Page1Rows(), 7}};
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
      // The label is centred on its control's line (it has room for a second line of its text).
      EXPECT_LE(std::abs(label->geometry().center().y() - control->geometry().center().y()), 1);
      EXPECT_LT(box->x(), label->x());
      EXPECT_LT(label->x(), control->x());
      if (i == 0) leftX = control->x();
      if (i == t.leftRows) {
        EXPECT_GT(control->x(), leftX);
      }
    }
  }

  // The second tab: the rows the model shows stand one under the other, each its label and control
  // on one line and its box (hidden) at the line's start.
  auto* tab2 = W<QWidget>("tabComSet2");
  ASSERT_NE(tab2, nullptr);
  QSet<QString> placed;
  for (const TModelRuleInput& f : kTab2Models) {
    SCOPED_TRACE(f.canonical.toStdString());
    Page()->ShowRowsLanguageAndBtTabs(f);
    int lastY = -1;
    for (const TParamRow& row : Page2Rows()) {
      const RowWidgets r = RowOn(tab2, row);
      ASSERT_NE(r.box, nullptr) << row.control;
      ASSERT_NE(r.label, nullptr) << row.control;
      ASSERT_NE(r.control, nullptr) << row.control;
      EXPECT_EQ(r.label->isHidden(), r.control->isHidden()) << row.control;
      if (r.control->isHidden()) continue;
      placed << QString::fromLatin1(row.control);
      EXPECT_TRUE(r.box->isHidden()) << row.control;
      EXPECT_EQ(r.box->y(), r.control->y()) << row.control;
      EXPECT_EQ(r.label->y(), r.control->y()) << row.control;
      EXPECT_LT(r.box->x(), r.label->x()) << row.control;
      EXPECT_LT(r.label->x(), r.control->x()) << row.control;
      EXPECT_NE(r.control->y(), lastY) << row.control << " shares its line";
      lastY = r.control->y();
    }
  }
  EXPECT_EQ(placed.size(), Page2Rows().size()) << "every row of the second tab is shown by some model";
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
  // The second tab's rows are placed by the model's rule: each the shown box at the row's start.
  for (const TModelRuleInput& f : kTab2Models) {
    SCOPED_TRACE(f.canonical.toStdString());
    Page()->ShowRowsLanguageAndBtTabs(f);
    for (const auto& r : rows) {
      SCOPED_TRACE(r.control);
      auto* control = W<QWidget>(r.control);
      ASSERT_NE(control, nullptr);
      ASSERT_NE(W<QCheckBox>(r.shown), nullptr);
      EXPECT_EQ(W<QCheckBox>(r.shown)->parentWidget(), control->parentWidget());
      if (control->isHidden()) continue;
      EXPECT_EQ(W<QCheckBox>(r.shown)->pos(), QPoint(0, control->y()));
      if (r.write && qstrcmp(r.write, r.shown) != 0) {
        EXPECT_NE(W<QCheckBox>(r.write)->pos(), QPoint(0, control->y()));
      }
    }
  }
}

}  // namespace
}  // namespace ptest
