#pragma once
// The bytes and the arithmetic of a firmware upgrade and of the environment block, apart from any
// port: the announcement of the second generation and the check of its answer, the block size from
// "pack_length", the 76-byte head of the type-1 exchange, the counts of a type-1 body, and the
// 64 KiB environment block built from "env.txt" and the typed value.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

inline constexpr int32_t kFirmwareBlockSize = 8192;
inline constexpr char kFirmwareEndMarker[] = "^END";
inline constexpr int kFirmwareAckTries = 5;
inline constexpr int kFirmwareAckIntervalMs = 150;
// The second generation's answer to the announcement: up to 15 reads of 5 bytes, 1000 ms apart.
inline constexpr int kAnnounceAnswerTries = 15;
inline constexpr int kAnnounceAnswerSize = 5;
inline constexpr uint32_t kAnnounceAnswerPauseMs = 1000;

inline constexpr int kDfuHeadSize = 76;
inline constexpr int kDfuBodyBlock = 1024;
inline constexpr uint8_t kDfuTypeEnvBlock = 5;
inline constexpr int kEnvBlockSize = 65536;
inline constexpr int kEnvTextRoom = kEnvBlockSize - 4;

// do "update_firmware" CR LF, then the name (the low byte of each character), a comma, the size in
// decimal digits and a comma.
QByteArray UpdateFirmwareAnnouncement(const QString& fileName, int32_t size);

// The error suffix of the second generation's answer: empty for "OK" (the text up to the first byte
// not above 32), "(ERRNO:01)" when nothing came, "(ERRNO:03)" for one byte, otherwise
// "(ERRNO:02)(" + the byte count + ")".
QString AnnounceAnswerError(const QByteArray& answer, int count);

// The block size from the 4-byte "pack_length" answer, read as a signed 32-bit little-endian
// number; any other answer, or a size of 0 or below, keeps 8192.
int32_t FirmwareBlockSize(const QByteArray& reply, int count);

// TTyp_DfuHead: CRC-32, length, type, 67 zero bytes.
QByteArray BuildDfuHead(uint32_t crc, uint32_t length, uint8_t type);

// The body of a type-1 firmware file: what follows its 76-byte head, in 1024-byte writes.
struct TDfuType1Plan {
  int64_t total = 0;
  int64_t body = 0;
  int64_t fullBlocks = 0;
  int32_t rest = 0;
  int64_t progressMax = 0;  // the full blocks, plus one for a rest
};
TDfuType1Plan PlanDfuType1(int64_t fileSize);

// The environment text of "env.txt": its lines in file order (CR LF, LF or CR end a line), each
// followed by one NUL, the NUL after the last line dropped.
QByteArray EnvTextFromFile(const QByteArray& fileBytes);
// TTyp_EnvBlock: the standard CRC-32 of bytes 4 to 65,535 at 0, then the text and the value, zero
// bytes after them. Nothing when text and value together pass the 65,532 bytes of room.
std::optional<QByteArray> ComposeEnvBlock(const QByteArray& envText, const QByteArray& value);
