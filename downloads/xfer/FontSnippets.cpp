/*
 * Turns printer answers into font rows, and font names into command texts, without touching a
 * port. The storage caption ties the two directions together: the parsers write it into a row and
 * FontStorePrefix turns it back into a prefix, so both need the same TFontStoreNames. DPL texts
 * take their control bytes from TDplBytes instead of fixed values, which keeps them valid for a
 * printer set to another control-code set.
 */
#include "downloads/xfer/FontSnippets.h"

#include <algorithm>

#include "downloads/xfer/XferBytes.h"

namespace {

using xfer_bytes::Ch;
using xfer_bytes::kCrLf;
using xfer_bytes::Quoted;

}  // namespace

QString TrimReplyAtControl(const QByteArray& reply) {
  QString out;
  for (const char c : reply) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would end
    // the text early.
    if (static_cast<uint8_t>(c) <= 32) break;
    out += QChar(static_cast<uint8_t>(c));
  }
  return out;
}

bool FontDeleteAccepted(const QByteArray& reply) {
  // The whole trimmed word is compared, so "OK" CR LF is accepted and "OKAY" is not.
  return reply.size() >= 2 && TrimReplyAtControl(reply) == QLatin1String("OK");
}

QString FontPrinterName(const QString& fileName, bool residentStore, int generation) {
  if (generation != 2) return fileName;
  return (residentStore ? QStringLiteral("R_") : QStringLiteral("E_")) + fileName;
}

QString FontStorePrefix(const QString& storeCaption, const TFontStoreNames& stores) {
  // The two captions must differ, or a row of the download storage would get "R_".
  return storeCaption == stores.resident ? QStringLiteral("R_") : QStringLiteral("E_");
}

QList<TFontRow> ParseOwnFontList(const QString& answer, const TFontStoreNames& stores, bool stripPrefix) {
  QList<TFontRow> rows;
  // Splitting an empty text would give one empty piece, and so a row for a font that does not
  // exist.
  if (answer.isEmpty()) return rows;
  // "R_A.TTF,E_B.TTF" with stripPrefix gives A.TTF as resident and B.TTF as download. The strip
  // removes two characters whatever they are, so the pieces must carry a prefix.
  for (const QString& piece : answer.split(QLatin1Char(',')))
    rows.append({piece.startsWith(QLatin1Char('R')) ? stores.resident : stores.download,
                 stripPrefix ? piece.mid(2) : piece});
  return rows;
}

QList<TFontRow> ParseDplFontList(const QString& answer, const TFontStoreNames& stores) {
  QList<TFontRow> rows;
  if (answer.isEmpty()) return rows;
  const qsizetype avail = answer.indexOf(QLatin1String("AVAIL"));
  // An answer without "AVAIL" is cut short or is no directory: it lists nothing.
  if (avail < 0) return rows;
  // What stands before "AVAIL" but its last character (the CR that ends the last font's line).
  const QString head = answer.left(std::max<qsizetype>(0, avail - 1));
  if (head.isEmpty()) return rows;
  const QStringList lines = head.split(QLatin1Char('\r'));
  // Starts at 1 to skip the heading line: "HEAD" CR "ABC TTF" CR "AVAIL" gives the single row
  // ABC.TTF.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList parts = lines[i].split(QLatin1Char(' '));
    QString file;
    // Two blanks in a row make a third, empty part, and such a line gets no name.
    if (parts.size() == 2) {
      const QString type = parts[1].toUpper();
      if (type.contains(QLatin1String("TTF")))
        file = parts[0] + QStringLiteral(".TTF");
      else if (type.contains(QLatin1String("FNT")))
        file = parts[0] + QStringLiteral(".FNT");
    }
    // Appended even without a name, so the row count still matches the lines of the answer.
    rows.append({stores.download, file});
  }
  return rows;
}

QString DplFontListCommand(const TDplBytes& b) {
  return Ch(b.stx) + QStringLiteral("WF");
}

QString DplFontDeleteLine(const QString& fileName, const TDplBytes& b) {
  return Ch(b.stx) + QStringLiteral("xE") + fileName + Ch(b.cr);
}

QByteArray DplFontDownloadData(const QString& fontId, const QString& baseName, const QByteArray& file,
                               const TDplBytes& b) {
  QByteArray out;
  out += static_cast<char>(b.soh);
  out += 'D';
  out += static_cast<char>(b.stx);
  out += "iET";
  out += fontId.toLatin1();
  out += baseName.toLatin1();
  out += static_cast<char>(b.cr);
  // Qt writes hex digits in lower case, hence toUpper. A file of 2,048 bytes gives "00000800", and
  // its data follows with no separator.
  out += QByteArray::number(static_cast<qulonglong>(file.size()), 16).toUpper().rightJustified(8, '0');
  out += file;
  return out;
}

int32_t DplFontChunkCount(int32_t size) {
  // 5,000 bytes make 2 full chunks and a remainder of 904, so 3; 4,096 make exactly 2, and 0 makes
  // none. Adding 2,047 before dividing could overflow near the top of the range.
  return size / kDplFontChunk + (size % kDplFontChunk != 0 ? 1 : 0);
}

QString ZplFontTestLabel(const QString& charSetLine, const QString& fontPath, const QString& text) {
  return QStringLiteral("^XA") + kCrLf + charSetLine + kCrLf + QStringLiteral("^A@N,50,50,") + fontPath +
         kCrLf + QStringLiteral("^FO100,100") + kCrLf + QStringLiteral("^FD") + text + QStringLiteral("^FS") +
         kCrLf + QStringLiteral("^XZ") + kCrLf;
}

QString TsplFontTestLabel(const QString& fontName, const QString& text, bool dplListModel) {
  // The same flag picks the spacing here and the scale below, so the two variants must not be
  // mixed.
  const QString size = dplListModel ? QStringLiteral("SIZE 100 mm,80 mm") : QStringLiteral("SIZE 100mm,80mm");
  const QString scale = dplListModel ? QStringLiteral(",0,48,48,") : QStringLiteral(",0,1,1,");
  return size + kCrLf + QStringLiteral("CLS") + kCrLf + QStringLiteral("TEXT 10,10,") + Quoted(fontName) +
         scale + Quoted(text) + kCrLf + QStringLiteral("PRINT 1,1") + kCrLf;
}

QString DplFontTestLabel(const QString& baseName, const QString& text, bool utf8, const TDplBytes& b) {
  const QString font = (utf8 ? QStringLiteral("U") : QStringLiteral("S")) + baseName;
  // The numbers are padded to keep their fields four digits wide, as no separator stands between
  // them. For the name "Arial" without utf8 and the text "Hi", the text line reads
  // 1911SArial06000030P010P010Hi. The text runs to the end of its line, so a line break inside it
  // would cut it off.
  return Ch(b.stx) + QStringLiteral("m") + kCrLf + Ch(b.stx) + QStringLiteral("KcLW") +
         PadTo4Digits(QStringLiteral("1000")) + QStringLiteral(";CL") + QStringLiteral("800") + kCrLf +
         Ch(b.stx) + QStringLiteral("L") + kCrLf + QStringLiteral("1911") + font +
         PadTo4Digits(QStringLiteral("600")) + PadTo4Digits(QStringLiteral("30")) + QStringLiteral("P010") +
         QStringLiteral("P010") + text + kCrLf + QStringLiteral("E") + Ch(b.cr) + kCrLf;
}
