#pragma once
// A download run's hold on the printer: the claim that makes the port owner refuse every other
// handler (so that none drains, queries or closes the port under a block on its way), and the
// shared port the run keeps open from its start to its end step.
#include <utility>

#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"

class TRunHold {
 public:
  TRunHold() = default;
  TRunHold(const TRunHold&) = delete;
  TRunHold& operator=(const TRunHold&) = delete;
  ~TRunHold() { claim_.reset(); }

  // The one question of a start, before any query, state change or file-name assignment: true with
  // the printer claimed for this run (a start that got no further gives it back with End); false,
  // after the busy message, when another run holds it. A running run's claim stays as it is.
  bool Begin() {
    if (!claim_) claim_ = TPrinterClaim::Try();
    return claim_ != nullptr;
  }
  // The run's claim (null when none runs), for its steps' TRunScope and its worker's jobs.
  const PrinterClaim& Claim() const { return claim_; }
  bool Claimed() const { return claim_ != nullptr; }

  // Opens the shared port when it is closed and leaves it open for the run; false (the failed
  // open's box unless Quiet) when it did not open.
  static bool OpenPort(PortBox box = PortBox::Show) {
    TPortSession port(box);
    if (!port) return false;
    port.Keep();
    return true;
  }
  // The printer free again, the port still open (an end step that lists what the printer now
  // stores does so as any handler would).
  void Release() { claim_.reset(); }
  // The run is over: the port closed as the run's last step (the close's box on a failure), then
  // the printer free again.
  void End() {
    {
      const TRunScope scope(claim_);
      EndRunPort();
    }
    claim_.reset();
  }
  // As End, quietly (a cancel).
  void EndQuiet() {
    EndQuietWith(claim_);
    claim_.reset();
  }
  // The claim handed over, this hold empty: a cancel whose last exchange is still on its way ends
  // the run with it (EndQuietWith) once that exchange is back; the printer stays claimed until then.
  PrinterClaim Take() { return std::move(claim_); }
  // The port of claim's run closed quietly, as the run's last step.
  static void EndQuietWith(const PrinterClaim& claim) {
    const TRunScope scope(claim);
    EndRunPortQuiet();
  }

 private:
  PrinterClaim claim_;
};
