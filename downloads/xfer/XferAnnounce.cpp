/*
 * Opens a download with text commands and turns the printer's short answers into plain results.
 * Answers are judged by byte count and content. RequestPacketDownload writes the request and
 * leaves the pause and the reading to ReadDownloadOk, which can also be called alone.
 * QueryStorageSpace asks for the used space first and goes on to the free space only if something
 * came.
 */
#include "downloads/xfer/XferAnnounce.h"

#include <QByteArray>

#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/xfer/XferPlan.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

constexpr int kPackLengthReplySize = 4;
constexpr int kFileInfoReplySize = 3;
constexpr int kDownloadReplySize = 2;
constexpr int kDownloadReplyTries = 2;
constexpr int kDownloadReplyIntervalMs = 100;

// A capacity answer: its digits with the blanks and line end around them dropped.
bool ParseCapacity(const QString& reply, QString& text, int64_t& value) {
  // Set even when the conversion fails, so the caller can quote the text that was no number: "
  // 1024\r\n" gives "1024" and 1024.
  text = reply.trimmed();
  bool ok = false;
  value = text.toLongLong(&ok);
  return ok && !text.isEmpty();
}

QString AskCapacity(const char* name, const QString& model) {
  int count = 0;
  if (IsModelInList(model, FirstFamilyModels)) return GetValExTwoReads(QByteArray(name), count);
  return GetValEx(QByteArray(name), count);
}

}  // namespace

int32_t QueryPackLength() {
  QByteArray reply;
  const int count = GetValBytes(QByteArray(kCmd_pack_length), reply, kPackLengthReplySize);
  return BlockSizeFromPackLength(reply, count);
}

bool AnnounceFileInfo(int32_t fileSize, const QString& quotedKind, const QString& name) {
  QByteArray reply;
  const int count = SetValAndRead(QByteArray(kCmd_file_info), FileInfoValue(fileSize, quotedKind, name),
                                  reply, kFileInfoReplySize);
  // The third byte must arrive but its value is not checked.
  return count == kFileInfoReplySize && reply.startsWith("OK");
}

bool RequestPacketDownload(const QString& quotedKind, const QString& name) {
  // SendDoArgs quotes the last piece itself and sends every piece in the ANSI code page.
  if (SendDoArgs(QByteArray(kCmd_download), UnicodeToAnsi(quotedKind), name) != kCmdWritten) return false;
  return ReadDownloadOk(kDownloadReplyTries, kDownloadReplyIntervalMs);
}

bool ReadDownloadOk(int tries, int intervalMs) {
  WaitAfterWrite(QStringLiteral("DL"));
  QByteArray reply(kDownloadReplySize, '\0');
  uint32_t count = 0;
  gLastPortResult = SdkPortReadTimed(reply.data(), kDownloadReplySize, count, tries, intervalMs);
  // The buffer is two bytes long whatever arrives, so the count has to be tested too. The port's
  // result is only recorded and does not decide.
  return count == kDownloadReplySize && reply == "OK";
}

TStorageSpace QueryStorageSpace(int generation, const QString& model, TSpaceReads reads) {
  TStorageSpace space;
  const bool retried = reads == TSpaceReads::UsedWithRetry;
  const bool first = generation == 1 && !retried;
  space.usedReply = retried ? GetVal255(QByteArray(kCmd_use_capacity))
                            : AskCapacity(first ? kCmd_used_capacity : kCmd_use_capacity, model);
  // A used answer that is no number still lets the free one be asked: only the free one counts.
  ParseCapacity(space.usedReply, space.usedText, space.used);
  // The two modes differ on an answer of blanks: "\r\n" stops the plain mode, which looks at the
  // trimmed text, but the retry mode sees a non-empty reply and still asks for the free space.
  if ((retried ? space.usedReply : space.usedText).isEmpty()) return space;
  space.freeReply = retried ? GetVal(QByteArray(kCmd_remain_capacity))
                            : AskCapacity(first ? kCmd_free_capacity : kCmd_remain_capacity, model);
  if (!ParseCapacity(space.freeReply, space.freeText, space.free)) {
    // A blank or absent free answer leaves freeError empty; only text that is no number gets the
    // message.
    if (!space.freeText.isEmpty())
      space.freeError = QStringLiteral("'%1' is not a valid integer value").arg(space.freeText);
    return space;
  }
  // Rests on the free answer alone: a used answer such as "abc" leaves used at 0 and still gets
  // here.
  space.ok = true;
  return space;
}
