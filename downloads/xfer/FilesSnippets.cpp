/*
 * Builds the commands that list, print, delete and download stored pictures in the printer
 * languages ZPL, DPL, EPL and TSPL, and turns the printers' list answers into names. The language
 * comes first: it is settled from the model and the printer's reply, and the print, delete and
 * naming functions branch on it. Picture data is meant to go from MonoRows through one of the two
 * row encoders into a download command, whose byte counts come from the encoded data. Nothing here
 * keeps state or talks to a printer; the functions only return text or bytes.
 */
#include "downloads/xfer/FilesSnippets.h"

#include <QColor>

#include "app/mdlFunction.h"
#include "downloads/xfer/XferBytes.h"
#include "downloads/xfer/XferPlan.h"
#include "platform/AnsiCodePage.h"
#include "printer/ModelLists.h"

namespace {

using xfer_bytes::Ch;
using xfer_bytes::kCrLf;
using xfer_bytes::Quoted;

// The bytes of a snippet: one character per byte where the text is ASCII, the system code page
// for the rest (a name may hold any character up to 255).
QByteArray Bytes(const QString& text) {
  return plat::ToAnsi(text);
}

// The name in a ZPL directory line: after the first ":" up to and including the end marker.
QString NameAfterColon(const QString& line, const QString& endMarker, bool caseless) {
  // A line without a colon is searched whole, and one without the end marker gives an empty name,
  // which the list parser drops. With the marker "grf" and no case check, "* E:LOGO.GRF 1234"
  // gives "LOGO.GRF" in the printer's own spelling.
  const qsizetype colon = line.indexOf(QLatin1Char(':'));
  const QString rest = colon < 0 ? line : line.mid(colon + 1);
  const qsizetype end = rest.indexOf(endMarker, 0, caseless ? Qt::CaseInsensitive : Qt::CaseSensitive);
  if (end < 0) return QString();
  return rest.left(end + endMarker.size());
}

}  // namespace

// A text-path read keeps the printer's reply as it came ("DPL"); the language is the same.
TStoreLang StoreLanguage(const QString& model, const QString& reply) {
  // Reply and model list must agree: a "zpl" reply from a model outside ZplImageModels still ends
  // as Own.
  const QString ppl = reply.toLower();
  if (ppl == QLatin1String("zpl") && IsModelInList(model, ZplImageModels)) return TStoreLang::Zpl;
  if (ppl == QLatin1String("dpl") && IsModelInList(model, DplImageModels)) return TStoreLang::Dpl;
  if (ppl == QLatin1String("tspl") && IsModelInList(model, TsplImageModels)) return TStoreLang::Tspl;
  return TStoreLang::Own;
}

TStoreLang ImageDownloadLanguage(const QString& model, const QString& ppl) {
  const TStoreLang lang = StoreLanguage(model, ppl);
  // StoreLanguage never returns Epl, so an EPL printer arrives here as Own and is told apart only
  // for downloads.
  if (lang == TStoreLang::Own && ppl.compare(QLatin1String("epl"), Qt::CaseInsensitive) == 0 && IsModelInList(model, EplImageModels))
    return TStoreLang::Epl;
  return lang;
}

bool ZplGrfOnly(const QString& model, int generation) {
  // GrfOnlyModels decides on any generation; the second generation is limited to GRF unless its
  // model is in AllFileKindsModels.
  return IsModelInList(model, GrfOnlyModels) ||
         (generation == 2 && !IsModelInList(model, AllFileKindsModels));
}

QString ZplListCommand(bool grfOnly) {
  return QStringLiteral("^XA") + kCrLf +
         (grfOnly ? QStringLiteral("^HWE:*.GRF") : QStringLiteral("^HWE:*.*")) + kCrLf +
         QStringLiteral("^XZ");
}

QString DplListCommand(const TDplBytes& b) {
  return Ch(b.stx) + QStringLiteral("WG");
}

QString TsplListCommand() {
  return QStringLiteral("~!F");
}

QStringList ParseZplImageList(const QString& answer, bool grfOnly) {
  QStringList names;
  if (answer.isEmpty()) return names;
  const QStringList lines = answer.split(kCrLf);
  // Two head lines, two tail lines and at least one name make five. With six lines the loop visits
  // indexes 2 and 3.
  if (lines.size() < 5) return names;
  // The head (two lines) and the tail (free bytes, end) carry no names.
  for (qsizetype i = 2; i <= lines.size() - 3; ++i) {
    const QString& line = lines[i];
    const QString lower = line.toLower();
    QString name;
    if (grfOnly) {
      if (lower.contains(QLatin1String("grf"))) name = NameAfterColon(line, QStringLiteral("grf"), true);
    } else {
      bool picture = false;
      for (const char* ext : {"grf", "bmp", "png", "jpg", "jpeg", "gif"})
        picture = picture || lower.contains(QLatin1String(ext));
      if (picture) name = NameAfterColon(line, QStringLiteral(" "), false);
    }
    if (!name.isEmpty()) names.append(name);
  }
  return names;
}

// The found flag separates a listing without pictures from an answer that is no listing: it is
// true once any text stands before "AVAIL", even if no name results.
QStringList ParseDplImageList(const QString& answer, bool& found) {
  found = false;
  QStringList names;
  // Everything before "AVAIL" (the free-memory line); an answer without it lists nothing.
  const qsizetype avail = answer.indexOf(QLatin1String("AVAIL"));
  const QString head = avail < 0 ? QString() : answer.left(avail);
  if (head.isEmpty()) return names;
  found = true;
  const QStringList lines = head.split(QLatin1Char('\r'));
  // The piece before the first carriage return is skipped as a heading. Trimming removes the line
  // feed that a CR LF ending leaves at the start of the next piece.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only a name and a type make an entry, so "LOGO BMP" becomes "LOGO.BMP", while a line with a
    // third word is passed over.
    if (parts.size() != 2) continue;
    const QString type = parts[1].toUpper();
    QString ext;
    if (type.contains(QLatin1String("BMP")))
      ext = QStringLiteral(".BMP");
    else if (type.contains(QLatin1String("JPG")))
      ext = QStringLiteral(".JPG");
    else if (type.contains(QLatin1String("JPEG")))
      ext = QStringLiteral(".JPEG");
    else if (type.contains(QLatin1String("GIF")))
      ext = QStringLiteral(".GIF");
    else if (type.contains(QLatin1String("PNG")))
      ext = QStringLiteral(".PNG");
    if (!ext.isEmpty()) names.append(parts[0] + ext);
  }
  return names;
}

QStringList ParseTsplImageList(const QString& answer) {
  QStringList names;
  // The last two characters are cut before splitting. The lower bound of 0 matters because
  // QString::left returns the whole string for a negative length.
  for (const QString& line :
       answer.left(std::max<qsizetype>(0, answer.size() - 2)).split(QLatin1Char('\r'))) {
    const QString lower = line.toLower();
    for (const char* ext : {"bmp", "png", "jpg", "gif"}) {
      if (lower.contains(QLatin1String(ext))) {
        names.append(line);
        // One entry per line, even when the line contains several of the extensions.
        break;
      }
    }
  }
  return names;
}

QStringList ParseOwnList(const QString& answer) {
  // Empty pieces are kept, so an empty answer gives a list with one empty name, not an empty list.
  return answer.split(QLatin1Char(','));
}

QByteArray ImagePrintCommand(TStoreLang lang, const QString& name, const TDplBytes& b) {
  switch (lang) {
    case TStoreLang::Zpl:
      return Bytes(QStringLiteral("^XA^PW1000^LL480^PON^FO100,100^XGE:") + name + QStringLiteral("^FS^XZ") +
                   kCrLf + kCrLf + kCrLf + kCrLf);
    case TStoreLang::Dpl: {
      const QString stx = Ch(b.stx);
      const QString cr = Ch(b.cr);
      // The numbers are fixed-width fields: "800" goes out as "0800", and the position before the
      // name as "00000030".
      return Bytes(stx + QStringLiteral("m") + kCrLf + stx + QStringLiteral("KcLW") + PadTo4Digits("1000") +
                   QStringLiteral(";CL") + PadTo4Digits("800") + kCrLf + stx + QStringLiteral("L") + kCrLf +
                   QStringLiteral("1Y11000") + PadTo4Digits("0") + PadTo4Digits("30") + name + kCrLf +
                   QStringLiteral("E") + cr + kCrLf);
    }
    case TStoreLang::Tspl:
      return Bytes(QStringLiteral("SIZE 100mm,80mm") + kCrLf + QStringLiteral("DIRECTION 0") + kCrLf +
                   QStringLiteral("CLS") + kCrLf + QStringLiteral("PUTBMP 0,10,") + Quoted(name) + kCrLf +
                   QStringLiteral("PRINT 1,1") + kCrLf);
    case TStoreLang::Own:
    case TStoreLang::Epl:
      break;
  }
  return QByteArray();
}

QString ImageDeleteLine(TStoreLang lang, const QString& name, const TDplBytes& b) {
  switch (lang) {
    case TStoreLang::Zpl:
      return QStringLiteral("^XA") + kCrLf + QStringLiteral("^IDE:") + name + kCrLf + QStringLiteral("^XZ");
    case TStoreLang::Dpl:
      return Ch(b.stx) + QStringLiteral("xEG") + name + Ch(b.cr);
    case TStoreLang::Tspl:
      return QStringLiteral("KILL E,") + Quoted(name);
    case TStoreLang::Own:
    case TStoreLang::Epl:
      break;
  }
  return QString();
}

// ZPL packs all deletes into one format, so the result is a single entry even for an empty name
// list. The other languages give one entry per name, which is an empty string for Own and Epl.
QStringList ImageDeleteAllLines(TStoreLang lang, const QStringList& names, const TDplBytes& b) {
  QStringList lines;
  if (lang == TStoreLang::Zpl) {
    QString format = QStringLiteral("^XA") + kCrLf;
    for (const QString& name : names) format += QStringLiteral("^IDE:") + name + kCrLf;
    lines.append(format + QStringLiteral("^XZ"));
    return lines;
  }
  for (const QString& name : names) lines.append(ImageDeleteLine(lang, name, b));
  return lines;
}

// Only the length is checked, not that the characters are digits. Empty text or more than four
// characters gives an empty string, which would drop the field from the command and shift what
// follows.
QString PadTo4Digits(const QString& text) {
  switch (text.size()) {
    case 1:
      return QStringLiteral("000") + text;
    case 2:
      return QStringLiteral("00") + text;
    case 3:
      return QStringLiteral("0") + text;
    case 4:
      return text;
    default:
      return QString();
  }
}

namespace {
using xfer_bytes::PutLeAt;
}  // namespace

QByteArray BMPHeaderbyte(int32_t dataSize, int32_t width, int32_t height) {
  // 62 bytes are the 14-byte file header, the 40-byte info header and two 4-byte palette entries;
  // pixel data starts right after them. For 48,000 data bytes the file size field holds 48,062.
  // Fields not written stay 0, which for compression means none.
  QByteArray h(62, '\0');
  h[0] = 'B';
  h[1] = 'M';
  PutLeAt(h, 2, static_cast<uint32_t>(dataSize + 62), 4);
  PutLeAt(h, 10, 62, 4);
  PutLeAt(h, 14, 40, 4);
  PutLeAt(h, 18, static_cast<uint32_t>(width), 4);
  PutLeAt(h, 22, static_cast<uint32_t>(height), 4);
  PutLeAt(h, 26, 1, 2);
  PutLeAt(h, 28, 1, 2);
  PutLeAt(h, 34, static_cast<uint32_t>(dataSize), 4);
  // Colour 0 black (54..57 stay 0), colour 1 white.
  h[58] = static_cast<char>(0xFF);
  h[59] = static_cast<char>(0xFF);
  h[60] = static_cast<char>(0xFF);
  return h;
}

// One bit per pixel, leftmost pixel in the highest bit, 1 for a grey value of 128 or more. Rows
// round up to whole bytes: at width 10 each takes 2, and pixel 9 is bit 0x40 of the second.
// Padding bits stay 0, which reads as black here, so the encoders have to settle them.
// Transparency is ignored.
QByteArray MonoRows(const QImage& image) {
  const int w = image.width();
  const int h = image.height();
  const int r = (w + 7) / 8;
  QByteArray out(r * h, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (qGray(image.pixel(x, y)) >= 128)
        out[y * r + x / 8] = static_cast<char>(out[y * r + x / 8] | (0x80 >> (x % 8)));
  return out;
}

namespace {
// The padding bits of the last byte of each row (none when the width is a multiple of 8).
uint8_t PaddingMask(int width) {
  // Width 10 uses two bits of its last byte, so the mask is 0xFF >> 2 = 0x3F.
  return static_cast<uint8_t>(width % 8 == 0 ? 0 : 0xFF >> (width % 8));
}
}  // namespace

// ZPL prints 1 bits as black, the reverse of MonoRows, so every byte is inverted. Padding is set
// to 1 first and so ends as 0, or a dark strip would print at the right edge. At width 10 a last
// byte 0x40 becomes 0x7F, then 0x80: only pixel 8 is black. Width and height must be those the
// rows were packed with.
QByteArray EncodeZplRows(const QByteArray& rows, int width, int height) {
  const int r = (width + 7) / 8;
  const uint8_t pad = PaddingMask(width);
  QByteArray out(rows);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < r; ++i) {
      const uint8_t b = static_cast<uint8_t>(rows[y * r + i]);
      out[y * r + i] = static_cast<char>(i == r - 1 ? ~(pad | b) : ~b);
    }
  return out;
}

// Keeps 1 as white and only sets the padding to white: at width 10 a last byte 0x40 becomes 0x7F.
// The width must be at least 1, since the index of a row's last byte is counted back from the
// row's end.
QByteArray EncodeWhitePaddedRows(const QByteArray& rows, int width, int height) {
  const int r = (width + 7) / 8;
  const uint8_t pad = PaddingMask(width);
  QByteArray out(rows);
  for (int y = 0; y < height; ++y)
    out[y * r + r - 1] = static_cast<char>(pad | static_cast<uint8_t>(rows[y * r + r - 1]));
  return out;
}

QString LabelImageName(const QString& fileName, TStoreLang lang, bool grfOnly) {
  QString name = fileName;
  if (lang == TStoreLang::Zpl && grfOnly) {
    // Only the last extension is replaced: "logo.v2.bmp" becomes "LOGO.V2.GRF" after the
    // upper-casing below.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    name = (dot < 0 ? name : name.left(dot)) + QStringLiteral(".GRF");
  }
  if (lang == TStoreLang::Zpl || lang == TStoreLang::Dpl) name = name.toUpper();
  return name;
}

QByteArray ZplDownloadCommand(const QString& name, const QByteArray& data, int bytesPerRow) {
  // The size is the count of data bytes, not of the hex digits sent, which are twice as many.
  return Bytes(QStringLiteral("^XA") + kCrLf + QStringLiteral("~DGE:") + name + QLatin1Char(',') +
               QString::number(data.size()) + QLatin1Char(',') + QString::number(bytesPerRow) +
               QLatin1Char(',')) +
         data.toHex().toUpper() + QByteArrayLiteral("^XZ\r\n");
}

QByteArray DplDownloadCommand(const QString& name, const QByteArray& bmpFile, const TDplBytes& b) {
  // The file is appended outside Bytes, since a code page conversion would alter binary data.
  return Bytes(Ch(b.soh) + QStringLiteral("D") + Ch(b.stx) + QStringLiteral("IEB") + name + Ch(b.cr)) +
         bmpFile;
}

QByteArray EplDownloadCommand(const QString& name, const QByteArray& data) {
  return Bytes(QStringLiteral("GM") + Quoted(name) + QString::number(data.size()) + kCrLf) + data;
}

QByteArray TsplDownloadCommand(const QString& name, const QByteArray& data, int width, int height) {
  // The announced size includes the 62 header bytes sent ahead of the rows, so it must change
  // together with BMPHeaderbyte.
  return Bytes(QStringLiteral("DOWNLOAD E,") + Quoted(name) + QLatin1Char(',') +
               QString::number(data.size() + 62) + QLatin1Char(',')) +
         BMPHeaderbyte(static_cast<int32_t>(data.size()), width, height) + data;
}
