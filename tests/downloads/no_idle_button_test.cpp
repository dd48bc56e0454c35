// No button that the user can press does nothing: on every model whose layout differs, every push
// and tool button of the window, its pages and frames that is enabled has an action (a handler on
// one of its signals, a menu, or a default action). The buttons are taken from the window itself.
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <string>

#include "TransferWindowFixture.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"

namespace xferwin {
namespace {

// How many handlers a signal of an object has (QObject keeps the count to itself).
struct Receivers : QObject {
  static int Of(const QObject* o, const char* signal) { return (o->*(&Receivers::receivers))(signal); }
};

bool HasAction(const QAbstractButton* b) {
  if (const auto* push = qobject_cast<const QPushButton*>(b); push && push->menu()) return true;
  if (const auto* tool = qobject_cast<const QToolButton*>(b); tool && (tool->menu() || tool->defaultAction()))
    return true;
  for (const char* signal : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
    if (Receivers::Of(b, signal) > 0) return true;
  return false;
}

class NoIdleButton : public TransferWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
};

TEST_P(NoIdleButton, EveryEnabledButtonHasAnAction) {
  // The model's own port kinds (some offer USB only): the buttons do not depend on the port.
  SaveLastModelPort(GetParam(), "4", Descriptor());
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  SetDownloadServices(std::make_unique<TXferServices>());
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  int checked = 0;
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    const std::string n = b->objectName().toStdString();
    // Check boxes and radio buttons hold a choice that others read; Qt's own buttons are Qt's.
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
    if (n.empty() || n.rfind("qt_", 0) == 0 || n.rfind("Scroll", 0) == 0 || b->isHidden()) continue;
    ++checked;
    if (b->isEnabled()) {
      EXPECT_TRUE(HasAction(b)) << n << " can be pressed but does nothing";
    }
  }
  EXPECT_GE(checked, 40) << "the window offered too few buttons to look at";
  // The rule itself: a button without a handler is found, and one with a handler passes.
  QPushButton idle(form);
  EXPECT_FALSE(HasAction(&idle));
  QObject::connect(&idle, &QPushButton::clicked, form, [] {});
  EXPECT_TRUE(HasAction(&idle));
}

INSTANTIATE_TEST_SUITE_P(Layouts, NoIdleButton,
                         ::testing::Values("hB8B", "tQ1V", "rT2D", "ZN115 PLUS", "MXJ-76KX"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace xferwin
