// The serial-port tab's rows: baud rate and data bits are the combo's own items, parity, flow
// control and stop bits go through the tables of the model and language now applied.
#include "parameters/core/SerialRows.h"

#include "parameters/core/SerialBtTables.h"
#include "printer/FTNClass.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;
using C = const TParamSnapshot&;

TItemPath ComWritePath(C x) {
  return ComWriteByKey(x) ? P::Key : P::Text;
}

// Everything after the baud rate is written only for the models with the data-bits setting.
TItemPath WriteAfterBaud(C x) {
  return x.Ftn(FTNNo_DataBits) ? ComWritePath(x) : P::None;
}

QStringList ParityTable(C x, TItemPath path) {
  const TSerialTables t = SerialTablesFor(x);
  return path == P::Key ? t.parityKey : t.parityText;
}

QStringList FlowTable(C x, TItemPath path) {
  const TSerialTables t = SerialTablesFor(x);
  return path == P::Key ? t.flowKey : t.flowText;
}

QStringList StopTable(C x, TItemPath path) {
  const TSerialTables t = SerialTablesFor(x);
  return path == P::Key ? t.stopKey : t.stopText;
}

}  // namespace

bool ComWriteByKey(const TParamSnapshot& x) {
  return x.generation == 1 || x.InList(KeyFrameOnlyModels) || x.permission == 1;
}

const QList<TParamRow>& SerialRows() {
  static const QList<TParamRow> rows = {
      // Four bytes of which two are enough: the missing high bytes count as zero.
      {.box = "chkRwFlag_CommBaudRate", .label = "lblBaudRate", .control = "cbbBaudRate", .text = kCmd_com_baud,
       .key = kKeyId_com_baud, .width = 4, .codec = TItemCodec::Choice, .write = ComWritePath, .writeAt = 1,
       .listAt = 37, .fileKey = "_BaudRate", .fileAt = 25},
      {.box = "chkRwFlag_CommDataBits", .label = "lblDataBits", .control = "cbbDataBits",
       .text = kCmd_com_wordlength, .key = kKeyId_com_wordlength, .codec = TItemCodec::Choice,
       .write = WriteAfterBaud, .writeAt = 2, .listAt = 38, .fileKey = "_DataBits", .fileAt = 24},
      {.box = "chkRwFlag_CommParity", .label = "lblParity", .control = "cbbParity", .text = kCmd_com_parity,
       .key = kKeyId_com_parity, .codec = TItemCodec::Table, .write = WriteAfterBaud, .writeAt = 3,
       .tableOf = ParityTable, .listAt = 39, .fileKey = "_Parity", .fileAt = 26},
      {.box = "chkRwFlag_CommFlowControl", .label = "lblFlowControl", .control = "cmbFlowControl",
       .text = kCmd_com_flow, .key = kKeyId_com_flow, .codec = TItemCodec::Table, .write = WriteAfterBaud,
       .writeAt = 4, .tableOf = FlowTable, .listAt = 40, .fileKey = "_Flow", .fileAt = 27},
      // The second printer list has no stop-bits setting: neither asked nor counted.
      {.box = "chkRwFlag_CommStopBits", .label = "Label16", .control = "cbbStopBits", .text = kCmd_com_stopbits,
       .key = kKeyId_com_stopbits, .codec = TItemCodec::Table, .plainText = true,
       .readGate = [](C) { return gModelInSecondList == 0; }, .write = WriteAfterBaud, .writeAt = 5,
       .tableOf = StopTable, .listAt = 41, .fileKey = "_StopBits", .fileAt = 28},
  };
  return rows;
}

int ReadComParams(TItemReader& r) {
  if (r.Ctx().Ftn(FTNNo_Port_ComType1__N)) return -1;
  return ReadRows(r, SerialRows(), KeyOnGeneration1) ? -1 : 0;
}

void WriteComParams(TItemWriter& w) {
  const TParamSnapshot& x = w.Ctx();
  // The writer's own gate: kept as the models have it, the DPL feature among them.
  if (x.Ftn(FTNNo_GetParaDpl_SupportStyle__02_IsN) || x.InList(FirstFamilyModels) ||
      x.Ftn(FTNNo_Port_ComType1__N))
    return;
  WriteRows(w, SerialRows(), nullptr);
}
