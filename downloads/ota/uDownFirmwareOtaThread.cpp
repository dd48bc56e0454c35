/*
 * Sends a firmware image to the printer one frame at a time, going on only when the frame before
 * it has been accepted. run wraps Execute, which opens the channel, calls Transfer and turns its 1
 * or 0 into outcome_ and a status text. Transfer takes the frame size from GetPackLength, steers
 * the restart and the reopening in upgrade mode, then pairs each write with ReadAck. The restart
 * wait, the reopening, the frame loop and ReadAck look for a stop request and leave with 0 or
 * false, so Execute has to check Stop() before it reads a 0 as a failure.
 */
#include "downloads/ota/uDownFirmwareOtaThread.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "downloads/firmware/FirmwareWorkers.h"
#include "downloads/xfer/XferCodec.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmdFrame.h"

namespace {

// One request is followed by up to four reads, each after 500 ms, so a silent printer costs about
// 2 seconds per query.
constexpr int kPackLengthPasses = 4;
constexpr uint32_t kPackLengthPauseMs = 500;
constexpr uint32_t kWaitStepMs = 50;
constexpr int kReopenAttempts = 11;
constexpr uint32_t kReopenPauseMs = 500;
constexpr uint32_t kAfterNotifyMs = 500;
constexpr int kOtaSendAttempts = 4;  // the first send and three resends
constexpr uint32_t kLastAckPauseMs = 500;
// The last frame gets far more patience than the others: 500 ms plus 30 passes of 500 ms, about
// 15.5 seconds, against 30+60+90+120+150 = 450 ms of pauses for an earlier frame.
constexpr int kLastAckPasses = 30;
constexpr int kAckPasses = 5;
constexpr uint32_t kOtaAckBackoffMs = 30;

}  // namespace

// Clearing the low 10 bits rounds down to a multiple of 1024: the bytes FF 0B 00 00 read as 3071
// and give 2048, while 00 02 00 00 reads as 512 and gives 0.
int32_t OtaPacketSizeFromReply(const uint8_t reply[4]) {
  const uint32_t value = static_cast<uint32_t>(reply[0]) | (static_cast<uint32_t>(reply[1]) << 8) |
                         (static_cast<uint32_t>(reply[2]) << 16) | (static_cast<uint32_t>(reply[3]) << 24);
  // A size beyond what a frame's signed length can hold is no size.
  const uint32_t size = value & ~uint32_t{0x3FF};
  return size > 0x7FFFFFFFu ? 0 : static_cast<int32_t>(size);
}

// Blanks around the number are ignored, so " 2500 " gives 2500 and "0" means no wait, while "2.5"
// and "-1" fall back to the default.
int32_t OtaWaitFromSetting(const QString& value) {
  bool ok = false;
  const int v = value.trimmed().toInt(&ok);
  return ok && v >= 0 ? v : kOtaDefaultWaitMs;
}

TDownFirmwareOtaThread::TDownFirmwareOtaThread(TWorkerSync* sync, QObject* parent)
    : TUpgradeWorker(sync, parent) {
  setObjectName(QStringLiteral("TDownFirmwareOtaThread"));
}

void TDownFirmwareOtaThread::Log(const QString& line) const {
  if (DebugModeOn()) gGlobalVar->WriteLog(line);
}

void TDownFirmwareOtaThread::run() {
  RunClaimed([this] { Execute(); },
             [this](const QString& line) {
               Log(line);
               // An outcome already settled is kept; an error arriving after it is logged but
               // changes neither the outcome nor the status.
               if (outcome_ != End::None) return;
               outcome_ = End::Failed;
               // An image that cannot be read is a failed upgrade, and the status says so.
               SyncStatusText(FailureStatus(QString()));
             });
}

QString TDownFirmwareOtaThread::FailureStatus(const QString& errorText) {
  QString text = LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_fail")) +
                 LangText(QStringLiteral("Lang_Word_Exclamation")) +
                 LangText(QStringLiteral("Lang_Word_Space")) + LangText(QStringLiteral("msgRP"));
  if (!errorText.isEmpty()) text += LangText(QStringLiteral("Lang_Word_Space")) + errorText;
  return text;
}

void TDownFirmwareOtaThread::Execute() {
  // Without an OpInfo the default names serve, so the visibility calls below need no null check.
  const TDownFirmwareOtaOpInfo info = OpInfo ? *OpInfo : TDownFirmwareOtaOpInfo();
  Log(QString());
  Log(QString(40, QLatin1Char('*')));
  const TUpgradeRows rows{info.ProgressVisibleName, info.LabelVisibleName, info.TrueText};
  if (TellImageMissing(FileName, rows)) return;
  // Without a device channel the run fails here; the transfer takes the channel itself.
  ShowEmptyProgress(rows);
  // The channel's port is closed on every way out from here, an error's too.
  const auto closer = qScopeGuard([] {
    // This close also runs after the explicit one on the ordinary path. Its error text is dropped
    // because the run's result is decided elsewhere.
    QString ignored;
    CloseChannelPort(ignored, false);
  });
  // A clean start: whatever was left open is closed first.
  QString err;
  CloseChannelPort(err, false);
  Log(QStringLiteral("Action:打开端口:,Step:Before,Res:..."));
  if (!OpenChannelPort(err, false)) {
    Log(QStringLiteral("  Action:打开端口:,Step:After,Res:失败"));
    SyncStatusText(LangText(QStringLiteral("_Err_OpenPort")));
    outcome_ = End::Failed;
    return;
  }
  Log(QStringLiteral("  Action:打开端口:,Step:After,Res:成功"));

  QString errorText;
  const int result = Transfer(Mode, errorText);
  // The port is closed before any final status goes out, so it is no longer held when the end is
  // shown.
  CloseChannelPort(err, false);
  Log(QStringLiteral("Action:关闭端口:,Res:") + QString::number(result));
  // The stop is checked before the result: a run stopped just after its last acknowledgement
  // counts as stopped, not as succeeded.
  if (Stop()) {
    // The frame says why the run ended.
    outcome_ = End::Stopped;
    return;
  }
  if (result == 1) {
    outcome_ = End::Succeeded;
    SyncStatusText(LangText(QStringLiteral("Lang_Word_Download")) +
                   LangText(QStringLiteral("Lang_Word_Success")) +
                   LangText(QStringLiteral("Lang_Word_Exclamation")));
    // Only success resets and hides the bar; a failed run leaves it at the last accepted frame.
    SyncProgressPos(0);
    SyncSetProperty(info.ProgressVisibleName, info.FalseText);
  } else {
    outcome_ = End::Failed;
    SyncStatusText(FailureStatus(errorText));
  }
}

bool TDownFirmwareOtaThread::GetPackLength(TDevPrt& dev, int32_t& size) {
  dev.WriteData(BuildGetValCmd(dev.Cmd_pack_length), false);
  for (int pass = 0; pass < kPackLengthPasses; ++pass) {
    plat::Sleep(kPackLengthPauseMs);
    uint8_t reply[4] = {0, 0, 0, 0};
    uint32_t count = 0;
    // Even a partial reply is taken, its missing bytes staying 0 from the fresh buffer. True
    // therefore means that something was answered, and size can still be 0.
    if (dev.ReadData(reply, sizeof reply, count) == 0 && count > 0) {
      size = OtaPacketSizeFromReply(reply);
      Log(QStringLiteral("Action:pack_length,Res:") + QString::number(size));
      return true;
    }
  }
  // Silence yields the default size rather than 0, and overwrites whatever the caller held before.
  size = kOtaDefaultPacket;
  Log(QStringLiteral("Action:pack_length,Res:no reply"));
  return false;
}

bool TDownFirmwareOtaThread::ReadAck(TDevPrt& dev, bool last, QByteArray& ack) {
  ack = QByteArray(kBlockAckSize, '\0');
  uint32_t have = 0;
  if (last) plat::Sleep(kLastAckPauseMs);
  const int passes = last ? kLastAckPasses : kAckPasses;
  for (int pass = 1; pass <= passes; ++pass) {
    if (Stop()) return false;
    if (last) plat::Sleep(kLastAckPauseMs);
    uint32_t count = 0;
    int32_t r = -1;
    try {
      // Each pass appends behind the bytes already held: 3 bytes and then 5 complete the 8. The
      // request shrinks to what is missing, so the buffer is not overrun.
      r = dev.ReadData(reinterpret_cast<uint8_t*>(ack.data()) + have, kBlockAckSize - have, count);
    } catch (...) {
      r = -1;  // a read that raised only uses up its pass
    }
    if (r == 0 && count > 0) have += std::min<uint32_t>(count, kBlockAckSize - have);
    if (have == kBlockAckSize) return true;
    // The pause grows with the pass number, so a quick answer is picked up early and a slow one
    // still gets time.
    if (!last) plat::Sleep(kOtaAckBackoffMs * static_cast<uint32_t>(pass));
  }
  return false;
}

int TDownFirmwareOtaThread::Transfer(int32_t mode, QString& errorText) {
  errorText.clear();
  if (Stop()) return 0;
  TDevPrt& dev = *gKotugiVar->DevPrt;
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the firmware file cannot be opened");
  const QString shownName = QFileInfo(FileName).fileName();
  const qint64 fileSize = file.size();

  SyncStatusText(LangText(QStringLiteral("Lang_All_00210215_11")));
  int32_t packet = 0;
  if (GetPackLength(dev, packet)) SyncStatusText(LangText(QStringLiteral("Lang_All_00210215_12")));
  // A reply below 1024 leaves 0 here, and the frame count further down divides by this value.
  if (packet == 0) packet = kOtaDefaultPacket;
  const QByteArray notify = BuildDoCmd(dev.Cmd_ota);

  if (mode == kOtaModeUpgrade) {
    SyncStatusText(LangText(QStringLiteral("Lang_All_00210215_13")));
    const int32_t w = dev.WriteData(notify, false);
    Log(QStringLiteral("Action:do ota,Res:") + QString::number(w));
    if (w == 0) SyncStatusText(LangText(QStringLiteral("Lang_All_00210215_14")));
    // The value is used for two periods in a row, so the default 6000 means about 12 seconds
    // before the port is reopened.
    int32_t wait = kOtaDefaultWaitMs;
    if (DebugModeOn() && gKotugiVar)
      wait = OtaWaitFromSetting(
          gKotugiVar->ReadPrtInfoValue(gKotugiVar->PrtInfoSec_T1, gKotugiVar->PrtInfoKey_OtaDelay));
    Log(QStringLiteral("Action:wait,Ms:") + QString::number(wait));
    // The printer restarts now: the first period is silent, the second counts its seconds. Both
    // look for a stop every step, so a stop does not wait out the restart.
    for (uint32_t waited = 0; waited < static_cast<uint32_t>(wait); waited += kWaitStepMs) {
      if (Stop()) return 0;
      // The last step is cut to the remainder: a wait of 120 ms sleeps 50, 50 and 20.
      plat::Sleep(std::min<uint32_t>(kWaitStepMs, static_cast<uint32_t>(wait) - waited));
    }
    const uint32_t start = plat::GetTickCount();
    for (;;) {
      if (Stop()) return 0;
      // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
      // 0x00000100 it gives 512 ms.
      const uint32_t elapsed = plat::GetTickCount() - start;
      if (elapsed >= static_cast<uint32_t>(wait)) break;
      SyncStatusText(FormatLangText(LangText(QStringLiteral("Lang_Word_WaitPrtReady")),
                                    {QString::number(elapsed / 1000)}));
      plat::Sleep(kWaitStepMs);
    }
    QString portErr;
    CloseChannelPort(portErr, false);
    bool opened = false;
    for (int attempt = 1; attempt <= kReopenAttempts && !opened; ++attempt) {
      if (Stop()) return 0;
      opened = OpenChannelPort(portErr, false);
      Log(QStringLiteral("Action:reopen %1,Res:%2").arg(attempt).arg(opened ? 1 : 0));
      if (!opened) {
        // Kept for the case that all eleven attempts fail, when Execute adds it to the failure
        // status; a later successful attempt clears it below.
        errorText = LangText(QStringLiteral("_Err_OpenPort"));
        if (attempt < kReopenAttempts) plat::Sleep(kReopenPauseMs);
      }
    }
    if (!opened) return 0;
    errorText.clear();
    // The size is asked again after the restart, and this answer, or the default on silence,
    // replaces the earlier one for the whole image.
    GetPackLength(dev, packet);
    if (packet == 0) packet = kOtaDefaultPacket;
    Log(QStringLiteral("Action:do ota again,Res:") + QString::number(dev.WriteData(notify, false)));
    plat::Sleep(kAfterNotifyMs);
  }

  // A remainder needs one more frame: 10000 bytes at 1024 are 9 full frames and one of 784, so 10.
  const qint64 count = fileSize / packet + (fileSize % packet ? 1 : 0);
  Log(QStringLiteral("Action:packets,Res:") + QString::number(count));
  SyncProgressMax(static_cast<int>(count));
  // An empty image has nothing to acknowledge and ends as a failure.
  if (count == 0) return 0;
  qint64 sent = 0;
  for (qint64 j = 0; j < count; ++j) {
    if (Stop()) return 0;
    // Frames carry their byte offset, not their index: in the 10000-byte example the last one
    // starts at 9216 and holds 784 bytes.
    const qint64 offset = j * packet;
    const int length = static_cast<int>(std::min<qint64>(packet, fileSize - offset));
    const QByteArray data = file.read(length);
    if (data.size() != length) throw std::runtime_error("read error in the firmware file");
    // Built once per block, so a resend repeats the same bytes without reading the file again.
    const QByteArray frame = BuildBlockFrame(TBlockForm::Ota, static_cast<uint32_t>(offset), data, 0, length);
    const bool last = j == count - 1;
    bool accepted = false;
    for (int attempt = 0; attempt < kOtaSendAttempts && !accepted; ++attempt) {
      if (Stop()) return 0;
      dev.WriteData(frame, false);
      // Counted on the first attempt only, or resends would push the shown amount past the file's
      // size.
      if (attempt == 0) sent += length;
      Log(QStringLiteral("Action:packet %1,attempt %2").arg(j).arg(attempt));
      QByteArray ack;
      // Only a complete but refused acknowledgement leads to a resend; an incomplete one, or a
      // stop during the read, ends the transfer here.
      if (!ReadAck(dev, last, ack)) return 0;
      SyncStatusText(
          FormatLangText(LangText(QStringLiteral("Lang_Word_DownloadFile")),
                         {shownName, QString::number(fileSize / 1024), QString::number(sent / 1024)}));
      accepted = CheckBlockAck(ack, kBlockAckSize, 0) == TAckVerdict::Accepted;
      Log(QStringLiteral("Action:ack %1,Res:%2").arg(j).arg(accepted ? 1 : 0));
    }
    // A frame the printer kept refusing is not in its image: the image is not whole.
    if (!accepted) return 0;
    SyncProgressPos(static_cast<int>(j + 1));
  }
  return 1;
}
