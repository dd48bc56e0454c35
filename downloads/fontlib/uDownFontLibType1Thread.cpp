#include "downloads/fontlib/uDownFontLibType1Thread.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "app/LangSeam.h"
#include "app/WorkerLangTexts.h"
#include "app/WorkerStop.h"
#include "app/mdlGlobalVar.h"
#include "downloads/firmware/FirmwareWorkers.h"  // TWorkerSync
#include "downloads/xfer/XferCodec.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

constexpr int kHandshakeAttempts = 2;
constexpr uint32_t kHandshakePauseMs = 500;
constexpr int kType1SendAttempts = 4;  // the first send and three resends
constexpr int kLastAckBuffer = 256;
constexpr uint32_t kType1AckBackoffMs = 20;
constexpr int kDropAfterBadAck = 255;
// A read that raises is made again without using up its pass; this many raise in a row and the
// printer counts as gone.
constexpr int kRaisingReadsLimit = 20;

}  // namespace

QByteArray BuildFontLibPacket(int32_t number, const QByteArray& data, qsizetype from, int length) {
  return BuildDownPacket(number, data, from, length, kFontLibPacketData, '\xFF');
}

TXferBlock BuildFontLibBlock(int32_t number, int32_t count, const QByteArray& data, qsizetype from) {
  TXferBlock block;
  block.generation = 2;
  block.number = number;
  block.length = static_cast<int32_t>(std::clamp<qsizetype>(data.size() - from, 0, kFontLibPacketData));
  block.bytes = BuildFontLibPacket(number, data, from, block.length);
  // A place outside the data gives no packet: the run ends there.
  block.overrun = block.bytes.isEmpty();
  block.ackSize = number == count - 1 ? kLastAckBuffer : kDownPacketAckSize;
  return block;
}

// ---- Type 1 ----

TDownFontLibType1Thread::TDownFontLibType1Thread() {
  LoadTexts();
}

void TDownFontLibType1Thread::LoadTexts() {
  FOpenPortSucc = LangText(QStringLiteral("Lang_OpenPortSucc"));
  FOpenPortFail = LangText(QStringLiteral("Lang_OpenPortFail"));
  FOpenPortFail1 = LangText(QStringLiteral("Lang_OpenPortFail1"));
  FPrtIsNotAllowDFontLib = LangText(QStringLiteral("Lang_PrtIsNotAllowDFontLib"));
  FPrtIsAllowDFontLib = LangText(QStringLiteral("Lang_PrtIsAllowDFontLib"));
  FResponseOfPrtNotRecv = LangText(QStringLiteral("Lang_ResponseOfPrtNotRecv"));
}

void TDownFontLibType1Thread::DebugSetProperty(const QString& name, const QString& value) {
  if (DebugModeOn() && OnSetProperty) OnSetProperty(name, value);
}

void TDownFontLibType1Thread::LogLine(const QString& text) {
  if (OnSetProperty) OnSetProperty(Info().LogAddName, text);
}

bool TDownFontLibType1Thread::Announce(QString& failureText) {
  try {
    // The port, through the device channel.
    TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
    if (!dev) throw std::runtime_error("no device channel");
    if (Stop()) return false;
    QString err;
    if (!OpenChannelPort(err, false)) {
      if (!err.isEmpty() && OnPortError) OnPortError(err);
      LogLine(FOpenPortFail1);
      failureText = FOpenPortFail1;
      return false;
    }
    LogLine(FOpenPortSucc);
    portOpened_.store(true);

    // Two refusals and the packets go all the same; no answer at all ends the run.
    for (int attempt = 0; attempt < kHandshakeAttempts; ++attempt) {
      if (Stop()) return false;
      dev->SendDo(dev->Cmd_font_download_quick, false);
      plat::Sleep(kHandshakePauseMs);
      uint8_t reply[2] = {0, 0};
      uint32_t count = 0;
      if (dev->ReadData(reply, sizeof reply, count) != 0 || count == 0) return false;
      if (count == 2 && reply[0] == 'O' && reply[1] == 'K') {
        LogLine(FPrtIsAllowDFontLib);
        break;
      }
      LogLine(FPrtIsNotAllowDFontLib);
    }
    return true;
  } catch (const std::exception& e) {
    raised_.store(true);
    if (DebugModeOn())
      gGlobalVar->WriteLog(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                           QString::fromUtf8(e.what()));
    return false;
  }
}

TBlockIo TDownFontLibType1Thread::Exchange(const TXferBlock& block) {
  TBlockIo io;  // a write that never went: the run ends
  try {
    TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
    if (!dev) throw std::runtime_error("no device channel");
    const TDownFontLibType1OpInfo info = Info();
    for (int attempt = 0; attempt < kType1SendAttempts; ++attempt) {
      if (Stop()) return io;
      QByteArray ack(block.ackSize, '\0');
      dev->WriteData(block.bytes, false);
      io.writeResult = 0;
      plat::Sleep(static_cast<uint32_t>(PacketWritePauseMs));
      DebugSetProperty(info.LogAddName,
                       QStringLiteral("%1/%2 #%3").arg(block.number + 1).arg(PacketCount).arg(attempt + 1));
      if (!ReadAck(*dev, ack)) {
        io.ack.clear();
        io.count = 0;
        io.readResult = -1;
        return io;
      }
      // The acknowledgement is the buffer's first 12 bytes; what followed it in the last read is not.
      io.ack = ack.left(kDownPacketAckSize);
      io.count = kDownPacketAckSize;
      io.readResult = 0;
      if (CheckDownPacketAck(block.bytes, io.ack, io.count, io.readResult) == TAckVerdict::Accepted)
        return io;
      uint8_t drop[kDropAfterBadAck];
      uint32_t dropped = 0;
      dev->ReadData(drop, sizeof drop, dropped);
    }
    // A packet the printer kept refusing is not in its library: its last refusal ends the run.
    return io;
  } catch (const std::exception& e) {
    raised_.store(true);
    if (DebugModeOn())
      gGlobalVar->WriteLog(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                           QString::fromUtf8(e.what()));
    return TBlockIo();
  }
}

void TDownFontLibType1Thread::CloseItsPort() {
  if (!portOpened_.exchange(false)) return;
  if (!gKotugiVar || !gKotugiVar->DevPrt) return;
  QString err;
  CloseChannelPort(err, false);
  if (!err.isEmpty() && OnPortError) OnPortError(err);
}

bool TDownFontLibType1Thread::ReadAck(TDevPrt& dev, QByteArray& ack) {
  const TDownFontLibType1OpInfo info = Info();
  const uint32_t want = static_cast<uint32_t>(ack.size());
  uint32_t have = 0;
  int raising = 0;
  bool arrived = false;
  for (int pass = 1; pass <= AckReadPasses && !arrived;) {
    if (Stop()) return false;
    uint32_t count = 0;
    int32_t r = -1;
    try {
      r = dev.ReadData(reinterpret_cast<uint8_t*>(ack.data()) + have, want - have, count);
    } catch (...) {
      if (++raising < kRaisingReadsLimit) continue;
    }
    if (r == 0) have += std::min(count, want - have);
    arrived = have == want || (have > 11 && (ack[10] != '\0' || ack[11] != '\0'));
    if (!arrived) {
      plat::Sleep(kType1AckBackoffMs * static_cast<uint32_t>(pass));
      if (pass < AckReadPasses) LogLine(FResponseOfPrtNotRecv);
    }
    ++pass;
  }
  if (OnSetProperty) OnSetProperty(info.LogAppendName, QStringLiteral("."));
  return arrived;
}

// ---- Type 2: the plug-in's events ----

TDownFontLibType2_font_download_PgThread::TDownFontLibType2_font_download_PgThread(TWorkerSync* sync,
                                                                                   QObject* parent)
    : QThread(parent), sync_(sync) {
  setObjectName(QStringLiteral("TDownFontLibType2_font_download_PgThread"));
  WatchWorkerEnd(this);
  WorkerTakesLangTexts(this);
}

QString TDownFontLibType2_font_download_PgThread::Error() const {
  std::lock_guard<std::mutex> g(lock_);
  return error_;
}

void TDownFontLibType2_font_download_PgThread::run() {
  while (!isInterruptionRequested()) {
    // Woken by the plug-in's push; the bounded wait is only how soon a stop is seen. Real time,
    // not a protocol pause: it stays real under a test's clock.
    if (gKotugiVar)
      gKotugiVar->WaitForEvents(kFontLibEventWaitMs);
    else
      QThread::msleep(kFontLibEventWaitMs);
    std::deque<std::unique_ptr<TTypCEDMsg>> taken;
    if (gKotugiVar && gKotugiVar->LockEvents()) {
      taken.swap(gKotugiVar->EventQueue);
      gKotugiVar->UnlockEvents();
    }
    // The queue's lock is free again before the UI thread is asked for anything.
    for (auto& event : taken) {
      if (isInterruptionRequested() || !OnEvent) return;
      QString failure;
      const bool ran = sync_->Call([&] {
        try {
          OnEvent(*event);
        } catch (const std::exception& e) {
          failure = QStringLiteral("ERRNO:20200718_103601,Msg:") + QString::fromUtf8(e.what());
        }
      });
      if (!ran) return;
      if (!failure.isEmpty()) {
        std::lock_guard<std::mutex> g(lock_);
        error_ = failure;
        return;
      }
    }
  }
}
