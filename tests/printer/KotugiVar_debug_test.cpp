// The debug self-test: the printer's version asked once through the plug-in's own port path.
#include <gtest/gtest.h>

#include "app/StartupHooks.h"
#include "app/mdlGlobalVar.h"
#include "common/PortTestKit.h"
#include "printer/KotugiTestEnv.h"
#include "printer/mdlCmdsDll.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "support/RecordingBoxSink.h"
#include "tests/printer/cmds_plugin_fixture.h"
#include "vprinter/VirtualPrinter.h"

namespace {

// Runs the store's version query against a virtual printer on local TCP, with a plug-in that logs
// its calls. SetUp puts the printer's address into gCurrentPortText, then loads the plug-in and
// registers its callbacks, so the query can travel from the store through the plug-in to the
// socket. The tests compare the returned text, the commands that reached the printer and the
// logged calls.
class KotugiDebugQuery : public KotugiFolders {
 protected:
  void SetUp() override {
    KotugiFolders::SetUp();
    gStartupHooks = StartupHooks{};
    SetPortOpenFlagForTest(0);
    ASSERT_EQ(SdkPrinterCreate(QStringLiteral("QJ459")), 0);
    vp.listenTcp();
    gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(vp.tcpPort());
    gCmdsDll.LoadCmdsDll(folder.path());
    ASSERT_TRUE(gCmdsDll.IsLoaded());
    RegisterCmdDllCallbacks();
  }
  // The base class goes last because its reset ends the runtime folder override, which the steps
  // before it may still rely on.
  void TearDown() override {
    FreeGlobalVar();
    gCmdsDll.FreeCmdsDllLib();
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = QStringLiteral("USB");
    KotugiFolders::TearDown();
  }
  // root() is usable here because the base class, which owns the temporary folder, is constructed
  // before these members.
  porttest::ScopedEnv local_{"LOCALAPPDATA", (root() + "/local").toStdString()};
  porttest::ScopedEnv drive_{"GEMESOK_DRIVE_ROOT", (root() + "/drive/").toStdString()};
  porttest::ScopedEnv read_{"GEMESOK_PORT_READ_MS", "300"};
  vprinter::VirtualPrinter vp{*vprinter::findProfile("hB8B")};
  cmdsplugin::ProgramFolder folder;
  RecordingBoxSink boxes;
};

TEST_F(KotugiDebugQuery, InDebugModeTheVersionIsAskedOnceThroughThePlugin) {
  CreateGlobalVar(1, 1);
  TKotugiVar store(env());
  // Restarts the call log, so that calls made during SetUp or the store's construction are not
  // counted as part of the query.
  folder.reset();
  EXPECT_EQ(store.DebugQueryVersion(), "hB8B V10.");  // up to 9 bytes of "hB8B V10.2.0"
  ASSERT_TRUE(vp.waitForCommands(1));
  ASSERT_EQ(vp.commands().size(), 1u);
  EXPECT_EQ(vprinter::describe(vp.commands()[0]), "getval \"version\"");
  const QStringList calls = folder.log();
  ASSERT_GE(calls.size(), 5);
  EXPECT_EQ(calls.first(), "Cmds_IsPortOpen");
  EXPECT_TRUE(calls.last().startsWith("Cmds_ClosePort")) << calls.join(" | ").toStdString();
  EXPECT_EQ(gPortOpenFlag, 0) << "the plug-in closed the port again";
}

TEST_F(KotugiDebugQuery, OutsideDebugModeNothingIsAsked) {
  CreateGlobalVar(1, 0);
  TKotugiVar store(env());
  folder.reset();
  EXPECT_EQ(store.DebugQueryVersion(), "");
  EXPECT_TRUE(folder.log().isEmpty());
  EXPECT_EQ(vp.connections().size(), 0u);
}

}  // namespace
