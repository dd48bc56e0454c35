#pragma once
// The two block formats of the downloads, byte for byte, and the checks of the printer's
// acknowledgements. Pure functions: nothing here touches the port.
//
//   block download protocol   TTyp_BlockFrame  = do "file" (or do "ota") + offset + L + Crc32 + data
//                             TTyp_BlockAck    = 1B 1C 26, 4 bytes not looked at, 00 when accepted
//   packet download protocol  TTyp_DownPacket  = DD CC BB AA + number + L + B data bytes + CheckSum16
//                             TTyp_DownPacketAck = the packet's first 8 bytes + status + CheckSum16
// Every number is little-endian.
#include <QByteArray>
#include <cstdint>

// The command that heads a block frame: the "file" form of the downloads, the "ota" form of the
// firmware transfers.
enum class TBlockForm { File, Ota };

inline constexpr int kBlockFrameHeadSize = 12;  // offset, length, CRC after the command
inline constexpr int kBlockAckSize = 8;
inline constexpr int kDownPacketOverhead = 12;  // marker, number, length before the data; sum after
inline constexpr int kDownPacketAckSize = 12;

// The command bytes of a form: ESC FS "& V1 do " + the quoted word + CR LF (18 or 17 bytes).
QByteArray BlockFrameCommand(TBlockForm form);

// One frame over `length` bytes of `data` from `from`; empty when those bytes are not all inside the
// data.
// offset: where those bytes sit in the file.
QByteArray BuildBlockFrame(TBlockForm form, uint32_t offset, const QByteArray& data, qsizetype from,
                           int length);

// One packet of blockSize + 12 bytes over `length` bytes of `data` from `from`; the data is padded
// with `fill` bytes up to blockSize, and the sum covers the padding too. Empty when the bytes are
// not all inside the data or more than a block.
QByteArray BuildDownPacket(int32_t number, const QByteArray& data, qsizetype from, int length, int blockSize,
                           char fill = '\0');

// What was wrong with an acknowledgement, in the order the checks run.
enum class TAckVerdict {
  Accepted,
  WrongLength,  // not exactly the acknowledgement's size
  Refused,      // content wrong: marker, echoed packet bytes or status
  BadChecksum,  // the packet acknowledgement's own sum does not add up
};

// The 8-byte frame acknowledgement. The content is checked only when the read reported success
// (readResult 0); the length always.
TAckVerdict CheckBlockAck(const QByteArray& ack, int count, int32_t readResult);

// The 12-byte packet acknowledgement against the packet it answers. The echo of the packet's
// first 8 bytes is checked whatever the read reported; status and sum only after a successful read.
TAckVerdict CheckDownPacketAck(const QByteArray& packet, const QByteArray& ack, int count,
                               int32_t readResult);
