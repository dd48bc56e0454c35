// The port callbacks of the command plug-in: the plug-in reaches the printer through the program's
// one shared port (printer object, gCurrentPortText, gPortOpenFlag, gLastPortResult). They run on
// the plug-in's thread; the port globals are atomic or guarded, and nothing may throw out of them.
// While a run holds the printer they act for the run that lent the port to the plug-in; without a
// loan the owner refuses them as any other caller.
#include "printer/PortOwner.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlPort.h"

namespace {

void SetCode(int32_t* resultCode, int32_t code) {
  if (resultCode) *resultCode = code;
}

}  // namespace

extern "C" {

uint8_t CbIsPortOpen(void) {
  return gPortOpenFlag.load() != 0 ? 1 : 0;
}

uint8_t CbOpenPort(int32_t* resultCode) {
  try {
    const TPlugInPortCall call;
    switch (OpenPortForPlugIn()) {
      case PortStep::AlreadyThere:
        SetCode(resultCode, PRTCMDS_OPEN_WAS_OPEN);
        return 1;
      case PortStep::Done:
        SetCode(resultCode, PRTCMDS_OPEN_OPENED);
        return 1;
      case PortStep::Failed:
        break;
    }
  } catch (...) {
  }
  SetCode(resultCode, PRTCMDS_OPEN_FAILED);
  return 0;
}

uint8_t CbClosePort(int32_t* resultCode) {
  try {
    const TPlugInPortCall call;
    switch (ClosePortForPlugIn()) {
      case PortStep::AlreadyThere:
        SetCode(resultCode, PRTCMDS_CLOSE_WAS_CLOSED);
        return 1;
      case PortStep::Done:
        SetCode(resultCode, PRTCMDS_CLOSE_CLOSED);
        return 1;
      case PortStep::Failed:
        break;  // the flag stays set: the port may still be open
    }
  } catch (...) {
  }
  SetCode(resultCode, PRTCMDS_CLOSE_FAILED);
  return 0;
}

uint8_t CbWriteData(const uint8_t* bytes, int32_t count) {
  if (!bytes && count > 0) count = -1;  // the library refuses it as a bad argument
  const TPlugInPortCall call;
  const int32_t result = SdkPortWrite(bytes, count);
  gLastPortResult = result;
  return result == 0 ? 1 : 0;
}

uint8_t CbReadData(uint8_t* buffer, int32_t length, uint32_t* received) {
  uint32_t count = 0;
  if (!buffer && length > 0) length = -1;
  const TPlugInPortCall call;
  const int32_t result = SdkPortRead(buffer, length, count);
  gLastPortResult = result;
  if (received) *received = count;
  return result == 0 ? 1 : 0;
}

}  // extern "C"
