/*
 * Builds the two kinds of download block and checks the acknowledgements that answer them. Both
 * builders refuse a range outside the data by returning an empty array, which the caller must not
 * send. Both checks test the length first, and a failed read that still brought the full length
 * skips the status test. Only the packet format carries an echo and a sum in its acknowledgement,
 * so CheckDownPacketAck needs the packet that was sent.
 */
#include "downloads/xfer/XferCodec.h"

#include <algorithm>

#include "app/mdlFunction.h"
#include "downloads/xfer/XferBytes.h"

namespace {

const char kFileCommand[] = "\x1B\x1C& V1 do \"file\"\r\n";
const char kOtaCommand[] = "\x1B\x1C& V1 do \"ota\"\r\n";
const char kAckMarker[] = "\x1B\x1C\x26";
const char kPacketMarker[] = "\xDD\xCC\xBB\xAA";

using xfer_bytes::AppendLe;

uint16_t Le16(const QByteArray& bytes, int at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

}  // namespace

QByteArray BlockFrameCommand(TBlockForm form) {
  return form == TBlockForm::File ? QByteArray(kFileCommand) : QByteArray(kOtaCommand);
}

QByteArray BuildBlockFrame(TBlockForm form, uint32_t offset, const QByteArray& data, qsizetype from,
                           int length) {
  // Never a byte from outside the data: such a frame is no frame.
  if (from < 0 || length < 0 || from + length > data.size()) return {};
  QByteArray frame = BlockFrameCommand(form);
  frame.reserve(frame.size() + kBlockFrameHeadSize + length);
  AppendLe(frame, offset, 4);
  AppendLe(frame, static_cast<uint32_t>(length), 4);
  // Covers the data bytes only, not the offset and length before them. A "file" frame over 1024
  // bytes is 18 + 12 + 1024 = 1054 bytes long.
  AppendLe(frame, Crc32(data, static_cast<int>(from), length), 4);
  frame.append(data.constData() + from, length);
  return frame;
}

QByteArray BuildDownPacket(int32_t number, const QByteArray& data, qsizetype from, int length, int blockSize,
                           char fill) {
  // A length above blockSize would make the padding count below negative.
  if (from < 0 || length < 0 || length > blockSize || from + length > data.size()) return {};
  QByteArray packet(kPacketMarker, 4);
  packet.reserve(blockSize + kDownPacketOverhead);
  AppendLe(packet, static_cast<uint32_t>(number), 4);
  // Two bytes hold the real length, up to 65,535, so the padding can be told from data.
  AppendLe(packet, static_cast<uint32_t>(length), 2);
  packet.append(data.constData() + from, length);
  // 100 bytes in a block of 1024 get 924 fill bytes.
  packet.append(blockSize - length, fill);
  // The 10 bytes are marker 4, number 4 and length 2. The sum must come last, once the padding is
  // in place.
  AppendLe(packet, CheckSum16(packet, 10 + blockSize), 2);
  return packet;
}

TAckVerdict CheckBlockAck(const QByteArray& ack, int count, int32_t readResult) {
  if (count != kBlockAckSize || ack.size() < kBlockAckSize) return TAckVerdict::WrongLength;
  if (readResult != 0) return TAckVerdict::Accepted;
  if (!ack.startsWith(QByteArray(kAckMarker, 3)) || ack[7] != '\0') return TAckVerdict::Refused;
  return TAckVerdict::Accepted;
}

TAckVerdict CheckDownPacketAck(const QByteArray& packet, const QByteArray& ack, int count,
                               int32_t readResult) {
  if (count != kDownPacketAckSize || ack.size() < kDownPacketAckSize) return TAckVerdict::WrongLength;
  // These bytes include the packet number, so an acknowledgement of another packet is refused.
  if (packet.size() < 8 || ack.left(8) != packet.left(8)) return TAckVerdict::Refused;
  if (readResult != 0) return TAckVerdict::Accepted;
  if (ack[8] != '\0' || ack[9] != '\0') return TAckVerdict::Refused;
  // The sum covers the echo and the status, and is compared with the one stored in the last two
  // bytes.
  if (CheckSum16(ack, 10) != Le16(ack, 10)) return TAckVerdict::BadChecksum;
  return TAckVerdict::Accepted;
}
