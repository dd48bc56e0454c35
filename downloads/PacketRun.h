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
// run owns its transfer state: the page hands it over with Begin (after its claim), and every block
// is built from and steps only that copy, whatever any page chooses or starts meanwhile.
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
    // The block form: 1 for frames, 2 for packets.
    std::function<int()> generation = [] { return 2; };
    // The block the tick sends, built from the run's state: a page whose printer takes another
    // block format gives its own (and marks a block its data cannot fill as an overrun).
    std::function<TXferBlock(const TXferRun&)> build;
    // The block's write and acknowledgement reads, on the worker: a page whose printer wants other
    // pauses or tries than the shared ones (or its own trace lines) gives its own. Touches no state.
    std::function<TBlockIo(const TXferBlock&)> exchange = [](const TXferBlock& b) { return SendBlock(b); };
    // The judgement of what came back, on the page's thread: it steps the run's state on and
    // says how the block went. A page that reads an answer its own way, or traces a refusal's
    // cause, gives its own around FinishBlock.
    std::function<TTickVerdict(TXferRun&, const TXferBlock&, const TBlockIo&)> check =
        [](TXferRun& run, const TXferBlock& b, const TBlockIo& io) { return FinishBlock(run, b, io); };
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

  // A new run of claim's (the page's run) over the state its start took: the timer sends the first
  // block. Every block's exchange on the worker and every step back on the page's thread (the
  // check, the progress, the failure and the end handed to the page) is a step of that run.
  void Begin(PrinterClaim claim, TXferRun state);
  // A new run whose announcement runs on the worker first: true from it starts the blocks, false
  // stops the run with the I/O message.
  void Announce(PrinterClaim claim, TXferRun state, std::function<bool()> onWorker);
  // Stops the run: the timer is off and whatever is on its way is dropped when it comes back (the
  // worker holds the run's claim until that exchange has ended). then, when given, runs on the
  // page's thread once no exchange of the run is on its way any more: before Stop returns when the
  // one in flight ends within the worker stop deadline, else when it has ended (a printer that
  // stopped reading keeps the port until then; nothing is queried or closed under it).
  void Stop(std::function<void()> then = {});
  // The state of the run under way, or of the last one.
  const TXferRun& State() const { return state_; }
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
  TXferRun state_;
  const char* who_;
  TDownloadPortThread* thread_;
  quint64 serial_ = 0;
  quint64 lastSerial_ = 0;
  PrinterClaim claim_;
};
