/*
 * Carries out single writes and reads on the shared port and hands back what came, leaving nearly
 * all judgement to the caller. Writes return the port's result directly. Reads fill a zeroed
 * buffer, copy the result to gLastPortResult and report the count apart, since the buffer keeps
 * its full size however little arrived.
 */
#include "downloads/xfer/PortSteps.h"

#include "downloads/xfer/FontSnippets.h"
#include "platform/Clock.h"
#include "printer/mdlPort.h"

namespace {
constexpr int kStartAnswerSize = 2;
constexpr int kMinDeleteReply = 2;
}  // namespace

TPortReply ReadReply(int size) {
  TPortReply reply;
  reply.bytes = QByteArray(size, '\0');
  uint32_t count = 0;
  reply.result = SdkPortRead(reply.bytes.data(), size, count);
  gLastPortResult = reply.result;
  reply.count = static_cast<int>(count);
  return reply;
}

// "a.bin" with 2048 goes out as "a.bin,2048,". Characters outside Latin-1 do not survive the
// conversion.
int32_t SendScreenNameAndSize(const QString& name, int32_t size) {
  return SdkPortWrite(name.toLatin1() + ',' + QByteArray::number(size) + ',');
}

TPortReply ReadScreenStartAnswer(int reads, uint32_t gapMs) {
  TPortReply reply;
  reply.bytes = QByteArray(kStartAnswerSize, '\0');
  uint32_t count = 0;
  for (int i = 0; i < reads; ++i) {
    // Cleared before each try so nothing from an earlier read can pass for this one's answer.
    reply.bytes.fill('\0');
    reply.result = SdkPortRead(reply.bytes.data(), kStartAnswerSize, count);
    gLastPortResult = reply.result;
    // The count decides, not the result: a byte that came with a failed read still ends the loop.
    // The last empty read is followed by a pause as well.
    if (count > 0) break;
    plat::Sleep(gapMs);
  }
  reply.count = static_cast<int>(count);
  return reply;
}

TBlockIo SendFontChunk(const TXferBlock& block, uint32_t pauseMs) {
  TBlockIo io;
  io.writeResult = SdkPortWrite(block.bytes);
  if (io.writeResult == 0) plat::Sleep(pauseMs);
  return io;
}

TPortReply ReadFontDeleteReply(int replyLimit, int bufferSize) {
  TPortReply reply;
  reply.bytes = QByteArray(bufferSize, '\0');
  uint32_t count = 0;
  reply.result = SdkPortReadEOF(reply.bytes.data(), 0, replyLimit, 0, bufferSize, count);
  gLastPortResult = reply.result;
  reply.count = static_cast<int>(count);
  return reply;
}

bool FontDeleteAccepted(const TPortReply& reply) {
  return reply.result == 0 && reply.count >= kMinDeleteReply &&
         TrimReplyAtControl(reply.Got()) == QLatin1String("OK");
}

int32_t SendTestLabel(const QByteArray& label) {
  return SdkPortWrite(label);
}

int32_t SendImagePrint(TStoreLang lang, const QString& name, const TDplBytes& dpl) {
  return SdkPortWrite(ImagePrintCommand(lang, name, dpl));
}

int32_t SendImageDownload(const QByteArray& command) {
  return SdkPortWrite(command);
}
