// The global state's plug-in operations reach the binding through the start-up hooks: with and
// without PrtDll/ beside the program, and the permission value they give the model application.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/BoxSink.h"
#include "app/ui/ProgramMain.h"
#include "app/StartupHooks.h"
#include "app/mdlGlobalVar.h"
#include "common/ScopedEnv.h"
#include "printer/FTNClass.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "support/RecordingBoxSink.h"
#include "tests/printer/cmds_plugin_fixture.h"

using cmdsplugin::ProgramFolder;

namespace {

// Gives each test freshly installed hooks and takes the global state down afterwards. The members
// are constructed before SetUp runs, so the environment variables already point into the temporary
// folder when a test creates the global state.
class CmdsDllHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    gStartupHooks = StartupHooks{};
    InstallCmdsDllHooks();
  }
  // The order matters: FreeGlobalVar needs the hooks still installed, so they are cleared only
  // after it. One test has already called it by then, so a second call must do no harm.
  void TearDown() override {
    FreeGlobalVar();  // unloads the plug-in through the hook
    gStartupHooks = StartupHooks{};
    gPermissionValue = 0;
    gCmdsDll.FreeCmdsDllLib();
  }
  // Declared first because the two variables below build their values from its path.
  QTemporaryDir temp;
  ScopedEnv local{"LOCALAPPDATA", temp.filePath("local").toUtf8()};
  ScopedEnv root{"GEMESOK_DRIVE_ROOT", (temp.filePath("root") + "/").toUtf8()};
  RecordingBoxSink boxes;
};

// The path is filled in even though nothing could be loaded, permissions read as 0, and a printer
// name comes back unchanged.
TEST_F(CmdsDllHooks, WithoutPrtDllTheProgramStartsAndNothingIsGranted) {
  CreateGlobalVar(0, 0);  // the program folder of the tests has no PrtDll/
  ASSERT_NE(gGlobalVar, nullptr);
  EXPECT_FALSE(gCmdsDll.IsLoaded());
  EXPECT_EQ(gCmdsDll.CmdsDllPath, gGlobalVar->AppDir + "PrtDll/PrtCommandsDll.so");
  EXPECT_EQ(gGlobalVar->GetPermissionByNo(kPermNoKeyCommands), 0);
  EXPECT_EQ(gGlobalVar->GetPermissionByNo(kPermNoFirmwareCheck), 0);
  LoadAppPermissionFlag();
  EXPECT_EQ(gPermissionValue, 0);
  QString name;
  MapPrinterName("hN9Z", 1, name);
  EXPECT_EQ(name, "hN9Z");
}

TEST_F(CmdsDllHooks, GrantingPluginSetsThePermissionValue) {
  ProgramFolder folder;
  // Created before the folder is switched, so InitCmdsDll is called again by hand below to load
  // from the new AppDir.
  CreateGlobalVar(0, 0);
  gGlobalVar->AppDir = folder.path();
  gGlobalVar->ToolType = "T";
  gGlobalVar->OemCo = "O";
  folder.reset();
  folder.set("perm:2114478943", "1");
  gGlobalVar->InitCmdsDll();
  ASSERT_TRUE(gCmdsDll.IsLoaded());
  EXPECT_EQ(folder.log().first(), "CmdsInit");
  EXPECT_TRUE(folder.log().contains("Cmds_SetToolType(T)"));

  // Models that use the text path on generation 2 without the grant.
  const QStringList models = {"hN9Z", "kW0Q", "QJ459", "some other model"};
  SetCmdGeneration(2);
  QString model;
  // The device asks the lambda for the model at each query. It captures the variable by reference,
  // so assigning to model is enough to switch, and the variable must outlive the device.
  TDevPrt device([&model] { return model; });
  for (const QString& m : models) {
    model = m;
    EXPECT_FALSE(device.UsesKeyPath()) << m.toStdString();
  }

  // The same device now takes the key path for these models, so the permission is read at query
  // time and not kept from construction.
  LoadAppPermissionFlag();  // what every model application does
  EXPECT_EQ(gPermissionValue, 1);
  EXPECT_EQ(folder.log().last(), "Cmds_GetPermissionByNo(2114478943)");
  for (const QString& m : models) {
    model = m;
    EXPECT_TRUE(device.UsesKeyPath()) << m.toStdString();
  }

  folder.set("perm:2114478943", "0");
  LoadAppPermissionFlag();  // refreshed at every application
  EXPECT_EQ(gPermissionValue, 0);
  model = "hN9Z";
  EXPECT_FALSE(device.UsesKeyPath());
  // TearDown does not restore the generation, so it is put back here.
  SetCmdGeneration(0);

  // Called here so that the unload can be checked while the folder and its log still exist.
  FreeGlobalVar();
  EXPECT_FALSE(gCmdsDll.IsLoaded());
  EXPECT_EQ(folder.log().last(), "CmdsUnInit");
}

TEST_F(CmdsDllHooks, DebugModeTellsThePluginTheLogFolder) {
  ProgramFolder folder;
  CreateGlobalVar(1, 1);
  gGlobalVar->AppDir = folder.path();
  folder.reset();
  gGlobalVar->InitCmdsDll();
  const QString logDir = gGlobalVar->GetLogDir();
  ASSERT_FALSE(logDir.isEmpty());
  const QStringList log = folder.log();
  // Guards the fixed indexes 1 to 3 below. They also pin the order: debug flag, then folder, then
  // file, with a permission query as the last call.
  ASSERT_GE(log.size(), 4);
  EXPECT_EQ(log[1], "Cmds_SetIsDebug(1)");
  EXPECT_EQ(log[2], "Cmds_SetBaseDbgPath(" + logDir + ")");
  EXPECT_EQ(log[3], "Cmds_SetLogFile(" + gGlobalVar->GetLogFileName() + ")");
  EXPECT_EQ(log.last(), "Cmds_GetPermissionByNo(8523863384)");
}

}  // namespace
