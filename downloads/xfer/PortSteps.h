#pragma once
// The download pages' own exchanges on the shared port, each a step of its own: what is written
// and read, and what came back as it came. None shows anything (the page decides what to say);
// each read leaves its result in gLastPortResult. The caller holds the port and has opened it.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "downloads/xfer/FilesSnippets.h"
#include "downloads/xfer/XferState.h"

// What one read, or a series of reads, gave: the port's result, the buffer read into and how many
// of its bytes came.
struct TPortReply {
  int32_t result = -1;
  QByteArray bytes;
  int count = 0;
  // The bytes that came.
  QByteArray Got() const { return bytes.left(count); }
};

// One read of up to size bytes.
TPortReply ReadReply(int size);

// A screen file's name and size after its download request, one byte per character:
// "<name>,<size>,". The write's result.
int32_t SendScreenNameAndSize(const QString& name, int32_t size);

// The printer's answer to a screen file's download request: up to `reads` reads of 2 bytes, with
// gapMs after each one that brought nothing; the first that brings a byte ends them.
TPortReply ReadScreenStartAnswer(int reads, uint32_t gapMs);

// The pause after a DPL font chunk's write, then nothing read: the write's result in writeResult
// (readResult stays -1). No pause after a write that failed.
TBlockIo SendFontChunk(const TXferBlock& block, uint32_t pauseMs);

// The reply to a font delete, read until the printer stays quiet (at most replyLimit bytes into a
// buffer of bufferSize).
TPortReply ReadFontDeleteReply(int replyLimit, int bufferSize);
// Whether that reply accepts the delete: a read that succeeded, two bytes at least, and "OK" up to
// the first control byte.
bool FontDeleteAccepted(const TPortReply& reply);

// A test label, written whole as it is. The write's result.
int32_t SendTestLabel(const QByteArray& label);

// The print command of a stored image in the store's own language (ImagePrintCommand). The write's
// result.
int32_t SendImagePrint(TStoreLang lang, const QString& name, const TDplBytes& dpl);
// An image download in the store's own language, written whole as one command. The write's result.
int32_t SendImageDownload(const QByteArray& command);
