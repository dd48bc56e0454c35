#pragma once
// The sender's side of a firmware upgrade on the shared port, apart from any window: the blocks of
// the transfer state back to back (generation 1: acknowledged "ota" frames; generation 2: the raw
// bytes), then the end marker. Runs on the sender worker; the block index is the one value another
// thread (the progress worker) reads while it runs, so it is written and read atomically.
#include <QString>
#include <cstdint>
#include <functional>

enum class TDfuSendEnd {
  Done,       // every byte of the image went (and, on generation 1, was acknowledged); "^END" written
  Failed,     // a block's or the end marker's write failed, or an acknowledgement was missing or wrong
  Cancelled,  // stop() said so before a block
};

struct TDfuSendOutcome {
  TDfuSendEnd end = TDfuSendEnd::Failed;
  int32_t failedBlock = -1;
  QString why;  // for the debug log: which step failed
};

// Sends gXferData in blocks of gXferBlockSize from block 0, counting gXferBlockIndex up; stop is
// asked before each block. The image and its block size and count are taken at the start.
TDfuSendOutcome SendFirmwareImage(int generation, const std::function<bool()>& stop);

// gXferBlockIndex, read while the sender may write it.
int32_t FirmwareBlockIndex();
