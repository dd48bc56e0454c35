#pragma once
// The byte forms of the command console and the output capture, without any widget: the hex
// parser the console page and the stand-alone dialog share, the text/hex switch of a page, the
// receive area's hex text and the capture file's two chunk forms.
#include <QByteArray>
#include <QString>

namespace console {

// Hex items of a page text (its ANSI bytes): every "0x" dropped (lower-case x only), CR LF and ","
// taken as blanks, empty items skipped; each item read as a hexadecimal number of at most eight
// digits whose low 8 bits become the next byte ("1B4" gives B4). False, with `bytes` emptied, at
// the first item that is no such number: nothing of a bad text may be sent.
bool ParseHexItems(const QByteArray& text, QByteArray& bytes);

// The text/hex switch of a console page. Into hex: every byte as two upper-case digits and a
// blank. Into text (page form): the text trimmed, split into lines at CR LF, each line trimmed and
// split at single blanks, each item the byte of its hex value (an empty item gives 0), every line
// ending CR LF. Flat form (the stand-alone dialog): the same without the line handling.
QString BytesToHexItems(const QByteArray& bytes);
QByteArray HexItemsToLines(const QByteArray& text);
QByteArray HexItemsToFlat(const QByteArray& text);

// "HH " per byte: the receive area's form of a reply.
QString ReplyHex(const QByteArray& bytes);

// The read length at the point of use: the edit's whole number held within 1..256. False for a
// text that is not a whole number.
bool ReadLengthOf(const QString& text, int& length);

// The capture's hex form of a chunk (before the trim): two upper-case digits per byte, a blank
// after each, CR LF in place of the blank after every 16th byte of the chunk.
QString FormatHexDump(const QByteArray& bytes);
// What the capture appends for a chunk: CR LF, the chunk's form (text: its own ANSI bytes) with blanks and
// control characters trimmed from both ends, CR LF. Empty for a chunk the capture ignores (nothing, or
// exactly 0D 00).
QByteArray CaptureRecord(const QByteArray& chunk, bool hexForm);

}  // namespace console
