#pragma once
// The label-language side of the storage pages: which language an action speaks, the ZPL, DPL,
// EPL and TSPL command texts for listing, printing, deleting and downloading images, the parsers of
// their directory answers and the image encoders. Pure functions, so that every byte the printer
// gets can be checked without a port.
//
// Texts are built as QString with one character per byte (control bytes included) for the line
// senders, which convert them to the ANSI code page; raw writes get QByteArray.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

// The language an action of the storage pages speaks.
enum class TStoreLang { Own, Zpl, Dpl, Tspl, Epl };

// The control bytes of the DPL control-code set in use (standard: 02, 0D, 01).
struct TDplBytes {
  uint8_t stx = 0x02;
  uint8_t cr = 0x0D;
  uint8_t soh = 0x01;
};

// ZPL when the model is in the ZPL list and ppl is "zpl", DPL and TSPL likewise; else Own.
TStoreLang StoreLanguage(const QString& model, const QString& ppl);
// The label-language image download of the files page also covers the EPL list (holds no model).
TStoreLang ImageDownloadLanguage(const QString& model, const QString& ppl);
// A ZPL image listing (and a ZPL image name) is limited to ".GRF" for the GRF-only models, and on
// the second generation for every model outside the all-files list.
bool ZplGrfOnly(const QString& model, int generation);

// ---- Listing commands and answers ----
// "^XA" CR LF "^HWE:*.GRF" CR LF "^XZ" (or "*.*").
QString ZplListCommand(bool grfOnly);
QString DplListCommand(const TDplBytes& b);
QString TsplListCommand();
// The names the printer's directory answer holds, as the files page shows and sends them.
QStringList ParseZplImageList(const QString& answer, bool grfOnly);
// found: false when the answer before "AVAIL" is empty (the listing got no answer).
QStringList ParseDplImageList(const QString& answer, bool& found);
QStringList ParseTsplImageList(const QString& answer);
// The printer's own getval "bitmaps" answer: split at commas, empty pieces kept.
QStringList ParseOwnList(const QString& answer);

// ---- Print and delete ----
QByteArray ImagePrintCommand(TStoreLang lang, const QString& name, const TDplBytes& b);
// The one line of a delete (ZPL, DPL, TSPL); Own deletes by text command.
QString ImageDeleteLine(TStoreLang lang, const QString& name, const TDplBytes& b);
// ZPL deletes all in one format; DPL and TSPL send one delete line per name (this gives them).
QStringList ImageDeleteAllLines(TStoreLang lang, const QStringList& names, const TDplBytes& b);

// ---- Images ----
// "1" -> "0001", "30" -> "0030", "1000" -> "1000"; any other length (0, 5, ...) -> "".
QString PadTo4Digits(const QString& text);
// The 62-byte header of a 1-bit bitmap of that data size, width and height (colour 0 black).
QByteArray BMPHeaderbyte(int32_t dataSize, int32_t width, int32_t height);
// The picture's rows from the top, (W + 7) / 8 bytes each, a bit set for a light pixel, the bits of
// a row from the left starting at the high bit; padding bits of the last byte are 0.
QByteArray MonoRows(const QImage& image);
// The data of the ZPL download: each byte inverted (set bit = black); padding bits 0.
QByteArray EncodeZplRows(const QByteArray& rows, int width, int height);
// The data of the EPL and TSPL downloads: bytes as they are, padding bits 1 (white).
QByteArray EncodeWhitePaddedRows(const QByteArray& rows, int width, int height);
// The printer name of a picture: for ZPL ".GRF" in place of the extension when grfOnly; for ZPL
// and DPL upper-cased.
QString LabelImageName(const QString& fileName, TStoreLang lang, bool grfOnly);
// "^XA" CR LF "~DGE:" name "," total "," R "," hex "^XZ" CR LF.
QByteArray ZplDownloadCommand(const QString& name, const QByteArray& data, int bytesPerRow);
// SOH "D" STX "IEB" name CR, then the whole bitmap file.
QByteArray DplDownloadCommand(const QString& name, const QByteArray& bmpFile, const TDplBytes& b);
// "GM" quoted name, the data size, CR LF, the data.
QByteArray EplDownloadCommand(const QString& name, const QByteArray& data);
// "DOWNLOAD E," quoted name "," size + 62 ",", the header, the data.
QByteArray TsplDownloadCommand(const QString& name, const QByteArray& data, int width, int height);
