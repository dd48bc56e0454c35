#pragma once
// The steps of a packet download that runs on a worker its frame owns: the current block built,
// sent and its answer read on the worker, the outcome handed back on the frame's thread; the
// progress caption and bar after each block; the pause after the last block, also on the worker.
#include <QObject>
#include <cstdint>
#include <functional>

#include "downloads/xfer/XferState.h"

class QLabel;
class QProgressBar;
class TDownloadPortThread;

namespace packets {

// The current block (generation 2's form) sent on the worker; done runs on the owner's thread,
// and not at all when the owner is gone by then (a worker left running by its owner's stop may
// still end its job).
void PostCurrentBlock(TDownloadPortThread& thread, QObject* owner,
                      std::function<void(const TXferBlock&, const TBlockIo&)> done);

// The language key of a failed block's message; nullptr for a block that went through.
const char* FailureKey(TTickVerdict verdict);

// "Block n of m" (the step scales the counts) and the bar at the block index; both shown with the
// first block.
void ShowProgress(QLabel* caption, QProgressBar* bar, int32_t captionStep);

// The pause after the last block on the worker, then `then` on the owner's thread.
void PostEndPause(TDownloadPortThread& thread, QObject* owner, uint32_t ms, std::function<void()> then);

}  // namespace packets
