#pragma once
// What every window benchmark does before it measures: private folders for the program's files,
// the start-up hooks the program installs, the saved ports of the models, and the main window
// started as a user starts it.
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/StartupHooks.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/ui/ProgramMain.h"
#include "common/Wait.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/ProfileIni.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace bench {

// The maker's edition, as Option.ini beside the program names it.
constexpr const char* kEditionFolder = "SW47995Gbh/OcUserData/";

// Serves the window's events while waiting, as a user's idle window does.
inline bool WaitFor(const std::function<bool()>& condition, int ms) {
  return testwait::WaitServingEvents(condition, ms);
}

// The user's and the drive's folders in a temporary place, named through the environment.
struct Folders {
  QTemporaryDir temp;
  QString local = temp.filePath("local");
  QString root = temp.filePath("root") + "/";
  QString program = temp.filePath("program") + "/";
  QString sysPm = local + "/" + kEditionFolder + "PrtConfig_SysPm.ini";
  Folders() {
    for (const QString& d : {local + "/" + kEditionFolder, root, program}) QDir().mkpath(d);
    qputenv("LOCALAPPDATA", local.toUtf8());
    qputenv("GEMESOK_DRIVE_ROOT", root.toUtf8());
  }
};

// The printers' text answers: ended with CR LF, as printers send them, unless the argument "bare"
// asks for answers without a line end (each then ends only after the port library's quiet gap).
struct Answers {
  bool bare = false;
  Answers(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) bare = bare || QString::fromLocal8Bit(argv[i]) == QLatin1String("bare");
  }
  std::string lineEnd() const { return bare ? std::string() : std::string("\r\n"); }
  const char* what() const { return bare ? "bare text answers" : "text answers ended by CR LF"; }
};

// The TCP port saved for the model, as the port dialog leaves it.
inline void SavePort(const QString& sysPm, const QString& model, const QString& descriptor) {
  plat::WriteProfileString(sysPm, "SysPm_LastPrtPort", model + "_LastPrt", model);
  plat::WriteProfileString(sysPm, "SysPm_LastPrtPort", model + "_LastPortTypeId", "4");
  plat::WriteProfileString(sysPm, "SysPm_LastPrtPort", model + "_LastPrtPort", descriptor);
}

// The program's start-up with the hooks it installs itself; nullptr (and a line) when the window
// did not come up or its start-up timer did not finish. A language folder other than the program's
// (trailing "/") holds language files of the caller's own, so that a chosen language is not saved
// beside the built program.
inline TfrmSetTool* StartMainWindow(const QString& program, const QString& languageDir = QString()) {
  gStartupHooks.CreateConstLangV = [languageDir] {
    if (languageDir.isEmpty()) {
      CreateConstLangV();
      return;
    }
    TLangEnvironment env = CurrentLangEnvironment();
    env.programDir = languageDir;
    CreateConstLangV(env);
  };
  gStartupHooks.FreeConstLangV = [] { FreeConstLangV(); };
  gStartupHooks.CreateEditionProfile = [](const QString& toolType, const QString& oemCo) {
    return std::shared_ptr<TOemClass>(CreateEditionProfileFor(toolType, oemCo));
  };
  gStartupHooks.CreateKotugiVar = [program] {
    TKotugiEnvironment env = CurrentKotugiEnvironment();
    env.programDir = program;
    CreateKotugiVar(env);
  };
  gStartupHooks.FreeKotugiVar = [] { FreeKotugiVar(); };
  InstallCmdsDllHooks();
  gStartupHooks.CreateMainForm = [] { return CreateMainWindow(); };
  auto* form = qobject_cast<TfrmSetTool*>(RunStartUpSteps({QStringLiteral("gemesok-utility")}));
  if (!form || !WaitFor([&] { return !form->timStartUp->isActive(); }, 10000)) {
    std::fprintf(stderr, "the main window did not start\n");
    return nullptr;
  }
  return form;
}

}  // namespace bench
