#pragma once
// The one owner of the shared printer port. Widget code never opens or closes the port itself: it
// holds a TPortSession for the length of one exchange, and a long run (a worker's whole exchange)
// holds a TPrinterClaim for its lifetime, so that any other handler can see that the printer is busy
// and keep its hands off the port instead of draining or closing it under the run.
#include <QString>
#include <atomic>

// ---- One printer operation at a time ----

// Claims the printer for a long run from construction to destruction. Claims nest (a run inside a
// run counts once more); the printer is free again when the last claim ends. Safe from any thread.
class TPrinterClaim {
 public:
  TPrinterClaim();
  ~TPrinterClaim();
  TPrinterClaim(const TPrinterClaim&) = delete;
  TPrinterClaim& operator=(const TPrinterClaim&) = delete;
};

// True while a long run holds the printer.
bool PrinterBusy();
// A short handler's first question: when a long run holds the printer, shows the one busy message
// ("_Err_PrinterBusy") and returns true, and the handler does nothing more.
bool RefuseWhenPrinterBusy();
// The text of that message, for handlers that report into their own caption or log.
QString PrinterBusyText();

// ---- One exchange on the shared port ----

enum class PortBox {
  Show,   // a failed open shows its error box (with the library's reason)
  Quiet,  // a failed open shows nothing; error() holds its text
};

// Lends the shared port (gCurrentPortText) to its holder for one exchange. The constructor opens the
// port when it is closed; the destructor closes it again on every path (early returns and
// exceptions included) unless the port was already open and lent to a long run or to an outer
// session on the same thread, which keep it.
class TPortSession {
 public:
  explicit TPortSession(PortBox box = PortBox::Show);
  ~TPortSession();
  TPortSession(const TPortSession&) = delete;
  TPortSession& operator=(const TPortSession&) = delete;

  // The port is open for the holder.
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // The failed open's text (empty after a successful open).
  const QString& error() const { return error_; }

  // Closes now, as the destructor would (the close's box on a failure); the destructor then does
  // nothing more.
  void Close();
  // Closes now without a box, after the network port's grace delay so that the printer takes the
  // last bytes.
  void CloseQuiet();
  // Closes and opens the port again (a clean start for a run that follows a reset); false when the
  // new open failed (its box only when asked; error() holds its text). A port found open and held by
  // a long run or an outer session stays as it is.
  bool Reopen(PortBox box = PortBox::Quiet);
  // Leaves the port open at the end, for a run that holds it on (its own session closes it).
  void Keep();

 private:
  void Count(bool live);
  bool ClosesAtEnd() const;

  bool ok_ = false;
  bool opened_ = false;   // this session opened the port
  bool outer_ = false;    // another session on this thread was alive when this one began
  bool done_ = false;     // closed already or kept
  bool counted_ = false;  // counted among this thread's live sessions
  QString error_;
};
