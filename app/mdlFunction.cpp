/*
 * Gives the program its free helpers for text, bytes, checksums, numbers, files and INI values.
 * Text that leaves as bytes mostly goes through plat::ToAnsi and comes back through
 * plat::FromAnsi, so lengths and buffer sizes there count bytes, not characters. The QByteArray
 * forms limit the count to the array and hand over to the pointer forms, which trust their caller
 * for the range. Failures come back in three ways: as a neutral value, as an error text, or as
 * EConvertError or EInOutError. The only state kept between calls is the CRC table and one
 * compiled pattern.
 */
#include "app/mdlFunction.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "app/LangSeam.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProfileIni.h"

// ---- text and lists ----

QStringList SplitToStringList(const QString& text, const QString& delimiter) {
  QStringList list;
  SplitIntoStrings(text, delimiter, list);
  return list;
}

// With "," the text "a,,b," gives "a", "", "b" and "". The list is emptied first, so neither text
// nor delimiter may refer to one of its own items.
void SplitIntoStrings(const QString& text, const QString& delimiter, QStringList& list) {
  list.clear();
  // Qt would split at every character for an empty delimiter; here the text stays one item.
  if (delimiter.isEmpty()) {
    list << text;
    return;
  }
  list = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// Never cuts: "7" to length 3 gives "007", while "1234" comes back as it is.
QString ZeroPadLeft(const QString& text, int length) {
  return text.size() >= length ? text : QString(length - text.size(), '0') + text;
}

// "{0}-{0}" filled with "7" gives "7-{0}". When several placeholders are filled by successive
// calls, a value put in earlier is searched again by the later ones.
QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value) {
  if (placeholder.isEmpty()) return text;
  const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseSensitive);
  if (at < 0) return text;
  QString out = text;
  out.replace(at, placeholder.size(), value);
  return out;
}

// Whole copies of pad are added, so a pad of several characters can overshoot: "a" to length 4
// with "xy" gives "axyxy".
QString PadRightWith(const QString& text, int length, const QString& pad) {
  QString out = text;
  if (pad.isEmpty()) return out;  // would never reach the length
  while (out.size() < length) out += pad;
  return out;
}

QString StripCrLf(const QString& text) {
  QByteArray ansi = plat::ToAnsi(text);
  ansi.replace('\r', QByteArray()).replace('\n', QByteArray());
  return plat::FromAnsi(ansi);
}

// Backspace (8) passes besides 32 to 127, which includes DEL; tab, CR and LF do not.
bool IsPrintableChar(QChar c) {
  return c.unicode() == 8 || (c.unicode() >= 32 && c.unicode() <= 127);
}

QByteArray UnicodeToAnsi(const QString& text) {
  return plat::ToAnsi(text);
}

QString AnsiToUnicode(const QByteArray& ansi) {
  return plat::FromAnsi(ansi);
}

int AnsiLength(const QString& text) {
  return static_cast<int>(plat::ToAnsi(text).size());
}

// The buffer must hold length + 1 bytes. It is cleared before the size test, so a refused text
// leaves an empty C string and no old content.
bool StrToBuffer(const QString& text, char* buffer, int length) {
  if (!buffer || length < 0) return false;
  std::memset(buffer, 0, static_cast<size_t>(length) + 1);
  const QByteArray ansi = plat::ToAnsi(text);
  // Room for length bytes and the terminator: a longer text is refused whole, never cut.
  if (ansi.size() > length) return false;
  std::memcpy(buffer, ansi.constData(), static_cast<size_t>(ansi.size()));
  return true;
}

// ---- bytes and hexadecimal text ----

namespace {
// At least two digits; a larger value keeps all of its own, so 0x4E2D gives "4E2D".
QString Hex2(uint32_t v) {
  return QString::number(v, 16).toUpper().rightJustified(2, '0');
}
}  // namespace

// Works on UTF-16 units, not ANSI bytes, and leaves a blank after the last one: "AB" gives "41 42
// ".
QString StrToHexSpaced(const QString& text) {
  QString out;
  for (QChar c : text) out += Hex2(c.unicode()) + ' ';
  return out;
}

// No terminator is written, and no code page is involved: U+4E2D is stored as 2D.
bool StrToBytes(const QString& text, uint8_t* buffer) {
  if (text.isEmpty() || !buffer) return false;
  for (qsizetype i = 0; i < text.size(); ++i) buffer[i] = static_cast<uint8_t>(text[i].unicode() & 0xFF);
  return true;
}

// The cut counts bytes, so it can fall inside a multi-byte character.
void StrToFixedBytes(const QString& text, uint8_t* bytes, int size) {
  if (!bytes || size <= 0) return;
  std::memset(bytes, 0, static_cast<size_t>(size));
  const QByteArray ansi = plat::ToAnsi(text);
  std::memcpy(bytes, ansi.constData(), static_cast<size_t>(std::min<qsizetype>(ansi.size(), size)));
}

// The array's present size is the field width; it is never resized, and an empty array stays
// empty.
void StrToFixedBytes(const QString& text, QByteArray& bytes) {
  StrToFixedBytes(text, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

QString BytesToHex(const uint8_t* bytes, int count) {
  QString out;
  for (int i = 0; bytes && i < count; ++i) out += Hex2(bytes[i]);
  return out;
}

QString BytesToHex(const QByteArray& bytes, int count) {
  return BytesToHex(reinterpret_cast<const uint8_t*>(bytes.constData()),
                    static_cast<int>(std::min<qsizetype>(count, bytes.size())));
}

QString BytesToHexSpaced(const uint8_t* bytes, int count) {
  QString out;
  for (int i = 0; bytes && i < count; ++i) out += Hex2(bytes[i]) + ' ';
  return out;
}

QString BytesToHexSpaced(const QByteArray& bytes, int count) {
  return BytesToHexSpaced(reinterpret_cast<const uint8_t*>(bytes.constData()),
                          static_cast<int>(std::min<qsizetype>(count, bytes.size())));
}

QString BytesToHexSpacedAll(const QByteArray& bytes) {
  return BytesToHexSpaced(bytes, static_cast<int>(bytes.size()));
}

// Each byte becomes the character of the same number, without the code page that BufferToStr uses.
QString BytesToStrUntilCtl(const QByteArray& bytes) {
  QString out;
  for (char b : bytes) {
    const auto u = static_cast<uint8_t>(b);
    if (u <= 32) break;
    out += QChar(u);
  }
  return out;
}

QString BufferToStr(const char* buffer, int count) {
  if (!buffer || count <= 0) return QString();
  return plat::FromAnsi(QByteArray(buffer, count));
}

QString ByteToHex(int value) {
  return Hex2(static_cast<uint32_t>(value));
}

// Eight digits fill all 32 bits, so "FFFFFFFF" gives -1. Blanks after the digits are refused,
// unlike those before them, and so is an empty text.
int HexToInt(const QString& text) {
  // As the platform reads "$" + text: leading blanks, then 1 to 8 hexadecimal digits and nothing else.
  qsizetype i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const QString digits = text.mid(i);
  bool ok = !digits.isEmpty() && digits.size() <= 8;
  // The test for less than 128 must come first, because isxdigit is defined only for values of an
  // unsigned char.
  for (QChar c : digits) ok = ok && c.unicode() < 128 && std::isxdigit(c.unicode());
  if (!ok) throw EConvertError(QString("'$%1' is not a valid integer value").arg(text).toStdString());
  return static_cast<int>(digits.toUInt(nullptr, 16));
}

// A result of 0 means either the digit 0 or no hexadecimal digit at all; callers cannot tell them
// apart.
int HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return 0;
}

// Adds each digit times its power of 16: "1F" gives 1 * 16 + 15 = 31, and "G1" gives 0 * 16 + 1 =
// 1. Beyond eight places the weight is 0, so only the last eight characters count.
int HexStrToInt(const QString& text) {
  const QString t = text.trimmed().toUpper();
  const qsizetype n = t.size();
  uint32_t sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    uint32_t weight = 1;
    for (qsizetype k = 0; k < n - 1 - i; ++k) weight *= 16u;  // wraps to 0 beyond 8 places
    sum += static_cast<uint32_t>(HexDigitValue(t[i])) * weight;
  }
  return static_cast<int>(sum);
}

int IntPower(int base, int exponent) {
  // Negative exponents give 1 like 0 does: the callers only raise 16 and 10 to small powers.
  uint32_t r = 1;
  // Unsigned multiplication keeps overflow defined: 10 to the power 10 wraps to 1410065408.
  for (int i = 0; i < exponent; ++i) r *= static_cast<uint32_t>(base);
  return static_cast<int>(r);
}

// Built on the first call and shared afterwards. Each entry is its index after eight shifts, with
// the polynomial mixed in whenever a 1 drops out: 128 reaches 1 after seven shifts, and the eighth
// turns it into 0xEDB88320.
const std::array<uint32_t, 256>& Crc32Table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The caller must make sure that start + count stays inside the buffer. A register of 0 is not
// changed by zero bytes, so leading zeros do not affect the result; no bytes at all give
// 0xFFFFFFFF.
uint32_t Crc32(const uint8_t* bytes, int start, int count) {
  const std::array<uint32_t, 256>& table = Crc32Table();
  uint32_t reg = 0;
  for (int i = 0; bytes && i < count; ++i) reg = table[(bytes[start + i] ^ reg) & 0xFF] ^ (reg >> 8);
  return reg ^ 0xFFFFFFFFu;
}

// With 10 bytes, start 8 and count 5, two bytes are read. A negative start moves to 0 without
// shortening count, and a start past the end reads nothing.
uint32_t Crc32(const QByteArray& bytes, int start, int count) {
  if (start < 0) start = 0;
  count = static_cast<int>(std::clamp<qsizetype>(count, 0, std::max<qsizetype>(0, bytes.size() - start)));
  return Crc32(reinterpret_cast<const uint8_t*>(bytes.constData()), start, count);
}

uint32_t Crc32Update(uint32_t crc, const uint8_t* bytes, int length) {
  if (length <= 0 || !bytes) return crc;
  const std::array<uint32_t, 256>& table = Crc32Table();
  // Undoes the inversion of the previous result, so a block may be fed in pieces: the result for
  // the first piece is the crc for the second. Starting from 0xFFFFFFFF gives the variant of
  // Crc32.
  uint32_t reg = ~crc;
  for (int i = 0; i < length; ++i) reg = table[(reg ^ bytes[i]) & 0xFF] ^ (reg >> 8);
  return ~reg;
}

// 257 bytes of 0xFF add up to 65535; one more wraps the sum to 254.
uint16_t CheckSum16(const uint8_t* bytes, int count) {
  uint16_t sum = 0;
  for (int i = 0; bytes && i < count; ++i) sum = static_cast<uint16_t>(sum + bytes[i]);
  return sum;
}

uint16_t CheckSum16(const QByteArray& bytes, int count) {
  return CheckSum16(reinterpret_cast<const uint8_t*>(bytes.constData()),
                    static_cast<int>(std::clamp<qsizetype>(count, 0, bytes.size())));
}

// ---- numbers, dates, identifiers ----

namespace {

// The platform's floating conversion: decimal point ".", blanks around allowed, an exponent allowed.
bool ParseFloat(const QString& text, long double* value) {
  // The pattern settles the accepted forms before conversion: "1.", ".5" and "1e3" pass, while "."
  // and the words "inf" and "nan", which from_chars would take, do not.
  static const QRegularExpression re(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
  const QString t = text.trimmed();
  if (!re.match(t).hasMatch()) return false;
  QByteArray b = t.toLatin1();
  // from_chars accepts a minus but no plus.
  if (b.startsWith('+')) b.remove(0, 1);
  long double v = 0;
  auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
  // A number outside the range of long double fails here, and the caller's value stays untouched.
  if (r.ec != std::errc() || r.ptr != b.constData() + b.size()) return false;
  *value = v;
  return true;
}

// The platform's 64-bit integer conversion: blanks before, a sign, decimal or "$"/"0x" hexadecimal.
bool ParseInt64(const QString& text, qint64* value) {
  QString t = text;
  qsizetype i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  t = t.mid(i);
  bool negative = false;
  if (t.startsWith('-') || t.startsWith('+')) {
    negative = t.startsWith('-');
    t = t.mid(1);
  }
  int base = 10;
  if (t.startsWith('$')) {
    base = 16;
    t = t.mid(1);
  } else if (t.startsWith("0x", Qt::CaseInsensitive)) {
    base = 16;
    t = t.mid(2);
  }
  if (t.isEmpty()) return false;
  bool ok = false;
  const quint64 u = t.toULongLong(&ok, base);
  // After the one sign and prefix taken above, only digits may follow: "-+5" or "5 " fails.
  if (!ok || t.contains(' ') || t.contains('+') || t.contains('-')) return false;
  // Decimal numbers must fit the signed range, with one more on the negative side. Hexadecimal may
  // use all 64 bits, so "$FFFFFFFFFFFFFFFF" becomes -1.
  if (base == 10 && u > (negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL)) return false;
  *value = negative ? static_cast<qint64>(0 - u) : static_cast<qint64>(u);
  return true;
}

// Two decimals, the locale's group and decimal separators.
QString FormatNumber2(long double v) {
  char buf[128];
  // to_chars ignores the locale, so the point searched for below is always "."; a number too long
  // for the buffer gives an empty text.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  if (r.ec != std::errc()) return QString();
  QString s = QString::fromLatin1(buf, r.ptr - buf);
  bool negative = s.startsWith('-');
  if (negative) s.remove(0, 1);
  const qsizetype dot = s.indexOf('.');
  QString intPart = s.left(dot);
  const QString frac = s.mid(dot + 1);
  const QLocale loc;
  const QString group = loc.groupSeparator();
  QString grouped;
  for (qsizetype i = 0; i < intPart.size(); ++i) {
    // A separator goes where a multiple of three digits remains: in "1234567" before the 2 and the
    // 5. The test on i keeps "123" from starting with one.
    if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += group;
    grouped += intPart[i];
  }
  return (negative ? loc.negativeSign() : QString()) + grouped + loc.decimalPoint() + frac;
}

}  // namespace

long double StrToExtended(const QString& text) {
  long double v = 0;
  return ParseFloat(text, &v) ? v : 0;
}

// "1234567" is read as 1234567.10, formatted as "1,234,567.10" and cut by three characters. An
// empty text becomes ".10" and gives "0". "$1F" fails as a float but passes as an integer and
// returns ungrouped. "1.5" fails both ways, so error holds both messages and the result is empty.
QString FormatThousands(const QString& text, QString& error) {
  error.clear();
  // ".10" makes a whole number a floating one; its two decimals are cut off again below.
  const QString floating = text + ".10";
  long double v = 0;
  if (ParseFloat(floating, &v)) {
    QString s = FormatNumber2(v);
    s.chop(1 + 2);
    return s;
  }
  const QString first =
      QString("'%1' is not a valid floating point value").arg(floating) + "(ERRNO:20210507_182601)";
  qint64 n = 0;
  if (ParseInt64(text, &n)) return text.trimmed();
  error = first + " " + QString("'%1' is not a valid integer value").arg(text) + "(ERRNO:20210507_182602)";
  return QString();
}

QString NewGuidText32() {
  return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

// Packs the time into seconds, counting 12 months of 31 days, then adds 0 to 999998. The start of
// 2024 gives ((34 * 12 + 1) * 31 + 1) * 86400 = 1095552000 before the random part. That part spans
// more than eleven days of seconds, so the numbers do not follow time strictly and can coincide.
qint64 NewRandomIdNumber(const QDateTime& now) {
  const QDate d = now.date();
  const QTime t = now.time();
  // Signed 32-bit arithmetic as the identifiers always had; it wraps (some decades from now).
  uint32_t v = static_cast<uint32_t>(d.year() - 1990);
  v = v * 12 + static_cast<uint32_t>(d.month());
  v = v * 31 + static_cast<uint32_t>(d.day());
  v = v * 24 + static_cast<uint32_t>(t.hour());
  v = v * 60 + static_cast<uint32_t>(t.minute());
  v = v * 60 + static_cast<uint32_t>(t.second());
  v += static_cast<uint32_t>(QRandomGenerator::global()->bounded(999999));
  return static_cast<qint64>(static_cast<int32_t>(v));
}

qint64 NewRandomIdNumber() {
  return NewRandomIdNumber(QDateTime::currentDateTime());
}

// ---- files and INI ----

namespace {
// A byte order mark decides: FF FE means UTF-16, where an odd last byte is dropped, and EF BB BF
// means UTF-8. Without either the bytes count as ANSI, even if they are UTF-8.
QString DecodeTextFile(const QByteArray& raw) {
  if (raw.size() >= 2 && static_cast<uchar>(raw[0]) == 0xFF && static_cast<uchar>(raw[1]) == 0xFE)
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  if (raw.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(raw.mid(3));
  return plat::FromAnsi(raw);
}

[[noreturn]] void RaiseIo(const QString& what, const QString& path, const QFile& f) {
  // All three texts go in with one arg call, so a "%1" inside a path is not taken for a
  // placeholder.
  throw EInOutError(QString("%1 \"%2\". %3").arg(what, path, f.errorString()).toStdString());
}
}  // namespace

QStringList ReadTextFileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = DecodeTextFile(f.readAll());
  if (text.isEmpty()) return {};
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  while (start < n) {
    qsizetype i = start;
    while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
    lines << text.mid(start, i - start);
    // CR LF ends one line, not two; a lone CR or LF ends a line as well. "a\r\n\r\nb\n" gives "a",
    // "" and "b", with no empty item after the last line end.
    if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

QByteArray ReadFileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) RaiseIo("Cannot open file", path, f);
  QByteArray out;
  char block[1024];
  for (;;) {
    const qint64 n = f.read(block, sizeof block);
    // A negative count is a read error and must not pass for the end of the file, which is 0.
    if (n < 0) RaiseIo("Cannot read file", path, f);
    if (n == 0) break;
    out.append(block, n);
  }
  return out;
}

// The old content is gone once the file opens, even if writing then fails. A line end is always
// added, so a text that already has one ends in an empty line.
void WriteTextFile(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) RaiseIo("Cannot create file", path, f);
  const QByteArray bytes = plat::ToAnsi(text) + "\r\n";
  if (f.write(bytes) != bytes.size()) RaiseIo("Cannot write file", path, f);
}

void EnsureFileExists(const QString& path) {
  // Opening for writing would empty an existing file, so it must be left alone here.
  if (QFile::exists(path)) return;
  QFile f(path);
  (void)f.open(QIODevice::WriteOnly);  // a folder that cannot take it shows up at the first write
}

QString IniReadString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue) {
  return plat::ReadProfileString(path, section, key, defaultValue);
}

void IniWriteString(const QString& path, const QString& section, const QString& key, const QString& value) {
  if (!plat::WriteProfileString(path, section, key, value))
    throw EInOutError(QString("Unable to write to %1").arg(path).toStdString());
}

bool IniHasKey(const QString& path, const QString& section, const QString& key) {
  return plat::ReadProfileSectionKeys(path, section).contains(key, Qt::CaseSensitive);
}

QString CheckAsciiFileName(const QString& name) {
  bool ok = true;
  for (QChar c : name) ok = ok && c != ' ' && c.unicode() <= 255;
  if (ok) return QString();
  const QString msg = LangText("msgASCIIFileName");
  // Callers take an empty message for a good name: a language file without the key must not let a
  // bad name through.
  return msg.isEmpty() ? QStringLiteral("The file name must not hold blanks or non-ASCII characters.") : msg;
}

// ---- list controls and the model list ----

bool IsModelInList(const QString& model, const QString& list) {
  // The commas on both sides keep "A1" from matching inside ",A10,"; the first and last models
  // need their outer commas too.
  return list.contains(',' + model + ',', Qt::CaseSensitive);
}

// Both copies are set whether or not the model is found.
bool IsModelInListEx(const QString& model, const QString& list, QString& listCopy, QString& modelCopy) {
  listCopy = list;
  modelCopy = model;
  return IsModelInList(model, list);
}
