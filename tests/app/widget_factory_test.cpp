// The forms' widget factory: a new control carries its name, its parent and its place; a part that
// adopts places the control the shell made already under that class and name, and makes a new one
// only when there is none.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "app/ui/WidgetFactory.h"
#include "common/CaseNames.h"

namespace {

using gem_test::PrintTo;

TEST(WidgetFactory, ANewControlHasItsNameParentAndPlace) {
  QWidget form;
  QLineEdit* edit = ui::Make<QLineEdit>(&form, "txtFilePath", 103, 70, 420, 22);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->parentWidget(), &form);
  EXPECT_EQ(edit->objectName(), QStringLiteral("txtFilePath"));
  EXPECT_EQ(edit->geometry(), QRect(103, 70, 420, 22));
  // A second call makes a second control, also under a name already there.
  QLineEdit* again = ui::Make<QLineEdit>(&form, QStringLiteral("txtFilePath"), 1, 2, 3, 4);
  EXPECT_NE(again, edit);
  EXPECT_EQ(form.findChildren<QLineEdit*>().size(), 2);
  EXPECT_EQ(edit->geometry(), QRect(103, 70, 420, 22));
}

struct AdoptCase {
  const char* name;
  const char* asked;  // the name the part asks for (the shell made "btnSet", a button, in a tab)
  bool askButton;     // a button is asked for, else a label of that name
  bool adopted;
};

class WidgetFactoryAdopt : public ::testing::TestWithParam<AdoptCase> {};

TEST_P(WidgetFactoryAdopt, PlacesTheShellsControlOrMakesANewOne) {
  const AdoptCase& c = GetParam();
  QWidget form;
  auto* tab = new QWidget(&form);
  auto* shells = new QPushButton(tab);
  shells->setObjectName(QStringLiteral("btnSet"));
  shells->setGeometry(0, 0, 10, 10);

  QWidget* got = c.askButton
                     ? static_cast<QWidget*>(ui::adopt::Make<QPushButton>(&form, c.asked, 5, 6, 70, 26))
                     : static_cast<QWidget*>(ui::adopt::Make<QLabel>(&form, c.asked, 5, 6, 70, 26));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->geometry(), QRect(5, 6, 70, 26));
  EXPECT_EQ(got->objectName(), QString::fromLatin1(c.asked));
  if (c.adopted) {
    EXPECT_EQ(got, shells);
    EXPECT_EQ(got->parentWidget(), tab);
    EXPECT_EQ(form.findChildren<QWidget*>().size(), 2);
  } else {
    EXPECT_NE(got, shells);
    EXPECT_EQ(got->parentWidget(), &form);
    EXPECT_EQ(shells->geometry(), QRect(0, 0, 10, 10));
    EXPECT_EQ(form.findChildren<QWidget*>().size(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WidgetFactoryAdopt,
                         ::testing::Values(AdoptCase{"same_class_and_name", "btnSet", true, true},
                                           AdoptCase{"name_one_letter_off", "btnGet", true, false},
                                           AdoptCase{"name_in_other_case", "btnset", true, false},
                                           AdoptCase{"same_name_other_class", "btnSet", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
