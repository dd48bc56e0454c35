// The network, serial-port and Bluetooth tabs are built from their rows: each row stands on its tab
// with the box it shows, its label and its control of the kind its codec asks (a combo, an edit, or
// the four or six edits of an address, side by side), on one line; the rows of a column go down
// the tab in their order, and no box of the tab stands off a row's line.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>
#include <map>

#include "ParamPageFixture.h"
#include "parameters/core/BtRows.h"
#include "parameters/core/NetRows.h"
#include "parameters/core/SerialRows.h"

namespace ptest {
namespace {

class RowTabsLayout : public ParamPageTest {};

TEST_F(RowTabsLayout, EachRowStandsOnItsTabAsItsRowSays) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  const struct {
    const char* tab;
    const QList<TParamRow>& rows;
  } tabs[] = {{"tabNet", EthRows()},       {"tabV6", IPv6Rows()}, {"tabWifi", WlanRows()},
              {"tabRS232", SerialRows()}, {"tabBT", BtRows()}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    auto* tab = W<QWidget>(t.tab);
    ASSERT_NE(tab, nullptr);
    std::map<int, int> lastLineOfColumn;  // by the labels' left edge
    QList<int> lines;
    for (const TParamRow& row : t.rows) {
      SCOPED_TRACE(row.control);
      const QString name = QString::fromLatin1(row.control);
      auto* label = tab->findChild<QLabel*>(QString::fromLatin1(row.label));
      ASSERT_NE(label, nullptr);
      QList<QWidget*> controls;
      if (const int parts = RowPartCount(row)) {
        for (int i = 1; i <= parts; ++i) controls << tab->findChild<QLineEdit*>(name + QString::number(i));
        // No edit of the bare name, and none past the last part.
        EXPECT_EQ(tab->findChild<QLineEdit*>(name), nullptr);
        EXPECT_EQ(tab->findChild<QLineEdit*>(name + QString::number(parts + 1)), nullptr);
      } else if (RowWidget(row) == TRowWidget::Combo) {
        controls << tab->findChild<QComboBox*>(name);
        EXPECT_EQ(tab->findChild<QLineEdit*>(name), nullptr);
      } else {
        controls << tab->findChild<QLineEdit*>(name);
        EXPECT_EQ(tab->findChild<QComboBox*>(name), nullptr);
      }
      for (QWidget* c : controls) ASSERT_NE(c, nullptr);
      // The control's name tells its kind, as the language files and the handlers know it.
      if (name.startsWith(QLatin1String("cmb")) || name.startsWith(QLatin1String("cbb"))) {
        EXPECT_NE(qobject_cast<QComboBox*>(controls.first()), nullptr);
      } else {
        EXPECT_TRUE(name.startsWith(QLatin1String("txt")));
        EXPECT_NE(qobject_cast<QLineEdit*>(controls.first()), nullptr);
      }
      QWidget* first = controls.first();
      for (int i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->parentWidget(), tab);
        EXPECT_EQ(controls[i]->y(), first->y());
        if (i > 0) {
          EXPECT_GT(controls[i]->x(), controls[i - 1]->geometry().right());
        }
      }
      EXPECT_EQ(label->parentWidget(), tab);
      // Centred on the row's line, with room for a second line of its text.
      EXPECT_EQ(label->geometry().center().y(), first->geometry().center().y());
      EXPECT_LT(label->geometry().right(), first->x());
      if (const char* shown = RowShownBox(row)) {
        auto* box = tab->findChild<QCheckBox*>(QString::fromLatin1(shown));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), tab);
        EXPECT_EQ(box->y(), first->y() + 2);
        EXPECT_LT(box->geometry().right(), label->x());
      }
      const auto last = lastLineOfColumn.find(label->x());
      if (last != lastLineOfColumn.end()) {
        EXPECT_GT(first->y(), last->second);
      }
      lastLineOfColumn[label->x()] = first->y();
      lines << first->y();
    }
    // Every write-enable box of the tab stands on the line of a row (a row without a write box of
    // its own may show one that writes nothing).
    for (QCheckBox* box : tab->findChildren<QCheckBox*>()) {
      SCOPED_TRACE(box->objectName().toStdString());
      EXPECT_TRUE(lines.contains(box->y() - 2));
    }
  }
}

}  // namespace
}  // namespace ptest
