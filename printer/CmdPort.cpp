#include "printer/CmdPort.h"

#include <algorithm>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "platform/blocking/HookSlot.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmdFrame.h"

namespace {

plat::THookSlot<CmdPortIo> gIo;

CmdPortIo CurrentIo() { return gIo.Get(); }

}  // namespace

CmdPortIo SetCmdPortIo(CmdPortIo io) {
  return gIo.Swap(std::move(io));
}

int32_t CmdWrite(const QByteArray& frame) {
  const CmdPortIo io = CurrentIo();
  const int32_t r = io.write ? io.write(frame) : SdkPortWrite(frame);
  gLastPortResult = r;
  return r;
}

int32_t CmdRead(QByteArray& buf, int wanted, int& count) {
  count = 0;
  wanted = std::clamp(wanted, 0, static_cast<int>(buf.size()));
  const CmdPortIo io = CurrentIo();
  int32_t r;
  if (io.read) {
    r = io.read(buf.data(), wanted, count);
  } else {
    uint32_t got = 0;
    r = SdkPortRead(buf.data(), wanted, got);
    count = static_cast<int>(got);
  }
  count = std::clamp(count, 0, wanted);
  gLastPortResult = r;
  return r;
}

int32_t CmdReadEof(QByteArray& buf, int limit, int& count, ReplyEnd end) {
  count = 0;
  limit = std::clamp(limit, 0, static_cast<int>(buf.size()));
  const CmdPortIo io = CurrentIo();
  int32_t r;
  if (io.readEof) {
    r = io.readEof(buf.data(), limit, count);
  } else {
    uint32_t got = 0;
    r = SdkPortReadEOF(buf.data(), 0, limit, 0, static_cast<int32_t>(buf.size()), got, end);
    count = static_cast<int>(got);
  }
  count = std::clamp(count, 0, limit);
  gLastPortResult = r;
  return r;
}

int32_t CmdReadSized(QByteArray& buf, int wholeAt, int limit, int& count) {
  count = 0;
  limit = std::clamp(limit, 0, static_cast<int>(buf.size()));
  const CmdPortIo io = CurrentIo();
  int32_t r;
  if (io.readEof) {
    r = io.readEof(buf.data(), limit, count);
  } else {
    uint32_t got = 0;
    r = SdkPortReadSized(buf.data(), static_cast<uint32_t>(std::max(wholeAt, 0)), limit,
                         static_cast<int32_t>(buf.size()), got);
    count = static_cast<int>(got);
  }
  count = std::clamp(count, 0, limit);
  gLastPortResult = r;
  return r;
}

bool CmdEnsurePortOpen() {
  return EnsurePortOpen();
}

void CmdClosePortQuiet() {
  ClosePortQuiet();
}

void CmdWaitAfterWrite() {
  WaitAfterWrite(QString());
}

int32_t CmdPortOpenCurrent() {
  const int32_t r = SdkPortOpen(gCurrentPortText);
  gLastPortResult = r;
  return r;
}

void CmdPortCloseAndDestroy() {
  SdkPortClose();
  SdkPrinterDestroy();
}

void CmdShowOpenPortError(int32_t code) {
  if (code == kPortHeldByRun) return;  // the busy message has said it
  ShowPortErrorBox(OpenPortFailureText() + ":" + QString::number(code));
}

namespace {

void ShowInputError(const char* key, const QByteArray& name) {
  QString shown = QString::fromLatin1(name);
  shown.remove('"');
  for (QChar& c : shown) {
    if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
  }
  ShowPortErrorBox(ReplaceFirst(LangText(key), QStringLiteral("{0}"), shown));
}

}  // namespace

void CmdShowInputError(const QByteArray& name) {
  ShowInputError("_Err_CmdValueBadChar", name);
}

bool CmdRefused(const QByteArray& name, std::initializer_list<QByteArray> pieces,
                std::initializer_list<QByteArray> names) {
  bool clean = IsCmdPieceClean(name);
  for (const QByteArray& n : names) clean = clean && IsCmdPieceClean(n);
  bool quoteFree = true;
  for (const QByteArray& p : pieces) {
    clean = clean && IsCmdPieceClean(p);
    quoteFree = quoteFree && IsCmdValueQuoteFree(p);
  }
  if (!clean) {
    CmdShowInputError(name);
    return true;
  }
  if (!quoteFree) {
    ShowInputError("_Err_CmdValueQuote", name);
    return true;
  }
  return false;
}
