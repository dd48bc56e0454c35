#pragma once
// Small helpers shared by the command tests: frames written as spaced hex in the tables.
#include <QByteArray>
#include <QString>

#include "common/HexBytes.h"

inline std::string HexOf(const QByteArray& bytes) {
  return bytes.toHex(' ').toUpper().toStdString();
}
