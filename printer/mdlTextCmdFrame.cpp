#include "printer/mdlTextCmdFrame.h"

#include "printer/mdlTextCmdVocab.h"

namespace {
const QByteArray kDoVerb = "do ";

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
  return BuildTextFrame(kDoVerb + name);
}

QByteArray BuildDoArgCmd(const QByteArray& name, const QByteArray& arg) {
  return BuildTextFrame(kDoVerb + name + ' ' + Quoted(arg));
}

QByteArray BuildDoArgsCmd(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
  return BuildTextFrame(kDoVerb + a + ' ' + b + ' ' + Quoted(c));
}

QByteArray BuildDoList(const QByteArray& a, const QByteArray& b, const QByteArray& c) {
  return BuildTextFrame(kDoVerb + a + ',' + b + ',' + c + ',');
}

QByteArray BuildRawLine(const QByteArray& text) {
  if (text.isEmpty()) return {};
  return text + kCmd_CRLF;
}

QByteArray LowerAsciiBytes(const QByteArray& bytes) {
  QByteArray out = bytes;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsCmdPieceClean(const QByteArray& piece) {
  for (char c : piece) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

QString ReplyBytesToText(const char* bytes, int count) {
  QString text;
  if (!bytes || count <= 0) return text;
  text.reserve(count);
  for (int i = 0; i < count; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b != 0) text.append(QChar(static_cast<char16_t>(b)));
  }
  return text;
}

void TraceCmd(const QString&) {}
