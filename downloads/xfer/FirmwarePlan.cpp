/*
 * Pure functions that build or interpret bytes; none keeps state, so each result depends on its
 * arguments alone. Numbers of several bytes are little-endian both ways: in the head and the
 * environment checksum that are written, and in the block size that is read. EnvTextFromFile gives
 * text in the shape ComposeEnvBlock puts first in its block.
 */
#include "downloads/xfer/FirmwarePlan.h"

#include <algorithm>

#include "app/mdlFunction.h"
#include "downloads/xfer/XferBytes.h"

namespace {

const char kUpdateFirmwareCommand[] = "\x1B\x1C& V1 do \"update_firmware\"\r\n";

using xfer_bytes::AppendLe;

uint32_t StandardCrc(const char* bytes, qsizetype length) {
  return Crc32Update(0, reinterpret_cast<const uint8_t*>(bytes), static_cast<int>(length));
}

}  // namespace

QByteArray UpdateFirmwareAnnouncement(const QString& fileName, int32_t size) {
  QByteArray out(kUpdateFirmwareCommand);
  for (QChar c : fileName) out.append(static_cast<char>(c.unicode() & 0xFF));
  out.append(',');
  out.append(QByteArray::number(size));
  out.append(',');
  return out;
}

QString AnnounceAnswerError(const QByteArray& answer, int count) {
  if (count <= 0) return QStringLiteral("(ERRNO:01)");
  QByteArray text;
  // Both limits are needed because count is passed apart from the buffer and could exceed it. "OK"
  // CR LF with count 4 passes, while "OK1" with count 3 gives "(ERRNO:02)(3)".
  for (int i = 0; i < count && i < answer.size(); ++i) {
    if (static_cast<uint8_t>(answer[i]) <= 32) break;
    text.append(answer[i]);
  }
  if (text == "OK") return {};
  if (count == 1) return QStringLiteral("(ERRNO:03)");
  return QStringLiteral("(ERRNO:02)(%1)").arg(count);
}

int32_t FirmwareBlockSize(const QByteArray& reply, int count) {
  if (count != 4 || reply.size() < 4) return kFirmwareBlockSize;
  uint32_t v = 0;
  // Goes from the last byte down, so 00 20 00 00 becomes 0x2000 = 8192. A last byte of 0x80 or
  // more makes the number negative, and the default is used.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(reply[i]);
  const auto size = static_cast<int32_t>(v);
  // A size of 0 or below would make no blocks of a file that has bytes.
  return size > 0 ? size : kFirmwareBlockSize;
}

QByteArray BuildDfuHead(uint32_t crc, uint32_t length, uint8_t type) {
  QByteArray head;
  head.reserve(kDfuHeadSize);
  AppendLe(head, crc, 4);
  AppendLe(head, length, 4);
  head.append(static_cast<char>(type));
  head.append(kDfuHeadSize - head.size(), '\0');
  return head;
}

TDfuType1Plan PlanDfuType1(int64_t fileSize) {
  TDfuType1Plan p;
  p.total = fileSize;
  p.body = fileSize - kDfuHeadSize;
  p.fullBlocks = p.body / kDfuBodyBlock;
  p.rest = static_cast<int32_t>(p.body % kDfuBodyBlock);
  // A file of 2,200 bytes has a body of 2,124: two full blocks, a rest of 76 and a maximum of 3.
  // The file must hold at least the 76-byte head, or body goes negative.
  p.progressMax = p.fullBlocks + (p.rest > 0 ? 1 : 0);
  return p;
}

QByteArray EnvTextFromFile(const QByteArray& fileBytes) {
  QByteArray out;
  qsizetype i = 0;
  const qsizetype n = fileBytes.size();
  while (i < n) {
    qsizetype end = i;
    while (end < n && fileBytes[end] != '\r' && fileBytes[end] != '\n') ++end;
    out.append(fileBytes.constData() + i, end - i);
    // An empty line still gets its NUL: "a=1", a blank line and "b=2" become a=1 NUL NUL b=2.
    out.append('\0');
    if (end < n && fileBytes[end] == '\r') {
      ++end;
      if (end < n && fileBytes[end] == '\n') ++end;
    } else if (end < n) {
      ++end;
    }
    i = end;
  }
  if (!out.isEmpty() && out.endsWith('\0')) out.chop(1);
  return out;
}

std::optional<QByteArray> ComposeEnvBlock(const QByteArray& envText, const QByteArray& value) {
  // Must come before the copies, which check no bounds themselves. A sum of exactly 65,532 still
  // fits.
  if (envText.size() + value.size() > kEnvTextRoom) return std::nullopt;
  QByteArray block(kEnvBlockSize, '\0');
  std::copy(envText.begin(), envText.end(), block.begin() + 4);
  std::copy(value.begin(), value.end(), block.begin() + 4 + envText.size());
  // Covers the zero padding too, so both copies must be done first; the four bytes left out
  // receive the result.
  const uint32_t crc = StandardCrc(block.constData() + 4, kEnvTextRoom);
  for (int i = 0; i < 4; ++i) block[i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return block;
}
