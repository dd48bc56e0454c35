#pragma once
// A download run's hold on the printer: the claim that tells every other handler the printer is
// busy (so that none drains, queries or closes the port under a block on its way), and the shared
// port the run keeps open from its start to its end step.
#include <memory>

#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"

class TRunHold {
 public:
  TRunHold() = default;
  TRunHold(const TRunHold&) = delete;
  TRunHold& operator=(const TRunHold&) = delete;
  ~TRunHold() { claim_.reset(); }

  // Opens the shared port when it is closed and leaves it open for the run; false (the failed
  // open's box unless Quiet) when it did not open.
  static bool OpenPort(PortBox box = PortBox::Show) {
    TPortSession port(box);
    if (!port) return false;
    port.Keep();
    return true;
  }
  // The printer is busy from here until End.
  void Claim() {
    if (!claim_) claim_ = std::make_unique<TPrinterClaim>();
  }
  // The printer free again, the port still open (an end step that lists what the printer now
  // stores does so as any handler would).
  void Release() { claim_.reset(); }
  bool Claimed() const { return claim_ != nullptr; }
  // The run is over: the printer free again and the port closed (the close's box on a failure).
  void End() {
    claim_.reset();
    EndRunPort();
  }
  // As End, quietly (a cancel).
  void EndQuiet() {
    claim_.reset();
    EndRunPortQuiet();
  }

 private:
  std::unique_ptr<TPrinterClaim> claim_;
};
