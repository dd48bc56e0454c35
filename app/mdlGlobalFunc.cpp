/*
 * Offers text, URL, buffer, time and message box helpers as methods of one shared object, reached
 * through gGlobalFunc between CreateGlobalFunc and FreeGlobalFunc. The object's constructor takes
 * two colours from the palette, and the methods are const. Splitting and single replacement go to
 * the free functions of mdlFunction, boxes to ShowBox. The URL methods report failure in error and
 * return their input unchanged, so callers must look at error and not at the result.
 */
#include "app/mdlGlobalFunc.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QTimeZone>
#include <QUrl>

#include "app/BoxSink.h"
#include "app/mdlFunction.h"
#include "platform/AnsiCodePage.h"
#include "platform/UserFolders.h"

TGlobalFunc* gGlobalFunc = nullptr;

void CreateGlobalFunc() {
  if (!gGlobalFunc) gGlobalFunc = new TGlobalFunc;
}

void FreeGlobalFunc() {
  TGlobalFunc* f = gGlobalFunc;
  // Cleared before the delete, so the global never points to an object being destroyed.
  gGlobalFunc = nullptr;
  delete f;
}

TGlobalFunc::TGlobalFunc() {
  // Without an application object there is no palette to ask, so a default one serves. The colours
  // are read once and do not follow a later theme change.
  const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
  WindowColor = pal.color(QPalette::Base);
  ButtonFaceColor = pal.color(QPalette::Button);
}

void TGlobalFunc::SplitAppend(const QString& text, const QString& delimiter, QStringList& list) const {
  list << SplitToStringList(text, delimiter);
}

QString TGlobalFunc::ReplaceFirst(const QString& text, const QString& oldText, const QString& newText) const {
  // The leading :: is needed; without it the method would call itself.
  return ::ReplaceFirst(text, oldText, newText);
}

QString TGlobalFunc::ReplaceText(const QString& text, const QString& oldText, const QString& newText) const {
  // Qt would insert newText around every character for an empty search text.
  if (oldText.isEmpty()) return text;
  QString out = text;
  return out.replace(oldText, newText, Qt::CaseInsensitive);
}

namespace {
// A high surrogate must be followed at once by a low one; the pair is then skipped together, so
// any low one met alone is an error.
bool HasLoneSurrogate(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate()) {
      if (i + 1 >= s.size() || !s[i + 1].isLowSurrogate()) return true;
      ++i;
    } else if (s[i].isLowSurrogate()) {
      return true;
    }
  }
  return false;
}

// -1 marks a bad digit, which the 0 of HexDigitValue could not.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Works on UTF-8 bytes with lower-case digits: "a b/" gives "a+b%2f", and U+00E9 gives "%c3%a9".
// Lone surrogates are refused first because they have no UTF-8 form.
QString TGlobalFunc::UrlEncodeUtf8(const QString& text, QString& error) const {
  error.clear();
  if (HasLoneSurrogate(text)) {
    error = "No mapping for the Unicode character exists in the target multi-byte code page";
    return text;
  }
  static const QByteArray kKept = "!$'()*-._@";
  QString out;
  for (char ch : text.toUtf8()) {
    const auto b = static_cast<uint8_t>(ch);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || kKept.contains(ch))
      out += QChar(b);
    else if (b == ' ')
      out += '+';
    else
      out += '%' + QString::number(b, 16).rightJustified(2, '0');
  }
  return out;
}

// Gathers bytes first and decodes UTF-8 at the end, since one character may span several escapes.
// "%%" stands for one percent sign. A cut or bad escape such as "%4" stops everything, and its
// position counts bytes from 0.
QString TGlobalFunc::UrlDecodeUtf8(const QString& text, QString& error) const {
  error.clear();
  const QByteArray in = plat::ToAnsi(text);
  QByteArray out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      out += ' ';
    } else if (c != '%') {
      out += c;
    } else if (i + 1 < in.size() && in[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      const int hi = i + 1 < in.size() ? HexValue(in[i + 1]) : -1;
      const int lo = i + 2 < in.size() ? HexValue(in[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
        error = QString("Invalid URL encoded character (%1) at position %2")
                    .arg(QString::fromLatin1(in.mid(i, 3)))
                    .arg(i);
        return text;
      }
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    }
  }
  return QString::fromUtf8(out);
}

// The buffer must end with a zero unit; nothing else stops the search.
QString TGlobalFunc::WideBufToStr(const char16_t* buffer) const {
  if (!buffer) return QString();
  qsizetype n = 0;
  while (buffer[n] != 0) ++n;
  return QString::fromUtf16(buffer, n);
}

// The buffer needs room for text.size() + 1 units.
void TGlobalFunc::StrToWideBuf(char16_t* buffer, const QString& text) const {
  if (!buffer) return;
  for (qsizetype i = 0; i < text.size(); ++i) buffer[i] = text[i].unicode();
  buffer[text.size()] = 0;
}

// Positions below 0 are skipped but still counted: start -2 with count 5 reads bytes 0 to 2.
QString TGlobalFunc::BytesToStrNoZero(const QByteArray& bytes, int start, int count) const {
  QString out;
  for (int i = start; i < start + count && i < bytes.size(); ++i) {
    if (i < 0) continue;
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b != 0) out += QChar(b);
  }
  return out;
}

// Lowest byte first: 0x12345678 is stored as 78 56 34 12. The caller provides four bytes from
// position.
void TGlobalFunc::PutInt32LE(int32_t value, uint8_t* buffer, int position) const {
  const auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) buffer[position + k] = static_cast<uint8_t>(v >> (8 * k));
}

void TGlobalFunc::PutInt16LE(int16_t value, uint8_t* buffer, int position) const {
  const auto v = static_cast<uint16_t>(value);
  buffer[position] = static_cast<uint8_t>(v);
  buffer[position + 1] = static_cast<uint8_t>(v >> 8);
}

QDateTime TGlobalFunc::GetNow() const {
  return QDateTime::currentDateTime();
}

QDateTime TGlobalFunc::LocalToUtc(const QDateTime& local, int& bias) const {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  // The minutes to add to local time to reach UTC, so -60 for a zone one hour ahead; the offset is
  // the zone's standard one.
  bias = -zone.standardTimeOffset(local) / 60;
  return QDateTime(local.date(), local.time(), Qt::UTC).addSecs(static_cast<qint64>(bias) * 60);
}

QString TGlobalFunc::GetLocalAppData() const {
  return plat::LocalAppDataDir();
}

void TGlobalFunc::ShowInfo(const QString& text) const {
  BoxRequest r;
  r.kind = BoxKind::Info;
  r.title = "Info";
  r.text = text;
  ShowBox(r);
}

bool TGlobalFunc::Confirm(const QString& text) const {
  BoxRequest r;
  r.kind = BoxKind::Question;
  r.title = "Warn";
  r.text = text;
  r.buttons = BoxOk | BoxCancel;
  r.defaultButton = BoxCancel;
  r.onTop = true;
  // Only the OK button confirms; every other answer is false.
  return ShowBox(r).button == BoxOk;
}

QString TGlobalFunc::InputText(const QString& caption, const QString& prompt,
                               const QString& defaultText) const {
  BoxRequest r;
  r.kind = BoxKind::Input;
  r.title = caption;
  r.text = prompt;
  r.inputDefault = defaultText;
  r.buttons = BoxOk | BoxCancel;
  const BoxAnswer a = ShowBox(r);
  // Cancel returns the default, so callers cannot tell it from an unchanged OK.
  return a.button == BoxOk ? a.text : defaultText;
}

bool TGlobalFunc::ShellOpen(const QString& fileOrAddress) const {
  // A path that exists is a file; otherwise a text with a scheme ("https://...", "mailto:...") is an
  // address. Either way the desktop opens it with its default program; no command line is built.
  QUrl url;
  const QUrl asUrl(fileOrAddress, QUrl::StrictMode);
  // A drive letter as in "C:\x" looks like a scheme of one letter, hence the test for more than
  // one.
  if (!QFileInfo::exists(fileOrAddress) && asUrl.isValid() && asUrl.scheme().size() > 1)
    url = asUrl;
  else
    url = QUrl::fromLocalFile(QFileInfo(fileOrAddress).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}
