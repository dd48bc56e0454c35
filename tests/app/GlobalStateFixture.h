#pragma once
// A clean global state for each test: LOCALAPPDATA and the drive root point into a temporary
// folder, every box is recorded, the start-up hooks are empty, and whatever a test created is
// freed and the switches reset afterwards.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/BoxSink.h"
#include "app/ui/ProgramMain.h"
#include "app/StartupHooks.h"
#include "app/mdlGlobalVar.h"
#include "common/ScopedEnv.h"
#include "support/RecordingBoxSink.h"

inline void ResetGlobalState() {
  gStartupHooks = StartupHooks{};
  FreeGlobalObjects();
  gAccessLevel = 1;
  gTestedSwitch = 0;
  gDModeAsked = 0;
  gDModeAnswer = 0;
  gPermissionValue = 0;
}

class GlobalStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    localAppData = temp.filePath("local");
    driveRoot = temp.filePath("root") + "/";
    localEnv = std::make_unique<ScopedEnv>("LOCALAPPDATA", localAppData.toUtf8());
    rootEnv = std::make_unique<ScopedEnv>("GEMESOK_DRIVE_ROOT", driveRoot.toUtf8());
    ResetGlobalState();
  }
  void TearDown() override { ResetGlobalState(); }

  // The folder of the daily debug log under the test's drive root.
  QString DebugLogDir() const {
    return driveRoot + "xx47315926481752/Base_gemesok_20191110_084601/Log/DebugLog/";
  }

  QTemporaryDir temp;
  QString localAppData;
  QString driveRoot;
  std::unique_ptr<ScopedEnv> localEnv;
  std::unique_ptr<ScopedEnv> rootEnv;
  RecordingBoxSink boxes;
};
