#pragma once
// One packet download run, the same on every page that sends a file block by block: each tick of
// the page's timer sends the current block on the run's own worker and reads its acknowledgement
// there; back on the page's thread the answer is checked, the state steps on, the caption and the
// bar follow, and the timer is armed for the next block. After the last block the end pause runs on
// the worker, then the page's end step. A failed block stops the run and hands its message key to
// the page.
//
// What differs from page to page is the page's: its announcement (before Begin, or on the worker
// through Announce), the block form (the generation) and its controls, its end step and what a
// failure undoes; where its printer wants it, the block's own exchange and the check of its answer. The
// transfer state (gXferBlockIndex and the rest) is the one global state of every transfer, so no two runs
// send at once.
#include <QObject>
#include <cstdint>
#include <functional>

#include "downloads/xfer/XferState.h"
#include "printer/PortOwner.h"

class QLabel;
class QProgressBar;
class QTimer;
class TDownloadPortThread;

class TPacketRun : public QObject {
 public:
  struct Page {
    QTimer* timer = nullptr;  // the page's block timer; its tick calls Tick
    std::function<QLabel*()> caption;
    std::function<QProgressBar*()> bar;
    // Progress units a block (the caption's and the bar's scale).
    std::function<int32_t()> step = [] { return int32_t{1}; };
    // The block form: 1 for frames, 2 for packets.
    std::function<int()> generation = [] { return 2; };
    // The block the tick sends, built from the transfer state: a page whose printer takes
    // another block format gives its own.
    std::function<TXferBlock()> build;
    // The block's write and acknowledgement reads, on the worker: a page whose printer wants other
    // pauses or tries than the shared ones (or its own trace lines) gives its own. Touches no state.
    std::function<TBlockIo(const TXferBlock&)> exchange = [](const TXferBlock& b) { return SendBlock(b); };
    // The judgement of what came back, on the page's thread: it steps the transfer state on and
    // says how the block went. A page that reads an answer its own way, or traces a refusal's
    // cause, gives its own around FinishBlock.
    std::function<TTickVerdict(const TXferBlock&, const TBlockIo&)> check =
        [](const TXferBlock& b, const TBlockIo& io) { return FinishBlock(b, io); };
    // After each block taken: the caption and the bar, unless the page shows its progress its own way.
    std::function<void()> progress;
    uint32_t endPauseMs = 0;  // none: the end step follows the last block at once
    // The run has stopped on a failed block or announcement: the page shows textKey's message and
    // undoes what its start did.
    std::function<void(const QString& textKey)> failed;
    // The run has ended well, after the end pause.
    std::function<void()> ended;
  };

  // who names the page in the report of a worker stop that ran past its deadline.
  TPacketRun(QObject* parent, const char* who);
  ~TPacketRun() override;
  void SetPage(Page page) { page_ = std::move(page); }

  // The worker of the run's port exchanges; the page may post its own jobs (the announcement, a
  // listing's wait) there, one at a time.
  TDownloadPortThread& Worker() { return *thread_; }
  // Lets the exchange on its way finish, then ends the worker (the page's close).
  void StopWorker();

  // A new run of claim's (the page's run) from the current transfer state: the timer sends the first
  // block. Every block's exchange on the worker and every step back on the page's thread (the
  // check, the progress, the failure and the end handed to the page) is a step of that run.
  void Begin(PrinterClaim claim);
  // A new run whose announcement runs on the worker first: true from it starts the blocks, false
  // stops the run with the I/O message.
  void Announce(PrinterClaim claim, std::function<bool()> onWorker);
  // Stops the run: the timer is off and whatever is on its way is dropped when it comes back (the
  // worker holds the run's claim until that exchange has ended).
  void Stop();
  // The claim of the run under way (null when none).
  const PrinterClaim& Claim() const { return claim_; }
  bool Running() const { return serial_ != 0; }

  // The timer's tick: the current block goes to the worker.
  void Tick();

 private:
  void OnBlockDone(quint64 serial, const TXferBlock& block, const TBlockIo& io);
  void OnEndPause(quint64 serial);
  void Fail(const QString& textKey);
  void ShowProgress();

  Page page_;
  const char* who_;
  TDownloadPortThread* thread_;
  quint64 serial_ = 0;
  quint64 lastSerial_ = 0;
  PrinterClaim claim_;
};
