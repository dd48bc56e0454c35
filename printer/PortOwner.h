#pragma once
// The one owner of the printer port. The shared port of the port layer and the device channel are
// one library port on one printer object, so they have one state here: the open flag, the
// descriptor (gCurrentPortText) and the last result (gLastPortResult). Widget code never opens or
// closes the port itself: it holds a TPortSession for the length of one exchange.
//
// One printer operation at a time, by construction: a long run (a read-all, a download, a firmware
// upgrade, the console's loop) holds a TPrinterClaim for as long as any of its steps or its worker
// lives. While it is held, the owner refuses every open, write, read, drain and close that is not
// the run's own (the run's worker, and the steps the run itself makes on the UI thread inside a
// TRunScope): the busy message, nothing sent, nothing drained, nothing closed. A handler that
// forgets to ask first still cannot disturb the run.
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

#include "printer/mdlPort.h"  // the port layer below the owner; kPortHeldByRun

// ---- The port state ----

// 0 = closed, -1 = opened by a guarded open (bookkeeping, not the library's state). Read-only here:
// the owner's opens and closes keep it.
extern const std::atomic<int32_t>& gPortOpenFlag;

// ---- One printer operation at a time ----

enum class ClaimBox {
  Show,   // a refusal shows the busy message
  Quiet,  // a refusal shows nothing (the caller reports it its own way)
};

class TPrinterClaim;
// A run's claim, shared by the run's owner and its worker: the printer is free again only when the
// last holder lets go, so a worker handed off past its owner's deadline keeps the printer busy
// until it has really ended.
using PrinterClaim = std::shared_ptr<TPrinterClaim>;

class TPrinterClaim {
 public:
  // The one question every run's start asks before any query, state change or file-name
  // assignment: a claim when the printer is free; inside a running run's own step, a claim nested in
  // it (the printer is free once both have ended); null, after the busy message unless Quiet, when
  // another run holds the printer.
  static PrinterClaim Try(ClaimBox box = ClaimBox::Show);
  ~TPrinterClaim();
  TPrinterClaim(const TPrinterClaim&) = delete;
  TPrinterClaim& operator=(const TPrinterClaim&) = delete;

  // The command plug-in works through the program's port on its own thread: while lent, its port
  // calls count as this run's.
  void LendToPlugIn();

  int Run() const { return run_; }

 private:
  explicit TPrinterClaim(int run) : run_(run) {}
  const int run_;
  bool lent_ = false;
};

// Marks the current thread as working for the claim's run until it goes: a worker's body, or one of
// the run's own steps on the UI thread (its start after the claim, a timer tick, its end step). On
// the UI thread it covers only the handler it was made in: a handler that a nested event loop runs
// meanwhile (a press while a box is up) is not the run's. A null claim marks nothing.
class TRunScope {
 public:
  explicit TRunScope(const PrinterClaim& claim);
  explicit TRunScope(const TPrinterClaim* claim);
  ~TRunScope();
  TRunScope(const TRunScope&) = delete;
  TRunScope& operator=(const TRunScope&) = delete;

 private:
  int previousRun_;
  uint64_t previousEpoch_;
};

// The command plug-in's port callbacks: they act for the run that lent the port to the plug-in (if
// any) for as long as this lives.
class TPlugInPortCall {
 public:
  TPlugInPortCall();
  ~TPlugInPortCall();
  TPlugInPortCall(const TPlugInPortCall&) = delete;
  TPlugInPortCall& operator=(const TPlugInPortCall&) = delete;

 private:
  int previousRun_;
  uint64_t previousEpoch_;
};

// True while a long run holds the printer (whoever asks).
bool PrinterBusy();
// True while a run holds the printer and the current thread is not working for it: the owner
// refuses what this thread would do on the port.
bool PortHeldByAnotherRun();
// A short handler's first question: when another run holds the printer, shows the one busy message
// ("_Err_PrinterBusy") and returns true, and the handler does nothing more.
bool RefuseWhenPrinterBusy();
// The text of that message, for handlers that report into their own caption or log.
QString PrinterBusyText();
// Shows the busy message: at most once for one handler (a handler whose several calls are refused
// hears it once), never from a worker thread (a worker reports through its own result).
void SayPrinterBusy();

// The window goes: whatever run holds the printer ends on the spot. Its steps and its worker are
// refused from here on, without a word (nobody is left to tell), and the port is closed under it, so
// that a call of its worker still waiting on the device gives up at once. The printer is free again
// once the run's last holder has let go.
void EndRunForShutdown();

// ---- One exchange on the port ----

// A session refused under another run always says that the printer is busy (once for a handler,
// never from a worker); the box choice is about a failed open.
enum class PortBox {
  Show,   // a failed open shows its error box (with the library's reason)
  Quiet,  // a failed open shows nothing; error() holds its text
};

// The two routes to the printer keep their own texts for a failed open and close.
enum class PortRoute {
  Shared,   // the port layer's: the library's reason under a failed open; "close error"
  Channel,  // the device channel's: the plain open-port text; "Lang_Word_ClosePortFail"
};

// Lends the port (gCurrentPortText) to its holder for one exchange. The constructor opens the port
// when it is closed; the destructor closes it again on every path (early returns and exceptions
// included) unless the port was already open and lent to a long run or to an outer session on the
// same thread, which keep it. While another run holds the printer the session is refused: ok() is
// false, error() is the busy text, and nothing was opened, sent or closed.
class TPortSession {
 public:
  explicit TPortSession(PortBox box = PortBox::Show, PortRoute route = PortRoute::Shared);
  ~TPortSession();
  TPortSession(const TPortSession&) = delete;
  TPortSession& operator=(const TPortSession&) = delete;

  // The port is open for the holder.
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Another run holds the printer: this session was refused.
  bool refused() const { return refused_; }
  // The failed open's text, or the busy text (empty after a successful open); after a failed
  // close, the close's text.
  const QString& error() const { return error_; }

  // Closes now, as the destructor would (the close's box on a failure, unless Quiet); the
  // destructor then does nothing more.
  void Close(PortBox box = PortBox::Show);
  // Closes now without a box, after the network port's grace delay so that the printer takes the
  // last bytes.
  void CloseQuiet();
  // Closes now whoever opened the port: the end of a run's whole exchange (its worker's session),
  // which leaves no port open behind it. The box on a failure unless Quiet; error() holds its text.
  void CloseNow(PortBox box = PortBox::Show);
  // Closes and opens the port again (a clean start for a run that follows a reset); false when the
  // new open failed (its box only when asked; error() holds its text). A port an outer session on
  // this thread holds stays as it is.
  bool Reopen(PortBox box = PortBox::Quiet);
  // As Reopen, after the network port's grace delay, so that the printer takes the last bytes
  // first (a run that starts over on a fresh connection).
  bool Reconnect(PortBox box = PortBox::Quiet);
  // Leaves the port open at the end, for a run that holds it on (its own session closes it).
  void Keep();

 private:
  void Count(bool live);
  bool ClosesAtEnd() const;

  PortRoute route_;
  bool ok_ = false;
  bool refused_ = false;
  bool opened_ = false;   // this session opened the port
  bool outer_ = false;    // another session on this thread was alive when this one began
  bool done_ = false;     // closed already or kept
  bool counted_ = false;  // counted among this thread's live sessions
  QString error_;
};

// ---- The owner's opens and closes ----
// Each refuses, before it touches anything, a call that another run's claim excludes (the busy
// message where the call shows boxes; an open reports false, a close does nothing).

// What a guarded open or close found or did.
enum class PortStep {
  AlreadyThere,  // the flag already said open (for a close: closed); nothing was called
  Done,          // the library call succeeded and the flag changed
  Failed,        // the library call failed, or another run holds the printer; the flag is unchanged
};

// The command plug-in's open and close of the port: the guarded open and close without a box, since
// the plug-in reports to its own caller.
PortStep OpenPortForPlugIn();
PortStep ClosePortForPlugIn();
// gPortOpenFlag := 0 without closing anything, so that the next guarded open opens the port again
// (an open with another descriptor closes the old port first); nothing while another operation's
// run holds the port. One operation per reason:
// the main window starts with the port taken as closed;
void ResetPortFlagAtStartUp();
// a port dialog stored a new descriptor;
void ResetPortFlagForNewDescriptor();
// the printer object was destroyed and a new one made, whose port is closed.
void ResetPortFlagForNewPrinterObject();

// Opens and closes of the port on gCurrentPortText. Every one but ClosePortQuiet stores the library
// result in gLastPortResult; the boxes are error boxes titled "_MSG_Title_Error".
bool OpenPortMsg();
bool EnsurePortOpen();
bool OpenPortIfClosed();
bool EnsurePortOpenEx(QString& errorText, bool showBox);
// The device channel's guarded open and close: its plain open text and its close text.
bool OpenChannelPort(QString& errorText, bool showBox);
void CloseChannelPort(QString& errorText, bool showBox);
bool ReopenPort();
bool ClosePortMsg();
void ClosePortIfOpen();
void ClosePortQuiet();
// The drain before a query that a late reply of an earlier one could spoil: opens the port when
// closed and waits with full reads (256 bytes, two tries 100 ms apart), so that a reply still on its
// way is caught too. The read's result goes to gLastPortResult.
void DrainPrinterReplyOnPort();

// ---- A hold that takes the library's "already open" answer as open ----

// For the production-line dialog: it opens the shared port when closed and takes the library's
// result 5 (already open) as open too; its failed open's box carries the library's result. It
// closes only what it opened, on every path; a port it found open stays open for its holder.
class TAcceptingPortHold {
 public:
  TAcceptingPortHold() = default;
  ~TAcceptingPortHold() { Close(); }
  TAcceptingPortHold(const TAcceptingPortHold&) = delete;
  TAcceptingPortHold& operator=(const TAcceptingPortHold&) = delete;

  // True when the port is open (by this hold or by an earlier holder).
  bool Open(bool showBox);
  void Close();

 private:
  bool owner_ = false;
};

// ---- For tests only ----
void SetPortOpenFlagForTest(int32_t flag);

// ---- What a press met on the port ----
// A press of the user that reached the printer and met it gone or silent tells it, once: when it
// ends having told nothing, a failed open of its own is told then, and so is a port it opened and
// read from without receiving one byte. The port's reads report here (UI thread only; a worker's
// run reports through its own result).
void NotePortRead(uint32_t bytes);
