// Every write path sends only what was read from the printer or given by the user since the last
// read, and its end box names each item it leaves out: one table over every model of the program's
// model list, in normal and in factory mode. The controls are taken from the page, its frames and
// dialogs themselves (the shown combos, editable edits and groups of entries), so a control added
// to any of them is in the table without an edit here. The rows, on one window per model and mode:
// - nothing read: focus passes through every edit (an empty one stays empty) and each tab's set
//   sends no setting at all;
// - each tab read alone, in turn: no control of a tab not yet read takes a value, and the tab's
//   set sends only items its read brought;
// - read all, write all: the printer's settings come back unchanged;
// - a second read of each tab with the printer silent on one item (a different one for each model
//   and mode): its controls are left without a value, the tab's set and then write all send none
//   of them and name each (as the tab's set did before any read), the rest going out as read;
// - that page saved to a parameter file and loaded: write all sends nothing the file did not keep
//   and names it; in factory mode the same for the defaults the model application loads;
// - where the model's languages have densities of different reach: with no language known, the
//   check takes the narrowest;
// - the frames and dialogs with read and set buttons of their own (user variables, RFID, clock,
//   Bluetooth), and in factory mode the production-line dialog: nothing read, read with the printer
//   silent, read in full.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PageControls.h"
#include "ParamPageFixture.h"
#include "app/LangMessages.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemGemesokGemesok.h"
#include "app/ui/ProgramMain.h"
#include "mainwindow/ModalDriver.h"
#include "parameters/BluetoothDialogs.h"
#include "parameters/FormRTC.h"
#include "parameters/ProductionLineDialog.h"
#include "platform/secrets/SecretStore.h"
#include "printer/PrinterAnswers.h"
#include "printer/mdlKotugiVar.h"
#include "support/FakeSecretStore.h"

namespace ptest {
namespace {

struct ModelMode {
  std::string model;
  bool factory;
  int turn;  // the model's place in the list: which few items the silent reads take
};

void PrintTo(const ModelMode& c, std::ostream* os) {
  *os << c.model << (c.factory ? " factory" : " normal");
}

std::vector<std::string> ModelList() {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (const QString& m : GemesokRange())
    if (seen.insert(m.toStdString()).second) out.push_back(m.toStdString());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<ModelMode> Cases() {
  std::vector<ModelMode> out;
  const std::vector<std::string> models = ModelList();
  for (int i = 0; i < int(models.size()); ++i)
    for (bool factory : {false, true}) out.push_back({models[i], factory, i});
  return out;
}

// The secrets every printer holds over its profile: a file cannot keep them.
const std::vector<std::pair<std::string, std::string>>& Held() {
  static const std::vector<std::pair<std::string, std::string>> held = {{"wlan_key", "PassWord9"},
                                                                         {"bt_pwd", "8642"}};
  return held;
}

// The model's own profile, or the text-command printer's under the model's name (its version
// marked as a text-command printer's, for the models that ask).
vprinter::Profile ProfileOf(const std::string& model) {
  if (const vprinter::Profile* p = vprinter::findProfile(model)) return *p;
  vprinter::Profile p = vprinter::defaultProfile();
  p.model = model;
  p.firmwareVersion = model + " V10.0.1";
  return p;
}

// Sanitizers slow every thread down: the printer's answers get the fixture's longer time-out there.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr const char* kReadMs = "200";
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
constexpr const char* kReadMs = "200";
#else
constexpr const char* kReadMs = "100";
#endif
#else
constexpr const char* kReadMs = "100";
#endif

class WriteRule : public ParamPageTest, public ::testing::WithParamInterface<ModelMode> {
 protected:
  // A tab of the parameter page with its own read and set buttons, and its controls.
  struct Tab {
    QWidget* page = nullptr;
    QPushButton* get = nullptr;
    QPushButton* set = nullptr;
    QList<Control> controls;
  };
  // What a press wrote (settings only, no "do" commands) and what its box said.
  struct Press {
    std::vector<std::string> writes;
    QString said;
    bool refused = false;  // an input check's box, and nothing sent at all
  };

  void SetUp() override {
    ParamPageTest::SetUp();
    // Loopback answers come whole: a short quiet gap ends them, a short time-out a silent item.
    quiet = std::make_unique<ScopedEnv>("GEMESOK_PORT_QUIET_MS", "2");
    lineEnd = std::make_unique<ScopedEnv>("GEMESOK_PORT_LINE_END_MS", "1");
    read = std::make_unique<ScopedEnv>("GEMESOK_PORT_READ_MS", kReadMs);
    // No secret service: a file keeps the secrets empty.
    previousStore = plat::SetSecretStore(std::make_unique<FakeSecretStore>(false));
  }
  void TearDown() override {
    ParamPageTest::TearDown();
    plat::SetSecretStore(std::move(previousStore));
  }

  // The window started as the program starts it, "-Factory" in factory mode.
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const ModelMode& c) {
    const QString model = QString::fromStdString(c.model);
    const QString descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
    if (!c.factory) return StartOn(model, descriptor);
    SaveLastModelPort(model, "4", descriptor);
    InstallProgramHooks();
    window = qobject_cast<TfrmSetTool*>(RunStartUpSteps({"gemesok-utility", "-Factory"}));
    if (!window) return nullptr;
    RunStartUpTimerOut(window);
    EXPECT_TRUE(WaitFor([&] { return !window->timStartUp->isActive(); }));
    EXPECT_EQ(gAccessLevel, 0);
    // The session store takes its factory mode from the process's own arguments, which a test
    // binary does not have; the model is applied again in it.
    gKotugiVar->FactoryMode = true;
    window->ComboBox5Change();
    EXPECT_EQ(window->ComboBox5->currentText(), model);
    // The production-line dialog's icon beside the program (its absence has a box of its own).
    EXPECT_TRUE(QDir(programDir).mkpath(QStringLiteral("icon")));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkBlue);
    EXPECT_TRUE(icon.save(programDir + QStringLiteral("icon/icon16.ico"), "PNG"));
    clock = std::make_unique<plat::RecordingClock>();
    boxes.clear();
    return window;
  }

  // The tabs the model shows that have a set button of their own: the odd one of Button23 to
  // Button41, its read button the one before it.
  QList<Tab> Tabs() const {
    static const QRegularExpression name(QStringLiteral("^Button(\\d+)$"));
    QList<Tab> out;
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("stbSS"));
    for (int i = 0; tabs && i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      Tab t;
      t.page = tabs->widget(i);
      for (QPushButton* b : t.page->findChildren<QPushButton*>()) {
        const auto m = name.match(b->objectName());
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n >= 23 && n <= 41 && n % 2) {
          t.set = b;
          t.get = t.page->findChild<QPushButton*>(QStringLiteral("Button%1").arg(n - 1));
        }
      }
      if (!t.set || !t.get) continue;
      t.controls = ControlsOf(t.page);
      out << t;
    }
    return out;
  }

  // The press of a set button: the settings it sent and what its box said. A write that reached
  // the printer ends with its restart; an input check's refusal sends nothing at all.
  Press PressSet(vprinter::VirtualPrinter& printer, QPushButton* button) {
    printer.clearRecord();
    boxes.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    Press p;
    const bool reached = !printer.commands().empty();
    if (reached && Boxes(BoxKind::Error).isEmpty()) {
      EXPECT_TRUE(Received(printer, "do reset_printer")) << BoxesText().toStdString();
    }
    p.refused = !reached && Boxes(BoxKind::Info).size() == 1;
    p.said = BoxesText();
    for (const std::string& w : Writes(printer))
      if (w.rfind("do ", 0) != 0) p.writes.push_back(w);
    return p;
  }

  // Focus leaves every shown edit of the box, as a user's Tab key through the page leaves it.
  static void PassFocus(QWidget* box) {
    for (QLineEdit* edit : box->findChildren<QLineEdit*>()) {
      if (!edit->isVisibleTo(box) || edit->isReadOnly() || !edit->isEnabled()) continue;
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QCoreApplication::sendEvent(edit, &out);
      emit edit->editingFinished();
    }
  }

  // A control's saved state without a value.
  static bool IsClearShown(const Shown& s) {
    for (const QVariant& v : s)
      if (v.typeId() == QMetaType::QString ? !v.toString().isEmpty() : v.toInt() != -1) return false;
    return true;
  }
  static std::string Dump(const QList<Control>& controls) {
    std::string d;
    for (const Control& k : controls) {
      d += k.name.toStdString() + "=";
      for (const QVariant& v : SaveShown(k)) d += v.toString().toStdString() + ",";
      d += " ";
    }
    return d;
  }
  static std::string ItemOf(const std::string& write) { return write.substr(0, write.find('=')); }
  static std::set<std::string> ItemsOf(const std::vector<std::string>& writes) {
    std::set<std::string> out;
    for (const std::string& w : writes) out.insert(ItemOf(w));
    return out;
  }
  // The items a read asked for and the printer answered.
  static std::set<std::string> Answered(const vprinter::VirtualPrinter& printer,
                                        const std::set<std::string>& silent = {}) {
    std::set<std::string> out;
    for (const std::string& item : Reads(printer))
      if (!silent.count(item)) out.insert(item);
    return out;
  }
  // The reads of the record in their order, each once.
  static std::vector<std::string> Unique(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (const std::string& i : items)
      if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    return out;
  }
  static vprinter::Fault SilentOn(const std::set<std::string>& items) {
    vprinter::Fault f(vprinter::Fault::Kind::Silence);
    for (const std::string& item : items) {
      if (item[0] == '#')
        f.onlyKeys.push_back(static_cast<uint16_t>(std::stoi(item.substr(1))));
      else
        f.onlyNames.push_back(item);
    }
    return f;
  }
  // Each write is one the full read's write sent, byte for byte, or one of an item it did not
  // send whose value the printer gave; none of a silent item.
  static void SentOnlyAsRead(const std::vector<std::string>& writes, const std::vector<std::string>& asRead,
                             const std::set<std::string>& silent, const std::string& what) {
    const std::set<std::string> readItems = ItemsOf(asRead);
    for (const std::string& w : writes) {
      EXPECT_FALSE(silent.count(ItemOf(w))) << what << ": sent an item the printer did not tell: " << w;
      if (readItems.count(ItemOf(w))) {
        EXPECT_NE(std::find(asRead.begin(), asRead.end(), w), asRead.end())
            << what << ": sent another value than the one read: " << w << [&] {
                 std::string d = "\nas read:";
                 for (const std::string& i : asRead)
                   if (ItemOf(i) == ItemOf(w)) d += " " + i;
                 d += "\nsent:";
                 for (const std::string& i : writes) d += " " + i;
                 return d;
               }();
      }
    }
  }
  // Each control that lost its value and has items in the write is named.
  static void NamesEach(const QList<Control>& lost, const Press& p, const std::string& what) {
    if (p.refused) return;
    for (const Control& c : lost) {
      if (c.caption.isEmpty()) continue;
      EXPECT_TRUE(NamesCaption(p.said, c.caption))
          << what << ": " << c.name.toStdString() << " (" << c.caption.toStdString()
          << ") not named: " << p.said.toStdString();
    }
  }

  // As the user gives them: a choice made, a text typed.
  static void Give(const Control& c, const Shown& s) {
    for (int i = 0; i < c.widgets.size(); ++i) {
      if (auto* combo = qobject_cast<QComboBox*>(c.widgets[i])) {
        if (s[i].typeId() == QMetaType::QString) {
          combo->setEditText(s[i].toString());
        } else if (s[i].toInt() >= 0) {
          Choose(combo, s[i].toInt());
        }
      } else if (auto* edit = qobject_cast<QLineEdit*>(c.widgets[i])) {
        edit->setText(s[i].toString());
        emit edit->textEdited(edit->text());
      }
    }
  }
  // Which of the controls, each given its earlier value again as the user gives it, the button
  // then sends more for than the press without it: those the press has to name.
  QList<Control> SentWhenGiven(vprinter::VirtualPrinter& printer, QPushButton* button, const Press& without,
                               const QList<Control>& candidates, const std::map<QWidget*, Shown>& values) {
    QList<Control> out;
    const std::set<std::string> sent = ItemsOf(without.writes);
    for (const Control& k : candidates) {
      Give(k, values.at(k.widgets[0]));
      const std::set<std::string> with = ItemsOf(PressSet(printer, button).writes);
      ClearShown(k);
      if (std::any_of(with.begin(), with.end(), [&](const std::string& i) { return !sent.count(i); })) out << k;
    }
    return out;
  }

  Press PressSurface(vprinter::VirtualPrinter& printer, QPushButton* button);
  void SurfaceRows(vprinter::VirtualPrinter& printer, const struct Surface& f, int turn);
  void PageRows(vprinter::VirtualPrinter& printer, const ModelMode& c);
  void DensityRow(vprinter::VirtualPrinter& printer, const QList<Tab>& tabs);
  void FrameRows(vprinter::VirtualPrinter& printer, const ModelMode& c);
  void ProductionLineRows(vprinter::VirtualPrinter& printer, const ModelMode& c);

  std::unique_ptr<ScopedEnv> quiet, lineEnd, read;
  std::unique_ptr<plat::TSecretStore> previousStore;
};

// The rows of the parameter page.
void WriteRule::PageRows(vprinter::VirtualPrinter& printer, const ModelMode& c) {
  const QList<Tab> tabs = Tabs();
  ASSERT_FALSE(tabs.isEmpty());
  QPushButton* writeAll = W<QPushButton>("btnSet");
  const auto shownNow = [&] {
    std::map<QWidget*, Shown> out;
    for (const Tab& t : tabs)
      for (const Control& k : t.controls) out[k.widgets[0]] = SaveShown(k);
    return out;
  };
  const auto passFocus = [&] {
    for (const Tab& t : tabs) PassFocus(t.page);
  };

  // Nothing read: every edit is left, every tab's set sends nothing.
  std::map<QWidget*, QString> saidAtStart;
  passFocus();
  const std::map<QWidget*, Shown> atStart = shownNow();
  for (const Tab& t : tabs) {
    SCOPED_TRACE("nothing read, " + t.page->objectName().toStdString());
    for (const Control& k : t.controls)
      if (qobject_cast<QLineEdit*>(k.widgets[0])) {
        EXPECT_TRUE(IsClear(k)) << k.name.toStdString() << " was left and holds a value: " << Dump({k});
      }
    const Press p = PressSet(printer, t.set);
    EXPECT_EQ(p.writes, std::vector<std::string>{}) << "nothing the user did not choose or type";
    saidAtStart[t.page] = p.said;
  }

  // Each tab read alone, in turn: no control of a tab not yet read takes a value (a tab's read may
  // apply the model again, which leaves the other tabs' lists unchosen); focus then leaves each of
  // its edits (what the edits' ranges make of the values read goes) and its set sends what was read.
  std::map<QWidget*, std::vector<std::string>> asked;  // what each tab's read asks, in order
  std::map<QWidget*, QList<Control>> filledBy;          // the controls of each tab its read fills
  std::map<QWidget*, Shown> afterRead;
  std::set<QWidget*> keepsPage;
  std::map<QWidget*, std::vector<std::string>> sentWhenRead;
  std::vector<std::string> asRead;
  for (int i = 0; i < tabs.size(); ++i) {
    const Tab& t = tabs[i];
    SCOPED_TRACE("read alone, " + t.page->objectName().toStdString());
    const std::map<QWidget*, Shown> before = shownNow();
    printer.clearRecord();
    boxes.clear();
    QTest::mouseClick(t.get, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return t.get->isEnabled(); }));
    asked[t.page] = Unique(Reads(printer));
    for (int j = i + 1; j < tabs.size(); ++j)
      for (const Control& k : tabs[j].controls)
        EXPECT_EQ(SaveShown(k), atStart.at(k.widgets[0]))
            << k.name.toStdString() << " of " << tabs[j].page->objectName().toStdString()
            << " took a value from another tab's read";
    // A read that leaves the tabs read before as they were keeps the page (it does not apply the
    // model again): there only its own rows' clearing empties a control the printer did not tell.
    bool kept = i > 0;
    for (int j = 0; j < i; ++j)
      for (const Control& k : tabs[j].controls) kept = kept && SaveShown(k) == before.at(k.widgets[0]);
    if (kept) keepsPage.insert(t.page);
    PassFocus(t.page);
    for (const Control& k : t.controls) {
      afterRead[k.widgets[0]] = SaveShown(k);
      if (!IsClear(k)) filledBy[t.page] << k;
    }
    const Press p = PressSet(printer, t.set);
    ASSERT_FALSE(p.refused) << "refused after its read: " << p.said.toStdString();
    sentWhenRead[t.page] = p.writes;
    asRead.insert(asRead.end(), p.writes.begin(), p.writes.end());
  }

  // A second read with the printer silent on one item of each of three tabs (different ones for
  // each model and mode; in factory mode first the first item of the tabs whose own read keeps the
  // rest of the page, where the switches are read first, by that read): the item's controls are left
  // without a value and the rest reads as before (the sets sent it back as read); the tab's set and
  // write all send the rest as read and name them, as the tab's set did before any read.
  std::set<std::string> silent;
  std::vector<std::pair<const Tab*, std::string>> chosen;
  const auto choose = [&](const Tab& t, size_t index) {
    const std::vector<std::string>& items = asked[t.page];
    if (chosen.size() >= 3 || items.empty() || silent.count(items[index % items.size()]) ||
        std::any_of(chosen.begin(), chosen.end(), [&](const auto& p) { return p.first == &t; }))
      return;
    silent.insert(items[index % items.size()]);
    chosen.push_back({&t, items[index % items.size()]});
  };
  if (c.factory)
    for (int k = 0; k < tabs.size(); ++k)
      if (const Tab& t = tabs[(c.turn + k) % tabs.size()]; keepsPage.count(t.page)) choose(t, 0);
  for (int k = 0; k < tabs.size(); ++k)
    choose(tabs[(c.turn + k * (int(tabs.size()) / 3 + 1)) % tabs.size()], c.turn + (c.factory ? 7 : 0));
  const auto lostOf = [&](const Tab& t) {
    QList<Control> mine;
    for (const Control& k : filledBy[t.page])
      if (IsClear(k)) mine << k;
    return mine;
  };
  // The tab's set after the second read: the rest as read, the item's controls named.
  QList<Control> lost;
  const auto tabSet = [&](const Tab& t, const std::string& item, const std::set<std::string>& quiet) {
    const QList<Control> mine = lostOf(t);
    PassFocus(t.page);
    const Press p = PressSet(printer, t.set);
    SentOnlyAsRead(p.writes, asRead, quiet, "the tab's set");
    if (!ItemsOf(sentWhenRead[t.page]).count(item)) return;  // its set does not send it even when read
    NamesEach(mine, p, "the tab's set");
    for (const Control& k : mine)
      if (!k.caption.isEmpty()) {
        EXPECT_TRUE(NamesCaption(saidAtStart[t.page], k.caption))
            << k.name.toStdString() << " (" << k.caption.toStdString()
            << ") not named before any read: " << saidAtStart[t.page].toStdString();
      }
    lost << mine;
  };
  for (const auto& [t, item] : chosen) {
    if (!c.factory || !keepsPage.count(t->page)) continue;
    SCOPED_TRACE(t->page->objectName().toStdString() + "'s own second read, silent on " + item);
    printer.setFault(SilentOn({item}));
    boxes.clear();
    QTest::mouseClick(t->get, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return t->get->isEnabled(); }));
    printer.setFault(vprinter::Fault::Kind::None);
    for (const Control& k : t->controls)
      if (!IsClear(k)) {
        EXPECT_EQ(SaveShown(k), afterRead.at(k.widgets[0])) << k.name.toStdString() << " reads another value now";
      }
    tabSet(*t, item, {item});
  }
  SCOPED_TRACE([&] {
    std::string s = "read all, silent on";
    for (const std::string& i : silent) s += " " + i;
    return s;
  }());
  printer.setFault(SilentOn(silent));
  boxes.clear();
  ASSERT_TRUE(ReadAll());
  printer.setFault(vprinter::Fault::Kind::None);
  for (const Tab& t : tabs)
    for (const Control& k : t.controls)
      if (!IsClear(k)) {
        EXPECT_EQ(SaveShown(k), afterRead.at(k.widgets[0])) << k.name.toStdString() << " reads another value now";
      }
  for (const Control& k : lost) EXPECT_TRUE(IsClear(k)) << k.name.toStdString() << " kept a value the printer did not tell";
  lost.clear();
  for (const auto& [t, item] : chosen) tabSet(*t, item, silent);
  passFocus();
  const Press all = PressSet(printer, writeAll);
  ASSERT_FALSE(all.refused) << "write all refused after a read: " << all.said.toStdString();
  SentOnlyAsRead(all.writes, asRead, silent, "write all after the silent read");
  NamesEach(lost, all, "write all after the silent read");
  if (gCmdGeneration == 0) return;  // a printer whose command set is unknown takes no writes

  // That page in a parameter file, loaded again: nothing the file did not keep goes out. (In
  // factory mode the model's defaults, below.)
  const std::map<QWidget*, Shown> beforeFile = shownNow();
  if (!c.factory) {
  const QString file = temp.filePath(QStringLiteral("page.prt"));
  boxes.clear();
  boxes.queueAnswer({BoxOk, file});
  Click("btnSave");
  ASSERT_TRUE(QFile::exists(file)) << BoxesText().toStdString();
  boxes.clear();
  boxes.queueAnswer({BoxOk, file});
  Click("btnLoad");
  QList<Control> notKept;
  for (const Tab& t : tabs)
    for (const Control& k : filledBy[t.page])
      if (IsClear(k) && !(beforeFile.at(k.widgets[0]) == SaveShown(k))) notKept << k;
  passFocus();
  const Press loaded = PressSet(printer, writeAll);
  SentOnlyAsRead(loaded.writes, asRead, silent, "write all after the file");
  NamesEach(lost + SentWhenGiven(printer, writeAll, loaded, notKept, beforeFile), loaded, "write all after the file");
  }

  // Factory mode: write all kept the page as the model's defaults, which its application loads;
  // write all then waits for a read, and each tab's set sends them.
  if (c.factory) {
    window->ComboBox5Change();
    for (const Tab& t : tabs) {
      QList<Control> notDefault;
      for (const Control& k : filledBy[t.page])
        if (IsClear(k) && !(beforeFile.at(k.widgets[0]) == SaveShown(k))) notDefault << k;
      const Press defaults = PressSet(printer, t.set);
      const std::string what = t.page->objectName().toStdString() + "'s set after the defaults";
      SentOnlyAsRead(defaults.writes, asRead, silent, what);
      NamesEach(SentWhenGiven(printer, t.set, defaults, notDefault, beforeFile), defaults, what);
    }
  }

  DensityRow(printer, tabs);
}

// Where the model's languages reach different densities: with none known, the check takes the
// narrowest, and a density one above it is refused; the narrowest itself goes out.
void WriteRule::DensityRow(vprinter::VirtualPrinter& printer, const QList<Tab>& tabs) {
  auto* language = window->findChild<QComboBox*>(QStringLiteral("cmbProtocol"));
  auto* density = window->findChild<QLineEdit*>(QStringLiteral("txtDensity"));
  auto* range = window->findChild<QLabel*>(QStringLiteral("Label7"));
  if (!language || !density || !range || !language->isVisibleTo(window) || !density->isVisibleTo(window) ||
      !range->isVisibleTo(window))
    return;
  const auto reach = [&] { return range->text().section(QLatin1Char(' '), -1).toInt(); };
  int narrowest = 1000, widest = -1;
  const int shown = language->currentIndex();
  for (int i = 0; i < language->count(); ++i) {
    Choose(language, i);
    narrowest = std::min(narrowest, reach());
    widest = std::max(widest, reach());
  }
  if (shown >= 0) Choose(language, shown);
  if (narrowest >= widest) return;
  SCOPED_TRACE("density reach " + std::to_string(narrowest) + " to " + std::to_string(widest));
  // The language's and the density's items, asked of the first tab's set.
  const Tab* first = nullptr;
  for (const Tab& t : tabs)
    if (t.page->isAncestorOf(language)) first = &t;
  ASSERT_NE(first, nullptr);
  const auto itemsOf = [&](QWidget* w) {
    Control k{w->objectName(), {w}, {}};
    const Shown s = SaveShown(k);
    const std::set<std::string> with = ItemsOf(PressSet(printer, first->set).writes);
    ClearShown(k);
    const std::set<std::string> without = ItemsOf(PressSet(printer, first->set).writes);
    RestoreShown(k, s);
    std::set<std::string> out;
    for (const std::string& i : with)
      if (!without.count(i)) out.insert(i);
    return out;
  };
  density->setText(QStringLiteral("1"));
  emit density->textEdited(density->text());
  const std::set<std::string> languageItems = itemsOf(language);
  const std::set<std::string> densityItems = itemsOf(density);
  ASSERT_FALSE(languageItems.empty());
  ASSERT_FALSE(densityItems.empty());

  printer.setFault(SilentOn(languageItems));
  boxes.clear();
  ASSERT_TRUE(ReadAll());
  printer.setFault(vprinter::Fault::Kind::None);
  ASSERT_EQ(language->currentIndex(), -1);
  EXPECT_EQ(reach(), narrowest) << range->text().toStdString();
  for (const auto& [typed, goes] : {std::pair{narrowest + 1, false}, std::pair{narrowest, true}}) {
    density->setText(QString::number(typed));
    emit density->textEdited(density->text());
    const Press p = PressSet(printer, W<QPushButton>("btnSet"));
    const std::set<std::string> sent = ItemsOf(p.writes);
    const bool went = std::any_of(densityItems.begin(), densityItems.end(),
                                  [&](const std::string& i) { return sent.count(i); });
    EXPECT_EQ(went, goes) << "density " << typed << ": " << p.said.toStdString();
    if (!goes) {
      EXPECT_TRUE(p.refused) << p.said.toStdString();
    }
  }
}

// The read and set buttons of a frame or dialog, paired by name (Get and Set, or Setup), each pair
// with its box.
struct Surface {
  std::string name;
  QWidget* box = nullptr;
  QPushButton* get = nullptr;
  QPushButton* set = nullptr;
};

QList<Surface> SurfacesOf(QWidget* box) {
  QList<Surface> out;
  for (QPushButton* get : box->findChildren<QPushButton*>()) {
    const QString name = get->objectName();
    if (!name.contains(QLatin1String("Get")) || name.contains(QLatin1String("Now"))) continue;
    QString setName = name;
    setName.replace(QLatin1String("Get"), QLatin1String("Set"));
    auto* set = box->findChild<QPushButton*>(setName);
    if (!set) set = box->findChild<QPushButton*>(setName + QStringLiteral("up"));
    if (set) out << Surface{(box->objectName() + QLatin1Char('.') + name).toStdString(), box, get, set};
  }
  return out;
}

// A frame's or dialog's set: the settings it sent (it ends with no restart of its own, so the
// printer's thread is given a moment), and what its boxes said.
WriteRule::Press WriteRule::PressSurface(vprinter::VirtualPrinter& printer, QPushButton* button) {
  printer.clearRecord();
  boxes.clear();
  Press p;
  if (!button->isEnabled()) return p;  // a set that waits for a read sends nothing
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::qWait(30);
  p.said = BoxesText();
  for (const std::string& w : Writes(printer))
    if (w.rfind("do ", 0) != 0) p.writes.push_back(w);
  return p;
}

// Nothing read, read in full, read again with the printer silent on one of the items the read
// asks: the set sends only what the read brought, and a set that sends less says so, naming the
// control where it says it set the rest.
void WriteRule::SurfaceRows(vprinter::VirtualPrinter& printer, const Surface& f, int turn) {
  SCOPED_TRACE(f.name);
  const QList<Control> controls = ControlsOf(f.box);
  const auto successSaid = [](const QString& said) {
    return said.contains(gTxt_msgSSC) || said.contains(LangText(QStringLiteral("Lang_Word_Success")));
  };
  const std::map<QWidget*, Shown> atStart = [&] {
    std::map<QWidget*, Shown> out;
    for (const Control& k : controls) out[k.widgets[0]] = SaveShown(k);
    return out;
  }();
  PassFocus(f.box);
  const Press none = PressSurface(printer, f.set);
  EXPECT_EQ(none.writes, std::vector<std::string>{}) << "nothing read: " << none.said.toStdString();

  printer.clearRecord();
  boxes.clear();
  QTest::mouseClick(f.get, Qt::LeftButton);
  QTest::qWait(30);
  const std::set<std::string> asked = Answered(printer);
  QList<Control> mine;  // the controls the read filled
  for (const Control& k : controls)
    if (!IsClear(k) && !(SaveShown(k) == atStart.at(k.widgets[0]))) mine << k;
  const Press full = PressSurface(printer, f.set);

  if (asked.empty()) return;
  const std::set<std::string> quiet = {*std::next(asked.begin(), turn % asked.size())};
  printer.setFault(SilentOn(quiet));
  boxes.clear();
  QTest::mouseClick(f.get, Qt::LeftButton);
  QTest::qWait(30);
  printer.setFault(vprinter::Fault::Kind::None);
  QList<Control> lostHere;
  for (const Control& k : mine)
    if (IsClear(k)) lostHere << k;
  if (asked.size() == 1) {
    EXPECT_EQ(lostHere.size(), mine.size()) << "a control kept a value the printer did not tell: " << Dump(mine);
  }
  PassFocus(f.box);
  const Press silent = PressSurface(printer, f.set);
  SentOnlyAsRead(silent.writes, full.writes, quiet, "after a silent read of " + *quiet.begin());
  if (full.writes.empty()) return;
  for (const Press* p : {&none, &silent})
    if (successSaid(p->said))
      for (const Control& k : lostHere)
        if (!k.caption.isEmpty()) {
          EXPECT_TRUE(NamesCaption(p->said, k.caption))
              << k.name.toStdString() << " (" << k.caption.toStdString() << ") not named: " << p->said.toStdString();
        }
}

// The user variables (one of them, a different one for each model), the RFID frame's items, the
// clock dialog, the service-mask dialog and, where the model offers it, the Bluetooth dialog.
void WriteRule::FrameRows(vprinter::VirtualPrinter& printer, const ModelMode& c) {
  QList<Surface> surfaces;
  const auto frames = window->IntelligentVarFrames();
  if (!frames.isEmpty() && frames[c.turn % frames.size()]) surfaces << SurfacesOf(frames[c.turn % frames.size()]);
  if (window->RfidTestFrame()) surfaces << SurfacesOf(window->RfidTestFrame());
  Tfrm_RTC clockDialog(window);
  clockDialog.show();
  surfaces << SurfacesOf(&clockDialog);
  TfrmSet_Bt_svcmask maskDialog(window);
  maskDialog.show();
  surfaces << SurfacesOf(&maskDialog);
  TfrmAdvancedSettings advanced(window);
  std::unique_ptr<TfrmSet_Bt_1> bt;
  if (advanced.btnSetBTFunction->isVisibleTo(&advanced)) {
    bt = std::make_unique<TfrmSet_Bt_1>(window);
    bt->show();
    surfaces << SurfacesOf(bt.get());
  }
  ASSERT_FALSE(surfaces.isEmpty());
  // One of them for each model, in turn, silent on one of its items: the model list walks each
  // many times.
  SurfaceRows(printer, surfaces[c.turn % surfaces.size()], c.turn / int(surfaces.size()));
}

// Factory mode: the production-line dialog, opened with the printer answering and then with it
// silent on the switches and on one more of the items the dialog reads (a different one for each
// model): the set sends only what the opening read brought and names each entry it has not.
void WriteRule::ProductionLineRows(vprinter::VirtualPrinter& printer, const ModelMode& c) {
  QPushButton* open = W<QPushButton>("Button9");
  if (!open->isVisibleTo(window)) return;
  struct Opened {
    std::vector<std::string> asked;
    std::map<std::string, Shown> shown;
    struct Ticked : Control {
      bool ticked;
    };
    QList<Ticked> clear;
    Press press;
  };
  const auto openAndSet = [&](const std::set<std::string>& silent) {
    Opened o;
    printer.clearRecord();
    printer.setFault(silent.empty() ? vprinter::Fault(vprinter::Fault::Kind::None) : SilentOn(silent));
    bool ran = false;
    mwtest::WhenModalShown(
        [&](QDialog& d) {
          printer.setFault(vprinter::Fault::Kind::None);
          o.asked = Unique(Reads(printer));
          for (const Control& k : ControlsOf(&d)) {
            o.shown[k.name.toStdString()] = SaveShown(k);
            if (!IsClear(k)) continue;
            QCheckBox* tick = TickOf(&d, k.widgets[0]);
            o.clear << Opened::Ticked{k, !tick || tick->isChecked()};
          }
          o.press = PressSet(printer, d.findChild<QPushButton*>(QStringLiteral("btnIPOK")));
          d.reject();
        },
        &ran);
    boxes.clear();
    window->Button9Click();
    printer.setFault(vprinter::Fault::Kind::None);
    EXPECT_TRUE(ran) << "the dialog opened";
    return o;
  };
  const Opened full = openAndSet({});
  ASSERT_FALSE(full.asked.empty());
  // The switches are the dialog's last reads.
  std::set<std::string> silent;
  for (const std::string& item : full.asked)
    if (item.find("sw_") != std::string::npos || item == "#501") silent.insert(item);
  silent.insert(full.asked[c.turn % full.asked.size()]);
  SCOPED_TRACE([&] {
    std::string d = "production line silent on";
    for (const std::string& i : silent) d += " " + i;
    return d;
  }());
  const Opened quiet = openAndSet(silent);
  SentOnlyAsRead(quiet.press.writes, full.press.writes, silent, "the production-line set");
  for (const auto& k : quiet.clear) {
    const auto before = full.shown.find(k.name.toStdString());
    if (before == full.shown.end() || IsClearShown(before->second) || k.caption.isEmpty()) continue;
    // A control the silent opening left without the value the full one showed, ticked to go: named.
    if (!k.ticked) continue;
    EXPECT_TRUE(NamesCaption(quiet.press.said, k.caption))
        << k.name.toStdString() << " (" << k.caption.toStdString() << ") not named: " << quiet.press.said.toStdString();
  }
}

TEST_P(WriteRule, EveryPathSendsOnlyWhatWasReadOrGiven) {
  const ModelMode& c = GetParam();
  QElapsedTimer timer;
  timer.start();
  vprinter::VirtualPrinter printer(ProfileOf(c.model));
  for (const auto& [name, value] : Held())
    if (printer.store().value(name)) printer.store().set(name, value);
  // A key-path printer's print mode: tear-off in normal mode, the cutter in factory mode (whose
  // follow-ups show the cutter type); neither says anything of the cutter retreat.
  printer.store().set("#256", c.factory ? "1" : "2");
  // The interface switches on, in the words of a printer that answers words.
  if (printer.store().value("sw_ribbon") == "on")
    for (const char* name : {"eth_switch", "wlan_switch"})
      if (printer.store().value(name) == "1") printer.store().set(name, "on");
  // Gap labels take the transmissive sensor, the others the reflective one (the write's input
  // check asks for the pair), in the words or numbers the printer answers.
  for (const auto& [paper, sensor] : std::vector<std::pair<std::string, std::string>>{
           {"gap", "transmissive"}, {"continuous", "reflective"}, {"2", "1"}, {"0", "2"}})
    if (printer.store().value("media_sensor") == paper) printer.store().set("sensor_select", sensor);
  ASSERT_NE(StartModel(printer, c), nullptr);
  PageRows(printer, c);
  // A printer whose command set is unknown takes no writes: nothing more to send.
  if (HasFatalFailure() || gCmdGeneration == 0) return;
  if (c.factory)
    ProductionLineRows(printer, c);
  else
    FrameRows(printer, c);
  RecordProperty("ms", std::to_string(timer.elapsed()));
}

INSTANTIATE_TEST_SUITE_P(Models, WriteRule, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ModelMode>& i) {
                           std::string name = i.param.model + (i.param.factory ? "_Factory" : "_Normal");
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') ch = '_';
                           return name;
                         });

// The table's models are the window's: every model its list offers is one of them.
class WriteRuleModels : public ParamPageTest {};

TEST_F(WriteRuleModels, TheTableWalksEveryModelOfTheList) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0))), nullptr);
  std::vector<std::string> offered;
  for (int i = 0; i < window->ComboBox5->count(); ++i) offered.push_back(window->ComboBox5->itemText(i).toStdString());
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, ModelList());
}

}  // namespace
}  // namespace ptest
