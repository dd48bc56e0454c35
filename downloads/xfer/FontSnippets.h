#pragma once
// The fonts' side of the storage pages, apart from any port: the names a font is stored and
// announced under, the listings' parsers, the delete answer's check, the DPL font download command
// and its chunks, and the test labels in ZPL, TSPL and DPL. Texts are QString with one character
// per byte (control bytes included), as the line senders take them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "downloads/xfer/FilesSnippets.h"

// The two storages of a font as the lists show them.
struct TFontStoreNames {
  QString resident;  // names beginning "R_"
  QString download;  // names beginning "E_" (and every other name)
};

// One row of a font list: the storage caption and the shown file name.
struct TFontRow {
  QString store;
  QString file;
  bool operator==(const TFontRow&) const = default;
};

// The bytes of a reply up to, not including, the first byte of value 32 or less.
QString TrimReplyAtControl(const QByteArray& reply);
// A delete succeeded: at least 2 bytes came and they begin with the word "OK" alone.
bool FontDeleteAccepted(const QByteArray& reply);

// The printer name of a font: "R_" or "E_" in front on generation 2 only (residentStore: the
// resident storage is chosen), the bare name otherwise.
QString FontPrinterName(const QString& fileName, bool residentStore, int generation);
// The storage prefix of a listed row ("R_" for the resident storage's caption, else "E_").
QString FontStorePrefix(const QString& storeCaption, const TFontStoreNames& stores);

// The printer's own getval "fonts" answer: split at commas (empty pieces kept); the caption from the
// first character ("R" resident, anything else download); the name without its first two
// characters when stripPrefix (generation 2 and the font windows).
QList<TFontRow> ParseOwnFontList(const QString& answer, const TFontStoreNames& stores, bool stripPrefix);
// The DPL STX "WF" answer: the part before "AVAIL" split at CR; every line but the first gives a
// row in the download storage, named "<first>.TTF" or "<first>.FNT" when the line has exactly two
// blank-separated parts and the second names that type, else without a name.
QList<TFontRow> ParseDplFontList(const QString& answer, const TFontStoreNames& stores);

// STX "WF".
QString DplFontListCommand(const TDplBytes& b);
// STX "xE" name CR (a line sender adds its CR LF after it).
QString DplFontDeleteLine(const QString& fileName, const TDplBytes& b);
// SOH "D" STX "iET" id name-without-extension CR and the file's size as 8 upper-case hex digits,
// then the file.
QByteArray DplFontDownloadData(const QString& fontId, const QString& baseName, const QByteArray& file,
                               const TDplBytes& b);
inline constexpr int32_t kDplFontChunk = 2048;
// The chunks a DPL font download takes: size div 2,048, plus one for a remainder.
int32_t DplFontChunkCount(int32_t size);

// The ZPL test label: ^XA, the character-set line, ^A@N,50,50,<font path>, ^FO100,100,
// ^FD<text>^FS, ^XZ, each line ending CR LF.
QString ZplFontTestLabel(const QString& charSetLine, const QString& fontPath, const QString& text);
// The TSPL test label: of the models that speak TSPL on the main path ("SIZE 100mm,80mm", scale
// 1,1), or of the DPL-list models running TSPL ("SIZE 100 mm,80 mm", scale 48,48).
QString TsplFontTestLabel(const QString& fontName, const QString& text, bool dplListModel);
// The DPL test label in font "U<name>" (utf8) or "S<name>".
QString DplFontTestLabel(const QString& baseName, const QString& text, bool utf8, const TDplBytes& b);
