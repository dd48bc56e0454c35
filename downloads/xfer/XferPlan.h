#pragma once
// The arithmetic and the names of a download, apart from any port: how many blocks, how long each
// block is and where the next one starts, the block size the printer reports, the names a file is
// announced under, the announcement's text, the progress caption, and the decision that hands an
// image to a label-language download instead.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "printer/ModelLists.h"

// The four kinds of storage a download fills, each sent with its double quotes.
inline constexpr char kKindFonts[] = "\"fonts\"";
inline constexpr char kKindBitmaps[] = "\"bitmaps\"";
inline constexpr char kKindLabels[] = "\"labels\"";
inline constexpr char kKindAutoform[] = "\"autoform\"";
// The kind word without its quotes ("bitmaps" for "\"bitmaps\"").
QString KindWord(const QString& quotedKind);

inline constexpr int32_t kDefaultBlockSize = 1024;
inline constexpr int32_t kLargePacketSize = 64512;  // 0xFC00

// Blocks of a transfer: size div B, plus one for a remainder. 0 for an empty file.
int32_t BlockCount(int32_t fileSize, int32_t blockSize);
// Data bytes of the block that starts at offset.
int32_t BlockLength(int32_t fileSize, int32_t offset, int32_t blockSize);
// The next block's offset: generation 1 moves by the bytes sent, generation 2 by the block size
// (so after the last, shorter packet the offset lies past the end).
int32_t NextOffset(int generation, int32_t offset, int32_t length, int32_t blockSize);

// The block size of the first generation from the "pack_length" reply: exactly 4 bytes are an
// unsigned 32-bit number taken unchanged, as long as it is a usable size (above 0 when read as
// signed); any other reply keeps 1,024.
int32_t BlockSizeFromPackLength(const QByteArray& reply, int count);
// The packet size of the second generation for a model.
int32_t PacketSizeForModel(const QString& model);

// A picture is announced as its 1-bit bitmap: the last three characters become "bmp".
QString PictureAnnounceName(const QString& fileName);
// A template on the second generation carries its command language: the last three characters
// give way to the lower-cased language and "prn" (label.prn -> label.zpl.prn).
QString TemplateAnnounceName(const QString& fileName, const QString& languageText);
// True when the name can go into a command: no double quote (it would end the quoted name), no
// semicolon or comma (they end the name in the "file_info" list and in the raw "name,size," that
// follows a screen file's request) and no byte below 0x20 (a control byte could end the command
// line).
bool IsFileNameSendable(const QString& name);
// The one check of a chosen file's name (without its folder) before it goes into a download
// command: empty when it can go, else the text of the refusal's box ("Lang_Xfer_BadFileName").
QString UnsendableFileNameText(const QString& fileName);

// The value of "file_info": "len:<size>;type:<kind word>;name:<name>;" (sent lower-cased).
QString FileInfoValue(int32_t fileSize, const QString& quotedKind, const QString& name);

// The progress caption: "{0}" := index x step and "{1}" := count x step, first occurrences.
QString ProgressCaption(const QString& templ, int32_t index, int32_t count, int32_t step);

// True when a download of this kind goes to the label-language image download: pictures only, for
// the printer language in use (lower case) and the model's list.
bool HandsOffToLabelLanguage(const QString& quotedKind, const QString& printerLanguage, const QString& model);
