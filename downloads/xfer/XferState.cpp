/*
 * Carries a download's data to the printer one block at a time. BeginTransferRun makes the run and
 * BeginTransferState copies it into the process-wide record; each tick then goes through
 * BuildCurrentBlock, SendBlock and FinishBlock, in that order. Only FinishBlock changes the run,
 * so its state stays still until the block's exchange is over.
 */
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

TXferRun BeginTransferRun(const QByteArray& data, int32_t blockSize) {
  TXferRun run;
  run.data = data;
  run.fileSize = static_cast<int32_t>(data.size());
  run.blockSize = blockSize;
  run.blockIndex = 0;
  run.offset = 0;
  run.progressStep = 1;
  run.blockCount = BlockCount(run.fileSize, run.blockSize);
  return run;
}

void BeginTransferState(const TXferRun& run) {
  gXferFileName = run.fileName;
  gXferData = run.data;
  gXferFileSize = run.fileSize;
  gXferBlockSize = run.blockSize;
  gXferBlockCount = run.blockCount;
  gXferBlockIndex = run.blockIndex;
  gXferOffset = run.offset;
  gXferProgressStep = run.progressStep;
}

bool BlockFits(const QByteArray& data, int64_t from, int64_t length) {
  // The 64-bit sum cannot wrap for the 32-bit offsets and lengths passed here. With 10 bytes of
  // data, 8 plus 3 is 11 and fails.
  return from >= 0 && length >= 0 && from + length <= data.size();
}

TXferBlock BuildCurrentBlock(const TXferRun& run, int generation) {
  TXferBlock block;
  block.generation = generation;
  block.number = run.blockIndex;
  block.length = BlockLength(run.fileSize, run.offset, run.blockSize);
  // A generation 2 offset lies past the end after a shorter last packet, so a block without data
  // starts at 0, which passes BlockFits even for an empty file.
  const qsizetype from = block.length > 0 ? run.offset : 0;
  block.ackSize = generation == 1 ? kBlockAckSize : kDownPacketAckSize;
  if (generation != 1) block.pauseTag = QStringLiteral("DL");
  if (!BlockFits(run.data, from, block.length) || (generation != 1 && block.length > run.blockSize)) {
    block.overrun = true;
    return block;
  }
  if (generation == 1)
    block.bytes =
        BuildBlockFrame(TBlockForm::File, static_cast<uint32_t>(run.offset), run.data, from, block.length);
  else
    block.bytes = BuildDownPacket(run.blockIndex, run.data, from, block.length, run.blockSize);
  return block;
}

TBlockIo SendBlock(const TXferBlock& block) {
  return SendBlock(block, TBlockExchange{});
}

TBlockIo SendBlock(const TXferBlock& block, const TBlockExchange& how) {
  const auto trace = [&how](const char* text) {
    if (how.trace) how.trace(text);
  };
  TBlockIo io;
  trace("WriteData____x - enter____x");
  io.writeResult = SdkPortWrite(block.bytes);
  gLastPortResult = io.writeResult;
  trace("WriteData____x - leave____x");
  if (io.writeResult != 0) return io;
  if (how.pause)
    how.pause();
  else
    WaitAfterWrite(block.pauseTag);
  // Sized in full beforehand because the read writes straight into it; after a short answer only
  // count tells how much arrived.
  io.ack = QByteArray(block.ackSize, '\0');
  uint32_t count = 0;
  trace("ReadData____x - enter____x");
  io.readResult = SdkPortReadTimed(io.ack.data(), block.ackSize, count, how.ackTries, how.ackIntervalMs);
  gLastPortResult = io.readResult;
  trace("ReadData____x - leave____x");
  io.count = static_cast<int>(count);
  return io;
}

TTickVerdict FinishBlock(TXferRun& run, const TXferBlock& block, const TBlockIo& io) {
  if (block.overrun || io.writeResult != 0) return TTickVerdict::WriteFailed;
  // The step comes before the answer is checked, so a refused block has already moved the run on.
  // From offset 2,048 of 2,500 bytes in blocks of 1,024, generation 1 moves to 2,500 and
  // generation 2 to 3,072.
  run.offset = NextOffset(block.generation, run.offset, block.length, run.blockSize);
  run.blockIndex += 1;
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
  return run.blockIndex < run.blockCount ? TTickVerdict::Next : TTickVerdict::Last;
}
