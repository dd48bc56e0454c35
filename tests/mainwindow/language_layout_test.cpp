// Layouts that follow the language and the model: the page buttons and the window's width per
// language, the one centring, the parameter page's button row, and the command-language name maps.
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "common/CaseNames.h"
#include "downloads/screens/ScreenFiles.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"

namespace mwtest {
namespace {

struct ButtonRowCase {
  const char* name;
  const char* langId;
  const char* hiddenButton;  // a big button hidden first ("" for none)
  bool panel;                // the big-button panel instead of the tool bar
  std::vector<int> lefts;    // of the visible big buttons, in page order
  int clientWidth;
};

TEST_F(MainWindowTest, PageButtonsAndWidthFollowTheLanguageAndTheWindowIsCentredOnce) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  // Centred by the first layout, at the width and height it gave.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form->pos(),
            QPoint(screen.x() + (screen.width() - 842) / 2, screen.y() + (screen.height() - 578) / 2));
  form->move(5, 7);

  const ButtonRowCase cases[] = {
      {"Russian", "1049", "", true, {0, 97, 194, 291, 412, 533, 626, 843}, 941},
      // Without the fonts button the others close up and the row fits the standard width.
      {"RussianFontsHidden", "1049", "btnT2_Fonts", true, {0, 97, 194, 315, 436, 529, 746}, 842},
      {"Portuguese", "1046", "", true, {0, 157, 254, 399, 520, 641, 714, 823}, 901},
      {"Chinese", "2052", "", false, {}, 842},
      {"English", "1033", "", false, {}, 842},
      {"Unknown", "1031", "", false, {}, 842},
  };
  for (const ButtonRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (QToolButton* b : {form->btnT2_Config, form->btnT2_Fonts, form->btnT2_Files, form->btnT2_Test,
                           form->btnT2_CT, form->btnT2_DFU, form->btnT2_DownFontLib, form->btnT2_System})
      b->setVisible(b->objectName() != QLatin1String(c.hiddenButton));
    gLangId = c.langId;
    form->LayoutByLanguage();
    EXPECT_EQ(form->pnlUtility->isVisibleTo(form), c.panel);
    EXPECT_EQ(form->tlbUtility->isVisibleTo(form), !c.panel);
    if (c.panel) {
      std::vector<int> lefts;
      for (QToolButton* b : form->pnlUtility->findChildren<QToolButton*>())
        if (!b->isHidden()) lefts.push_back(b->x());
      std::sort(lefts.begin(), lefts.end());
      EXPECT_EQ(lefts, c.lefts);
    }
    EXPECT_EQ(form->size(), QSize(c.clientWidth, 578));
    EXPECT_EQ(form->pos(), QPoint(5, 7)) << "centred only once";
    EXPECT_EQ(form->pnlPrinter->y(), 92);
    EXPECT_EQ(form->ParamShell()->TestWidgets().pnlConfig->geometry(),
              QRect(189, 92, c.clientWidth - 189, form->ParamShell()->TestWidgets().pnlConfig->height()));
    EXPECT_EQ(form->ParamShell()->TestWidgets().stbSS->width(), c.clientWidth - 189);
  }
}

using gem_test::PrintTo;  // cases print as their names

struct ParameterRowCase {
  const char* name;
  const char* edition;
  const char* folder;
  const char* model;
  const char* langId;
  int set, get, load, save;  // lefts
  int top;
  bool labels;  // the two captions and the divider shown
  int label35, label36, divider;
  bool more;  // the model's More button shown, after the layout as before it
};

// The parameter page on the window: its own rules (the clock button's among them) apply with the model.
class ParameterRowTest : public MainWindowTest, public ::testing::WithParamInterface<ParameterRowCase> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
};

TEST_P(ParameterRowTest, TheButtonRowFollowsTheModelAndTheLanguage) {
  const ParameterRowCase& c = GetParam();
  SaveLastModelPort(c.model, "4", Descriptor(), c.folder);
  TfrmSetTool* form = Start(c.edition);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ComboBox5->currentText(), c.model);
  gLangId = c.langId;
  form->LayoutParameterPage();
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnSet->x(), c.set);
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnGet->x(), c.get);
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnLoad->x(), c.load);
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnSave->x(), c.save);
  for (QPushButton* b : {form->ParamShell()->TestWidgets().btnSet, form->ParamShell()->TestWidgets().btnGet,
                         form->ParamShell()->TestWidgets().btnLoad, form->ParamShell()->TestWidgets().btnSave,
                         form->ParamShell()->TestWidgets().btnScreen}) {
    EXPECT_EQ(b->y(), c.top) << b->objectName().toStdString();
    EXPECT_EQ(b->height(), 31);
  }
  QWidget* label35 = form->findChild<QWidget*>("Label35");
  QWidget* label36 = form->findChild<QWidget*>("Label36");
  QWidget* divider = form->findChild<QWidget*>("Panel4");
  EXPECT_EQ(!label35->isHidden(), c.labels);
  EXPECT_EQ(!label36->isHidden(), c.labels);
  EXPECT_EQ(!divider->isHidden(), c.labels);
  EXPECT_EQ(!form->ParamShell()->TestWidgets().btnMore->isHidden(), c.more);
  // Hidden by the start-up, then shown by the model's clock rule (hB8B has no display); the
  // big-button model's layout hides it again.
  EXPECT_EQ(form->ParamShell()->TestWidgets().btnRTC->isHidden(), c.labels);
  if (c.labels) {
    EXPECT_EQ(label35->pos(), QPoint(c.label35, 400));
    EXPECT_EQ(label36->pos(), QPoint(c.label36, 400));
    EXPECT_EQ(divider->x(), c.divider);
    EXPECT_EQ(divider->width(), 2);
    EXPECT_TRUE(form->ParamShell()->TestWidgets().Button9->isHidden());
    EXPECT_TRUE(form->txtNO->isHidden());
  }
  // The firmware methods: two, and the third for its model only.
  EXPECT_EQ(form->ScreenFiles().TestWidgets().cmbDFUType->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ParameterRowTest,
    // Outside factory mode no model has the More button: the layout (again at a language switch)
    // leaves it as the model's rule decided.
    ::testing::Values(ParameterRowCase{"AnyModel", "", kEditionFolder, "hB8B", "1033", 0, 93, 182, 271, 393,
                                       false, 0, 0, 0, false},
                      // The divider sits midway between the save button's right edge (159 + 88) and 408.
                      ParameterRowCase{"Zn115", "gemesok_ZN115", "PI10022ZN115/OcUserData/", "ZN115 PLUS",
                                       "1033", 503, 408, 64, 159, 430, true, 64, 408, 328, false},
                      ParameterRowCase{"Zn115Portuguese", "gemesok_ZN115", "PI10022ZN115/OcUserData/",
                                       "ZN115 PLUS", "1046", 516, 418, 84, 182, 430, true, 99, 433, 344,
                                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, CommandLanguageNamesMapBothWays) {
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  const struct {
    const char* in;
    const char* ui;       // PrinterLangToUiName
    const char* printer;  // UiLangToPrinterName
  } cases[] = {{"tsc", "TSPL", "tsc"},  {"TSC", "TSPL", "TSC"},  {"tspl", "tspl", "TSC"},
               {"TSPL", "TSPL", "TSC"}, {"EPL", "EPL", "EPL"},   {"zpl", "ZPL", "ZPL"},
               {"DPL", "DPL", "DPL"},   {"TSC ", "TSC ", "TSC "}};
  for (const auto& c : cases) {
    QString ui, printer;
    form->PrinterLangToUiName(c.in, ui);
    form->UiLangToPrinterName(c.in, printer);
    EXPECT_EQ(ui, c.ui) << c.in;
    EXPECT_EQ(printer, c.printer) << c.in;
  }
}

}  // namespace
}  // namespace mwtest
