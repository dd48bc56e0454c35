#include "printer/mdlPort.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "platform/Clock.h"

namespace {
std::atomic<PrtHandle> gPrinterHandleValue{0};
}  // namespace
const std::atomic<PrtHandle>& gPrinterHandle = gPrinterHandleValue;
SharedPortText gCurrentPortText{QStringLiteral("USB")};
SharedPortText gLastUsbPortText{QStringLiteral("USB")};
SharedPortText gLastComPortText{QStringLiteral("COM,BAUDRATE_9600")};
SharedPortText gLastNetPortText{QStringLiteral("NET,192.168.1.100")};
SharedPortText gLastLptPortText{QStringLiteral("LPT1")};
LastPortResult gLastPortResult;

namespace {

// What one drain read takes at a time.
constexpr uint32_t kDrainScratchSize = 128;

constexpr uint32_t kNetPauseMs = 250;
constexpr uint32_t kLptPauseMs = 300;
constexpr uint32_t kDownloadPauseMs = 20;
constexpr uint32_t kCommandPauseMs = 50;

// A reply that is only taken off the line may well be empty: such reads are not what the press
// asked of the printer, and an empty one is no sign of a silent printer.
thread_local int tDroppedReads = 0;
struct DroppedReads {
  DroppedReads() { ++tDroppedReads; }
  ~DroppedReads() { --tDroppedReads; }
  DroppedReads(const DroppedReads&) = delete;
  DroppedReads& operator=(const DroppedReads&) = delete;
};
// The owner's gate (TPortGate); plain pointers, so that they are set before any dynamic
// initialisation runs and every thread reads them without a lock.
std::atomic<bool (*)()> gRefuse{nullptr};
std::atomic<void (*)(uint32_t)> gNoteRead{nullptr};

void NoteRead(uint32_t bytes) {
  if (tDroppedReads != 0) return;
  if (const auto note = gNoteRead.load()) note(bytes);
}

const char16_t* Utf16(const QString& s) {
  return reinterpret_cast<const char16_t*>(s.utf16());
}

// The port kinds go by the descriptor's first letters, exact case, as the library names them.
bool IsNetDescriptor(const QString& descriptor) {
  return descriptor.startsWith(QLatin1String("NET"));
}
bool IsLptDescriptor(const QString& descriptor) {
  return descriptor.startsWith(QLatin1String("LPT"));
}

PrinterObjectCreator& CreatorSlot() {
  static PrinterObjectCreator creator;
  return creator;
}

// A call that a running operation's claim excludes touches nothing; the owner's gate has told its
// handler that the printer is busy.
bool Refused() {
  const auto refuse = gRefuse.load();
  return refuse && refuse();
}

}  // namespace

void SetPortGate(TPortGate gate) {
  gRefuse = gate.refuse;
  gNoteRead = gate.noteRead;
}

// ---- The rules of a port, shared with the device channel ----

uint32_t PauseAfterWriteMs(const QString& descriptor, const QString& tag) {
  if (IsNetDescriptor(descriptor)) return kNetPauseMs;
  if (IsLptDescriptor(descriptor)) return kLptPauseMs;
  return tag == QLatin1String("DL") ? kDownloadPauseMs : kCommandPauseMs;
}

int32_t PortOpenOn(PrtHandle handle, const QString& descriptor, int32_t noPrinter) {
  if (Refused()) return kPortHeldByRun;
  if (handle == 0) return noPrinter;
  return PortOpen(handle, Utf16(descriptor));
}

int32_t PortReadEOFOn(PrtHandle handle, void* buffer, int32_t argument2, int32_t replyLimit,
                      uint8_t argument4, uint32_t bufferSize, uint32_t& count, ReplyEnd end) {
  count = 0;
  if (Refused()) return kPortHeldByRun;
  const int32_t limit = static_cast<int32_t>(std::min<int64_t>(replyLimit, bufferSize));
  const auto read = end == ReplyEnd::LineEnd ? ReadDataEOL : ReadDataEOF;
  const int32_t r =
      read(handle, static_cast<uint8_t*>(buffer), argument2, limit, argument4, static_cast<uint8_t>(bufferSize & 0xFF), &count);
  NoteRead(count);
  return r;
}

void DrainInputOn(PrtHandle handle) {
  // Only what has already arrived (waiting at most the quiet gap, never a whole read time-out on an
  // idle line); a full scratch buffer means there may be more behind it.
  if (Refused()) return;
  uint8_t scratch[kDrainScratchSize];
  for (;;) {
    std::memset(scratch, 0, sizeof scratch);
    uint32_t count = 0;
    if (ReadDataPending(handle, scratch, kDrainScratchSize, &count) != 0 || count < kDrainScratchSize) break;
  }
}

void ShowPortErrorBox(const QString& text) {
  ShowErrorBox(text);
}

QString OpenPortFailureText() {
  return LangText(QStringLiteral("_Err_OpenPort"));
}

QString PortNameForUser(const QString& descriptor) {
  const QStringList items = descriptor.split(QLatin1Char(','));
  if (IsNetDescriptor(descriptor)) {
    const QString address = items.value(1).trimmed();
    const QString port = items.size() > 2 ? items.value(2).trimmed() : QStringLiteral("9100");
    return address + QLatin1Char(':') + port;
  }
  // "COM,BAUDRATE_9600" is the first serial port before the dialog named one.
  if (items.value(0) == QLatin1String("COM")) return QStringLiteral("COM1");
  return items.value(0).trimmed();
}

QString PortFailureDetail(int32_t result, const QString& descriptor) {
  // The library's codes say what went wrong; the words are the language's, never the library's.
  static const struct {
    int32_t code;
    const char* key;
  } kReasons[] = {
      {PORTLIB_E_BAD_DESCRIPTOR, "_Err_Port_BadSettings"}, {PORTLIB_E_UNKNOWN_PORT, "_Err_Port_BadSettings"},
      {PORTLIB_E_NO_DEVICE, "_Err_Port_NoDevice"},         {PORTLIB_E_ACCESS, "_Err_Port_Access"},
      {PORTLIB_E_BUSY, "_Err_Port_Busy"},                  {PORTLIB_E_REFUSED, "_Err_Port_Refused"},
      {PORTLIB_E_CONNECT_TIMEOUT, "_Err_Port_NoAnswer"},   {PORTLIB_E_UNREACHABLE, "_Err_Port_Unreachable"},
      {PORTLIB_E_PORT_SETUP, "_Err_Port_Setup"},
  };
  if (result == 0 || result == gNoPrinterResult) return {};
  QString key = QStringLiteral("_Err_Port_Other");
  for (const auto& r : kReasons)
    if (r.code == result) key = QString::fromLatin1(r.key);
  const QString name = PortNameForUser(descriptor);
  // Serial lines belong to the group dialout, printers and parallel ports to lp.
  const QString group = name.startsWith(QLatin1String("COM")) ? QStringLiteral("dialout") : QStringLiteral("lp");
  QString text = LangText(key);
  text.replace(QStringLiteral("{0}"), name);
  text.replace(QStringLiteral("{1}"), key == QLatin1String("_Err_Port_Access") ? group : QString::number(result));
  return text;
}

// The reason, in the user's language, lets the user act on the failure.
void ShowOpenPortFailure(int32_t result, PrtHandle reasonOf) {
  QString text = OpenPortFailureText();
  if (reasonOf != 0) {
    const QString reason = PortFailureDetail(result, gCurrentPortText.get());
    if (!reason.isEmpty()) text += QStringLiteral("\n\n") + reason;
  }
  ShowPortErrorBox(text);
}

// ---- The printer object ----

int32_t SdkPrinterCreate(const QString& model) {
  // The object created before stays (nothing destroys it), but its port must not: a serial line or
  // a USB printer held open by it would refuse the new object as busy.
  if (Refused()) return kPortHeldByRun;
  if (PrtHandle old = gPrinterHandleValue.exchange(0)) PortClose(old);
  PrtHandle h = 0;
  int32_t r = PrinterCreator(&h, Utf16(model));
  gPrinterHandleValue = h;
  return r;
}

PrinterObjectCreator SetPrinterObjectCreator(PrinterObjectCreator creator) {
  PrinterObjectCreator previous = std::move(CreatorSlot());
  CreatorSlot() = std::move(creator);
  return previous;
}

int32_t CreatePrinterObject(const QString& model) {
  if (CreatorSlot()) return CreatorSlot()(model);
  return SdkPrinterCreate(model);
}

int32_t SdkPrinterDestroy() {
  if (Refused()) return kPortHeldByRun;
  PrtHandle h = gPrinterHandle.load();
  int32_t r = PrinterDestroy(&h);
  if (r == 0) gPrinterHandleValue = h;
  return r;
}

int32_t SdkPortOpen(const QString& descriptor) {
  return PortOpenOn(gPrinterHandle.load(), descriptor, gNoPrinterResult);
}

int32_t SdkPortClose() {
  if (Refused()) return kPortHeldByRun;
  return PortClose(gPrinterHandle.load());
}

int32_t SdkPortWrite(const void* bytes, int32_t length) {
  if (Refused()) return kPortHeldByRun;
  if (length < 0) return PORTLIB_E_BAD_ARGUMENT;
  return WriteData(gPrinterHandle.load(), static_cast<const uint8_t*>(bytes), static_cast<uint32_t>(length));
}

int32_t SdkPortWrite(const QByteArray& bytes) {
  return SdkPortWrite(bytes.constData(), static_cast<int32_t>(bytes.size()));
}

int32_t SdkPortRead(void* buffer, int32_t length, uint32_t& count) {
  count = 0;
  if (Refused()) return kPortHeldByRun;
  if (length < 0) return PORTLIB_E_BAD_ARGUMENT;
  const int32_t r =
      ReadData(gPrinterHandle.load(), static_cast<uint8_t*>(buffer), static_cast<uint32_t>(length), &count);
  NoteRead(count);
  return r;
}

int32_t SdkPortReadEOF(void* buffer, int32_t argument2, int32_t replyLimit, uint8_t argument4,
                       int32_t bufferSize, uint32_t& count, ReplyEnd end) {
  count = 0;
  if (bufferSize < 0) return PORTLIB_E_BAD_ARGUMENT;
  return PortReadEOFOn(gPrinterHandle.load(), buffer, argument2, replyLimit, argument4,
                       static_cast<uint32_t>(bufferSize), count, end);
}

int32_t SdkPortReadSized(void* buffer, uint32_t wholeAt, int32_t replyLimit, int32_t bufferSize,
                         uint32_t& count) {
  count = 0;
  if (Refused()) return kPortHeldByRun;
  if (bufferSize < 0) return PORTLIB_E_BAD_ARGUMENT;
  const int32_t limit = static_cast<int32_t>(std::min<int64_t>(replyLimit, bufferSize));
  const int32_t r = ReadDataSized(gPrinterHandle.load(), static_cast<uint8_t*>(buffer), wholeAt, limit, &count);
  NoteRead(count);
  return r;
}

int32_t SdkPortReadTimed(void* buffer, int32_t length, uint32_t& count, int tries, int intervalMs) {
  count = 0;
  if (Refused()) return kPortHeldByRun;
  auto* out = static_cast<uint8_t*>(buffer);
  const uint32_t room = length > 0 ? static_cast<uint32_t>(length) : 0;
  const uint32_t start = plat::GetTickCount();
  const uint32_t allowed =
      static_cast<uint32_t>(std::max(tries, 0)) * static_cast<uint32_t>(std::max(intervalMs, 0));
  uint32_t total = 0;
  int32_t result = 0;
  for (int i = 0; i < tries; ++i) {
    uint32_t got = 0;
    result = ReadData(gPrinterHandle.load(), out + total, room - total, &got);
    total += std::min(got, room - total);
    if (total == room) break;
    if (plat::GetTickCount() - start > allowed) break;
    plat::Sleep(static_cast<uint32_t>(std::max(intervalMs, 0)));
  }
  count = total;
  NoteRead(total);
  return result;
}

// ---- Pause and drain ----

int WaitAfterWrite(const QString& tag) {
  const uint32_t ms = PauseAfterWriteMs(gCurrentPortText.get(), tag);
  plat::Sleep(ms);
  return static_cast<int>(ms);
}

int32_t SdkPortReadPending(void* buffer, int32_t length, uint32_t& count) {
  count = 0;
  if (Refused()) return kPortHeldByRun;
  if (length < 0) return PORTLIB_E_BAD_ARGUMENT;
  return ReadDataPending(gPrinterHandle.load(), static_cast<uint8_t*>(buffer), static_cast<uint32_t>(length),
                         &count);
}

void ReadReplyAndDrop(int size) {
  const DroppedReads dropped;
  QByteArray buf(size, '\0');
  uint32_t count = 0;
  SdkPortRead(buf.data(), size, count);
}

void ReadReplyToEndAndDrop(int size) {
  const DroppedReads dropped;
  QByteArray buf(size, '\0');
  uint32_t count = 0;
  SdkPortReadEOF(buf.data(), 0, size, 0, size, count);
}

void DrainInput(QString& text) {
  DrainInputOn(gPrinterHandle.load());
  text.clear();
}

int32_t ReadReplyTimedAndDrop(int size, int tries, int intervalMs) {
  const DroppedReads dropped;
  QByteArray buf(size, '\0');
  uint32_t count = 0;
  return SdkPortReadTimed(buf.data(), size, count, tries, intervalMs);
}

void DebugOut(const QString&) {}

void SetPrinterHandleForTest(PrtHandle handle) {
  gPrinterHandleValue = handle;
}
