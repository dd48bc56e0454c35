#include "app/ui/ProgramMain.h"

#include "app/BoxSink.h"

#include "app/ui/BoxDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "app/Gdiplus.h"
#include "app/GuardedCall.h"
#include "app/StartupHooks.h"
#include "app/UiWaits.h"
#include "app/WorkerStop.h"
#include "app/mdlConstVar.h"
#include "app/mdlGlobalCmdsVar.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"


void TraceStartupStep(const char* step) {
  if (gStartupHooks.StepTrace) gStartupHooks.StepTrace(step);
}

namespace {
QPointer<QWidget> gMainForm;

void RunHook(const char* step, const std::function<void()>& hook) {
  TraceStartupStep(step);
  if (hook) hook();
}
}  // namespace

void CreateMainForm() {
  TraceStartupStep("CreateMainForm");
  if (gStartupHooks.CreateMainForm) gMainForm = gStartupHooks.CreateMainForm();
}

void CreatePortForms() {
  RunHook("CreatePortForms", gStartupHooks.CreatePortForms);
}

QWidget* RunStartUpSteps(const QStringList& arguments) {
  TraceStartupStep("InitAppSwitches");
  InitAppSwitches(arguments);

  TraceStartupStep("CreateGlobalFunc");
  CreateGlobalFunc();
  TraceStartupStep("CreateConstVar");
  CreateConstVar();

  // Debug mode needs the first marker and an OK; the second marker alone never turns it on.
  TraceStartupStep("CreateGlobalVar");
  if (DebugMarkerExists()) {
    if (gGlobalFunc->Confirm(QStringLiteral("Enter DMode?"))) {
      CreateGlobalVar(1, 1);
      gDModeAnswer = 1;
    } else {
      CreateGlobalVar(1, 0);
      gDModeAnswer = 0;
    }
    gDModeAsked = 1;
  } else {
    CreateGlobalVar(0, 0);
  }

  RunHook("CreateConstLangV", gStartupHooks.CreateConstLangV);

  TraceStartupStep("CreateEditionProfile");
  gGlobalVar->CreateEditionProfile(gGlobalVar->ToolType, gGlobalVar->OemCo);

  TraceStartupStep("CreateWaitingForm");
  gGlobalVar->CreateWaitingForm();

  TraceStartupStep("CreateGlobalCmdsVar");
  CreateGlobalCmdsVar();
  RunHook("CreateKotugiVar", gStartupHooks.CreateKotugiVar);

  CreateMainForm();
  CreatePortForms();
  return gMainForm;
}

void FreeGlobalObjects() {
  try {
    RunHook("FreeFormCommands", gStartupHooks.FreeFormCommands);
    RunHook("FreeTestMainForm", gStartupHooks.FreeTestMainForm);
    RunHook("FreeKotugiVar", gStartupHooks.FreeKotugiVar);
    RunHook("FreeConstLangV", gStartupHooks.FreeConstLangV);
    TraceStartupStep("FreeGlobalCmdsVar");
    FreeGlobalCmdsVar();
    TraceStartupStep("FreeGlobalVar");
    FreeGlobalVar();
    TraceStartupStep("FreeGlobalFunc");
    FreeGlobalFunc();
    TraceStartupStep("FreeConstVar");
    FreeConstVar();
    TraceStartupStep("DoneAppSwitches");
    DoneAppSwitches();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("ERRNO:20200909_102701,") + e.what());
  }
}

namespace {
// Longer than any chain of port time-outs a worker left behind can still be in.
constexpr int kProgramEndWorkerWaitMs = 15000;
}  // namespace

int ProgramMain(int argc, char** argv) {
  // The unit initialisations (gPermissionValue starts at 0 by its definition).
  InitGdiplusUnit();
  int result = 1;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gemesok Utility"));
    InstallDialogBoxes();
    // From here on a wait for the printer on the UI thread keeps the window answering.
    const TResponsiveWaits waits;

    QPointer<QWidget> mainForm;
    if (Guarded("ProgramMain", [&] { mainForm = RunStartUpSteps(QCoreApplication::arguments()); })) {
      result = mainForm ? app.exec() : 0;
      // A worker still running from here on finds nobody to answer its boxes.
      EndWorkerBoxes();
      // The main window's destroy step frees the shared objects (FreeGlobalObjects), or leaves them
      // to a worker its stops left behind, which this waits for before the program ends.
      delete mainForm.data();
      FinishDetachedWorkers(kProgramEndWorkerWaitMs);
    }
  }
  // The unit finalisations.
  GdiplusShutdown();
  return result;
}
