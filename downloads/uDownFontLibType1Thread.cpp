#include "downloads/uDownFontLibType1Thread.h"

#include <QElapsedTimer>
#include <QFile>
#include <deque>
#include <stdexcept>

#include "app/LangSeam.h"
#include "app/WorkerStop.h"
#include "app/mdlGlobalVar.h"
#include "downloads/FirmwareWorkers.h"
#include "downloads/xfer/XferCodec.h"
#include "platform/Clock.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

constexpr int kHandshakeAttempts = 2;
constexpr uint32_t kHandshakePauseMs = 500;
constexpr int kSendAttempts = 4;  // the first send and three resends
constexpr int kLastAckBuffer = 256;
constexpr uint32_t kAckBackoffMs = 20;
constexpr int kDropAfterBadAck = 255;
// A read that raises is made again without using up its pass; this many raise in a row and the
// printer counts as gone.
constexpr int kRaisingReadsLimit = 20;
constexpr int kProgressStepDivisor = 50;

QString T(const char* key) {
  return LangText(QString::fromLatin1(key));
}

}  // namespace

QByteArray BuildFontLibPacket(int32_t number, const QByteArray& data, qsizetype from, int length) {
  return BuildDownPacket(number, data, from, length, kFontLibPacketData, '\xFF');
}

// ---- Type 1 ----

TDownFontLibType1Thread::TDownFontLibType1Thread(TWorkerSync* sync, QObject* parent)
    : TSyncedWorker(sync, parent) {
  setObjectName(QStringLiteral("TDownFontLibType1Thread"));
  LoadTexts();
}

void TDownFontLibType1Thread::LoadTexts() {
  FOpenPortSucc = T("Lang_OpenPortSucc");
  FOpenPortFail = T("Lang_OpenPortFail");
  FOpenPortFail1 = T("Lang_OpenPortFail1");
  FPrtIsNotAllowDFontLib = T("Lang_PrtIsNotAllowDFontLib");
  FPrtIsAllowDFontLib = T("Lang_PrtIsAllowDFontLib");
  FResponseOfPrtNotRecv = T("Lang_ResponseOfPrtNotRecv");
}

void TDownFontLibType1Thread::DebugSetProperty(const QString& name, const QString& value) {
  if (gGlobalVar && gGlobalVar->DebugMode) SyncSetProperty(name, value);
}

void TDownFontLibType1Thread::LogLine(const QString& text) {
  SyncSetProperty(OpInfo ? OpInfo->LogAddName : TDownFontLibType1OpInfo().LogAddName, text);
}

void TDownFontLibType1Thread::run() {
  const TDownFontLibType1OpInfo info = OpInfo ? *OpInfo : TDownFontLibType1OpInfo();
  // A missing file is told on the status line; the port is not touched.
  if (!QFile::exists(FileName)) {
    SyncShowLabel(true);
    SyncSetProperty(info.ProgressVisibleName, info.TrueText);
    SyncStatusText(T("_Err_FileNotExist"));
    outcome_ = End::Failed;
    return;
  }
  if (Stop()) {
    outcome_ = End::Stopped;
    return;
  }
  QElapsedTimer clock;
  clock.start();
  bool portOpened = false;
  QString failureText;
  bool success = false;
  bool raised = false;
  try {
    success = Execute(portOpened, failureText);
  } catch (const std::exception& e) {
    raised = true;
    if (gGlobalVar && gGlobalVar->DebugMode)
      gGlobalVar->WriteLog(T("Lang_Word_BreakDown") + QStringLiteral(" ") + QString::fromUtf8(e.what()));
  }
  // Every end closes the port it opened; a failed close is the page's to show.
  if (portOpened && gKotugiVar && gKotugiVar->DevPrt) {
    QString err;
    gKotugiVar->DevPrt->ClosePortErrText(err, false);
    if (!err.isEmpty() && OnPortError) sync_->Call([&] { OnPortError(err); });
  }
  if (Stop()) {
    // The page says why the run ended.
    outcome_ = End::Stopped;
    return;
  }
  const QString seconds =
      gGlobalVar && gGlobalVar->DebugMode ? QStringLiteral("(%1S)").arg(clock.elapsed() / 1000) : QString();
  outcome_ = success ? End::Succeeded : End::Failed;
  QString text;
  if (success) {
    text = T("Lang_Word_Download") + T("Lang_Word_Space") + T("Lang_Word_Success") +
           T("Lang_Word_Exclamation") + T("Lang_Word_Space") + T("msgRP") + seconds;
  } else if (raised) {
    text = T("Lang_Word_Download") + T("Lang_Word_fail") + T("Lang_Word_Exclamation");
  } else {
    text = !failureText.isEmpty() ? failureText
                                  : T("Lang_Word_Download") + T("Lang_Word_Space") + T("Lang_Word_fail") +
                                        T("Lang_Word_Exclamation");
    if (portOpened) text += T("Lang_Word_Space") + T("msgRP");
    text += seconds;
  }
  SyncStatusText(text);
  LogLine(text);
  if (success) SyncSetProperty(info.ProgressVisibleName, info.FalseText);
}

bool TDownFontLibType1Thread::Execute(bool& portOpened, QString& failureText) {
  const TDownFontLibType1OpInfo info = OpInfo ? *OpInfo : TDownFontLibType1OpInfo();
  // The progress counts the packets of the file's size.
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the font library cannot be opened");
  SyncShowLabel(true);
  SyncStatusText(QString());
  SyncSetProperty(info.ProgressVisibleName, info.TrueText);
  const qint64 size = file.size();
  SyncProgressMax(static_cast<int>(size / kFontLibPacketData));
  SyncProgressPos(0);

  // The port, through the device channel.
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  if (!dev) throw std::runtime_error("no device channel");
  QString err;
  if (!dev->OpenPortErrText(err, false)) {
    if (!err.isEmpty() && OnPortError) sync_->Call([&] { OnPortError(err); });
    LogLine(FOpenPortFail1);
    failureText = FOpenPortFail1;
    return false;
  }
  LogLine(FOpenPortSucc);
  portOpened = true;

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

  // The last packet is always short: empty after a size that is a multiple of 4096.
  const qint64 count = size / kFontLibPacketData + 1;
  if (count > kProgressStepDivisor) SyncProgressPos(static_cast<int>(count / kProgressStepDivisor));

  // Each packet is sent until the printer takes it, a few times at most.
  const QByteArray data = file.readAll();
  if (data.size() != size) throw std::runtime_error("read error in the font library");
  for (qint64 j = 0; j < count; ++j) {
    if (Stop()) return false;
    const qint64 from = j * kFontLibPacketData;
    const int length = static_cast<int>(std::min<qint64>(kFontLibPacketData, size - from));
    const QByteArray packet = BuildFontLibPacket(static_cast<int32_t>(j), data, from, length);
    const bool last = j == count - 1;
    bool good = false;
    for (int attempt = 0; attempt < kSendAttempts && !good; ++attempt) {
      if (Stop()) return false;
      QByteArray ack(last ? kLastAckBuffer : kDownPacketAckSize, '\0');
      dev->WriteData(packet, false);
      plat::Sleep(static_cast<uint32_t>(PacketWritePauseMs));
      DebugSetProperty(info.LogAddName, QStringLiteral("%1/%2 #%3").arg(j + 1).arg(count).arg(attempt + 1));
      if (!ReadAck(*dev, ack)) return false;
      // The acknowledgement is the buffer's first 12 bytes; what followed it in the last read is not.
      good = CheckDownPacketAck(packet, ack.left(kDownPacketAckSize), kDownPacketAckSize, 0) ==
             TAckVerdict::Accepted;
      if (!good) {
        uint8_t drop[kDropAfterBadAck];
        uint32_t dropped = 0;
        dev->ReadData(drop, sizeof drop, dropped);
      }
    }
    // A packet the printer kept refusing is not in its library: the library is not whole.
    if (!good) return false;
    SyncProgressPos(static_cast<int>(j));
  }
  // Every packet was taken.
  return true;
}

bool TDownFontLibType1Thread::ReadAck(TDevPrt& dev, QByteArray& ack) {
  const TDownFontLibType1OpInfo info = OpInfo ? *OpInfo : TDownFontLibType1OpInfo();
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
      plat::Sleep(kAckBackoffMs * static_cast<uint32_t>(pass));
      if (pass < AckReadPasses) LogLine(FResponseOfPrtNotRecv);
    }
    ++pass;
  }
  SyncSetProperty(info.LogAppendName, QStringLiteral("."));
  return arrived;
}

// ---- Type 2: the plug-in's events ----

TDownFontLibType2_font_download_PgThread::TDownFontLibType2_font_download_PgThread(TWorkerSync* sync,
                                                                                   QObject* parent)
    : QThread(parent), sync_(sync) {
  setObjectName(QStringLiteral("TDownFontLibType2_font_download_PgThread"));
  WatchWorkerEnd(this);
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
