// A failure is told once, in the user's language: with the printer gone (nothing listens at its
// address) and with the printer silent (it takes every byte and answers nothing), every press the
// window offers (its buttons, menu items and combos, those of its pages and frames, and the buttons
// of the dialogs they open) is made in turn. A press shows at most one box; a press that met the
// failure (an open refused, an answer kept back) shows exactly one; in Russian and Chinese no
// sentence of a box is English. The presses are taken from the window itself, so a new handler is
// in the table.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TransferWindowFixture.h"
#include "WindowHandlers.h"
#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "common/CaseNames.h"
#include "common/PortTestKit.h"
#include "mainwindow/ModalDriver.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"
#include "platform/ProfileIni.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"

namespace xferwin {
namespace {

using gem_test::PrintTo;
using porttest::RefusingPort;

enum class PrinterState { Gone, Silent };

struct OneBoxCase {
  std::string name;
  const char* langId;
  PrinterState state;
};

// What one press did.
struct Press {
  std::string name;
  bool reached = false;  // it met the failure: an open was refused, or the printer kept back an answer
  QList<BoxRequest> boxes;
};

// Two Latin words in a row, each of two letters or more and one of them with a small letter: a
// sentence in English (model names, codes such as "ERRNO:20191009_144701", "NET" and addresses are
// single words and pass).
bool HasEnglish(const QString& text) {
  static const QRegularExpression twoWords(
      QStringLiteral("(?<![A-Za-z0-9_])([A-Za-z]{2,})[ ,'-]+([A-Za-z]{2,})(?![A-Za-z0-9_])"));
  auto it = twoWords.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    const QString both = m.captured(1) + m.captured(2);
    if (both != both.toUpper()) return true;
  }
  return false;
}

TEST(OneBoxEnglishRule, TellsAnEnglishSentenceFromCodesAndNames) {
  struct Row {
    const char* text;
    bool english;
  } rows[] = {
      {"the printer at 127.0.0.1:9100 refused the connection", true},
      {"Не удалось открыть порт", false},
      {"Принтер по адресу 127.0.0.1:9100 отклонил соединение.", false},
      {"无法打开端口 (ERRNO:20191009_144701)", false},
      {"Модель hB8B, порт NET,127.0.0.1,9100", false},
      {"Ошибка — Printer Utility", true},
      {"TSPL EPL ZPL", false},
      {"Отмена Cancel", false},
      {"close error", true},
  };
  for (const Row& r : rows) EXPECT_EQ(HasEnglish(QString::fromUtf8(r.text)), r.english) << r.text;
}

// An action the user can reach: visible, and every menu it sits in is offered too (the test menu
// of debug mode is not).
bool Offered(const QAction* a) {
  if (!a->isVisible()) return false;
  for (const QObject* o : a->associatedObjects())
    if (const auto* menu = qobject_cast<const QMenu*>(o))
      if (menu->menuAction() != a && !Offered(menu->menuAction())) return false;
  return true;
}

class OneBoxTable : public TransferWindowTest, public ::testing::WithParamInterface<OneBoxCase> {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
  void TearDown() override {
    mwtest::StopModalDrivers();
    TransferWindowTest::TearDown();
  }

  // The answers the silent printer has kept back: a press that asked nothing (or only wrote a
  // setting) met no silence it could know of.
  int Withheld() const {
    if (!printer) return 0;
    int n = 0;
    for (const auto& cmd : printer->commands()) n += cmd.error == "silenced";
    return n;
  }
  // What a press met so far: refused opens (the gone printer) or answers kept back (the silent one).
  struct Met {
    bool refused = false;
    int withheld = 0;
  };

  // Every press the window offers; a combo gives one press per item it is moved to (there and back).
  struct Handler {
    std::string name;
    std::function<void()> fire;
  };
  std::vector<Handler> Handlers(TfrmSetTool* form) {
    std::vector<Handler> out;
    UniqueNames name;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
      const std::string n = b->objectName().toStdString();
      // Explicitly hidden ones belong to another model; the toolbar's own scroll arrows are Qt's.
      if (n.empty() || b->isHidden() || n.rfind("qt_", 0) == 0 || n.rfind("Scroll", 0) == 0) continue;
      QPointer<QAbstractButton> p(b);
      out.push_back({name(b), [p] {
                       if (p && p->isEnabled()) p->click();
                     }});
    }
    for (QAction* a : form->findChildren<QAction*>()) {
      if (a->objectName().isEmpty() || !Offered(a)) continue;
      QPointer<QAction> p(a);
      out.push_back({name(a), [p] {
                       if (p && p->isEnabled()) p->trigger();
                     }});
    }
    for (QComboBox* c : form->findChildren<QComboBox*>()) {
      if (c->objectName().isEmpty() || c->isHidden() || c->count() < 2) continue;
      QPointer<QComboBox> p(c);
      const std::string n = name(c);
      auto was = std::make_shared<int>(-1);
      out.push_back({n + ">other", [p, was] {
                       if (!p || !p->isEnabled()) return;
                       *was = p->currentIndex();
                       const int other = *was == 0 ? 1 : 0;
                       p->setCurrentIndex(other);
                       if (p) emit p->activated(other);
                     }});
      out.push_back({n + ">back", [p, was] {
                       if (!p || !p->isEnabled() || *was < 0 || p->currentIndex() == *was) return;
                       p->setCurrentIndex(*was);
                       if (p) emit p->activated(*was);
                     }});
    }
    return out;
  }

  // Makes one press; a dialog it brings up has every button of its own pressed in turn (each a
  // press of its own; a dialog those bring up is closed), then it is closed. Windows it opens
  // beside the main one are closed.
  void Fire(const Handler& h, std::vector<Press>& log) {
    const QWidgetList before = QApplication::topLevelWidgets();
    const bool gone = GetParam().state == PrinterState::Gone;
    // What the opening press itself met, apart from the presses of its dialog.
    Met outer;
    int innerWithheld = 0;
    std::vector<std::pair<int, int>> inner;
    mwtest::WhenModalShown([&](QDialog& dialog) {
      QPointer<QDialog> open(&dialog);
      for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        if (!open || !open->isVisible()) break;
        if (b->objectName().isEmpty() || b->isHidden() || !b->isEnabled()) continue;
        Press pressed;
        pressed.name = h.name + " > " + b->objectName().toStdString();
        outer.refused = outer.refused || gLastPortResult.load() != 0;
        gLastPortResult = 0;
        const int from = static_cast<int>(boxes.boxes().size());
        const int withheld = Withheld();
        mwtest::WhenModalShown([](QDialog& nested) { nested.reject(); });
        {
          // A press of the dialog's own is a handler of its own, as the user's click would be.
          const THandlerScope scope;
          b->click();
        }
        const int to = static_cast<int>(boxes.boxes().size());
        inner.emplace_back(from, to);
        const QList<BoxRequest> all = boxes.boxes();
        for (int i = from; i < to; ++i) pressed.boxes.append(all[i]);
        pressed.reached = gone ? gLastPortResult.load() != 0 : Withheld() > withheld;
        innerWithheld += Withheld() - withheld;
        gLastPortResult = 0;
        log.push_back(pressed);
      }
    });
    Press p;
    p.name = h.name;
    gLastPortResult = 0;
    const int from = static_cast<int>(boxes.boxes().size());
    const int withheld = Withheld();
    {
      const THandlerScope scope;
      h.fire();
    }
    mwtest::StopModalDrivers();
    const int to = static_cast<int>(boxes.boxes().size());
    // The boxes of the dialog's own presses are theirs, not the opening press's.
    const QList<BoxRequest> all = boxes.boxes();
    for (int i = from; i < to; ++i) {
      bool theirs = false;
      for (auto r : inner) theirs = theirs || (i >= r.first && i < r.second);
      if (!theirs) p.boxes.append(all[i]);
    }
    outer.refused = outer.refused || gLastPortResult.load() != 0;
    outer.withheld = Withheld() - withheld - innerWithheld;
    p.reached = gone ? outer.refused : outer.withheld > 0;
    log.push_back(p);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w) && w->isVisible() && !qobject_cast<QDialog*>(w)) w->close();
  }
};

QString Shown(const QList<BoxRequest>& list) {
  QString out;
  for (const BoxRequest& b : list) out += QStringLiteral("  [%1] %2\n").arg(b.title, b.text);
  return out;
}

TEST_P(OneBoxTable, EachPressTellsAFailureOnceInTheUsersLanguage) {
  const OneBoxCase& c = GetParam();
  ASSERT_TRUE(plat::WriteProfileString(programDir + "UtilityLanguage.ini", "LanguageCollect",
                                       "SettingLanagueId", QString::fromLatin1(c.langId)));
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gLangId, QString::fromLatin1(c.langId));
  // A silent printer costs a read time-out a read, a gone one a refused connect: both short here.
  const ScopedEnv read("GEMESOK_PORT_READ_MS", "10");
  const ScopedEnv quiet("GEMESOK_PORT_QUIET_MS", "5");
  const ScopedEnv connect("GEMESOK_PORT_CONNECT_MS", "200");
  RefusingPort gone;
  ASSERT_NE(gone.port(), 0);
  QString descriptor = gCurrentPortText.get();
  if (c.state == PrinterState::Gone) {
    // The model's port now leads nowhere; the printer that answered at start-up plays no part.
    descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(gone.port());
    SaveLastModelPort("hB8B", "4", descriptor);
    form->ApplySelectedModel();
    ASSERT_EQ(gCurrentPortText.get(), descriptor);
  } else {
    printer->setFault(vprinter::Fault::Kind::Silence);
  }
  boxes.clear();

  std::vector<Press> log;
  for (const Handler& h : Handlers(form)) {
    Fire(h, log);
    // A press that chose another model or port (the debug menu's model switch, the port kind) is
    // undone, so that every press meets the same printer at the same address.
    if (form->ComboBox5->currentText() != QLatin1String("hB8B") || gCurrentPortText.get() != descriptor) {
      SaveLastModelPort("hB8B", "4", descriptor);
      form->ComboBox5->setCurrentIndex(form->ComboBox5->findText("hB8B"));
      form->ApplySelectedModel();
      EXPECT_EQ(gCurrentPortText.get(), descriptor) << "after " << h.name;
    }
  }

  const bool local = std::string(c.langId) != "1033";
  if (qEnvironmentVariableIsSet("ONEBOX_DUMP"))
    for (const Press& p : log)
      std::printf("%s reached=%d boxes=%d\n", p.name.c_str(), p.reached, int(p.boxes.size()));
  int reached = 0;
  for (const Press& p : log) {
    // What the press told (its questions, input and file boxes ask and are not counted).
    const auto told =
        std::count_if(p.boxes.begin(), p.boxes.end(), [](const BoxRequest& b) { return IsNotice(b); });
    EXPECT_LE(told, 1) << p.name << " told more than once:\n" << Shown(p.boxes).toStdString();
    if (p.reached) {
      ++reached;
      EXPECT_EQ(told, 1) << p.name << " reached the printer and told nothing:\n"
                         << Shown(p.boxes).toStdString();
    }
    if (!local) continue;
    for (const BoxRequest& b : p.boxes)
      EXPECT_FALSE(HasEnglish(b.title + QStringLiteral("\n") + b.text)) << p.name << " told in English:\n"
                                                                        << Shown({b}).toStdString();
  }
  EXPECT_GE(reached, 20) << "the table made too few presses that reach the printer";
}

const OneBoxCase kCases[] = {
    {"EnglishGone", "1033", PrinterState::Gone}, {"EnglishSilent", "1033", PrinterState::Silent},
    {"RussianGone", "1049", PrinterState::Gone}, {"RussianSilent", "1049", PrinterState::Silent},
    {"ChineseGone", "2052", PrinterState::Gone}, {"ChineseSilent", "2052", PrinterState::Silent},
};

INSTANTIATE_TEST_SUITE_P(EachState, OneBoxTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace xferwin
