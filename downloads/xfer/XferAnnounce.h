#pragma once
// The text commands that open a download, and the printer queries the start of a download makes on
// the way: the block size, the file announcement of the first generation, the download request of
// the second and the storage space (the resolution read again before a picture is the detection's
// query, ReadPictureDpi in printer/mdlModelDetect.h). Each runs on the shared port, which the caller has
// opened; none shows a message (the caller decides what to say).
#include <QString>
#include <cstdint>

// getval "pack_length" and its 4-byte answer: the block size (1,024 for any other answer).
int32_t QueryPackLength();

// setval "file_info" with FileInfoValue (lower-cased), then one read of 3 bytes: true when exactly
// 3 came and they begin with "OK".
bool AnnounceFileInfo(int32_t fileSize, const QString& quotedKind, const QString& name);

// do "download" <kind> "<name>" (the name unchanged), the download pause, then the 2-byte answer
// (2 tries 100 ms apart): true when it is "OK".
bool RequestPacketDownload(const QString& quotedKind, const QString& name);

// The answer to a download request: the download pause, then 2 bytes read with up to `tries`
// tries intervalMs apart. True when exactly "OK" came.
bool ReadDownloadOk(int tries, int intervalMs);

// How the storage is asked.
enum class TSpaceReads {
  // Generation 1 asks "used_capacity" and "free_capacity", the others "use_capacity" and
  // "remain_capacity"; each answer read once (twice for the first model family) and kept even when
  // the read reports a failure. A used answer of blanks alone asks nothing more.
  Plain,
  // "use_capacity" and "remain_capacity" whatever the generation: the used answer read with one
  // retry after a failed or empty read, the free one read once and dropped when the read fails. Any
  // used answer that came asks for the free one.
  UsedWithRetry,
};

// The used and free storage of the printer. ok only when both came and both are decimal numbers.
struct TStorageSpace {
  bool ok = false;
  int64_t used = 0;
  int64_t free = 0;
  QString usedReply;  // the used answer as it came
  QString freeReply;  // the free answer as it came; empty: no answer, or not asked
  QString usedText;   // usedReply trimmed
  QString freeText;   // freeReply trimmed
  // A free answer that is no number: the conversion's error text (ok is false).
  QString freeError;
};
TStorageSpace QueryStorageSpace(int generation, const QString& model, TSpaceReads reads = TSpaceReads::Plain);
