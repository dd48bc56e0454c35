// The plug-in's communication events into the session store's queue, and the registration of the
// program's callbacks. The event callback runs on the plug-in's thread.
#include <QByteArray>
#include <mutex>

#include "app/StartupHooks.h"
#include "app/mdlGlobalVar.h"
#include "platform/AnsiCodePage.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Held while an event is on its way into the store, and while the store is about to be freed; the
// gate is open from the callbacks' registration until the store goes.
std::mutex gEventGateLock;
bool gEventGateOpen = false;

constexpr int32_t kQueuedEventClass = 2;

// Exactly `count` bytes in the ANSI code page; nothing for a missing text or a count below 1.
QString EventText(const uint8_t* bytes, const int32_t* count) {
  if (!bytes || !count || *count <= 0) return QString();
  return plat::FromAnsi(QByteArray(reinterpret_cast<const char*>(bytes), *count));
}

int32_t EventNumber(const int32_t* value) {
  return value ? *value : 0;
}

}  // namespace

void OpenCmdEventGate() {
  std::lock_guard<std::mutex> g(gEventGateLock);
  gEventGateOpen = true;
}

void CloseCmdEventGate() {
  std::lock_guard<std::mutex> g(gEventGateLock);
  gEventGateOpen = false;
}

void RegisterCmdDllCallbacks() {
  OpenCmdEventGate();
  gCmdsDll.CmdsRegCommunicationED(&CbCommEvent);
  gCmdsDll.CmdsRegIoIsPortOpen(&CbIsPortOpen);
  gCmdsDll.CmdsRegIoOpenPort(&CbOpenPort);
  gCmdsDll.CmdsRegIoClosePort(&CbClosePort);
  gCmdsDll.CmdsRegIoWriteData(&CbWriteData);
  gCmdsDll.CmdsRegIoReadData(&CbReadData);
}

void InstallCmdEventGateHook() {
  gStartupHooks.FreeKotugiVar = [previous = gStartupHooks.FreeKotugiVar] {
    CloseCmdEventGate();
    if (previous) previous();
  };
}

extern "C" uint8_t CbCommEvent(const uint8_t* text1, const int32_t* text1Count, intptr_t, intptr_t, intptr_t,
                               intptr_t, int32_t eventClass, const int32_t* kind, const int32_t* subKind,
                               const int32_t* num1, const int32_t* num2, const uint8_t* text2,
                               const int32_t* text2Count, intptr_t, const uint8_t* text3,
                               const int32_t* text3Count, intptr_t, const uint8_t* text4,
                               const int32_t* text4Count, intptr_t, const uint8_t* text5,
                               const int32_t* text5Count, intptr_t, const uint8_t* text6,
                               const int32_t* text6Count, intptr_t, const uint8_t* text7,
                               const int32_t* text7Count, intptr_t) {
  if (eventClass != kQueuedEventClass) return 0;
  try {
    const QString t1 = EventText(text1, text1Count), t2 = EventText(text2, text2Count),
                  t3 = EventText(text3, text3Count), t4 = EventText(text4, text4Count),
                  t5 = EventText(text5, text5Count), t6 = EventText(text6, text6Count),
                  t7 = EventText(text7, text7Count);
    std::lock_guard<std::mutex> g(gEventGateLock);
    if (gEventGateOpen && gKotugiVar)
      gKotugiVar->PushEvent(EventNumber(kind), EventNumber(subKind), EventNumber(num1), EventNumber(num2), t1,
                            t2, t3, t4, t5, t6, t7);
  } catch (...) {
    // Nothing may unwind into the plug-in's thread; the event is lost.
  }
  return 0;
}
