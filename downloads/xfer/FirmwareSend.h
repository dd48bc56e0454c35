#pragma once
// The sender's side of a firmware upgrade on the shared port, apart from any window: the blocks of
// the run's own transfer state back to back (generation 1: acknowledged "ota" frames; generation 2:
// the raw bytes), then the end marker. Runs on the sender worker; the count of blocks sent is the
// one value another thread (the progress worker) reads while it runs, so it is an atomic of the run.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "downloads/xfer/PortSteps.h"
#include "downloads/xfer/XferState.h"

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

// Sends the run's data in blocks of its block size from its block index, counting `sent` up after
// each block; stop is asked before each block. Reads nothing but the run (a copy the start took).
TDfuSendOutcome SendFirmwareImage(int generation, const TXferRun& run, std::atomic<int32_t>& sent,
                                  const std::function<bool()>& stop);

// The second generation's announcement of an image (UpdateFirmwareAnnouncement), written whatever
// the port says, then its answer: up to 15 reads of 5 bytes, each after a pause of 1 s, until one
// brings a byte (AnnounceAnswerError judges it).
TPortReply SendFirmwareAnnouncement(const QByteArray& announcement);
