#pragma once
// The key-command senders: numbered parameters read and written with TTyp_KeyFrame over the shared
// port, and the parameter-zone actions around writes.
//
// Reads return the number of value bytes read, 0 when nothing was sent (type-code mismatch) or
// nothing came, -1 when the read failed; ok (cleared first) tells whether the value arrived. A read
// sleeps 60 ms after its write on every port kind. The value out-parameter is written only when at
// least one byte came.
// Writes return 0 when written (ok := 1), -1 when the write failed; a type-code mismatch returns 0
// with ok clear and sends nothing. No reply is read and no pause taken after a write.
// With the open flag set a read (and KeyDo) opens the port with KeyOpenPort first and calls
// KeyClosePort at the end; when that open fails it sends nothing and returns kCmdPortNotOpen (-2)
// after the one open-port box. The open flag of the writes is accepted and not used.
// Callers pass the access byte as gAccessLevel and the key id as the low 16 bits of its constant.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "printer/mdlKeyCmdFrame.h"
#include "printer/mdlTextCmd.h"

inline constexpr int kKeyReadPauseMs = 60;

// The two parameter-zone actions sent with KeyDo, stored with their double quotes.
inline constexpr char kKeyDo_save_param_zone[] = "\"save_param_zone\"";
inline constexpr char kKeyDo_unlock_para[] = "\"unlock_para\"";

// Opens gCurrentPortText with SdkPortOpen; 0 and 5 count as open. On failure one error box with
// gTxt_Err_OpenPort + ":" + the code. gPortOpenFlag is left alone.
bool KeyOpenPort();
// Closes the port (result ignored) and destroys the printer object; it must be created again before
// the next open.
void KeyClosePort();

int GetKeyByte(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint8_t& value);
int GetKeyWord(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint16_t& value);
// Always opens with KeyOpenPort first; closes only with the open flag set.
int GetKeyWordOpen(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint16_t& value);
// ok already with 2 of the 4 bytes; the missing bytes read as zero.
int GetKeyDWord(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint32_t& value);
int GetKeyDWordBuf(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId,
                   QByteArray& buffer);
// The count only when all length bytes came, else 0 (or -1); ok only then. buffer: length bytes.
int GetKeyBytes(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, QByteArray& buffer,
                uint8_t length);
// The reply's non-zero bytes as text; ok always set once sent (empty text when nothing came). The
// open flag is not used.
int GetKeyText(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint8_t size,
               QString& text);

int SetKeyByte(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, uint8_t value);
int SetKeyWord(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, int value);
int SetKeySmallInt(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, int16_t value);
int SetKeyDWord(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, int32_t value);
// The first four bytes of the array, in order (zeros for missing ones).
int SetKeyDWordBytes(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId,
                     const QByteArray& bytes);
// The text in the system's ANSI code page (ASCII capitals lowered first when asked), cut or
// zero-padded to size.
int SetKeyText(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId, const QString& text,
               bool lowerCase, uint8_t size);
// length bytes: the given ones, zeros for missing ones.
int SetKeyBytes(int typeCode, uint8_t& ok, bool openFlag, uint8_t access, uint16_t keyId,
                const QByteArray& bytes, uint8_t length);

// The text frame "do " name (type code 2). 0 and ok := 1 when written, -1 when the write failed; a
// name with CR, LF or NUL is refused (kCmdInvalidInput).
int KeyDo(int typeCode, uint8_t& ok, bool openFlag, const QByteArray& name);
