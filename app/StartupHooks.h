#pragma once
// The start-up and shutdown steps whose objects live in libraries above app (the language object,
// the edition profile, the session store, the main window, the port dialogs, the command plug-in,
// the developer windows). app calls them through this one registry; the program's main.cpp, which
// links every library, fills it. An empty member means the step does nothing. Tests fill members
// with recorders to observe the order of the steps.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QWidget;
class TGlobalVar;
class TOemClass;

struct StartupHooks {
  // Start-up, in the order ProgramMain calls them.
  std::function<void()> CreateConstLangV;
  // Creates the edition profile for the pair; the shared_ptr carries its own deleter, so app can
  // free a profile whose class it does not know.
  std::function<std::shared_ptr<TOemClass>(const QString& toolType, const QString& oemCo)>
      CreateEditionProfile;
  // Debug mode only, while the edition pair is read: the edition dialog's (toolType, oemCo).
  std::function<std::pair<QString, QString>()> ShowEditionConfigDialog;
  std::function<void()> CreateKotugiVar;
  // Returns the application's main window (deleted by ProgramMain once the message loop ends).
  std::function<QWidget*()> CreateMainForm;
  std::function<void()> CreatePortForms;

  // The command plug-in, called by the global state itself (constructor, destructor, queries).
  std::function<void(TGlobalVar& globalVar)> InitCmdsDll;
  std::function<void(TGlobalVar& globalVar)> UninitCmdsDll;
  std::function<int32_t(const QString& number)> GetPermissionByNo;

  // Shutdown, in the order FreeGlobalObjects calls them.
  std::function<void()> FreeFormCommands;
  std::function<void()> FreeTestMainForm;
  std::function<void()> FreeKotugiVar;
  std::function<void()> FreeConstLangV;

  // Told the name of every start-up and shutdown step just before it runs (also the steps that
  // app does itself), so the order can be observed.
  std::function<void(const char* step)> StepTrace;
};

// The one registry; filled before ProgramMain runs.
extern StartupHooks gStartupHooks;

// Names the step to StepTrace, when one is installed.
void TraceStartupStep(const char* step);
