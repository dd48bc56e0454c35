#include "downloads/firmware/FirmwareType1.h"

#include <QFile>
#include <QScopeGuard>
#include <stdexcept>

#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "downloads/PageWords.h"
#include "downloads/firmware/DfuExchange.h"
#include "downloads/firmware/FirmwareWorkers.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

using dlwords::Log;

QString TransferSize(qint64 sent, qint64 total) {
  return gKotugiVar ? gKotugiVar->FormatTransferSize(total, sent) : QString();
}

// The status line of a failed download (a run that sent bytes adds how many).
QString FailureStatus() {
  return LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_fail")) +
         LangText(QStringLiteral("Lang_Word_Exclamation")) + LangText(QStringLiteral("Lang_Word_Space")) +
         LangText(QStringLiteral("msgRP"));
}

}  // namespace

TDFUType1Thread::TDFUType1Thread(TWorkerSync* sync, QObject* parent) : TUpgradeWorker(sync, parent) {
  setObjectName(QStringLiteral("TDFUType1Thread"));
}

void TDFUType1Thread::PostProgress(const QString& text, int pos) {
  // The body goes back to back: its progress is shown as the UI thread gets to it, the latest only.
  // The handlers are copied: the call may run after this worker is gone.
  sync_->PostLatest(0, [status = OnStatusText, position = OnProgressPos, text, pos] {
    if (status) status(text);
    if (position) position(pos);
  });
}

void TDFUType1Thread::run() {
  RunClaimed([this] { Execute(); },
             [this](const QString& line) {
               Log(line);
               outcome_ = End::Failed;
             });
}

void TDFUType1Thread::Execute() {
  const TDFUType1OpInfo info = OpInfo ? *OpInfo : TDFUType1OpInfo();
  const TUpgradeRows rows{info.ProgressVisibleName, info.LabelVisibleName, info.TrueText};
  // A missing file is told on the status line and ends the run before the port is touched.
  if (TellImageMissing(FileName, rows)) return;
  // A stop asked for before the start leaves the printer alone.
  if (isInterruptionRequested()) {
    outcome_ = End::Stopped;
    return;
  }
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    // Nothing went to the printer; the run is a failed download all the same, and the page says why.
    Log(LangText(QStringLiteral("Lang_Word_BreakDown")) +
        QStringLiteral(" the firmware file cannot be opened (ERRNO:20190917_100301)"));
    fileUnreadable_ = true;
    outcome_ = End::Failed;
    SyncShowLabel(true);
    SyncStatusText(FailureStatus());
    SyncSetProperty(info.ProgressVisibleName, info.TrueText);
    return;
  }
  TDevPrt& dev = ShowEmptyProgress(rows);
  const qint64 total = file.size();
  qint64 sent = 0;
  const auto fail = [&] {
    outcome_ = End::Failed;
    SyncStatusText(FailureStatus() + TransferSize(sent, total));
  };
  // The port, through the device channel.
  Log(QStringLiteral("Action:打开端口:,Step:Before,Res:..."));
  TPortSession port(PortBox::Quiet, PortRoute::Channel);
  if (!port) {
    Log(QStringLiteral("  Action:打开端口:,Step:Before,Res:失败"));
    const QString openError = port.error();
    if (OnPortError) sync_->Call([&] { OnPortError(openError); });
    outcome_ = End::Failed;
    return;
  }
  Log(QStringLiteral("  Action:打开端口:,Step:Before,Res:成功"));
  // The port is closed on every end from here on; a failed close is reported like a failed open.
  const auto closer = qScopeGuard([this, &port] {
    port.CloseNow(PortBox::Quiet);
    const QString err = port.error();
    if (!err.isEmpty() && OnPortError) sync_->Call([&] { OnPortError(err); });
  });

  // The firmware request; a refusal ends the run.
  Log(QStringLiteral("Action:准备下发请求指令 dfu([下载固件]请求指令):"));
  if (!dev.DoDfu(true)) {
    Log(QStringLiteral("  Action:下发请求指令 dfu([下载固件]请求指令):,Res:失败"));
    outcome_ = End::Failed;
    SyncStatusText(LangText(QStringLiteral("Lang_All_00210082_11")) +
                   LangText(QStringLiteral("Lang_All_00210082_20")));
    return;
  }
  Log(QStringLiteral("  Action:下发请求指令 dfu([下载固件]请求指令):,Res:成功"));
  dfuSent_ = true;

  // The file's own head, and the printer's go-ahead.
  TDfuExchange x;
  x.dev = &dev;
  x.log = Log;
  x.headStep = QStringLiteral("下发Head");
  x.traceGoAheadByte = true;
  x.goAheadErrno = QStringLiteral("20190917_085101");
  x.stopped = [this] { return isInterruptionRequested(); };
  const bool headTaken = SendDfuHead(x, [&]() -> std::optional<QByteArray> {
    const QByteArray head = file.read(kDfuHeadSize);
    if (head.size() == kDfuHeadSize) return head;
    Log(QStringLiteral("Lang_Word_BreakDown: the file is shorter than its head (ERRNO:20190917_100301)"));
    return std::nullopt;
  });
  if (!headTaken) return fail();

  // The head counts as sent; the progress counts the body's blocks.
  const TDfuType1Plan plan = PlanDfuType1(total);
  sent = kDfuHeadSize;
  SyncProgressMax(static_cast<int>(plan.progressMax));

  // The body back to back; a failed write shows in the result.
  for (int64_t i = 0; i < plan.fullBlocks; ++i) {
    if (isInterruptionRequested()) {
      outcome_ = End::Stopped;
      return;
    }
    const QByteArray block = file.read(kDfuBodyBlock);
    if (block.size() != kDfuBodyBlock) {
      Log(QStringLiteral("Lang_Word_BreakDown: read error in the firmware file (ERRNO:20190917_100301)"));
      return fail();
    }
    dev.WriteData(block, false);
    sent += kDfuBodyBlock;
    PostProgress(TransferSize(sent, total), static_cast<int>(i));
  }
  if (isInterruptionRequested()) {
    outcome_ = End::Stopped;
    return;
  }
  if (plan.rest > 0) {
    const QByteArray block = file.read(plan.rest);
    if (block.size() != plan.rest) {
      Log(QStringLiteral("Lang_Word_BreakDown: read error in the firmware file (ERRNO:20190917_100301)"));
      return fail();
    }
    dev.WriteData(block, false);
    sent += plan.rest;
    SyncStatusText(TransferSize(sent, total));
  }

  // The result: the first byte that comes decides.
  TDfuResultTrace trace;
  trace.before = [](int) { return QStringLiteral("Action:获取回复-下发Body:,Step:Before,Res:..."); };
  trace.answered = [](int32_t r, uint32_t count, uint8_t b) {
    return QStringLiteral("Action:获取回复-下发Body:,Step:After,Res:%1,ReadedLen:%2,response[0]:%3")
        .arg(r)
        .arg(count)
        .arg(b);
  };
  trace.silent = [](int32_t r, uint32_t count, uint8_t b) {
    return QStringLiteral(
               "Action:获取回复-下发Body,Step:After,Res:%1,ReadedLen:%2,response[0]:%3,ERRNO:20190917_085101")
        .arg(r)
        .arg(count)
        .arg(b);
  };
  uint8_t byte = 0;
  const TDfuResult result = ReadDfuResult(x, trace, byte);
  if (result == TDfuResult::Stopped) {
    outcome_ = End::Stopped;
    return;
  }
  const bool success = result == TDfuResult::Answered && byte == 0;
  // A taken image is started by a reset.
  if (success) dev.DoResetPrinter(false);
  Log(QStringLiteral("Action:关闭端口:,Step:Before,Res:..."));
  // No byte, or a refusal, is a failed download.
  if (!success) return fail();
  outcome_ = End::Succeeded;
  SyncStatusText(
      LangText(QStringLiteral("Lang_Word_Download")) + LangText(QStringLiteral("Lang_Word_Success")) +
      LangText(QStringLiteral("Lang_Word_Exclamation")) + LangText(QStringLiteral("Lang_Word_Space")) +
      LangText(QStringLiteral("Lang_All_00210081_12")) + TransferSize(sent, total));
  SyncProgressPos(0);
  SyncSetProperty(info.ProgressVisibleName, info.FalseText);
}
