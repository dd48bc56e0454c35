#pragma once
// Free helper routines shared by every part of the program: text and list handling, bytes and
// hexadecimal text, checksums, files and INI values, the model-list test, pictures to 1-bit
// bitmaps, number formatting and identifiers.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <stdexcept>

// The errors these helpers raise, by kind: a text that is not a number, a file that cannot be read
// or written, a picture that cannot be loaded.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- text and lists ----
// Pieces between the delimiters and the rest after the last one (also when empty); "" gives [""].
QStringList SplitToStringList(const QString& text, const QString& delimiter);
void SplitIntoStrings(const QString& text, const QString& delimiter, QStringList& list);
QString ZeroPadLeft(const QString& text, int length);
QString PadRightWith(const QString& text, int length, const QString& pad);
// The text with the first occurrence of placeholder ("{0}", "{[0]}", ...) replaced by value, case
// sensitive; an empty placeholder changes nothing. The one placeholder fill of the program.
QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value);
// The text through the ANSI code page, without CR and LF.
QString StripCrLf(const QString& text);
bool IsPrintableChar(QChar c);
QByteArray UnicodeToAnsi(const QString& text);
QString AnsiToUnicode(const QByteArray& ansi);
int AnsiLength(const QString& text);
// Clears length + 1 bytes, then copies the ANSI bytes when they fit with their terminator (at most
// length bytes); a longer text is not cut: nothing is copied and the result is false.
bool StrToBuffer(const QString& text, char* buffer, int length);

// ---- bytes and hexadecimal text ("HH" = two upper-case digits) ----
QString StrToHexSpaced(const QString& text);
// The low byte of every character; the buffer holds text.size() bytes. False for an empty text.
bool StrToBytes(const QString& text, uint8_t* buffer);
// The ANSI bytes over the whole array: cut to its size, the rest zero.
void StrToFixedBytes(const QString& text, uint8_t* bytes, int size);
void StrToFixedBytes(const QString& text, QByteArray& bytes);
QString BytesToHex(const uint8_t* bytes, int count);
QString BytesToHex(const QByteArray& bytes, int count);
QString BytesToHexSpaced(const uint8_t* bytes, int count);
QString BytesToHexSpaced(const QByteArray& bytes, int count);
QString BytesToHexSpacedAll(const QByteArray& bytes);
// One character per byte, stopping before the first byte of 32 or less.
QString BytesToStrUntilCtl(const QByteArray& bytes);
QString BufferToStr(const char* buffer, int count);
QString ByteToHex(int value);
// Raises EConvertError when the text is not hexadecimal.
int HexToInt(const QString& text);
int HexDigitValue(QChar c);
// Never raises: other characters count as 0, 32-bit arithmetic wraps.
int HexStrToInt(const QString& text);
int IntPower(int base, int exponent);

// The reflected table of 0xEDB88320 behind both CRC-32 forms below, the program's only one.
const std::array<uint32_t, 256>& Crc32Table();
// CRC-32 over the reflected table of 0xEDB88320 with the register starting at 0 (not all ones) and
// the result inverted: the variant of the download frames. "abc" gives 0x359A672F.
uint32_t Crc32(const uint8_t* bytes, int start, int count);
uint32_t Crc32(const QByteArray& bytes, int start, int count);
// The standard CRC-32 continued from a running value (0 to start): "123456789" gives 0xCBF43926.
uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, int length);
// Sum of the first count bytes modulo 65536.
uint16_t CheckSum16(const uint8_t* bytes, int count);
uint16_t CheckSum16(const QByteArray& bytes, int count);

// ---- numbers, dates, identifiers ----
// Never raises; 0 for a text that is not a number.
long double StrToExtended(const QString& text);
// "1234567" -> "1,234,567" (the separators of the current locale); see the .cpp for the errors.
QString FormatThousands(const QString& text, QString& error);
QString NewGuidText32();
qint64 NewRandomIdNumber();
qint64 NewRandomIdNumber(const QDateTime& now);  // the same for a given time
inline int IntValueOf(int value) {
  return value;
}
inline int WordValueOf(int value) {
  return value;
}

// ---- files and INI ----
// One item per line; empty when the file is missing or unreadable.
QStringList ReadTextFileLines(const QString& path);
// Raises EInOutError.
QByteArray ReadFileBytes(const QString& path);
// The text in the ANSI code page and CR LF; raises EInOutError.
void WriteTextFile(const QString& path, const QString& text);
void EnsureFileExists(const QString& path);
QString IniReadString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue = QString());
// Raises EInOutError when the value cannot be written.
void IniWriteString(const QString& path, const QString& section, const QString& key, const QString& value);
// The section's key list holds the key, spelled exactly so.
bool IniHasKey(const QString& path, const QString& section, const QString& key);
// Empty when the name holds no blank and no character above 255, else the message to show.
QString CheckAsciiFileName(const QString& name);

// ---- the model list ----
// Lists are written ",A,B,": true when "," + model + "," occurs (exact case).
bool IsModelInList(const QString& model, const QString& list);
bool IsModelInListEx(const QString& model, const QString& list, QString& listCopy, QString& modelCopy);

// ---- pictures ----
// .bmp, .jpg/.jpeg, .png or .gif (frame 0) to a 1-bit BMP (palette 0 black, 1 white) scaled by
// scale, sizes rounded half to even. Error boxes on failure; an error while converting is raised
// again after its box.
bool ConvertImageToMonoBmp(const QString& source, const QString& target, double scale);
bool CheckBitmapWidth(const QString& path, int maxWidth);

// ---- trivial setters and trace points ----
inline void AssignString(QString& target, const QString& value) {
  target = value;
}
inline void SetIntValue(int& target, int value) {
  target = value;
}
inline void SetByteValue(uint8_t& target, uint8_t value) {
  target = value;
}
template <typename... T>
inline void TraceValue(const T&...) {}
template <typename... T>
inline void TraceFlags(const T&...) {}
