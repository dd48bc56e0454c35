/*
 * Turns names and values into printer command frames, writes them to the shared port and, for
 * queries, collects the reply. Values become ANSI bytes first, and CmdRefused checks those bytes
 * before a framed command touches the port; raw lines go out without that check. A query then
 * pauses or goes straight to its reads, and the text queries pass the received bytes through
 * AppendReply. Port handling differs by sender: the do senders and the integer queries open the
 * port when needed, GetValEx and its relatives only after a failed write, and the others rely on
 * the caller having opened it.
 */
#include "printer/mdlTextCmd.h"

#include <algorithm>
#include <iterator>

#include "platform/AnsiCodePage.h"
#include "platform/Clock.h"
#include "printer/CmdPort.h"

namespace {

constexpr int kEofBufSize = 256;
// A limit must not exceed the buffer it is used with: 128, 255 and 256 all fit the 256-byte
// buffer, and the 512-byte one is read with 128.
constexpr int kEofLimit = 128;
constexpr int kEofLimitLong = 255;
constexpr int kEofLimitEx = 256;
constexpr int kTwoReadsBufSize = 512;
constexpr int kRawReadSize = 512;
constexpr int kReadTries = 3;
constexpr char kEtx = '\x03';

QByteArray Ansi(const QString& text) {
  return plat::ToAnsi(text);
}

// Appends the non-zero bytes of the first count bytes.
void AppendReply(QString& text, const QByteArray& buf, int count) {
  // The clamp keeps the copy inside buf whatever count was reported: 600 for a 512-byte buffer
  // counts as 512, a negative count as 0.
  text += ReplyBytesToText(buf.constData(), std::clamp(count, 0, static_cast<int>(buf.size())));
}

// Folds every non-zero library result into -1, so the exact code is lost to the sender's caller.
int Sent(int32_t writeResult) {
  return writeResult == 0 ? kCmdWritten : kCmdWriteFailed;
}

// The pause and one EOF read of GetVal's form: into a fresh buffer of bufSize bytes, limit.
int32_t PauseAndReadEof(QByteArray& buf, int bufSize, int limit, int& count, ReplyEnd end) {
  CmdWaitAfterWrite();
  buf = QByteArray(bufSize, '\0');
  return CmdReadEof(buf, limit, count, end);
}

// GetValEx's write: a failed write opens the port and writes once more. False when the port could
// not be opened for that second write (its box has been shown; nothing is worth reading then).
bool WriteWithReopen(const QByteArray& frame) {
  if (CmdWrite(frame) == 0) return true;
  if (!CmdEnsurePortOpen()) return false;
  // The second result is not looked at: true only means that a read is worth trying, not that the
  // command went out.
  CmdWrite(frame);
  return true;
}

// The result is fixed before the close, and the close also runs after a failed write, so a failure
// neither leaves the port open nor is hidden by the close.
int SendDoFrame(const QByteArray& frame, bool closeAfter) {
  if (!CmdEnsurePortOpen()) return kCmdPortNotOpen;
  const int result = Sent(CmdWrite(frame));
  if (closeAfter) CmdClosePortQuiet();
  return result;
}

// Pause, then one plain read of n bytes into the caller's buffer: count, or -1 when it failed.
int PauseAndRead(QByteArray& buffer, int n) {
  CmdWaitAfterWrite();
  buffer = QByteArray(std::max(n, 0), '\0');
  int count = 0;
  // The same -1 stands for a failed read here; 0 means the read succeeded but brought no bytes.
  if (CmdRead(buffer, n, count) != 0) return kCmdWriteFailed;
  return count;
}

}  // namespace

// Compares the whole name byte for byte, so a listing name spelled in any other way falls to
// LineEnd and its read may end after the first line.
ReplyEnd GetValReplyEnd(const QByteArray& name) {
  static const QByteArray kListings[] = {kCmd_fonts, kCmd_bitmaps, kCmd_labels, kCmd_autoform};
  return std::find(std::begin(kListings), std::end(kListings), name) != std::end(kListings)
             ? ReplyEnd::QuietGap
             : ReplyEnd::LineEnd;
}

int SendDo(const QByteArray& name) {
  // Refusing comes before the open, so a bad name neither opens nor closes the port.
  if (CmdRefused(name)) return kCmdInvalidInput;
  return SendDoFrame(BuildDoCmd(name), true);
}

int SendDoKeepOpen(const QByteArray& name) {
  if (CmdRefused(name)) return kCmdInvalidInput;
  return SendDoFrame(BuildDoCmd(name), false);
}

int SendDoArg(const QByteArray& name, const QString& arg) {
  const QByteArray a = Ansi(arg);
  // The converted bytes are checked, not the UTF-16 text, because they are what goes on the line.
  if (CmdRefused(name, {a})) return kCmdInvalidInput;
  return SendDoFrame(BuildDoArgCmd(name, a), false);
}

int SendDoArgs(const QByteArray& a, const QByteArray& b, const QString& c) {
  const QByteArray cc = Ansi(c);
  if (CmdRefused(a, {cc}, {b})) return kCmdInvalidInput;
  return SendDoFrame(BuildDoArgsCmd(a, b, cc), false);
}

int SetVal(const QByteArray& name, const QString& value) {
  const QByteArray v = Ansi(value);
  if (CmdRefused(name, {v})) return kCmdInvalidInput;
  return Sent(CmdWrite(BuildSetValCmd(name, v)));
}

int SetValTraced(const QByteArray& name, const QString& value) {
  const QByteArray v = Ansi(value);
  if (CmdRefused(name, {v})) return kCmdInvalidInput;
  const QByteArray frame = BuildSetValCmd(name, v);
  // Traced before the write, so the frame is on record even when the write fails.
  TraceCmd(HexDumpCmd(frame));
  return Sent(CmdWrite(frame));
}

int SetValLower(const QByteArray& name, const QString& value) {
  return SetVal(name, LowerAsciiText(value));
}

int SetValAndRead(const QByteArray& name, const QString& value, QByteArray& buffer, int size) {
  const QByteArray v = Ansi(LowerAsciiText(value));
  if (CmdRefused(name, {v})) return kCmdInvalidInput;
  // On a refusal or a failed write the caller's buffer keeps its old content; it is resized and
  // zeroed only once a read follows.
  if (CmdWrite(BuildSetValCmd(name, v)) != 0) return kCmdWriteFailed;
  return PauseAndRead(buffer, size);
}

QString GetVal(const QByteArray& name) {
  QString text;
  if (CmdRefused(name)) return text;
  CmdWrite(BuildGetValCmd(name));  // a failed write does not stop the query
  QByteArray buf;
  int count = 0;
  const int32_t r = PauseAndReadEof(buf, kEofBufSize, kEofLimit, count, GetValReplyEnd(name));
  AppendReply(text, buf, count);
  // A partial reply of a failed read is discarded, so an empty text can mean a refused name, a
  // failed read or an empty reply.
  if (r != 0) text.clear();
  return text;
}

QString GetValRead(const QByteArray& name) {
  QString text;
  if (CmdRefused(name)) return text;
  CmdWrite(BuildGetValCmd(name));
  // No pause: the reads themselves wait. The printer ends this reply with a zero byte.
  for (int i = 0; i < kReadTries; ++i) {
    QByteArray buf(kRawReadSize, '\0');
    int count = 0;
    CmdRead(buf, kRawReadSize, count);
    // Cut to the received bytes before the search: buf is zero-filled, so after a short read the
    // search would otherwise hit the filling and end the loop too early.
    const QByteArray got = buf.left(std::clamp(count, 0, kRawReadSize));
    const qsizetype zero = got.indexOf('\0');
    // Takes only what precedes the zero byte. Reads of "AB" and then "C", zero, "D" give "ABC";
    // the "D" is dropped and no third read is made.
    AppendReply(text, got, static_cast<int>(zero < 0 ? got.size() : zero));
    if (zero >= 0) break;
  }
  return text;
}

namespace {
// One read of the reply, and a single retry after the retry pause when it failed or came empty.
QString GetValWithRetry(const QByteArray& name, int bufSize, int firstLimit) {
  QString text;
  if (CmdRefused(name)) return text;
  CmdWrite(BuildGetValCmd(name));
  QByteArray buf;
  int count = 0;
  const ReplyEnd end = GetValReplyEnd(name);
  int32_t r = PauseAndReadEof(buf, bufSize, firstLimit, count, end);
  // Only the read is repeated; the command is not sent again, so a late reply is picked up rather
  // than a second one caused. Bytes that came with a failed first read are wiped.
  if (r != 0 || count == 0) {
    plat::Sleep(kGetValRetryPauseMs);
    buf.fill('\0');
    count = 0;
    // The retry's limit is 255 whatever the first was: with a size of 1000 the first read may take
    // 1000 bytes, the retry only 255.
    r = CmdReadEof(buf, kEofLimitLong, count, end);
  }
  AppendReply(text, buf, count);
  if (r != 0) text.clear();
  return text;
}
}  // namespace

QString GetValSized(const QByteArray& name, int size) {
  // Sizes below 256 are raised, so 100 reads with a buffer and limit of 256, while 1000 stays
  // 1000.
  const int bufSize = std::max(size, kEofBufSize);
  return GetValWithRetry(name, bufSize, bufSize);
}

QString GetVal255(const QByteArray& name) { return GetValWithRetry(name, kEofBufSize, kEofLimitLong); }

QString GetValEx(const QByteArray& name, int& count) {
  QString text;
  // Zeroed before the early returns, so a refused name or a failed open reports 0 bytes.
  count = 0;
  if (CmdRefused(name)) return text;
  if (!WriteWithReopen(BuildGetValCmd(name))) return text;
  QByteArray buf;
  PauseAndReadEof(buf, kEofBufSize, kEofLimitEx, count, GetValReplyEnd(name));
  AppendReply(text, buf, count);  // kept even when the read reported an error
  return text;
}

QString GetValExTwoReads(const QByteArray& name, int& count) {
  QString text;
  count = 0;
  if (CmdRefused(name)) return text;
  if (!WriteWithReopen(BuildGetValCmd(name))) return text;
  const ReplyEnd end = GetValReplyEnd(name);
  QByteArray buf;
  PauseAndReadEof(buf, kTwoReadsBufSize, kEofLimit, count, end);
  AppendReply(text, buf, count);
  buf.fill('\0');
  count = 0;
  // Runs whatever the first read returned. If the reads bring 12 and 0 bytes, the text holds the
  // first reply while count ends as 0, so count cannot tell whether the text is empty.
  CmdReadEof(buf, kEofLimit, count, end);
  AppendReply(text, buf, count);
  return text;
}

void GetValRaw(const QByteArray& name, int& count, QByteArray& raw, QString& text) {
  count = 0;
  raw.clear();
  text.clear();
  if (CmdRefused(name)) return;
  if (!WriteWithReopen(BuildGetValCmd(name))) return;
  QByteArray buf;
  const int32_t r = PauseAndReadEof(buf, kEofBufSize, kEofLimit, count, GetValReplyEnd(name));
  const int n = std::clamp(count, 0, kEofBufSize);
  // The reply's last byte is its terminator, not part of the value.
  if (n > 0) raw = buf.left(n - 1);
  // The text takes all n bytes, raw one fewer: of 7 bytes received raw holds 6, while the text
  // also keeps the last one unless it is zero.
  AppendReply(text, buf, n);
  // A failed read empties only the text; raw and count still show what arrived.
  if (r != 0) text.clear();
}

int GetValArg(const QByteArray& a, const QString& b, QByteArray& buffer, int size) {
  const QByteArray bb = Ansi(b);
  if (CmdRefused(a, {bb})) return kCmdInvalidInput;
  if (!CmdEnsurePortOpen()) return kCmdPortNotOpen;
  // The write's result is not checked here, so the return value reflects the read alone.
  CmdWrite(BuildGetValArgCmd(a, bb));
  CmdWaitAfterWrite();
  buffer = QByteArray(std::max(size, 0), '\0');
  int count = 0;
  const int32_t r = CmdReadEof(buffer, size, count, GetValReplyEnd(a));
  CmdClosePortQuiet();
  // Uses the read's own result, taken before the close.
  return r != 0 ? kCmdWriteFailed : count;
}

int GetValBytes5(const QByteArray& name, QByteArray& buffer) {
  return GetValBytes(name, buffer, 5);
}

// A plain read of up to n bytes, without the reply-end rule GetValArg applies; a failed write
// still goes on to the read.
int GetValBytes(const QByteArray& name, QByteArray& buffer, int n) {
  if (CmdRefused(name)) return kCmdInvalidInput;
  if (!CmdEnsurePortOpen()) return kCmdPortNotOpen;
  CmdWrite(BuildGetValCmd(name));
  return PauseAndRead(buffer, n);
}

void SendLine(const QString& text) {
  const QByteArray line = BuildRawLine(Ansi(text));
  if (!line.isEmpty()) CmdWrite(line);
}

QString SendLineRead(const QString& text, int ms) {
  QString reply;
  SendLine(text);
  // A negative ms becomes 0; cast directly, -1 would turn into a sleep of about 49 days. The pause
  // and the read happen even when an empty text wrote nothing.
  plat::Sleep(static_cast<uint32_t>(std::max(ms, 0)));
  QByteArray buf(kRawReadSize, '\0');
  int count = 0;
  CmdRead(buf, kRawReadSize, count);
  AppendReply(reply, buf, count);
  return reply;
}

QString SendLineReadEtx(const QString& text, int ms) {
  QString reply;
  SendLine(text);
  plat::Sleep(static_cast<uint32_t>(std::max(ms, 0)));
  // ETX is looked for in the text gathered so far, before each read. Unlike GetValRead, the marker
  // and whatever followed it in the same read stay in the reply, and a failed read just uses up
  // one of the three tries.
  for (int i = 0; i < kReadTries && !reply.contains(QChar(kEtx)); ++i) {
    QByteArray buf(kRawReadSize, '\0');
    int count = 0;
    CmdRead(buf, kRawReadSize, count);
    AppendReply(reply, buf, count);
  }
  return reply;
}
