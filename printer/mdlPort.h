#pragma once
// The port layer: the one printer object of the port library and the one port every printer
// exchange goes through, with the opens and closes, the timed multi-read, the input drain and the
// pause after a command write that all senders use.
//
// The state below is read and written by the UI thread, workers and the plug-in's thread; each
// global is atomic or guarded so that no access is a data race. The opens and closes, the open
// flag and one operation at a time belong to the port's owner (PortOwner.h), which sits above this
// layer: it puts its gate in front of every call here that reaches the library, so that such a call
// refuses, before it touches the port, what a running operation's claim excludes (kPortHeldByRun).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/portlib/PortLib.h"
#include "printer/ReplyEnd.h"

// A text shared between threads: every read and write takes its lock, so readers see whole texts.
class SharedPortText {
 public:
  explicit SharedPortText(const QString& initial) : text_(initial) {}
  SharedPortText(const SharedPortText&) = delete;
  SharedPortText& operator=(const SharedPortText&) = delete;
  SharedPortText& operator=(const QString& text) {
    std::lock_guard<std::mutex> g(lock_);
    text_ = text;
    return *this;
  }
  QString get() const {
    std::lock_guard<std::mutex> g(lock_);
    return text_;
  }
  operator QString() const { return get(); }
  friend bool operator==(const SharedPortText& a, const QString& b) { return a.get() == b; }

 private:
  mutable std::mutex lock_;
  QString text_;
};

// What a refused call returns in place of a library result (no library code has this value, and
// it is neither 5 nor -6).
inline constexpr int32_t kPortHeldByRun = 2001;

// ---- The owner's gate ----
// This layer knows nothing of operations. The port's owner installs, once at start, the question
// every call below asks before it reaches the library, and where the reads that count are told.
struct TPortGate {
  // True refuses the call (the owner has told whom it must); the call then returns kPortHeldByRun
  // and touches nothing. Unset: nothing is refused.
  bool (*refuse)() = nullptr;
  // The bytes one read brought; the reads that only take a reply off the line are not told.
  void (*noteRead)(uint32_t bytes) = nullptr;
};
void SetPortGate(TPortGate gate);

// Handle of the library's printer object; 0 means none. Only the creation and destruction of the
// printer object below change it.
extern const std::atomic<PrtHandle>& gPrinterHandle;
// The port descriptor of every open of the shared port, and the last one of each kind.
extern SharedPortText gCurrentPortText;  // "USB"
extern SharedPortText gLastUsbPortText;  // "USB"
extern SharedPortText gLastComPortText;  // "COM,BAUDRATE_9600"
extern SharedPortText gLastNetPortText;  // "NET,192.168.1.100"
extern SharedPortText gLastLptPortText;  // "LPT1"
// Result code of the most recent library call made through this layer and its users. A refused
// call (kPortHeldByRun) leaves it as it was: the result belongs to the running operation.
class LastPortResult {
 public:
  LastPortResult& operator=(int32_t result) {
    if (result != kPortHeldByRun) value_.store(result);
    return *this;
  }
  int32_t load() const { return value_.load(); }
  operator int32_t() const { return load(); }

 private:
  std::atomic<int32_t> value_{0};
};
extern LastPortResult gLastPortResult;
// What an open reports when no printer object exists.
inline constexpr int32_t gNoPrinterResult = -6;

// Thin forwards over gPrinterHandle; the library result is returned unchanged and not stored.
// Creates a new printer object into gPrinterHandle. The port of an object created before is closed
// first: nothing destroys that object, and its open device would keep the new one out.
int32_t SdkPrinterCreate(const QString& model);
// The creation that the main window's start-up makes, replaceable so that a failed creation can be
// shown without a broken library. The creator gets the model text and returns the library's result.
using PrinterObjectCreator = std::function<int32_t(const QString& model)>;
// Empty: SdkPrinterCreate. Returns the creator it replaces.
PrinterObjectCreator SetPrinterObjectCreator(PrinterObjectCreator creator);
int32_t CreatePrinterObject(const QString& model);
int32_t SdkPrinterDestroy();
// gNoPrinterResult without calling the library when there is no printer object.
int32_t SdkPortOpen(const QString& descriptor);
int32_t SdkPortClose();
int32_t SdkPortWrite(const void* bytes, int32_t length);
int32_t SdkPortWrite(const QByteArray& bytes);
int32_t SdkPortRead(void* buffer, int32_t length, uint32_t& count);
// ReadDataEOF (or ReadDataEOL for ReplyEnd::LineEnd) with the buffer size cut to its low byte as the
// sixth argument; the reply limit is held to the buffer size so that the reply never runs past the
// caller's buffer.
int32_t SdkPortReadEOF(void* buffer, int32_t argument2, int32_t replyLimit, uint8_t argument4,
                       int32_t bufferSize, uint32_t& count, ReplyEnd end = ReplyEnd::QuietGap);
// ReadDataSized: a reply of a known size (a key frame's value) is whole once it holds wholeAt bytes
// and nothing follows within the link's short gap, else it ends as SdkPortReadEOF's does; the reply
// limit is held to the buffer size.
int32_t SdkPortReadSized(void* buffer, uint32_t wholeAt, int32_t replyLimit, int32_t bufferSize,
                         uint32_t& count);
// Up to `tries` reads, appending what arrives (never more than `length` bytes in all), until the
// buffer is full or more than tries x interval ms passed; sleeps the interval after each read.
// count := bytes received; returns the result of the last read.
int32_t SdkPortReadTimed(void* buffer, int32_t length, uint32_t& count, int tries, int intervalMs);

// A reply that only has to be taken off the line, of at most `size` bytes: read once (SdkPortRead),
// or to its end (SdkPortReadEOF with no reply limit of its own). What came and the result go.
void ReadReplyAndDrop(int size);
void ReadReplyToEndAndDrop(int size);
// The same with SdkPortReadTimed (a reply that may still be on its way); returns the last read's
// result.
int32_t ReadReplyTimedAndDrop(int size, int tries, int intervalMs);

// The pause between writing a command and reading its reply, by port kind ("DL": downloads), on
// gCurrentPortText. Returns the pause in ms.
int WaitAfterWrite(const QString& tag);
// Reads and drops whatever the printer has already sent; `text` is always returned empty. An idle
// line costs no read time-out (SdkPortReadPending), so a drain before every query stays cheap; a
// caller that must catch the late reply of an earlier command waits for it itself.
void DrainInput(QString& text);

// ---- The rules of a port, shared with the device channel ----
// The device channel reaches the same library port by these same rules, so that a fix to one rule
// reaches both routes to the printer.

// The pause after a command write: 250 ms when the descriptor begins "NET", 300 ms when it begins
// "LPT" (both exact case: "net,..." is not a network port here), else 20 ms for the tag "DL" and
// 50 ms for any other tag.
uint32_t PauseAfterWriteMs(const QString& descriptor, const QString& tag);
// PortOpen on a printer object; noPrinter without calling the library when the handle is 0.
int32_t PortOpenOn(PrtHandle handle, const QString& descriptor, int32_t noPrinter);
// ReadDataEOF (ReadDataEOL) on a printer object: the reply limit held to the buffer size, so the
// library never writes past the buffer, and the buffer size cut to its low byte as the sixth argument.
int32_t PortReadEOFOn(PrtHandle handle, void* buffer, int32_t argument2, int32_t replyLimit,
                      uint8_t argument4, uint32_t bufferSize, uint32_t& count,
                      ReplyEnd end = ReplyEnd::QuietGap);
// Reads one byte at a time until a read fails or brings nothing.
void DrainInputOn(PrtHandle handle);
// The one error box of the port's users: titled "_MSG_Title_Error", the text as given.
void ShowPortErrorBox(const QString& text);
// The failed open's text ("_Err_OpenPort") and its box. reasonOf: 0 for the plain text; else the
// reason of the library's result follows the text in the box, in the user's language (which port,
// which group grants it, that it is busy).
QString OpenPortFailureText();
void ShowOpenPortFailure(int32_t result, PrtHandle reasonOf);
// The port as the user names it: "192.168.1.50:9100", "COM3", "LPT1", "USB".
QString PortNameForUser(const QString& descriptor);
// The reason of a failed open in the language's words ("_Err_Port_..." texts, by the library's
// result code); empty for success and for the missing printer object.
QString PortFailureDetail(int32_t result, const QString& descriptor);

// What has already arrived, up to length bytes (ReadDataPending): no wait for a first byte, then as
// long as more follows within the port library's quiet gap. count := bytes read.
int32_t SdkPortReadPending(void* buffer, int32_t length, uint32_t& count);
// A diagnostic hook; it has no effect.
void DebugOut(const QString& text);

// ---- For tests only ----
// Puts the port layer's own state where a test needs it (a handle the library does not know, the
// state a test found before it).
void SetPrinterHandleForTest(PrtHandle handle);
