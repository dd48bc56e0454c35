// The drain before a status query: the late reply of an earlier query, which may still be on its
// way, must not be taken for the status bytes.
#include "mainwindow/frm_SetTool.h"
#include "printer/PortOwner.h"

void TfrmSetTool::DrainPrinterReply() {
  DrainPrinterReplyOnPort();
}
