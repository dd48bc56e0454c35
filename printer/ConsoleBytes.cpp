#include "printer/ConsoleBytes.h"

#include <QList>
#include <algorithm>

namespace console {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A whole item as a hexadecimal number; more than eight digits overflow 32 bits and are refused,
// as the number conversion the console always used refuses them.
bool HexItem(const QByteArray& item, uint32_t& value) {
  if (item.isEmpty() || item.size() > 8) return false;
  value = 0;
  for (char c : item) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    value = value * 16u + static_cast<uint32_t>(d);
  }
  return true;
}

// The switch back into text forgives what the parser refuses: other characters count as 0 and
// the value wraps, so a page never fails to switch.
uint8_t LenientHexByte(const QByteArray& item) {
  uint32_t value = 0;
  for (char c : item.trimmed()) {
    const int d = HexDigit(c);
    value = value * 16u + static_cast<uint32_t>(d < 0 ? 0 : d);
  }
  return static_cast<uint8_t>(value & 0xFF);
}

QByteArray TrimControls(const QByteArray& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && static_cast<uint8_t>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<uint8_t>(text[end - 1]) <= 0x20) --end;
  return text.mid(begin, end - begin);
}

QString Hex2(uint8_t b) {
  return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

bool ParseHexItems(const QByteArray& text, QByteArray& bytes) {
  bytes.clear();
  QByteArray t = text;
  t.replace("0x", "");
  t.replace("\r\n", " ");
  t.replace(',', ' ');
  for (const QByteArray& item : t.split(' ')) {
    if (item.isEmpty()) continue;
    uint32_t value = 0;
    if (!HexItem(item, value)) {
      bytes.clear();
      return false;
    }
    bytes.append(static_cast<char>(value & 0xFF));
  }
  return true;
}

QString BytesToHexItems(const QByteArray& bytes) {
  QString out;
  for (char b : bytes) out += Hex2(static_cast<uint8_t>(b)) + QLatin1Char(' ');
  return out;
}

QByteArray HexItemsToLines(const QByteArray& text) {
  QByteArray out;
  for (const QByteArray& line : text.trimmed().split('\n')) {
    QByteArray l = line;
    if (l.endsWith('\r')) l.chop(1);
    for (const QByteArray& item : l.trimmed().split(' ')) out.append(static_cast<char>(LenientHexByte(item)));
    out += "\r\n";
  }
  return out;
}

QByteArray HexItemsToFlat(const QByteArray& text) {
  QByteArray out;
  for (const QByteArray& item : text.trimmed().split(' '))
    out.append(static_cast<char>(LenientHexByte(item)));
  return out;
}

QString ReplyHex(const QByteArray& bytes) {
  return BytesToHexItems(bytes);
}

bool ReadLengthOf(const QString& text, int& length) {
  bool ok = false;
  const qlonglong n = text.trimmed().toLongLong(&ok);
  if (!ok) return false;
  length = static_cast<int>(std::clamp<qlonglong>(n, 1, 256));
  return true;
}

QString FormatHexDump(const QByteArray& bytes) {
  QString out;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    out += Hex2(static_cast<uint8_t>(bytes[i]));
    out += (i + 1) % 16 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
  }
  return out;
}

QByteArray CaptureRecord(const QByteArray& chunk, bool hexForm) {
  if (chunk.isEmpty() || chunk == QByteArray("\x0D\x00", 2)) return {};
  // The text form keeps the printer's own bytes: the trim works on them, not on a decoded text.
  const QByteArray body = hexForm ? FormatHexDump(chunk).toLatin1() : chunk;
  return QByteArray("\r\n") + TrimControls(body) + QByteArray("\r\n");
}

}  // namespace console
