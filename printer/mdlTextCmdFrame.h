#pragma once
// Byte frames of the printer's text commands and the one mapping of reply bytes to text. Pure
// functions: nothing here touches the port, so the device channel can build the same frames over its
// own port state.
//
// A frame is ESC FS "& V1 ", a verb ("getval ", "setval " or "do "), the name as stored in the
// vocabulary (its double quotes included), for setval a blank and the value in double quotes, then
// CR LF. Every piece is already ANSI bytes here; the senders convert UTF-16 values before they call.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The verb of the do frames (those of getval and setval are in the vocabulary).
inline constexpr char kCmd_DoVerb[] = "do ";

// prefix + body + CR LF
QByteArray BuildTextFrame(const QByteArray& body);
// "getval " name
QByteArray BuildGetValCmd(const QByteArray& name);
// "getval " a 20 Q(b)
QByteArray BuildGetValArgCmd(const QByteArray& a, const QByteArray& b);
// "setval " name 20 Q(value)
QByteArray BuildSetValCmd(const QByteArray& name, const QByteArray& value);
// "do " name
QByteArray BuildDoCmd(const QByteArray& name);
// "do " name 20 Q(arg)
QByteArray BuildDoArgCmd(const QByteArray& name, const QByteArray& arg);
// "do " a 20 b 20 Q(c)
QByteArray BuildDoArgsCmd(const QByteArray& a, const QByteArray& b, const QByteArray& c);
// "do " a 2C b 2C c 2C
QByteArray BuildDoList(const QByteArray& a, const QByteArray& b, const QByteArray& c);
// text + CR LF, no prefix and no verb (empty text: empty frame, nothing to write)
QByteArray BuildRawLine(const QByteArray& text);

// Lower-cases the ASCII capitals A..Z of a text and nothing else. Done on the text before its
// conversion to ANSI, so that the trail bytes of a double-byte code page (which may fall in 41..5A)
// stay whole.
QString LowerAsciiText(const QString& text);

// A CR, LF or NUL inside a name or value would end the command early and let the rest run on the
// printer as a command of its own; such pieces are refused before anything is written.
bool IsCmdPieceClean(const QByteArray& piece);
// A value goes out between double quotes: one of its own would close them early and break the
// frame, so a value holding one is refused as well (names carry their quotes and are not asked).
bool IsCmdValueQuoteFree(const QByteArray& piece);

// Reply bytes to text one byte per character (byte value = character code), zero bytes dropped
// wherever they occur. Never decoded as UTF-8 or any code page.
QString ReplyBytesToText(const char* bytes, int count);
inline QString ReplyBytesToText(const QByteArray& bytes) {
  return ReplyBytesToText(bytes.constData(), static_cast<int>(bytes.size()));
}

// The setting names whose values are secrets (a password, PIN or key).
QStringList SecretCmdNames();
// " HH" per byte of a text or key frame, for traces. The value of a secret (SecretCmdNames, and the
// key ids of the Bluetooth PIN and the Wi-Fi keys) is masked first, so no trace shows it in the clear.
QString HexDumpCmd(const QByteArray& frame);
// Trace sink of the senders: deliberately without effect (no trace is written anywhere).
void TraceCmd(const QString& text);
