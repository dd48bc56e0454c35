#include "platform/AnsiCodePage.h"

#include <iconv.h>

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {
namespace {

// Windows picks the ANSI code page from the system locale; the POSIX locale variables play that part
// here, in their usual order of strength.
QString LocaleName() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const QString v = qEnvironmentVariable(var);
    if (!v.isEmpty()) return v;
  }
  return QString();
}

int CodePageForLocale(const QString& locale) {
  // "zh_CN.UTF-8", "sr_RS@latin", "ru" ...
  QString lang = locale.section('.', 0, 0).section('@', 0, 0);
  const QString modifier = locale.section('@', 1);
  const QString language = lang.section('_', 0, 0).toLower();
  const QString country = lang.section('_', 1).toUpper();
  if (language == "zh") return (country == "TW" || country == "HK" || country == "MO") ? 950 : 936;
  if (language == "ja") return 932;
  if (language == "ko") return 949;
  static const char* const kCyrillic[] = {"ru", "uk", "be", "bg", "mk", "kk", "ky", "tg", "tt", "mn", "ba"};
  for (const char* c : kCyrillic)
    if (language == c) return 1251;
  if (language == "sr" && modifier.toLower() != "latin") return 1251;
  return 1252;
}

QByteArray IconvName(int codePage) {
  switch (codePage) {
    case 936:
      return "CP936";
    case 950:
      return "CP950";
    case 932:
      return "CP932";
    case 949:
      return "CP949";
    default:
      return "CP" + QByteArray::number(codePage);
  }
}

int Resolve(int codePage) {
  return codePage == 0 ? SystemAnsiCodePage() : codePage;
}

// One conversion with a replacement for every sequence iconv rejects, so a stray byte or an
// unmappable character never loses the rest of the text.
QByteArray Convert(const char* from, const char* to, const QByteArray& input, int inUnit,
                   const QByteArray& replacement, bool* ok) {
  *ok = false;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return QByteArray();
  QByteArray out;
  std::vector<char> buf(4096);
  char* in = const_cast<char*>(input.constData());
  size_t inLeft = static_cast<size_t>(input.size());
  while (inLeft > 0) {
    char* o = buf.data();
    size_t oLeft = buf.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf.data(), static_cast<qsizetype>(buf.size() - oLeft));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (truncated at the end): replace one unit and go on.
    out.append(replacement);
    size_t skip = static_cast<size_t>(inUnit);
    if (inUnit == 2 && inLeft >= 4) {
      // A surrogate pair is one character.
      const auto hi = static_cast<unsigned char>(in[1]);
      if (hi >= 0xD8 && hi <= 0xDB) skip = 4;
    }
    skip = std::min(skip, inLeft);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  char* o = buf.data();
  size_t oLeft = buf.size();
  iconv(cd, nullptr, nullptr, &o, &oLeft);
  out.append(buf.data(), static_cast<qsizetype>(buf.size() - oLeft));
  iconv_close(cd);
  *ok = true;
  return out;
}

}  // namespace

int SystemAnsiCodePage() {
  bool ok = false;
  const int forced = qEnvironmentVariable("GEMESOK_ANSI_CP").trimmed().toInt(&ok);
  if (ok && forced > 0) return forced;
  return CodePageForLocale(LocaleName());
}

bool CodePageSupported(int codePage) {
  if (codePage <= 0) return false;
  iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage).constData());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

QByteArray ToAnsi(const QString& text, int codePage) {
  if (text.isEmpty()) return QByteArray();
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  bool ok = false;
  QByteArray out = Convert("UTF-16LE", IconvName(Resolve(codePage)).constData(), utf16, 2, "?", &ok);
  if (!ok) {
    // Unknown code page: keep what Latin-1 can say rather than nothing.
    return text.toLatin1();
  }
  return out;
}

QString FromAnsi(const QByteArray& bytes, int codePage) {
  if (bytes.isEmpty()) return QString();
  bool ok = false;
  const QByteArray replacement("\xFD\xFF", 2);  // U+FFFD, little-endian
  QByteArray out = Convert(IconvName(Resolve(codePage)).constData(), "UTF-16LE", bytes, 1, replacement, &ok);
  if (!ok) return QString::fromLatin1(bytes);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), out.size() / 2);
}

}  // namespace plat
