#pragma once
// The text-command senders: getval, setval and do over the shared port, each with its own port
// handling, pause and reads. Names are the vocabulary's ANSI texts (mdlTextCmdVocab.h, quotes
// included); values and arguments are UTF-16 texts, sent in the system's ANSI code page.
//
// Every write stores its library result in gLastPortResult, and so does every read. None of these
// operations shows a message of its own except the two refusals below.
//
// Results of the senders:
//   kCmdWritten (0)         the frame was written
//   kCmdWriteFailed (-1)    the write failed (for the integer queries: the read failed)
//   kCmdPortNotOpen (-2)    the port could not be opened: nothing was sent, and the port layer has
//                           shown its one open-port box
//   kCmdInvalidInput (-3)   a name, value or argument held CR, LF or NUL: nothing was sent, and one
//                           error box said so (such a byte would end the command and make the rest of
//                           the value a command of its own on the printer)
// A double quote inside a value is sent as it stands.
#include <QByteArray>
#include <QString>

#include "printer/ReplyEnd.h"
#include "printer/mdlTextCmdFrame.h"
#include "printer/mdlTextCmdVocab.h"

inline constexpr int kCmdWritten = 0;
inline constexpr int kCmdWriteFailed = -1;
inline constexpr int kCmdPortNotOpen = -2;
inline constexpr int kCmdInvalidInput = -3;

// The pause before the one retry of GetValSized and GetVal255 when the first read brought nothing.
inline constexpr int kGetValRetryPauseMs = 2000;

// Senders of actions and settings.
int SendDo(const QByteArray& name);          // opens when needed; closes quietly after the write
int SendDoKeepOpen(const QByteArray& name);  // opens when needed; leaves the port open
int SendDoArg(const QByteArray& name, const QString& arg);
int SendDoArgs(const QByteArray& a, const QByteArray& b, const QString& c);
int SetVal(const QByteArray& name, const QString& value);  // the caller opened the port
int SetValTraced(const QByteArray& name, const QString& value);
int SetValLower(const QByteArray& name, const QString& value);  // ASCII capitals of the value lowered
// As SetValLower, then the pause and one read of size bytes into buffer (resized to size, zeroed):
// the byte count, or -1 when the write or the read failed.
int SetValAndRead(const QByteArray& name, const QString& value, QByteArray& buffer, int size);

// How the reply to a getval of `name` (or, for GetValArg, of its first word) is known to be over:
// a storage listing ("fonts", "bitmaps", "labels", "autoform") may come a line at a time, so its
// read waits for the quiet gap; every other name asks one value, whose reply is whole at its line
// end. The EOF reads of the queries below and of the device channel take their rule from here.
ReplyEnd GetValReplyEnd(const QByteArray& name);

// Queries on a port the caller opened; the reply's non-zero bytes as text (one byte per character).
QString GetVal(const QByteArray& name);                 // empty when the read failed
QString GetValRead(const QByteArray& name);             // up to 3 reads, stops at the first zero byte
QString GetValSized(const QByteArray& name, int size);  // one retry after 2000 ms
QString GetVal255(const QByteArray& name);              // one retry after 2000 ms
// A failed write opens the port (EnsurePortOpen) and writes once more; the text stays as read even
// when the read failed. count: that read's byte count.
QString GetValEx(const QByteArray& name, int& count);
QString GetValExTwoReads(const QByteArray& name, int& count);  // both replies; count of the second
// raw: the reply's first count - 1 bytes as they came (zero bytes kept); text: as GetVal.
void GetValRaw(const QByteArray& name, int& count, QByteArray& raw, QString& text);

// Integer queries: the byte count read into buffer (resized to the size, zeroed first), -1 when the
// read failed, kCmdPortNotOpen / kCmdInvalidInput as above.
int GetValArg(const QByteArray& a, const QString& b, QByteArray& buffer, int size);  // closes after
int GetValBytes5(const QByteArray& name, QByteArray& buffer);                        // leaves open
int GetValBytes(const QByteArray& name, QByteArray& buffer, int n);                  // leaves open

// Raw lines: the text and CR LF, no prefix and no verb; an empty text writes nothing.
void SendLine(const QString& text);
QString SendLineRead(const QString& text, int ms);     // one read of 512 bytes after ms
QString SendLineReadEtx(const QString& text, int ms);  // up to 3 reads until the text holds ETX
