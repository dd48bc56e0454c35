/*
 * Joins command frames by plain concatenation. The getval, setval and do builders differ in the
 * body they put together, and each passes it to BuildTextFrame, which adds prefix and line end;
 * BuildRawLine goes round that path. No builder looks at its pieces, so IsCmdPieceClean and
 * IsCmdValueQuoteFree have to be asked beforehand.
 */
#include "printer/mdlTextCmdFrame.h"

#include "app/Redact.h"
#include "app/TraceSink.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

QByteArray Quoted(const QByteArray& text) {
  return '"' + text + '"';
}
}  // namespace

QByteArray BuildTextFrame(const QByteArray& body) {
  return QByteArray(kCmd_V1Prefix) + body + kCmd_CRLF;
}

QByteArray BuildGetValCmd(const QByteArray& name) {
  return BuildTextFrame(kCmd_GetvalVerb + name);
}

QByteArray BuildGetValArgCmd(const QByteArray& a, const QByteArray& b) {
  return BuildTextFrame(kCmd_GetvalVerb + a + ' ' + Quoted(b));
}

QByteArray BuildSetValCmd(const QByteArray& name, const QByteArray& value) {
  return BuildTextFrame(kCmd_SetvalVerb + name + ' ' + Quoted(value));
}

QByteArray BuildDoCmd(const QByteArray& name) {
  return BuildTextFrame(kCmd_DoVerb + name);
}

QByteArray BuildDoArgCmd(const QByteArray& name, const QByteArray& arg) {
  return BuildTextFrame(kCmd_DoVerb + name + ' ' + Quoted(arg));
}

QByteArray BuildDoArgsCmd(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
  return BuildTextFrame(kCmd_DoVerb + a + ' ' + b + ' ' + Quoted(c));
}

// The last item is followed by a comma too, and no quotes are added: a, b and c give "do a,b,c,".
QByteArray BuildDoList(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
  return BuildTextFrame(kCmd_DoVerb + a + ',' + b + ',' + c + ',');
}

QByteArray BuildRawLine(const QByteArray& text) {
  if (text.isEmpty()) return {};
  return text + kCmd_CRLF;
}

QString LowerAsciiText(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() - u'A' + u'a');
  }
  return out;
}

bool IsCmdPieceClean(const QByteArray& piece) {
  for (char c : piece) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

bool IsCmdValueQuoteFree(const QByteArray& piece) {
  return !piece.contains('"');
}

QString ReplyBytesToText(const char* bytes, int count) {
  QString text;
  if (!bytes || count <= 0) return text;
  text.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Where char is signed, byte E9 would widen to FFE9 without this cast; with it the character
    // is 00E9.
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b != 0) text.append(QChar(static_cast<char16_t>(b)));
  }
  return text;
}

QStringList SecretCmdNames() {
  // The printer's display password and the Wi-Fi client's private key come on top of the usual ones.
  return DefaultSecretNames() << QStringLiteral("lcd_pwd") << QStringLiteral("wifi_client_key");
}

QString HexDumpCmd(const QByteArray& frame) {
  // Masking has to come before the hex conversion, since the names to look for are readable in the
  // frame but not in its dump.
  const QByteArray shown = RedactFrame(frame, SecretCmdNames());
  QString out;
  out.reserve(shown.size() * 3);
  // The cast keeps a byte from 80 up at two digits; sign-extended, 80 would print as FFFFFF80 and
  // overrun the three characters reserved per byte.
  for (char c : shown) out += QString::asprintf(" %02X", static_cast<unsigned char>(c));
  return out;
}

// The senders' trace goes to the program's trace sink (nowhere unless one is installed).
void TraceCmd(const QString& text) {
  TraceText(text);
}
