/*
 * Carries the senders' writes and reads either to the port library or to the scripted device held
 * in the hook slot. Each write or read takes its own copy of the seam, picks the route by whether
 * the matching member is set, and leaves the result in gLastPortResult. The three reads share one
 * template that bounds the limit and the count. The input check at the end belongs before any
 * write, since it only reports and returns a verdict.
 */
#include "printer/CmdPort.h"

#include <algorithm>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "platform/blocking/HookSlot.h"
#include "printer/PortOwner.h"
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

namespace {

// The one shape of the three reads: the limit held to the buffer, the seam's read when a test
// installed one or else the library's, the count held to the limit (a seam may report more than it
// was asked for), and the result kept.
template <typename SeamRead, typename PortRead>
int32_t ReadInto(QByteArray& buf, int limit, int& count, const SeamRead& seamRead, const PortRead& portRead) {
  count = 0;
  // With a buffer of 64 bytes a wish for 100 becomes 64 and a negative one 0, so callers must size
  // buf before reading.
  limit = std::clamp(limit, 0, static_cast<int>(buf.size()));
  int32_t r;
  if (seamRead) {
    r = seamRead(buf.data(), limit, count);
  } else {
    uint32_t got = 0;
    r = portRead(limit, got);
    count = static_cast<int>(got);
  }
  count = std::clamp(count, 0, limit);
  gLastPortResult = r;
  return r;
}

}  // namespace

int32_t CmdRead(QByteArray& buf, int wanted, int& count) {
  // The temporary seam lives until the whole call has returned, so the reference ReadInto holds to
  // its read member stays valid.
  return ReadInto(buf, wanted, count, CurrentIo().read,
                  [&buf](int limit, uint32_t& got) { return SdkPortRead(buf.data(), limit, got); });
}

int32_t CmdReadEof(QByteArray& buf, int limit, int& count, ReplyEnd end) {
  return ReadInto(buf, limit, count, CurrentIo().readEof, [&buf, end](int held, uint32_t& got) {
    return SdkPortReadEOF(buf.data(), 0, held, 0, static_cast<int32_t>(buf.size()), got, end);
  });
}

int32_t CmdReadSized(QByteArray& buf, int wholeAt, int limit, int& count) {
  return ReadInto(buf, limit, count, CurrentIo().readEof, [&buf, wholeAt](int held, uint32_t& got) {
    // A negative size is raised to 0 before the cast; -1 would otherwise turn into 4294967295.
    return SdkPortReadSized(buf.data(), static_cast<uint32_t>(std::max(wholeAt, 0)), held,
                            static_cast<int32_t>(buf.size()), got);
  });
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
  // Quotes that belong to a vocabulary name are dropped, and line breaks and zeros become blanks,
  // so the refused name cannot break up the message.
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
  // All pieces are looked at before a box is shown, so a refusal gives one box, and an unclean
  // character wins over a double quote. Only the pieces are tested for quotes, not the names.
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
