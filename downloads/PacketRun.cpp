#include "downloads/PacketRun.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "app/LangSeam.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/xfer/XferPlan.h"
#include "downloads/xfer/XferState.h"
#include "platform/Clock.h"

namespace {

// The message key of a failed block; nullptr for a block that went through.
const char* FailureKey(TTickVerdict verdict) {
  switch (verdict) {
    case TTickVerdict::WriteFailed:
    case TTickVerdict::AckWrong:
      return "FormDownloadFont_ErrIO";
    case TTickVerdict::AckChecksum:
      return "_Err_CheckSum";
    case TTickVerdict::Next:
    case TTickVerdict::Last:
      break;
  }
  return nullptr;
}

}  // namespace

TPacketRun::TPacketRun(QObject* parent, const char* who)
    : QObject(parent), who_(who), thread_(new TDownloadPortThread(this)) {}

TPacketRun::~TPacketRun() {
  StopWorker();
}

void TPacketRun::StopWorker() {
  if (!thread_) return;
  thread_->Stop(who_);
  // A worker left running past the deadline belongs to the worker keeper now.
  thread_ = nullptr;
}

void TPacketRun::Begin(PrinterClaim claim, TXferRun state) {
  claim_ = std::move(claim);
  state_ = std::move(state);
  serial_ = ++lastSerial_;
  page_.timer->start();
}

void TPacketRun::Announce(PrinterClaim claim, TXferRun state, std::function<bool()> onWorker) {
  claim_ = std::move(claim);
  state_ = std::move(state);
  const quint64 serial = ++lastSerial_;
  serial_ = serial;
  QPointer<TPacketRun> self(this);
  thread_->Post(
      [self, serial, onWorker = std::move(onWorker)] {
        const bool ok = onWorker();
        TDownloadPortThread::Reply([self, serial, ok] {
          if (!self || serial != self->serial_) return;
          const TRunScope scope(self->claim_);
          if (!ok) return self->Fail(QStringLiteral("FormDownloadFont_ErrIO"));
          self->page_.timer->start();
        });
      },
      claim_);
}

void TPacketRun::Stop(std::function<void()> then) {
  serial_ = 0;
  claim_.reset();
  // A page stops what it may never have set up (its start ended before the blocks).
  if (page_.timer) page_.timer->stop();
  if (!then) return;
  // The exchange on its way is let finish, within the stop deadline; a printer that stopped reading
  // keeps it longer, and the port stays its job's until it gives up.
  if (!thread_ || thread_->WaitIdle())
    then();
  else
    thread_->WhenIdle(std::move(then));
}

void TPacketRun::Tick() {
  page_.timer->stop();
  if (serial_ == 0 || !thread_) return;
  const TXferBlock block = page_.build ? page_.build(state_) : BuildCurrentBlock(state_, page_.generation());
  // A block the run's data cannot fill is never sent: the run ends with the I/O message.
  if (block.overrun) return Fail(QStringLiteral("FormDownloadFont_ErrIO"));
  const quint64 serial = serial_;
  QPointer<TPacketRun> self(this);
  thread_->Post(
      [self, serial, block, exchange = page_.exchange] {
        const TBlockIo io = exchange(block);
        // Dropped when the run is gone before it is delivered.
        TDownloadPortThread::Reply([self, serial, block, io] {
          if (self) self->OnBlockDone(serial, block, io);
        });
      },
      claim_);
}

void TPacketRun::Fail(const QString& textKey) {
  Stop();
  if (page_.failed) page_.failed(textKey);
}

void TPacketRun::ShowProgress() {
  QLabel* caption = page_.caption();
  QProgressBar* bar = page_.bar();
  const int32_t step = state_.progressStep;
  caption->setText(
      ProgressCaption(LangText(QStringLiteral("ProgressInfo")), state_.blockIndex, state_.blockCount, step));
  bar->setValue(std::min(state_.blockIndex * step, bar->maximum()));
  if (caption->isHidden()) {
    caption->show();
    bar->show();
  }
  bar->repaint();
}

void TPacketRun::OnBlockDone(quint64 serial, const TXferBlock& block, const TBlockIo& io) {
  if (serial != serial_) return;  // stopped, failed or begun anew while the block was on its way
  const TRunScope scope(claim_);
  const TTickVerdict verdict = page_.check(state_, block, io);
  if (const char* failure = FailureKey(verdict)) return Fail(QString::fromLatin1(failure));
  if (page_.progress)
    page_.progress();
  else
    ShowProgress();
  if (verdict == TTickVerdict::Next) {
    page_.timer->start();
    return;
  }
  const uint32_t ms = page_.endPauseMs;
  if (ms == 0) return OnEndPause(serial);
  QPointer<TPacketRun> self(this);
  thread_->Post(
      [self, serial, ms] {
        plat::Sleep(ms);
        TDownloadPortThread::Reply([self, serial] {
          if (self) self->OnEndPause(serial);
        });
      },
      claim_);
}

void TPacketRun::OnEndPause(quint64 serial) {
  if (serial != serial_) return;
  serial_ = 0;
  // The page's end step is the run's last; the run's hold here ends with it.
  const PrinterClaim claim = std::move(claim_);
  const TRunScope scope(claim);
  if (page_.ended) page_.ended();
}
