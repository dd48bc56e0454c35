#pragma once
// The byte and text pieces that the transfer's frames, headers and snippets all build from.
#include <QByteArray>
#include <QChar>
#include <QLatin1Char>
#include <QString>
#include <cstdint>

namespace xfer_bytes {

// The value little-endian in `bytes` bytes, appended.
inline void AppendLe(QByteArray& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The same, written over the bytes from `at` (the caller has made them).
inline void PutLeAt(QByteArray& out, int at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline const QString kCrLf = QStringLiteral("\r\n");

// One byte as the one character a snippet carries it by.
inline QString Ch(uint8_t byte) {
  return QString(QChar(byte));
}

inline QString Quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace xfer_bytes
