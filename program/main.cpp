// The program: every library linked, the start-up hooks filled, then the fixed start-up order.
#include <QPointer>

#include "app/ui/FormTestCfg.h"
#include "app/ui/ProgramMain.h"
#include "app/StartupHooks.h"
#include "app/mdlConstLangVar.h"
#include "app/editions/mdlOemClass.h"
#include "downloads/XferServices.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/frm_USBPortSet.h"
#include "parameters/ParameterPageServices.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace {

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
    QWidget* form = CreateMainWindow();
    gPortDialogOwner = form;
    return form;
  };
  // Hidden until the port setup button shows one; they go with their owner.
  gStartupHooks.CreatePortForms = [] {
    CreatePortDialogs(gPortDialogOwner);
    CreateUsbPortChooser(gPortDialogOwner);
  };
  // Last: it wraps the store's freeing hook.
  InstallCmdsDllHooks();
  // The storage queries and listings of the downloads.
  SetDownloadServices(std::make_unique<TXferServices>());
}

}  // namespace

int main(int argc, char** argv) {
  InstallStartupHooks();
  SetParameterServices(MakeParameterPageServices());
  return ProgramMain(argc, argv);
}
