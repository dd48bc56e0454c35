#include "downloads/xfer/XferState.h"

#include "downloads/xfer/XferPlan.h"
#include "printer/mdlPort.h"

QString gXferFileName;
QByteArray gXferData;
int32_t gXferFileSize = 0;
int32_t gXferBlockSize = kDefaultBlockSize;
int32_t gXferBlockCount = 0;
int32_t gXferBlockIndex = 0;
int32_t gXferOffset = 0;
int32_t gXferProgressStep = 1;
std::atomic<int64_t> gFreeCapacity{0};

namespace {
constexpr int kAckReadTries = 5;
constexpr int kAckReadIntervalMs = 150;
}  // namespace

void BeginTransferState(const QByteArray& data, int32_t blockSize) {
  gXferData = data;
  gXferFileSize = static_cast<int32_t>(data.size());
  gXferBlockSize = blockSize;
  gXferBlockIndex = 0;
  gXferOffset = 0;
  gXferProgressStep = 1;
  gXferBlockCount = BlockCount(gXferFileSize, gXferBlockSize);
}

TXferBlock BuildCurrentBlock(int generation) {
  TXferBlock block;
  block.generation = generation;
  block.number = gXferBlockIndex;
  block.length = BlockLength(gXferFileSize, gXferOffset, gXferBlockSize);
  const qsizetype from = block.length > 0 ? gXferOffset : 0;
  if (generation == 1) {
    block.bytes =
        BuildBlockFrame(TBlockForm::File, static_cast<uint32_t>(gXferOffset), gXferData, from, block.length);
    block.ackSize = kBlockAckSize;
  } else {
    block.bytes = BuildDownPacket(gXferBlockIndex, gXferData, from, block.length, gXferBlockSize);
    block.ackSize = kDownPacketAckSize;
    block.pauseTag = QStringLiteral("DL");
  }
  return block;
}

TBlockIo SendBlock(const TXferBlock& block) {
  TBlockIo io;
  io.writeResult = SdkPortWrite(block.bytes);
  gLastPortResult = io.writeResult;
  if (io.writeResult != 0) return io;
  WaitAfterWrite(block.pauseTag);
  io.ack = QByteArray(block.ackSize, '\0');
  uint32_t count = 0;
  io.readResult = SdkPortReadTimed(io.ack.data(), block.ackSize, count, kAckReadTries, kAckReadIntervalMs);
  gLastPortResult = io.readResult;
  io.count = static_cast<int>(count);
  return io;
}

TTickVerdict FinishBlock(const TXferBlock& block, const TBlockIo& io) {
  if (io.writeResult != 0) return TTickVerdict::WriteFailed;
  gXferOffset = NextOffset(block.generation, gXferOffset, block.length, gXferBlockSize);
  gXferBlockIndex += 1;
  const TAckVerdict verdict = block.generation == 1
                                  ? CheckBlockAck(io.ack, io.count, io.readResult)
                                  : CheckDownPacketAck(block.bytes, io.ack, io.count, io.readResult);
  switch (verdict) {
    case TAckVerdict::Accepted:
      break;
    case TAckVerdict::BadChecksum:
      return TTickVerdict::AckChecksum;
    case TAckVerdict::WrongLength:
    case TAckVerdict::Refused:
      return TTickVerdict::AckWrong;
  }
  return gXferBlockIndex < gXferBlockCount ? TTickVerdict::Next : TTickVerdict::Last;
}
