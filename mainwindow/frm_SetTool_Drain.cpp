// The drain before a status query. Unlike the port layer's DrainInput, which takes only what has
// already arrived, this one waits with full reads: it is there to catch the late reply of an
// earlier query, which may still be on its way, so that it is not taken for the status bytes.
#include "mainwindow/frm_SetTool.h"
#include "printer/mdlPort.h"

namespace {

constexpr int kDrainReplySize = 256;
constexpr int kDrainReplyTries = 2;
constexpr int kDrainReplyIntervalMs = 100;

}  // namespace

void TfrmSetTool::DrainPrinterReply() {
  OpenPortIfClosed();
  uint8_t scratch[kDrainReplySize] = {};
  uint32_t count = 0;
  gLastPortResult =
      SdkPortReadTimed(scratch, kDrainReplySize, count, kDrainReplyTries, kDrainReplyIntervalMs);
}
