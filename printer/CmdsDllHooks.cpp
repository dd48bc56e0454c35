// The global state's plug-in operations (InitCmdsDll, UninitCmdsDll, GetPermissionByNo) reach the
// binding through the start-up hooks: app cannot link printer/.
#include "app/StartupHooks.h"
#include "app/mdlGlobalVar.h"
#include "printer/mdlCmdsDll.h"

TCmdsStartupSettings CmdsStartupSettingsOf(TGlobalVar& globalVar) {
  TCmdsStartupSettings s;
  s.programDir = globalVar.AppDir;
  s.debugMode = globalVar.DebugMode != 0;
  s.logDir = globalVar.GetLogDir();
  s.logFileName = globalVar.GetLogFileName();
  s.toolType = globalVar.ToolType;
  s.oemCo = globalVar.OemCo;
  return s;
}

void InstallCmdsDllHooks() {
  gStartupHooks.InitCmdsDll = [](TGlobalVar& globalVar) {
    gCmdsDll.InitCmdsDll(CmdsStartupSettingsOf(globalVar));
  };
  gStartupHooks.UninitCmdsDll = [](TGlobalVar&) { gCmdsDll.UninitCmdsDll(); };
  gStartupHooks.GetPermissionByNo = [](const QString& number) { return gCmdsDll.GetPermissionByNo(number); };
  InstallCmdEventGateHook();
}
