#pragma once
// The transfer state every download of the program shares, and one tick of it: the block that the
// next tick sends, the step forward after its write, and the check of the printer's answer.
//
// The state is process-wide and unguarded: one transfer at a time, run from the UI thread (the
// block's write and reads may run on a worker, which gets the block's bytes, not the state).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>

#include "downloads/xfer/XferCodec.h"

extern QString gXferFileName;  // the name announced on the first generation
extern QByteArray gXferData;   // the whole file, read once before the first block
extern int32_t gXferFileSize;
extern int32_t gXferBlockSize;
extern int32_t gXferBlockCount;
extern int32_t gXferBlockIndex;  // blocks written so far; the number of the next packet
extern int32_t gXferOffset;      // where the next block starts in gXferData
extern int32_t gXferProgressStep;
// Free bytes of the printer's storage from the last space query; 0 until one answered.
extern std::atomic<int64_t> gFreeCapacity;

// The start of a transfer over data with that block size: index, offset 0, step 1, the count.
void BeginTransferState(const QByteArray& data, int32_t blockSize);

// One tick's block, built from the state.
struct TXferBlock {
  int generation = 0;
  int32_t number = 0;  // its place in the run, from 0
  QByteArray bytes;    // the frame or the packet
  int32_t length = 0;  // the data bytes it carries
  int ackSize = 0;
  QString pauseTag;  // the pause after its write: "" (normal) or "DL" (download)
};
TXferBlock BuildCurrentBlock(int generation);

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

enum class TTickVerdict {
  Next,         // accepted; more blocks follow
  Last,         // accepted; that was the last block
  WriteFailed,  // the block's write failed
  AckWrong,     // the acknowledgement is missing, of the wrong length or refuses the block
  AckChecksum,  // the packet acknowledgement's own sum is wrong
};

// After the block's I/O: the state steps forward when the write succeeded (offset by the data
// bytes on generation 1, by the block size on generation 2; index by one), then the answer is
// checked.
TTickVerdict FinishBlock(const TXferBlock& block, const TBlockIo& io);
