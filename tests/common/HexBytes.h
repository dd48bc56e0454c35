#pragma once
// Bytes a test writes as hexadecimal pairs; blanks between the pairs are allowed.
#include <QByteArray>

inline QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(QByteArray(hex));
}
