#pragma once
// The main window started as the program starts it: the start-up steps with the program's own
// objects (language, edition, session store, plug-in binding), a LOCALAPPDATA and a drive root of
// the test's own, the session store's program-folder files in a temporary folder, every box
// recorded, pauses recorded instead of waited, a short port read time-out, and a virtual printer on
// loopback TCP.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/BoxSink.h"
#include "app/LangRoutines.h"
#include "app/LogAppend.h"
#include "app/StartupHooks.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/ProgramMain.h"
#include "common/ScopedEnv.h"
#include "common/Wait.h"
#include "downloads/DownloadServices.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/PortChooser.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_USBPortSet.h"
#include "parameters/ParameterServices.h"
#include "platform/ProfileIni.h"
#include "platform/UserFolders.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"
#include "vprinter/VirtualPrinter.h"

namespace mwtest {

using ::ScopedEnv;

// Waits, serving events, until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
  return testwait::WaitServingEvents(condition, ms);
}

// The folder of the maker's edition under LOCALAPPDATA (Option.ini beside the program names it).
inline constexpr const char* kEditionFolder = "SW47995Gbh/OcUserData/";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    localAppData = temp.filePath("local");
    driveRoot = temp.filePath("root") + "/";
    programDir = temp.filePath("program") + "/";
    QDir().mkpath(localAppData);
    QDir().mkpath(driveRoot);
    QDir().mkpath(programDir);
    // The language files are the shipped ones, copied: a language switch writes its choice there.
    for (const QString& name : QDir(plat::ProgramDir()).entryList({"UtilityLanguage*.ini"}, QDir::Files))
      ASSERT_TRUE(QFile::copy(plat::ProgramDir() + name, programDir + name)) << name.toStdString();
    localEnv = std::make_unique<ScopedEnv>("LOCALAPPDATA", localAppData.toUtf8());
    rootEnv = std::make_unique<ScopedEnv>("GEMESOK_DRIVE_ROOT", driveRoot.toUtf8());
    ResetProgramState();
    port = vp.listenTcp(0);
    startedAt = QDateTime::currentDateTime().addSecs(-1);
  }

  void TearDown() override {
    delete window.data();
    ResetProgramState();
    // A run without debug mode keeps a log folder relative to the working folder; a test that
    // switches debug mode on must give the log a folder of its own (SetDebugMode).
    const QFileInfo stray(
        QDir::current().filePath(QStringLiteral("x/x\\xLog/DebugLog/") + applog::DailyLogName()));
    if (stray.exists() && stray.lastModified() >= startedAt)
      ADD_FAILURE() << "debug log written into the working folder: " << stray.filePath().toStdString();
  }

  // Debug mode switched on or off after the start-up; while on, the log goes into the test's folder.
  void SetDebugMode(bool on) {
    if (on) gGlobalVar->DebugBaseDir = temp.filePath(QStringLiteral("debug")) + QLatin1Char('/');
    gGlobalVar->DebugMode = on ? 1 : 0;
  }

  void ResetProgramState() {
    gStartupHooks = StartupHooks{};
    FreeGlobalObjects();
    gAccessLevel = 1;
    gTestedSwitch = 0;
    gDModeAsked = 0;
    gDModeAnswer = 0;
    gPermissionValue = 0;
    gCurrentPortText = QStringLiteral("USB");
    gLastUsbPortText = QStringLiteral("USB");
    gLastComPortText = QStringLiteral("COM,BAUDRATE_9600");
    gLastNetPortText = QStringLiteral("NET,192.168.1.100");
    gLastLptPortText = QStringLiteral("LPT1");
    SetPortOpenFlagForTest(0);
    gShowUsbPortChooser = nullptr;
    SetPrinterObjectCreator({});
    SetParameterServices(nullptr);
    SetDownloadServices(nullptr);
  }

  QString Descriptor() const { return QStringLiteral("NET,127.0.0.1,%1").arg(port); }
  QString SysPmFile(const char* editionFolder = kEditionFolder) const {
    return localAppData + "/" + editionFolder + "PrtConfig_SysPm.ini";
  }
  QString PrtInfoFile() const { return programDir + "PrtInfo.ini"; }

  // The last model and the port saved for it, as a previous run leaves them.
  void SaveLastModelPort(const QString& model, const QString& kind, const QString& descriptor,
                         const char* editionFolder = kEditionFolder) {
    QDir().mkpath(localAppData + "/" + editionFolder);
    const QString file = SysPmFile(editionFolder);
    ASSERT_TRUE(plat::WriteProfileString(file, "SysPm", "LastSelPrtName", model));
    ASSERT_TRUE(plat::WriteProfileString(file, "SysPm_LastPrtPort", model + "_LastPrt", model));
    ASSERT_TRUE(plat::WriteProfileString(file, "SysPm_LastPrtPort", model + "_LastPortTypeId", kind));
    ASSERT_TRUE(plat::WriteProfileString(file, "SysPm_LastPrtPort", model + "_LastPrtPort", descriptor));
  }

  // The program's start-up hooks; editionOemCo replaces the edition Option.ini names.
  void InstallProgramHooks(const QString& editionOemCo = QString()) {
    gStartupHooks.CreateConstLangV = [this] {
      TLangEnvironment env = CurrentLangEnvironment();
      env.programDir = programDir;
      if (adjustLangEnvironment) adjustLangEnvironment(env);
      CreateConstLangV(env);
    };
    gStartupHooks.FreeConstLangV = [] { FreeConstLangV(); };
    gStartupHooks.CreateEditionProfile = [editionOemCo](const QString& toolType, const QString& oemCo) {
      return std::shared_ptr<TOemClass>(
          CreateEditionProfileFor(toolType, editionOemCo.isEmpty() ? oemCo : editionOemCo));
    };
    const QString folder = programDir;
    gStartupHooks.CreateKotugiVar = [folder] {
      TKotugiEnvironment env = CurrentKotugiEnvironment();
      env.programDir = folder;
      CreateKotugiVar(env);
    };
    gStartupHooks.FreeKotugiVar = [] { FreeKotugiVar(); };
    InstallCmdsDllHooks();
    gStartupHooks.CreateMainForm = [] { return CreateMainWindow(); };
    gStartupHooks.CreatePortForms = [] {
      CreatePortDialogs(frmSetTool);
      CreateUsbPortChooser(frmSetTool);
    };
  }

  // Runs the program's start-up; the main window comes back (null when none was made).
  TfrmSetTool* Start(const QString& editionOemCo = QString()) {
    InstallProgramHooks(editionOemCo);
    window = qobject_cast<TfrmSetTool*>(RunStartUpSteps({QStringLiteral("gemesok-utility")}));
    RunStartUpTimerOut(window);
    return window;
  }

  // The start-up timer runs out at the next event instead of after its half second: every test
  // waits for it before it begins, and the tests of the timer itself hold it with a TimerGate,
  // which also holds this time-out.
  static void RunStartUpTimerOut(TfrmSetTool* form) {
    if (form == nullptr || !form->timStartUp->isActive()) return;
    QCoreApplication::postEvent(form->timStartUp, new QTimerEvent(form->timStartUp->timerId()));
  }

  QList<BoxRequest> Boxes(BoxKind kind) const {
    QList<BoxRequest> out;
    for (const BoxRequest& b : boxes.boxes())
      if (b.kind == kind) out.append(b);
    return out;
  }

  QString BoxesText() const {
    QString out;
    for (const BoxRequest& b : boxes.boxes()) out += QStringLiteral("[%1] %2\n").arg(b.title, b.text);
    return out;
  }

  QTemporaryDir temp;
  QDateTime startedAt;
  QString localAppData;
  QString driveRoot;
  QString programDir;
  std::unique_ptr<ScopedEnv> localEnv;
  std::unique_ptr<ScopedEnv> rootEnv;
  // A silent printer costs one read time-out per read; keep it short for the tests.
  ScopedEnv readTimeout{"GEMESOK_PORT_READ_MS", "200"};
  plat::RecordingClock clock;
  RecordingBoxSink boxes;
  vprinter::VirtualPrinter vp;
  uint16_t port = 0;
  QPointer<TfrmSetTool> window;
  // Changes the language object's environment before it is made (a read-only program folder...).
  std::function<void(TLangEnvironment&)> adjustLangEnvironment;
};

}  // namespace mwtest
