// The system page as start-up and the page button leave it for the start model.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "common/CaseNames.h"

namespace mwtest {
namespace {

using gem_test::PrintTo;  // cases print as their names

struct SystemPageCase {
  const char* name;
  const char* edition;  // OemCo of the edition profile; empty: the one Option.ini names
  const char* folder;   // the edition's folder under LOCALAPPDATA
  const char* model;
  bool aboutHidden;   // about and help buttons and the company text hidden, the groups moved up
  QSize picture;      // Image1 (210 wide outside the about rule's customer and wide-picture lists)
  bool sysParaShown;  // the system-options button
  int sysParaTop;     // its top after the system page was entered
};

class SystemPageTest : public MainWindowTest, public ::testing::WithParamInterface<SystemPageCase> {};

TEST_P(SystemPageTest, FollowsTheModelLists) {
  const SystemPageCase& c = GetParam();
  SaveLastModelPort(c.model, "4", Descriptor(), c.folder);
  TfrmSetTool* form = Start(c.edition);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ComboBox5->currentText(), c.model);
  form->btnT_System->click();

  EXPECT_EQ(form->btnAbout->isHidden() && form->btnHelp->isHidden() && form->lblCI->isHidden(),
            c.aboutHidden);
  EXPECT_EQ(form->gpbCI->y(), c.aboutHidden ? 40 : 80);
  EXPECT_EQ(form->Image1->size(), c.picture);
  EXPECT_EQ(!form->btnSysPara->isHidden(), c.sysParaShown);
  EXPECT_EQ(form->btnSysPara->y(), c.sysParaTop);
}

INSTANTIATE_TEST_SUITE_P(
    Models, SystemPageTest,
    ::testing::Values(
        SystemPageCase{"OnNoList", "", kEditionFolder, "hB8B", false, {210, 124}, true, 120},
        SystemPageCase{"OptionsHidden", "", kEditionFolder, "dW0R", false, {210, 124}, false, 120},
        // kB6S is one letter off kB8W of the options list.
        SystemPageCase{"NearMissOfTheOptionsList", "", kEditionFolder, "kB6S", false, {210, 124}, true, 120},
        // On both about lists: the second one's picture size wins.
        SystemPageCase{"AboutHiddenTallPicture",
                       "gemesok_Dugamun",
                       "PI10025Dugamun/OcUserData/",
                       "DS139",
                       true,
                       {396, 120},
                       false,
                       80},
        SystemPageCase{"OptionsHiddenOnly",
                       "gemesok_Dugamun",
                       "PI10025Dugamun/OcUserData/",
                       "QS10",
                       false,
                       {210, 124},
                       false,
                       120},
        // Raised on entering the page, though hidden at start-up.
        SystemPageCase{"RaisedOnThePage",
                       "gemesok_ZN115",
                       "PI10022ZN115/OcUserData/",
                       "ZN115 PLUS",
                       false,
                       {210, 124},
                       false,
                       80}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mwtest
