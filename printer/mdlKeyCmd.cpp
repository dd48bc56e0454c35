/*
 * Exchanges numbered parameters with the printer as binary key frames over the shared command
 * port. A read checks the type code, opens the port if asked, sends a getkey frame, sleeps, reads
 * into a zeroed buffer and converts what came. A write checks the type code and sends one setkey
 * frame on a port that the caller has already opened. The return value alone can't tell a
 * successful write from a type mismatch, as both give 0, so callers have to look at ok.
 */
#include "printer/mdlKeyCmd.h"

#include <algorithm>

#include "platform/AnsiCodePage.h"
#include "platform/Clock.h"
#include "printer/CmdPort.h"

namespace {

// Library results that the key layer takes as an open port.
constexpr int32_t kOpenOk = 0;
constexpr int32_t kOpenOkAlso = 5;

constexpr int kTextBufSize = 256;
constexpr int kTextLimit = 128;

// Opens first when asked, runs the exchange, closes when asked; an open that fails sends nothing.
template <typename Body>
int WithKeyPort(bool open, bool close, Body body) {
  // Opening and closing are separate flags because GetKeyWordOpen always opens but closes only on
  // request. When the open fails, the close is skipped too.
  if (open && !KeyOpenPort()) return kCmdPortNotOpen;
  // Returns inside the body leave only the lambda, so a failed read or write still reaches the
  // close below.
  const int result = body();
  if (close) KeyClosePort();
  return result;
}

// The getkey frame, the fixed pause, one plain read of size bytes into a zeroed buffer.
int32_t AskKey(uint8_t access, uint16_t keyId, uint8_t size, QByteArray& buf, int& count) {
  CmdWrite(BuildGetKeyFrame(access, keyId, size));  // a failed write still goes on to the read
  plat::Sleep(kKeyReadPauseMs);
  // The zeros matter when the reply is short: bytes that never came then count as 0 in the value.
  buf = QByteArray(size, '\0');
  count = 0;
  return CmdRead(buf, size, count);
}

// A fixed-width numeric read: the value from the zeroed buffer, little-endian, when any byte came;
// ok when at least okBytes came.
template <typename T>
int ReadNumber(int typeCode, int wantType, uint8_t& ok, bool open, bool close, uint8_t access, uint16_t keyId,
               int okBytes, T& value) {
  ok = 0;
  if (typeCode != wantType) return 0;
  return WithKeyPort(open, close, [&] {
    QByteArray buf;
    int count = 0;
    const int32_t r = AskKey(access, keyId, sizeof(T), buf, count);
    // The value is stored before the result is checked, so a failed or short read may already have
    // changed it. If one byte of a word arrives, value changes and 1 is returned, but ok stays
    // clear.
    if (count > 0) {
      T v = 0;
      // The first byte is the lowest: 2C 01 gives 0x2C + (0x01 << 8) = 300. The inner cast to
      // uint8_t prevents sign extension, which would otherwise set all higher bits for a byte of
      // 0x80 or more.
      for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<uint8_t>(buf[i])) << (8 * i);
      value = v;
    }
    if (r != 0) return -1;
    if (count >= okBytes) ok = 1;
    return count;
  });
}

int WriteKey(int typeCode, int wantType, uint8_t& ok, uint8_t access, uint16_t keyId, uint8_t size,
             const QByteArray& value) {
  ok = 0;
  if (typeCode != wantType) return 0;
  // BuildSetKeyFrame fits the value to size, so the callers below may pass shorter or longer
  // arrays.
  if (CmdWrite(BuildSetKeyFrame(access, keyId, size, value)) != 0) return -1;
  ok = 1;
  return 0;
}

}  // namespace

bool KeyOpenPort() {
  const int32_t r = CmdPortOpenCurrent();
  if (r == kOpenOk || r == kOpenOkAlso) return true;
  CmdShowOpenPortError(r);
  return false;
}

void KeyClosePort() {
  CmdPortCloseAndDestroy();
}

int GetKeyByte(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint8_t& value) {
  return ReadNumber(typeCode, kKeyTypeByte, ok, openFlag, openFlag, access, keyId, 1, value);
}

int GetKeyWord(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint16_t& value) {
  return ReadNumber(typeCode, kKeyTypeWord, ok, openFlag, openFlag, access, keyId, 2, value);
}

int GetKeyWordOpen(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId,
                   uint16_t& value) {
  // With openFlag false the port stays open after this call, even when the read failed, and
  // closing it is left to the caller.
  return ReadNumber(typeCode, kKeyTypeWord, ok, true, openFlag, access, keyId, 2, value);
}

int GetKeyDWord(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint32_t& value) {
  return ReadNumber(typeCode, kKeyTypeDWord, ok, openFlag, openFlag, access, keyId, 2, value);
}

int GetKeyDWordBuf(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId,
                   QByteArray& buffer) {
  ok = 0;
  if (typeCode != kKeyTypeDWord) return 0;
  return WithKeyPort(openFlag, openFlag, [&] {
    QByteArray buf;
    int count = 0;
    const int32_t r = AskKey(access, keyId, 4, buf, count);
    // The caller's array is replaced as a whole and is then four bytes long, however few bytes
    // came.
    if (count > 0) buffer = buf;
    if (r != 0) return -1;
    if (count >= 2) ok = 1;
    return count;
  });
}

int GetKeyBytes(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, QByteArray& buffer,
                uint8_t length) {
  ok = 0;
  if (typeCode != kKeyTypeBytes) return 0;
  return WithKeyPort(openFlag, openFlag, [&] {
    QByteArray buf;
    int count = 0;
    const int32_t r = AskKey(access, keyId, length, buf, count);
    if (count > 0) buffer = buf;
    if (r != 0) return -1;
    // A short reply has already replaced buffer by now: if 4 of 6 bytes came, it holds those 4 and
    // two zeros, while the result is 0 and ok stays clear.
    if (count != length) return 0;
    ok = 1;
    return count;
  });
}

int GetKeyText(int typeCode, uint8_t& ok, bool /*openFlag*/, uint8_t access, uint16_t keyId, uint8_t size,
               QString& text) {
  ok = 0;
  if (typeCode != kKeyTypeText) return 0;
  // Neither this write nor the read below opens the port, so it must be open before the call.
  CmdWrite(BuildGetKeyFrame(access, keyId, size));
  plat::Sleep(kKeyReadPauseMs);
  QByteArray buf(kTextBufSize, '\0');
  int count = 0;
  // The printer answers the text in the size the frame asked for: whole once that much came.
  const int32_t r = CmdReadSized(buf, size, kTextLimit, count);
  // The clamp keeps the length within buf, whatever count the read reports.
  text = ReplyBytesToText(buf.constData(), std::clamp(count, 0, kTextBufSize));
  // ok is set even after a failed read, so here only the return value of -1 tells of the failure.
  ok = 1;
  return r != 0 ? -1 : count;
}

int SetKeyByte(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId, uint8_t value) {
  return WriteKey(typeCode, kKeyTypeByte, ok, access, keyId, 1, QByteArray(1, static_cast<char>(value)));
}

int SetKeyWord(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId, int value) {
  // Only the low 16 bits are sent: 70000 goes out as 4464, and -1 as FF FF.
  return WriteKey(typeCode, kKeyTypeWord, ok, access, keyId, 2, KeyValueWord(static_cast<uint16_t>(value)));
}

int SetKeySmallInt(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId, int16_t value) {
  // The cast keeps the two's complement bits, so -2 goes out as FE FF.
  return WriteKey(typeCode, kKeyTypeWord, ok, access, keyId, 2, KeyValueWord(static_cast<uint16_t>(value)));
}

int SetKeyDWord(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId, int32_t value) {
  return WriteKey(typeCode, kKeyTypeDWord, ok, access, keyId, 4, KeyValueDWord(static_cast<uint32_t>(value)));
}

int SetKeyDWordBytes(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId,
                     const QByteArray& bytes) {
  return WriteKey(typeCode, kKeyTypeDWord, ok, access, keyId, 4, bytes.left(4));
}

int SetKeyText(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId, const QString& text,
               bool lowerCase, uint8_t size) {
  // size counts bytes of the converted text, not characters, so a character that takes two bytes
  // in the code page uses up two of them.
  const QByteArray ansi = plat::ToAnsi(lowerCase ? LowerAsciiText(text) : text);
  return WriteKey(typeCode, kKeyTypeText, ok, access, keyId, size, ansi);
}

int SetKeyBytes(int typeCode, uint8_t& ok, bool, uint8_t access, uint16_t keyId, const QByteArray& bytes,
                uint8_t length) {
  return WriteKey(typeCode, kKeyTypeBytes, ok, access, keyId, length, bytes);
}

int KeyDo(int typeCode, uint8_t& ok, bool openFlag, const QByteArray& name) {
  ok = 0;
  if (typeCode != kKeyTypeWord) return 0;
  // The name is checked before the port is opened, so a refusal needs no close and shows no
  // open-port box.
  if (CmdRefused(name)) return kCmdInvalidInput;
  return WithKeyPort(openFlag, openFlag, [&] {
    if (CmdWrite(BuildDoCmd(name)) != 0) return -1;
    ok = 1;
    return 0;
  });
}
