/*
 * Pushes a firmware image through the shared port block by block and collects the answer to its
 * announcement. The outcome starts as Failed, so an error path only fills in the block and the
 * reason, and the end is set just for Cancelled and Done. On generation 1 a block must be
 * acknowledged before the next leaves; otherwise the raw blocks follow each other without a read.
 * Progress reaches other threads through the atomic counter alone.
 */
#include "downloads/xfer/FirmwareSend.h"

#include "downloads/xfer/FirmwarePlan.h"
#include "downloads/xfer/XferCodec.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"
#include "printer/mdlPort.h"

namespace {

bool AckAccepted(const QByteArray& ack, uint32_t count, int32_t readResult) {
  // A read that reported a failure rejects the block even when 8 bytes came.
  return readResult == 0 && CheckBlockAck(ack, static_cast<int>(count), readResult) == TAckVerdict::Accepted;
}

}  // namespace

TDfuSendOutcome SendFirmwareImage(int generation, const TXferRun& run, std::atomic<int32_t>& sent,
                                  const std::function<bool()>& stop) {
  TDfuSendOutcome out;
  const QByteArray& image = run.data;
  const int32_t blockSize = run.blockSize;
  const int32_t blockCount = run.blockCount;
  const int32_t size = static_cast<int32_t>(image.size());
  int32_t offset = 0;
  int32_t index = run.blockIndex;
  sent.store(index, std::memory_order_release);
  while (index < blockCount) {
    // Asked between blocks only, so a block once begun is finished first. Cancelling sends no end
    // marker, and an empty function means the run cannot be stopped.
    if (stop && stop()) {
      out.end = TDfuSendEnd::Cancelled;
      return out;
    }
    const int32_t length = BlockLength(size, offset, blockSize);
    // A block past the image's end is never read from memory: the upgrade fails there.
    if (!BlockFits(image, offset, length)) {
      out.failedBlock = index;
      out.why = QStringLiteral("block %1 lies outside the image").arg(index);
      return out;
    }
    if (generation == 1) {
      // The number given to the frame is the byte offset, not the block index: with blocks of
      // 8,192 bytes the third one carries 16,384.
      const QByteArray frame =
          BuildBlockFrame(TBlockForm::Ota, static_cast<uint32_t>(offset), image, offset, length);
      if (SdkPortWrite(frame) != 0) {
        out.failedBlock = index;
        out.why = QStringLiteral("write of block %1 failed").arg(index);
        return out;
      }
      QByteArray ack(kBlockAckSize, '\0');
      uint32_t count = 0;
      const int32_t r =
          SdkPortReadTimed(ack.data(), kBlockAckSize, count, kFirmwareAckTries, kFirmwareAckIntervalMs);
      // Stored before the verdict, so the shared result also reflects a read that makes the
      // upgrade fail.
      gLastPortResult = r;
      if (!AckAccepted(ack, count, r)) {
        out.failedBlock = index;
        out.why =
            QStringLiteral("acknowledgement of block %1: %2 bytes, result %3").arg(index).arg(count).arg(r);
        return out;
      }
    } else if (SdkPortWrite(image.constData() + offset, length) != 0) {
      out.failedBlock = index;
      out.why = QStringLiteral("write of block %1 failed").arg(index);
      return out;
    }
    offset += length;
    // Reached only after the write, and on generation 1 the acknowledgement, succeeded; the
    // counter therefore never includes the block that failed.
    sent.store(++index, std::memory_order_release);
  }
  // An image that did not go out whole is no upgrade, whatever the count said.
  if (offset != size) {
    // The loop is over, so this index is the one after the last block sent, not that of a block
    // that failed.
    out.failedBlock = index;
    out.why = QStringLiteral("%1 of %2 bytes sent").arg(offset).arg(size);
    return out;
  }
  // The printer answers nothing to it; an end marker that did not leave leaves the image unfinished.
  if (SdkPortWrite(kFirmwareEndMarker, 4) != 0) {
    out.failedBlock = index;
    out.why = QStringLiteral("write of the end marker failed");
    return out;
  }
  out.end = TDfuSendEnd::Done;
  return out;
}

TPortReply SendFirmwareAnnouncement(const QByteArray& announcement) {
  // The result is dropped because the answer decides: if nothing comes, count stays 0 and
  // AnnounceAnswerError reports "(ERRNO:01)".
  SdkPortWrite(announcement);
  TPortReply answer;
  answer.bytes = QByteArray(kAnnounceAnswerSize, '\0');
  uint32_t count = 0;
  // Stops at the first read that brings anything and does not gather the remainder; a lone byte is
  // judged as it is. The pause precedes the read, so even an immediate answer takes a second, and
  // silence takes at least 15.
  for (int i = 0; i < kAnnounceAnswerTries && count == 0; ++i) {
    plat::Sleep(kAnnounceAnswerPauseMs);
    answer.bytes.fill('\0');
    answer.result = SdkPortRead(answer.bytes.data(), kAnnounceAnswerSize, count);
    gLastPortResult = answer.result;
  }
  answer.count = static_cast<int>(count);
  return answer;
}
