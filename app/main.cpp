// The program: every library linked, the start-up hooks filled, then the fixed start-up order.
#include <QLabel>
#include <QPointer>

#include "app/FormTestCfg.h"
#include "app/GuardedCall.h"
#include "app/ProgramMain.h"
#include "app/StartupHooks.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlOemClass.h"
#include "printer/PortDialogs.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Stands in for the main window until it exists: like it, its destroy step frees the shared objects.
class PlaceholderMainForm : public QLabel {
 public:
  PlaceholderMainForm() : QLabel(QStringLiteral("gemesok Utility")) {
    setObjectName(QStringLiteral("frmSetTool"));
    setAlignment(Qt::AlignCenter);
    resize(480, 200);
  }
  ~PlaceholderMainForm() override {
    Guarded("frmSetTool.FormDestroy", [] { FreeGlobalObjects(); });
  }
};

QPointer<QWidget> gPortDialogOwner;

void InstallStartupHooks() {
  gStartupHooks.CreateConstLangV = [] { CreateConstLangV(); };
  gStartupHooks.FreeConstLangV = [] { FreeConstLangV(); };
  gStartupHooks.CreateEditionProfile = [](const QString& toolType, const QString& oemCo) {
    return std::shared_ptr<TOemClass>(CreateEditionProfileFor(toolType, oemCo));
  };
  gStartupHooks.ShowEditionConfigDialog = [] { return ShowEditionConfigDialog(); };
  gStartupHooks.CreateKotugiVar = [] { CreateKotugiVar(); };
  gStartupHooks.FreeKotugiVar = [] { FreeKotugiVar(); };
  gStartupHooks.CreateMainForm = []() -> QWidget* {
    auto* form = new PlaceholderMainForm();
    form->show();
    gPortDialogOwner = form;
    return form;
  };
  // Hidden until the port setup button shows one; they go with their owner.
  gStartupHooks.CreatePortForms = [] { CreatePortDialogs(gPortDialogOwner); };
  // Last: it wraps the store's freeing hook.
  InstallCmdsDllHooks();
}

}  // namespace

int main(int argc, char** argv) {
  InstallStartupHooks();
  return ProgramMain(argc, argv);
}
