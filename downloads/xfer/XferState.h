#pragma once
// The transfer state of a download, and one tick of it: the block that the next tick sends, the
// step forward after its write, and the check of the printer's answer.
//
// Every run owns its state: its start takes the data, sizes, block counts, the announced name and
// the kind into a TXferRun of its own (after its claim), and its ticks read and step only that. A
// choice on any page, or another page's start, cannot change what a running download sends.
//
// The process-wide names stay as the record of the last start: only a start, after its claim,
// writes them (PublishTransferState), and no sender reads them.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "downloads/xfer/XferCodec.h"
#include "printer/PrinterAnswers.h"  // gFreeCapacity, which the size checks of a start read

// One run's transfer state.
struct TXferRun {
  QString fileName;  // the name announced to the printer
  QString kind;      // the kind word of the announcement, where the run has one
  QByteArray data;   // the whole file (or the whole command), taken once at the start
  int32_t fileSize = 0;
  int32_t blockSize = 0;
  int32_t blockCount = 0;
  int32_t blockIndex = 0;  // blocks written so far; the number of the next packet
  int32_t offset = 0;      // where the next block starts in data
  int32_t progressStep = 1;
};

// The start of a run over data with that block size: index, offset 0, step 1, the count.
TXferRun BeginTransferRun(const QByteArray& data, int32_t blockSize);

extern QString gXferFileName;  // the name the last start announced
extern QByteArray gXferData;
extern int32_t gXferFileSize;
extern int32_t gXferBlockSize;
extern int32_t gXferBlockCount;
extern int32_t gXferBlockIndex;
extern int32_t gXferOffset;
extern int32_t gXferProgressStep;

// A start's record of what it took, after its claim (UI thread): the process-wide names above.
void BeginTransferState(const TXferRun& run);

// One tick's block, built from a run's state.
struct TXferBlock {
  int generation = 0;
  int32_t number = 0;  // its place in the run, from 0
  QByteArray bytes;    // the frame or the packet
  int32_t length = 0;  // the data bytes it carries
  int ackSize = 0;
  QString pauseTag;  // the pause after its write: "" (normal) or "DL" (download)
  // The block would take more bytes than the run's data holds: nothing is built and the run ends.
  bool overrun = false;
};
TXferBlock BuildCurrentBlock(const TXferRun& run, int generation);
// Whether length bytes from `from` lie inside data (a block built from them reads nothing past it).
bool BlockFits(const QByteArray& data, int64_t from, int64_t length);

// What the block's write and reads gave.
struct TBlockIo {
  int32_t writeResult = -1;
  int32_t readResult = -1;
  QByteArray ack;
  int count = 0;
};

// The printer side of one block: write it; after a successful write the pause of its tag, then the
// acknowledgement read with up to 5 tries 150 ms apart. Runs on any thread (the port layer is safe
// to call from any thread); touches no state.
TBlockIo SendBlock(const TXferBlock& block);

// Where a page's block exchange differs from that one: the acknowledgement's tries and their
// interval, the pause after a successful write (empty: the pause of the block's tag) and a trace
// called before and after the write and the read with the debug log's text of the step.
struct TBlockExchange {
  int ackTries = 5;  // the plain exchange's
  int ackIntervalMs = 150;
  std::function<void()> pause;
  std::function<void(const char*)> trace;
};
TBlockIo SendBlock(const TXferBlock& block, const TBlockExchange& how);

enum class TTickVerdict {
  Next,         // accepted; more blocks follow
  Last,         // accepted; that was the last block
  WriteFailed,  // the block's write failed, or the block could not be built from the run's data
  AckWrong,     // the acknowledgement is missing, of the wrong length or refuses the block
  AckChecksum,  // the packet acknowledgement's own sum is wrong
};

// After the block's I/O: the run steps forward when the write succeeded (offset by the data
// bytes on generation 1, by the block size on generation 2; index by one), then the answer is
// checked.
TTickVerdict FinishBlock(TXferRun& run, const TXferBlock& block, const TBlockIo& io);
