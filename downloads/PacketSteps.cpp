/*
 * Runs one block exchange, or the closing pause, as a job on the worker and replies with the
 * outcome, so the waits stay off the caller's thread. The owner is held by a QPointer, which reads
 * null once that object is destroyed, and the reply then does nothing.
 */
#include "downloads/PacketSteps.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>

#include "app/LangSeam.h"
#include "downloads/DownloadPortThread.h"
#include "downloads/xfer/XferPlan.h"
#include "platform/Clock.h"

namespace packets {

void PostCurrentBlock(TDownloadPortThread& thread, QObject* owner,
                      std::function<void(const TXferBlock&, const TBlockIo&)> done) {
  // Built before the job is posted and captured by copy, so the sending and done see the same
  // block even if the current index has moved on.
  const TXferBlock block = BuildCurrentBlock(2);
  QPointer<QObject> guard(owner);
  thread.Post([guard, block, done = std::move(done)] {
    const TBlockIo io = SendBlock(block);
    // Dropped when the owner goes before it is delivered.
    TDownloadPortThread::Reply([guard, done, block, io] {
      if (guard) done(block, io);
    });
  });
}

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

void ShowProgress(QLabel* caption, QProgressBar* bar, int32_t captionStep) {
  caption->setText(ProgressCaption(LangText(QStringLiteral("ProgressInfo")), gXferBlockIndex, gXferBlockCount,
                                   captionStep));
  // QProgressBar ignores a value above its maximum, so index 6 on a bar that ends at 5 is shown as
  // 5.
  bar->setValue(std::min(gXferBlockIndex, bar->maximum()));
  if (caption->isHidden()) {
    caption->show();
    bar->show();
  }
  bar->repaint();
}

void PostEndPause(TDownloadPortThread& thread, QObject* owner, uint32_t ms, std::function<void()> then) {
  QPointer<QObject> guard(owner);
  thread.Post([guard, ms, then = std::move(then)] {
    plat::Sleep(ms);
    TDownloadPortThread::Reply([guard, then] {
      if (guard) then();
    });
  });
}

}  // namespace packets
