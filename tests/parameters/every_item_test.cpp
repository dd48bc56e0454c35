// Every combo and edit that a write reads, found on the page itself, tab by tab: which ones a
// tab's own set reads is asked of the page (a control emptied, and the set sends less), not taken
// from a list. For each of them:
// - before any read, the tab's set sends none of them and names each in its end box;
// - with the printer silent on its items, a read-all leaves the control unchosen or empty, and
//   write-all and the tab's set then send nothing for them and name the control, while every other
//   item goes out as read;
// - the near miss: the value chosen or typed again goes out.
// On a text-path printer (hB8B) and a key-path printer (tQ1V), and the IPv6 tab of one that has it
// (rT2D).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QVariant>
#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ParamPageFixture.h"

namespace ptest {
namespace {

struct TabCase {
  const char* model;
  const char* tab;
};

void PrintTo(const TabCase& c, std::ostream* os) {
  *os << c.model << " " << c.tab;
}

// What the printers hold: every setting a value its combo shows, none of them a list's first item
// where the list has another, and the settings that gate others set so that those go too (DHCP
// off for the addresses, a paper type that lets the actions go, the cutter mode for its type).
const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& Stores() {
  static const std::map<std::string, std::vector<std::pair<std::string, std::string>>> stores = {
      {"hB8B",
       {{"sw_ribbon", "off"}, {"print_mode", "peel"}, {"media_sensor", "continuous"}, {"speed", "5"},
        {"density", "12"}, {"tear_off", "-7"}, {"max_length", "1180"}, {"ppl", "zpl"}, {"heat_adj", "3"},
        {"cut_no_rewind", "1"}, {"com_baud", "19200"}, {"com_parity", "odd"}, {"com_flow", "xon/xoff"},
        {"com_stopbits", "2"}, {"com_wordlength", "7"}, {"bt_name", "Lager-3"}, {"bt_pwd", "8642"},
        {"eth_dhcp", "off"}, {"wlan_mod", "STA"}, {"wlan_dhcp", "OFF"}, {"wlan_ssid", "Lab"},
        {"wlan_key", "PassWord9"}}},
      {"rT2D", {{"eth_subnet_length_v6", "64"}}},
      {"tQ1V",
       {{"#313", "0"},   {"#256", "1"},  {"#262", "2"},   {"#205", "1"},  {"#206", "1"},    {"#202", "6"},
        {"#203", "9"},   {"#208", "-12"}, {"#210", "800"}, {"#312", "1"},  {"#136", "9100"}, {"#204", "832"},
        {"#259", "1"},   {"#108", "19200"}, {"#109", "2"}, {"#112", "1"},  {"#110", "2"},    {"#111", "7"},
        {"#104", "Lager-3"}, {"#105", "8642"}, {"#100", "0"}, {"#120", "2"}, {"#130", "0"}, {"#124", "Lab"},
        {"#125", "PassWord9"}, {"#159", "2"}}},
  };
  return stores;
}

class EveryItem : public ParamPageTest, public ::testing::WithParamInterface<TabCase> {
 protected:
  // One control the user gives a value: a combo, an edit, or the edits of one address.
  struct Control {
    QString name;
    QList<QWidget*> widgets;
    QString caption;
  };
  // What a control showed: each combo's choice or edit's text.
  using Shown = QList<QVariant>;

  void SetUp() override {
    ParamPageTest::SetUp();
    // Loopback answers come whole: a short quiet gap ends them.
    quiet = std::make_unique<ScopedEnv>("GEMESOK_PORT_QUIET_MS", "30");
  }

  QWidget* Tab() const { return window->findChild<QWidget*>(QString::fromLatin1(GetParam().tab)); }

  // The tab's own set button: the second of its two buttons, an odd number from 23 to 41.
  QPushButton* SetButton() const {
    static const QRegularExpression name(QStringLiteral("^Button(\\d+)$"));
    for (QPushButton* b : Tab()->findChildren<QPushButton*>()) {
      const auto m = name.match(b->objectName());
      if (m.hasMatch() && m.captured(1).toInt() >= 23 && m.captured(1).toInt() <= 41 && m.captured(1).toInt() % 2)
        return b;
    }
    return nullptr;
  }

  // The caption a control's line shows: the nearest label (or read-only caption edit) left of it.
  QString CaptionOf(QWidget* w) const {
    QWidget* tab = Tab();
    const QRect at(w->mapTo(tab, QPoint(0, 0)), w->size());
    QWidget* best = nullptr;
    int bestRight = -1;
    for (QWidget* other : tab->findChildren<QWidget*>()) {
      if (other == w || !other->isVisibleTo(tab)) continue;
      auto* edit = qobject_cast<QLineEdit*>(other);
      if (!qobject_cast<QLabel*>(other) && !(edit && edit->isReadOnly())) continue;
      const QRect r(other->mapTo(tab, QPoint(0, 0)), other->size());
      if (std::abs(r.center().y() - at.center().y()) > 8 || r.right() > at.left() + 2) continue;
      if (r.right() > bestRight) {
        best = other;
        bestRight = r.right();
      }
    }
    QString text = best ? (qobject_cast<QLabel*>(best) ? qobject_cast<QLabel*>(best)->text()
                                                       : qobject_cast<QLineEdit*>(best)->text())
                        : QString();
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
    return text.trimmed();
  }

  // The combos and editable edits the tab shows; the edits of an address (<name>1 to <name>4 or 6)
  // are one control.
  QList<Control> Controls() const {
    static const QRegularExpression part(QStringLiteral("^(.*\\D)([1-6])$"));
    QList<Control> out;
    std::map<QString, int> parts;
    QWidget* tab = Tab();
    for (QWidget* w : tab->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(tab) || w->objectName().isEmpty()) continue;
      auto* edit = qobject_cast<QLineEdit*>(w);
      if (!qobject_cast<QComboBox*>(w) && !(edit && !edit->isReadOnly() && edit->isEnabled())) continue;
      // A combo's own line edit is the combo.
      if (edit && qobject_cast<QComboBox*>(w->parentWidget())) continue;
      QString name = w->objectName();
      const auto m = part.match(name);
      if (edit && m.hasMatch() && tab->findChild<QLineEdit*>(m.captured(1) + QStringLiteral("1")) &&
          tab->findChild<QLineEdit*>(m.captured(1) + QStringLiteral("4")))
        name = m.captured(1);
      if (const auto it = parts.find(name); it != parts.end()) {
        out[it->second].widgets << w;
        continue;
      }
      parts[name] = int(out.size());
      out << Control{name, {w}, CaptionOf(w)};
    }
    return out;
  }

  static Shown Save(const Control& c) {
    Shown s;
    for (QWidget* w : c.widgets) {
      if (auto* combo = qobject_cast<QComboBox*>(w))
        s << combo->currentIndex();
      else
        s << qobject_cast<QLineEdit*>(w)->text();
    }
    return s;
  }
  // Put back as it was, without the handlers a user's choice runs.
  static void Restore(const Control& c, const Shown& s) {
    for (int i = 0; i < c.widgets.size(); ++i) {
      if (auto* combo = qobject_cast<QComboBox*>(c.widgets[i]))
        combo->setCurrentIndex(s[i].toInt());
      else
        qobject_cast<QLineEdit*>(c.widgets[i])->setText(s[i].toString());
    }
  }
  static void Clear(const Control& c) {
    for (QWidget* w : c.widgets) {
      if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(-1);
      else
        qobject_cast<QLineEdit*>(w)->clear();
    }
  }
  // As the user gives them: a choice made, a text typed.
  static void Give(const Control& c, const Shown& s) {
    for (int i = 0; i < c.widgets.size(); ++i) {
      if (auto* combo = qobject_cast<QComboBox*>(c.widgets[i])) {
        Choose(combo, s[i].toInt());
      } else {
        auto* edit = qobject_cast<QLineEdit*>(c.widgets[i]);
        edit->setText(s[i].toString());
        emit edit->textEdited(edit->text());
      }
    }
  }
  static bool IsClear(const Control& c) {
    for (QWidget* w : c.widgets) {
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->currentIndex() != -1) return false;
      if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->text().isEmpty()) return false;
    }
    return true;
  }

  // The parameter writes of a press of the button (no "do" command), and what its box said.
  std::vector<std::string> Press(vprinter::VirtualPrinter& printer, QPushButton* button, QString* said) {
    printer.clearRecord();
    boxes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    if (said) *said = BoxesText();
    std::vector<std::string> out;
    for (const std::string& w : Writes(printer))
      if (w.rfind("do ", 0) != 0) out.push_back(w);
    return out;
  }

  static std::string ItemOf(const std::string& write) { return write.substr(0, write.find('=')); }
  static std::vector<std::string> Without(const std::vector<std::string>& writes, const std::set<std::string>& items) {
    std::vector<std::string> out;
    for (const std::string& w : writes)
      if (!items.count(ItemOf(w))) out.push_back(w);
    return out;
  }
  // A line of the box that begins with the caption: the item is named as not written.
  static bool Names(const QString& said, const QString& caption) {
    for (const QString& line : said.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
      if (line.trimmed().startsWith(caption + QLatin1Char(' '))) return true;
    return false;
  }

  std::unique_ptr<ScopedEnv> quiet;
};

TEST_P(EveryItem, AnItemThePrinterDoesNotTellIsNeitherWrittenNorLeftUnnamed) {
  const TabCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  for (const auto& [name, value] : Stores().at(c.model)) printer.store().set(name, value);
  ASSERT_NE(StartOn(c.model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  QWidget* tab = Tab();
  ASSERT_NE(tab, nullptr);
  auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("stbSS"));
  if (!tabs->isTabVisible(tabs->indexOf(tab))) GTEST_SKIP() << "the model has no such tab";
  QPushButton* set = SetButton();
  ASSERT_NE(set, nullptr);
  QPushButton* writeAll = W<QPushButton>("btnSet");

  // Before any read.
  QString saidAtStart;
  const std::vector<std::string> atStart = Press(printer, set, &saidAtStart);
  EXPECT_EQ(atStart, std::vector<std::string>{}) << "nothing the user did not choose or type";

  boxes.clear();
  ASSERT_TRUE(ReadAll());
  ASSERT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  // What the printer holds now: each control's turn starts from it (a near miss's choice may set
  // off others, which the write then stores).
  const QString held = temp.filePath(QStringLiteral("held.ini"));
  ASSERT_TRUE(printer.store().save(held.toStdString()));
  const std::vector<std::string> allBefore = Press(printer, writeAll, nullptr);
  const std::vector<std::string> tabBefore = Press(printer, set, nullptr);

  // Which controls the tab's set reads: emptied one at a time, the set sends less.
  struct Found {
    Control control;
    Shown shown;
    std::set<std::string> items;
  };
  QList<Found> found;
  QStringList notRead;
  for (const Control& control : Controls()) {
    const Shown shown = Save(control);
    Clear(control);
    const std::vector<std::string> now = Press(printer, set, nullptr);
    Restore(control, shown);
    std::set<std::string> items;
    for (const std::string& w : tabBefore)
      if (std::find(now.begin(), now.end(), w) == now.end()) items.insert(ItemOf(w));
    if (items.empty())
      notRead << control.name;
    else
      found << Found{control, shown, items};
  }
  ASSERT_FALSE(found.isEmpty()) << "a tab whose set reads none of its controls: " << notRead.join(' ').toStdString();
  RecordProperty("read", [&] {
    QStringList names;
    for (const Found& f : found) names << f.control.name;
    return names.join(' ').toStdString();
  }());
  RecordProperty("notRead", notRead.join(' ').toStdString());

  for (const Found& f : found) {
    SCOPED_TRACE(f.control.name.toStdString() + " (" + f.control.caption.toStdString() + ")");
    ASSERT_FALSE(f.control.caption.isEmpty()) << "a control without a caption cannot be named";
    EXPECT_TRUE(Names(saidAtStart, f.control.caption)) << "named before any read: " << saidAtStart.toStdString();

    ASSERT_TRUE(printer.store().load(held.toStdString()));
    vprinter::Fault silent(vprinter::Fault::Kind::Silence);
    for (const std::string& item : f.items) {
      if (item[0] == '#')
        silent.onlyKeys.push_back(static_cast<uint16_t>(std::stoi(item.substr(1))));
      else
        silent.onlyNames.push_back(item);
    }
    printer.setFault(silent);
    ASSERT_TRUE(ReadAll());
    printer.setFault(vprinter::Fault::Kind::None);
    EXPECT_TRUE(IsClear(f.control)) << "unchosen or empty after a read that brought nothing";

    QString said;
    EXPECT_EQ(Press(printer, writeAll, &said), Without(allBefore, f.items)) << "write all";
    EXPECT_TRUE(Names(said, f.control.caption)) << said.toStdString();
    EXPECT_EQ(Press(printer, set, &said), Without(tabBefore, f.items)) << "the tab's set";
    EXPECT_TRUE(Names(said, f.control.caption)) << said.toStdString();

    // The near miss: given again as the user gives it (with the controls its items go with, such
    // as the print mode and its cutter type), the value goes out.
    for (const Found& with : found)
      if (std::any_of(with.items.begin(), with.items.end(), [&](const std::string& i) { return f.items.count(i); }))
        Give(with.control, with.shown);
    const std::vector<std::string> given = Press(printer, writeAll, &said);
    EXPECT_TRUE(std::any_of(given.begin(), given.end(),
                            [&](const std::string& w) {
                              return f.items.count(ItemOf(w)) &&
                                     std::find(allBefore.begin(), allBefore.end(), w) != allBefore.end();
                            }))
        << "given again, it goes out";
    EXPECT_FALSE(Names(said, f.control.caption)) << said.toStdString();
  }
}

// The parameter tabs in their order on the page.
const char* const kTabs[] = {"tabComSet", "tabComSet2", "tabZPL", "tabDPL",  "tabRS232",
                             "tabBT",     "tabNet",     "tabV6",  "tabWifi", "tabOtherA"};

std::vector<TabCase> Cases() {
  std::vector<TabCase> out;
  for (const char* model : {"hB8B", "tQ1V"})
    for (const char* tab : kTabs) out.push_back({model, tab});
  // Neither has the IPv6 tab: a text-path printer that has it.
  out.push_back({"rT2D", "tabV6"});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Tabs, EveryItem, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TabCase>& i) {
                           return std::string(i.param.model) + "_" + i.param.tab;
                         });

// The table's tabs are the page's: every tab of the parameter page with a set button of its own
// is one of them, so a tab added to the page joins the table or fails here.
class EveryItemTabs : public ParamPageTest {};

TEST_F(EveryItemTabs, TheTableWalksEveryTabThatHasASetButton) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  const std::set<std::string> table(std::begin(kTabs), std::end(kTabs));
  auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("stbSS"));
  ASSERT_NE(tabs, nullptr);
  static const QRegularExpression setButton(QStringLiteral("^Button(2[3579]|3[13579]|41)$"));
  std::set<std::string> withSet;
  for (int i = 0; i < tabs->count(); ++i)
    for (QPushButton* b : tabs->widget(i)->findChildren<QPushButton*>())
      if (setButton.match(b->objectName()).hasMatch()) withSet.insert(tabs->widget(i)->objectName().toStdString());
  EXPECT_EQ(withSet, table);
}

}  // namespace
}  // namespace ptest
