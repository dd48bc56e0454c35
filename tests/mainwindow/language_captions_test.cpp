// The captions of the main window: every control of the caption rule shows the text of its key in
// the current language, after start-up and after each language switch; and no page shows a control
// whose caption is its object name or is left empty.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "CaptionTable.h"
#include "MainWindowFixture.h"
#include "app/LangMessages.h"
#include "app/LangSeam.h"
#include "app/lang_fixture.h"
#include "app/mdlConstLangVar.h"
#include "downloads/files/FilesPage.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/fonts/FontsPage.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/CaptionRule.h"
#include "mainwindow/FunctionTestPage.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/ConsolePage.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterPageServices.h"
#include "printer/mdlDevPrt.h"

namespace mwtest {
namespace {

const QString kMaster = QStringLiteral("UtilityLanguage.ini");

// What a control shows, found the way a user sees it: a tab page's tab text, a group's title, a
// menu item's or any other control's text.
QString ShownCaption(const QObject* o) {
  if (auto* w = qobject_cast<const QWidget*>(o)) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
        const int i = tabs->indexOf(const_cast<QWidget*>(w));
        if (i >= 0) return tabs->tabText(i);
        break;
      }
  }
  if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
  if (auto* m = qobject_cast<const QMenu*>(o)) return m->title();
  return o->property("text").toString();
}

// The window's own control of that name; the port dialogs the window owns have their own labels of
// the same names, which are theirs to caption.
QObject* OnWindow(TfrmSetTool* form, const QString& name) {
  for (QObject* o : form->findChildren<QObject*>(name)) {
    bool own = true;
    for (QObject* p = o; p && p != form; p = p->parent())
      if (auto* w = qobject_cast<QWidget*>(p); w && w->isWindow() && !qobject_cast<QMenu*>(w)) own = false;
    if (own) return o;
  }
  return nullptr;
}

// Chooses a language in the system page's combo as a user does: a key press that activates it.
void ChooseLanguage(TfrmSetTool* form, const QString& id) {
  form->btnT_System->click();
  const int target = form->LangIdList().indexOf(id);
  ASSERT_GE(target, 0) << id.toStdString();
  const bool fromAbove = target > 0;
  {
    const QSignalBlocker block(form->cbbLanguageList);
    form->cbbLanguageList->setCurrentIndex(fromAbove ? target - 1 : target + 1);
  }
  form->cbbLanguageList->setFocus();
  QTest::keyClick(form->cbbLanguageList, fromAbove ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(form->cbbLanguageList->currentIndex(), target);
}

// Stands in for a control that a later page builds: a widget of the kind its name tells, so that
// the rule is seen to reach it by its name alone.
void AddStandIn(TfrmSetTool* form, const QString& name) {
  QObject* made = nullptr;
  if (name.startsWith("mitem")) {
    made = form->PMenuMore->addAction(name);
  } else if (name.startsWith("grp") || name.startsWith("grb") || name.startsWith("gpb")) {
    made = new QGroupBox(name, form->ParamShell()->TestWidgets().pnlConfig);
  } else if (name.startsWith("chk")) {
    made = new QCheckBox(name, form->ParamShell()->TestWidgets().pnlConfig);
  } else if (name.startsWith("rb") || name.startsWith("rdo")) {
    made = new QRadioButton(name, form->ParamShell()->TestWidgets().pnlConfig);
  } else if (name.startsWith("edt")) {
    made = new QLineEdit(name, form->ParamShell()->TestWidgets().pnlConfig);
  } else if (name.startsWith("btn") || name.startsWith("Btn") || name.startsWith("Button") ||
             name == "page2BtnHeight") {
    made = new QPushButton(name, form->ParamShell()->TestWidgets().pnlConfig);
  } else {
    made = new QLabel(name, form->ParamShell()->TestWidgets().pnlConfig);
  }
  made->setObjectName(name);
}

class LanguageCaptionsTest : public MainWindowTest {
 protected:
  // The real parameter page: its controls are captioned by the page itself.
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
  // Language files whose every text is its key, "@" and the language id, so that a text shows where
  // it came from; the language list and its ids stay the shipped ones.
  void WriteTaggedLanguages(const QStringList& ids) {
    const QString shipped = plat::ProgramDir() + "UtilityLanguage_1033.ini";
    const QStringList keys = plat::ReadProfileSectionKeys(shipped, "1033");
    ASSERT_GT(keys.size(), 900);
    for (const QString& id : ids) {
      const QString file = plat::ProgramDir() + PerLanguageFileName(id);
      langtest::Keys values;
      for (const QString& key : keys) {
        const bool kept = key == "cbbLanguageList" || key == "LanguageIDList";
        values.emplace_back(key, kept ? plat::ReadProfileString(file, id, key) : key + "@" + id);
      }
      langtest::WriteIni(programDir + PerLanguageFileName(id), {{id, values}});
    }
  }
  void SaveChoice(const QString& id) {
    ASSERT_TRUE(plat::WriteProfileString(programDir + kMaster, "LanguageCollect", "SettingLanagueId", id));
  }
  TfrmSetTool* StartAndSettle() {
    TfrmSetTool* form = Start();
    if (form) {
      EXPECT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    }
    return form;
  }
  // Every row of the rule whose control exists, with what it shows against what it should.
  static QStringList WrongCaptions(TfrmSetTool* form, const QString& id, bool missingIsWrong) {
    QStringList wrong;
    const auto tagged = [&](const QString& key) { return key + "@" + id; };
    for (const CaptionOf& row : CaptionTable()) {
      QObject* control = OnWindow(form, row.control);
      if (!control) {
        if (missingIsWrong) wrong << row.control + " (missing)";
        continue;
      }
      QString expected = ExpectedCaption(row, tagged);
      // The model application numbers the two basic tabs after the language step.
      if (row.control == QLatin1String("tabComSet")) expected += " 1/2";
      if (row.control == QLatin1String("tabComSet2")) expected += " 2/2";
      const QString shown = ShownCaption(control);
      if (shown != expected) wrong << row.control + ": \"" + shown + "\" instead of \"" + expected + "\"";
    }
    return wrong;
  }
};

// Every text of the window that still comes from the language left: captions, tab texts, list
// items and tips of every control the window holds, whoever captions it.
QStringList StaleTexts(TfrmSetTool* form, const QString& otherId) {
  const QString tag = "@" + otherId;
  QStringList stale;
  const auto check = [&](const QObject* o, const QString& what, const QString& text) {
    if (text.contains(tag)) stale << o->objectName() + " " + what + ": " + text;
  };
  QList<QWidget*> widgets = form->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (w->window() != form && !qobject_cast<QMenu*>(w)) continue;
    check(w, "caption", ShownCaption(w));
    check(w, "tip", w->toolTip());
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) check(w, QString("tab %1").arg(i), tabs->tabText(i));
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) check(w, QString("item %1").arg(i), combo->itemText(i));
  }
  for (QAction* a : form->findChildren<QAction*>()) check(a, "action", a->text());
  return stale;
}

TEST_F(LanguageCaptionsTest, EveryControlOfTheRuleShowsItsKeyAndASwitchLeavesNoStaleText) {
  // No printer detected yet in this process: an earlier test's generation does not count.
  SetCmdGeneration(0);
  SaveLastModelPort("hB8B", "4", Descriptor());
  WriteTaggedLanguages({"2052", "1049"});
  SaveChoice("2052");
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gLangId, "2052");
  const QStringList atStart = WrongCaptions(form, "2052", false);
  EXPECT_TRUE(atStart.isEmpty()) << atStart.join("\n").toStdString();
  EXPECT_TRUE(form->windowTitle().startsWith("Caption@2052  ")) << form->windowTitle().toStdString();
  // The first language step ran before any printer was detected: no logo kind yet.
  EXPECT_EQ(form->ScreenFiles().TestWidgets().screenKind->count(), 1);

  // The controls that later pages build get their captions at the next language step.
  for (const CaptionOf& row : CaptionTable())
    if (!OnWindow(form, row.control)) AddStandIn(form, row.control);
  auto* cutter = qobject_cast<QComboBox*>(OnWindow(form, "cmbCutterType"));
  auto* buzzer = qobject_cast<QComboBox*>(OnWindow(form, "cmbBuzzerVolume"));
  ASSERT_NE(cutter, nullptr);
  ASSERT_NE(buzzer, nullptr);
  QTreeWidget* fonts = form->Fonts().TestWidgets().lvFonts;
  ASSERT_NE(fonts, nullptr);

  const struct {
    const char* id;
    const char* otherId;
  } steps[] = {{"1049", "2052"}, {"2052", "1049"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.id);
    ChooseLanguage(form, step.id);
    const QString id = QString::fromLatin1(step.id);
    ASSERT_EQ(gLangId, id);
    const QStringList wrong = WrongCaptions(form, id, true);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
    const auto t = [&](const char* key) { return QString::fromLatin1(key) + "@" + id; };
    EXPECT_EQ(cutter->itemText(0), t("lblCutter_Full"));
    EXPECT_EQ(cutter->itemText(1), t("lblCutter_Half"));
    ASSERT_EQ(buzzer->count(), 4);
    EXPECT_EQ(buzzer->itemText(3), t("cmbBuzzerVolume4"));
    EXPECT_EQ(form->Fonts().TestWidgets().cmbFontID->itemText(0), t("cmbLakeBoart1"));
    EXPECT_EQ(form->Fonts().TestWidgets().cmbFontID->itemText(1), t("cmbLakeBoart2"));
    EXPECT_EQ(fonts->headerItem()->text(1), t("lvFontsItem2"));
    // hB8B answered as generation 2 by now: the logo kind is offered too.
    ASSERT_EQ(form->ScreenFiles().TestWidgets().screenKind->count(), 2);
    EXPECT_EQ(form->ScreenFiles().TestWidgets().screenKind->itemText(1), t("FormScreen_pct2"));
    EXPECT_EQ(form->ScreenFiles().TestWidgets().cmbDFUType->itemText(0), t("cmbDFUType_Item2"));
    EXPECT_EQ(form->ScreenFiles().TestWidgets().cmbDFUType->count(), 2)
        << "hB8B has no third firmware method";
    EXPECT_EQ(form->MsgPrintCfgSame(), t("PrintCfgSame"));
    EXPECT_EQ(form->TxtBtVersion(), t("Lang_Word_bt_version"));
    EXPECT_EQ(form->PortAutoUsbCaption(), t("Lang_AutoUSB"));
    EXPECT_EQ(gTxt_ProgressInfo, t("ProgressInfo"));
    EXPECT_EQ(gTxt_Err_OpenPort, t("_Err_OpenPort")) << "the common messages are reloaded";
    EXPECT_EQ(gGlobalVar->ErrorCaption, t("_MSG_Title_Error"));
    EXPECT_EQ(gKotugiVar->LangSection, id);
    EXPECT_FALSE(form->windowTitle().contains(QString::fromLatin1(step.otherId)));
    const QStringList stale = StaleTexts(form, QString::fromLatin1(step.otherId));
    EXPECT_TRUE(stale.isEmpty()) << stale.join("\n").toStdString();
  }
}

// Whatever model applies its rules last, every caption the parameter page shows comes from the
// chosen language: a model rule with a text of its own would show it in every language.
class LanguageModelCaptionsTest : public LanguageCaptionsTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageModelCaptionsTest, EveryShownCaptionOfTheParameterPageFollowsTheLanguage) {
  WriteTaggedLanguages({"1049"});
  SaveChoice("1049");
  SaveLastModelPort(GetParam(), "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(gLangId, "1049");
  // A model of another edition is chosen as a user does, from the list.
  const QString model = QString::fromLatin1(GetParam());
  if (form->ComboBox5->findText(model) < 0) form->ComboBox5->addItem(model);
  if (form->ComboBox5->currentText() != model) {
    const int target = form->ComboBox5->findText(model);
    form->ComboBox5->setCurrentIndex(target > 0 ? target - 1 : target + 1);
    form->ComboBox5->setFocus();
    QTest::keyClick(form->ComboBox5, target > 0 ? Qt::Key_Down : Qt::Key_Up);
  }
  ASSERT_EQ(form->ComboBox5->currentText(), model);
  QWidget* page = form->ParamShell()->Panel();
  QTabWidget* tabs = form->ParamShell()->TestWidgets().stbSS;
  // The page's own row and each tab the model shows, as the user would see it opened.
  QList<QWidget*> areas{page};
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i)) areas << tabs->widget(i);
  QStringList foreign;
  int captions = 0;
  for (QWidget* area : areas) {
    for (QWidget* w : area->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(area) || (area == page && tabs->isAncestorOf(w))) continue;
      // Edits and lists hold values; captions are labels, boxes and buttons.
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QGroupBox*>(w))
        continue;
      const QString shown = ShownCaption(w);
      if (shown.isEmpty()) continue;
      ++captions;
      if (!shown.contains("@1049")) foreign << w->objectName() + ": " + shown;
    }
  }
  EXPECT_GT(captions, 40);
  EXPECT_TRUE(foreign.isEmpty()) << foreign.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, LanguageModelCaptionsTest,
                         ::testing::Values("hB8B", "tQ1V", "rT2D", "gM5Z", "hN9Z", "ZN115 PLUS", "qG550 Plus",
                                           "MXJ-76KX"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The pages that caption their own controls leave none of them to the window's rule by name: a row
// of the rule naming one would set it again in the window's order, and a renamed control would
// silently lose the row. Every named control the pages show is enumerated from the window itself.
TEST_F(LanguageCaptionsTest, TheRuleNamesNoControlOfAPageThatCaptionsItsOwn) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  QSet<QString> ruled;
  for (const TCaptionRow& row : CaptionRuleRows())
    for (const QString& name : QString::fromLatin1(row.controls).split(' ', Qt::SkipEmptyParts))
      ruled << name;
  ASSERT_TRUE(ruled.contains("grbPrinterInfo")) << "the rule still captions the printer panel";
  const QList<QWidget*> panels{form->ParamShell()->TestWidgets().pnlConfig,
                               form->FunctionTest().Panel(),
                               form->Console()->Panel(),
                               form->Fonts().Panel(),
                               form->Files().Panel(),
                               form->Firmware().Panel()};
  QStringList named;
  for (QWidget* panel : panels) {
    ASSERT_NE(panel, nullptr);
    for (QWidget* control : panel->findChildren<QWidget*>()) {
      // The hosted OTA frame is captioned by its own language step.
      if (control->objectName().isEmpty() || control->objectName().startsWith("qt_") ||
          (form->OtaFrame() && form->OtaFrame()->isAncestorOf(control)))
        continue;
      if (ruled.contains(control->objectName())) named << control->objectName();
    }
  }
  EXPECT_TRUE(named.isEmpty()) << named.join(' ').toStdString();
}

// The caption of every visible control is there in the shipped files: walking each
// page in three languages, no caption is a control's own name, and none of the rule is empty.
class LanguagePagesTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
};

TEST_P(LanguagePagesTest, NoVisibleControlShowsItsNameOrAnEmptyCaption) {
  const QString id = QString::fromLatin1(GetParam());
  SaveLastModelPort("hB8B", "4", Descriptor());
  ASSERT_TRUE(plat::WriteProfileString(programDir + kMaster, "LanguageCollect", "SettingLanagueId", id));
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  ASSERT_EQ(gLangId, id);

  QSet<QString> captioned;
  for (const CaptionOf& row : CaptionTable()) captioned.insert(row.control);
  QStringList wrong;
  const auto check = [&](const QString& name, const QString& caption) {
    if (name.isEmpty()) return;
    if (caption == name) wrong << name + " shows its name";
    if (captioned.contains(name) && caption.trimmed().isEmpty()) wrong << name + " is empty";
  };
  const auto walk = [&](QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
      if (!w->isVisibleTo(form)) continue;
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
          if (tabs->isTabVisible(i)) check(tabs->widget(i)->objectName(), tabs->tabText(i));
        continue;
      }
      const bool showsText = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QGroupBox*>(w) || qobject_cast<TPanel*>(w) ||
                             (qobject_cast<QLineEdit*>(w) && captioned.contains(w->objectName()));
      if (showsText) check(w->objectName(), ShownCaption(w));
    }
  };

  EXPECT_FALSE(form->windowTitle().trimmed().isEmpty());
  walk(form->pnlPrinter);
  walk(form->tlbUtility->isVisibleTo(form) ? static_cast<QWidget*>(form->tlbUtility) : form->pnlUtility);
  for (QAction* a : form->PMenuMore->actions())
    if (a->isVisible() && !a->isSeparator()) check(a->objectName(), a->text());
  for (QToolButton* page : {form->btnT_Config, form->btnT_Fonts, form->btnT_Files, form->btnT_Test,
                            form->btnT_CT, form->btnT_DFU, form->btnT_DownFontLib, form->btnT_System}) {
    form->TBClick(page);
    QWidget* shown = form->CurrentPage();
    if (!shown) continue;
    // Every tab of the page's tab controls in turn.
    QList<QTabWidget*> tabControls = shown->findChildren<QTabWidget*>();
    if (tabControls.isEmpty()) walk(shown);
    for (QTabWidget* tabs : tabControls)
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        walk(shown);
      }
  }
  wrong.removeDuplicates();
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguagePagesTest, ::testing::Values("1033", "2052", "1049"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

// Every text the window reads in its language is there: start-up and a page tour in each of the
// nine languages, with a recorder on the reads of the per-language files.
class LanguageReadsTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
};

TEST_P(LanguageReadsTest, NoKeyTheWindowReadsIsMissingOrEmpty) {
  const QString id = QString::fromLatin1(GetParam());
  SaveLastModelPort("hB8B", "4", Descriptor());
  ASSERT_TRUE(plat::WriteProfileString(programDir + kMaster, "LanguageCollect", "SettingLanagueId", id));
  QStringList empty;
  int reads = 0;
  const QString ownFile = PerLanguageFileName(id);
  const LangReadRecorder previous = SetLangReadRecorder(
      [&](const QString& path, const QString& section, const QString& key, const QString& text) {
        if (!path.endsWith(ownFile) || section != id) return;
        ++reads;
        if (text.isEmpty()) empty << key;
      });
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  for (QToolButton* page : {form->btnT_Config, form->btnT_Fonts, form->btnT_Files, form->btnT_Test,
                            form->btnT_CT, form->btnT_DFU, form->btnT_DownFontLib, form->btnT_System})
    form->TBClick(page);
  SetLangReadRecorder(previous);
  EXPECT_EQ(gLangId, id);
  EXPECT_GT(reads, 1000) << "the preloaded texts twice and the window's own";
  empty.removeDuplicates();
  EXPECT_TRUE(empty.isEmpty()) << empty.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageReadsTest,
                         ::testing::Values("2052", "1033", "1028", "1036", "1034", "1049", "1041", "1046",
                                           "1042"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

// The window caption by the edition's caption style, its version choice, its suffix and the debug
// mode; a style the table does not know is the plain style.
TEST_F(MainWindowTest, TheWindowCaptionFollowsTheEditionsCaptionStyle) {
  // No printer answers: the port probe of the model application (which has a debug title of its
  // own) ends at its failed open, so the title is the language step's.
  uint16_t deadPort = 0;
  {
    vprinter::VirtualPrinter gone;
    deadPort = gone.listenTcp(0);
  }
  SaveLastModelPort("hB8B", "4", QStringLiteral("NET,127.0.0.1,%1").arg(deadPort));
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  TOemClass* edition = gGlobalVar->EditionProfile.get();
  ASSERT_NE(edition, nullptr);
  const auto T = [](const char* key) {
    return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
  };
  const QString caption = T("Caption");
  const QString shipped = ReadLangString(gLangFileName, QString::fromLatin1(kLangSectionGlobal), "_Version");
  const QString byLanguage = LangText("Lang_All_00210171_12");
  const QString part = LangText("Lang_CaptionPartComp");
  ASSERT_FALSE(caption.isEmpty());
  ASSERT_FALSE(shipped.isEmpty());
  const QString debug = " (" + gGlobalVar->ToolType + " " + gGlobalVar->OemCo + ")";
  struct Case {
    const char* name;
    int style;
    int versionUse;
    int nameFromLanguage;
    const char* suffix;
    bool debug;
    QString expected;
  };
  for (const Case& c : {
           Case{"plain", 0, 0, 0, "", false, caption + "  " + shipped},
           Case{"plain, own version", 0, 1, 0, "", false, caption + "  9.8.7"},
           Case{"version flag 2 is no flag", 0, 2, 0, "", false, caption + "  " + shipped},
           Case{"style 1", 1, 0, 0, "", false, caption + "  " + shipped},
           Case{"style 1, suffix", 1, 1, 0, "OEM", false, caption + "  9.8.7  (OEM)"},
           Case{"style 1, name from the language", 1, 0, 1, "OEM", false,
                byLanguage + "  " + shipped + "  (OEM)"},
           Case{"style 2", 2, 1, 1, "OEM", false, caption + "  9.8.7  " + part},
           Case{"unknown style", 3, 0, 1, "OEM", false, caption + "  " + shipped},
           Case{"plain, debug", 0, 0, 0, "", true, caption + "  " + shipped + debug},
           Case{"style 2, debug", 2, 0, 0, "", true, caption + "  " + shipped + "  " + part + debug},
       }) {
    SCOPED_TRACE(c.name);
    edition->CaptionStyle = c.style;
    edition->VersionUse = c.versionUse;
    edition->Version = "9.8.7";
    edition->CaptionNameFromLanguage = c.nameFromLanguage;
    edition->CaptionSuffix = QString::fromLatin1(c.suffix);
    SetDebugMode(c.debug);
    form->ApplyLanguage();
    EXPECT_EQ(form->windowTitle(), c.expected);
  }
  SetDebugMode(false);
}

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

// The pieces of a text that a wrapped line cannot break: words between blanks, and in Chinese and
// Japanese each run the line breaker keeps together (it breaks between their characters).
QStringList UnbreakablePieces(const QString& text) {
  QStringList pieces;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  int start = 0;
  for (int end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    const QString piece = text.mid(start, end - start).trimmed();
    if (!piece.isEmpty()) pieces << piece;
    start = end;
  }
  return pieces;
}

// What a shown caption needs beyond its text, measured here on its own terms: a check or radio
// button's indicator, a few pixels of a push button's frame.
QString CaptionTooWide(QWidget* w) {
  const QFontMetrics fm(w->font());
  const auto widest = [&](const QString& text) {
    int most = 0;
    for (const QString& line : text.split('\n')) most = std::max(most, fm.horizontalAdvance(line));
    return most;
  };
  const auto plain = [](QString text) { return text.replace("&&", "\x01").remove('&').replace('\x01', '&'); };
  const auto report = [&](const QString& text, int need, int room) {
    return need > room ? QString("%1 \"%2\": %3 > %4").arg(w->objectName(), text).arg(need).arg(room)
                       : QString();
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->text().isEmpty() || Qt::mightBeRichText(label->text())) return {};
    const int room = label->contentsRect().width() - 2 * label->margin();
    if (!label->wordWrap()) return report(label->text(), widest(label->text()), room);
    for (const QString& word : UnbreakablePieces(label->text()))
      if (QString r = report(word, fm.horizontalAdvance(word), room); !r.isEmpty()) return r;
    return {};
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    const QString title = plain(group->title());
    return title.isEmpty() ? QString() : report(title, fm.horizontalAdvance(title), group->width());
  }
  auto* button = qobject_cast<QAbstractButton*>(w);
  if (!button || plain(button->text()).isEmpty()) return {};
  const QString text = plain(button->text());
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    const int indicator = w->style()->pixelMetric(
        qobject_cast<QRadioButton*>(w) ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
        nullptr, w);
    return report(text, widest(text) + indicator, w->width());
  }
  if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->toolButtonStyle() != Qt::ToolButtonTextOnly)
    return {};
  if (w->property("wordWrap").toBool()) {
    for (const QString& word : UnbreakablePieces(text))
      if (QString r = report(word, fm.horizontalAdvance(word) + 4, w->width()); !r.isEmpty()) return r;
    const QRect need = fm.boundingRect(QRect(0, 0, w->width() - 4, 10000), Qt::TextWordWrap, text);
    return report(text + " (height)", need.height(), w->height());
  }
  return report(text, widest(text) + 4, w->width());
}

// Every caption the window shows fits its control: every page and every tab of it, in each of
// the languages the edition offers, on one window.
TEST_F(MainWindowTest, EveryShownCaptionFitsItsControlInEveryLanguage) {
  SetParameterServices(MakeParameterPageServices());
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  form->show();
  // The nine languages of the language files, also those this edition's list does not offer.
  const QStringList ids = {"1033", "2052", "1028", "1036", "1034", "1049", "1041", "1046", "1042"};
  QStringList wrong;
  const auto walk = [&](QWidget* root, const QString& where) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->window() != form) continue;
      const QString r = CaptionTooWide(w);
      if (!r.isEmpty()) wrong << gLangId + " " + where + ": " + r;
    }
  };
  for (const QString& id : ids) {
    if (form->LangIdList().contains(id)) {
      ChooseLanguage(form, id);
    } else {
      gLangId = id;
      gConstLangV->SetLanguageId(id);
      gConstLangV->LoadAllTexts();
      form->ApplyLanguage();
    }
    ASSERT_EQ(gLangId, id);
    walk(form->pnlPrinter, "printer panel");
    for (QToolButton* page : {form->btnT_Config, form->btnT_Fonts, form->btnT_Files, form->btnT_Test,
                              form->btnT_CT, form->btnT_DFU, form->btnT_System}) {
      form->TBClick(page);
      QWidget* shown = form->CurrentPage();
      if (!shown) continue;
      const QList<QTabWidget*> tabControls = shown->findChildren<QTabWidget*>();
      if (tabControls.isEmpty()) walk(shown, page->objectName());
      for (QTabWidget* tabs : tabControls)
        for (int i = 0; i < tabs->count(); ++i) {
          tabs->setCurrentIndex(i);
          walk(shown, page->objectName() + "/" + tabs->widget(i)->objectName());
        }
    }
  }
  wrong.removeDuplicates();
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " captions do not fit:\n" << wrong.join("\n").toStdString();
}

}  // namespace
}  // namespace mwtest
