#pragma once
// The device channel on its own printer object, talking to a virtual printer over loopback TCP.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "platform/portlib/PortLib.h"
#include "printer/mdlDevPrt.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "vprinter/VirtualPrinter.h"

class DevPrtOnVPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = vp_.listenTcp(0);
    ASSERT_EQ(PrinterCreator(&handle_, u"QJ459"), 0);
    oldText_ = gCurrentPortText;
    gCurrentPortText = descriptor();
    SetPortOpenFlagForTest(0);
    oldGeneration_ = gCmdGeneration;
    oldPermission_ = gPermissionValue;
    oldHandle_ = gPrinterHandle;
    oldAccess_ = gAccessLevel;
    SetCmdGeneration(2);
    gPermissionValue = 0;
    // The channel and the key senders write through the port layer's one printer object.
    SetPrinterHandleForTest(handle_);
    // Box texts are the keys themselves, so a test sees which text was asked for.
    SetLangTextSource([](const QString& key) { return "<" + key + ">"; });
  }
  void TearDown() override {
    SetLangTextSource({});
    SetCmdGeneration(oldGeneration_);
    gPermissionValue = oldPermission_;
    SetPrinterHandleForTest(oldHandle_);
    gAccessLevel = oldAccess_;
    PrinterDestroy(&handle_);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = oldText_;
  }
  QString descriptor() const { return QStringLiteral("NET,127.0.0.1,%1").arg(port_); }
  // Commands as one line each, e.g. `setval "wlan_switch" "off"`.
  std::vector<std::string> wire() const {
    std::vector<std::string> out;
    for (const auto& c : vp_.commands()) out.push_back(vprinter::describe(c));
    return out;
  }

  vprinter::VirtualPrinter vp_{*vprinter::findProfile("hB8B")};
  uint16_t port_ = 0;
  PrtHandle handle_ = 0;
  QString model_ = QStringLiteral("hB8B");
  TDevPrt dev_{[this] { return model_; }};
  int32_t oldGeneration_ = 0;
  int32_t oldPermission_ = 0;
  PrtHandle oldHandle_ = 0;
  int32_t oldAccess_ = 1;
  QString oldText_;
};
