#include "printer/mdlPort.h"

#include <algorithm>
#include <cstring>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "platform/Clock.h"

std::atomic<PrtHandle> gPrinterHandle{0};
SharedPortText gCurrentPortText{QStringLiteral("USB")};
SharedPortText gLastUsbPortText{QStringLiteral("USB")};
SharedPortText gLastComPortText{QStringLiteral("COM,BAUDRATE_9600")};
SharedPortText gLastNetPortText{QStringLiteral("NET,192.168.1.100")};
SharedPortText gLastLptPortText{QStringLiteral("LPT1")};
std::atomic<int32_t> gPortOpenFlag{0};
std::atomic<int32_t> gLastPortResult{0};

namespace {

constexpr int kNetPauseMs = 250;
constexpr int kLptPauseMs = 300;
constexpr int kDownloadPauseMs = 20;
constexpr int kCommandPauseMs = 50;
constexpr int kNetCloseDelayMs = 1000;  // lets the printer take the last bytes before the socket goes
constexpr int kDrainScratchSize = 128;

const char16_t* Utf16(const QString& s) {
  return reinterpret_cast<const char16_t*>(s.utf16());
}

void ShowPortError(const QString& text) {
  BoxRequest r;
  r.kind = BoxKind::Error;
  r.title = LangText(QStringLiteral("_MSG_Title_Error"));
  r.text = text;
  r.buttons = BoxOk;
  r.defaultButton = BoxOk;
  ShowBox(r);
}

// The open-port text, followed by the library's own reason when it gave one (which device, which
// group grants it, that it is busy), so the user can act on it.
void ShowOpenPortError(int32_t result) {
  QString text = LangText(QStringLiteral("_Err_OpenPort"));
  if (result != gNoPrinterResult) {
    char16_t reason[512] = {0};
    if (PortLastErrorText(gPrinterHandle.load(), reason, 512) != 0 && reason[0] != 0)
      text += QStringLiteral("\n\n") + QString::fromUtf16(reason);
  }
  ShowPortError(text);
}

// The guarded open shared by EnsurePortOpen, OpenPortIfClosed and EnsurePortOpenEx.
bool GuardedOpen(QString* errorText, bool showBox) {
  if (gPortOpenFlag.load() != 0) {
    if (errorText) errorText->clear();
    return true;
  }
  int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  if (r == 0) {
    if (errorText) errorText->clear();
    gPortOpenFlag = -1;
    return true;
  }
  if (errorText) *errorText = LangText(QStringLiteral("_Err_OpenPort"));
  if (showBox) ShowOpenPortError(r);
  return false;
}

}  // namespace

int32_t SdkPrinterCreate(const QString& model) {
  // The object created before stays (nothing destroys it), but its port must not: a serial line or
  // a USB printer held open by it would refuse the new object as busy.
  if (PrtHandle old = gPrinterHandle.exchange(0)) PortClose(old);
  PrtHandle h = 0;
  int32_t r = PrinterCreator(&h, Utf16(model));
  gPrinterHandle = h;
  return r;
}

int32_t SdkPrinterDestroy() {
  PrtHandle h = gPrinterHandle.load();
  int32_t r = PrinterDestroy(&h);
  if (r == 0) gPrinterHandle = h;
  return r;
}

int32_t SdkPortOpen(const QString& descriptor) {
  PrtHandle h = gPrinterHandle.load();
  if (h == 0) return gNoPrinterResult;
  return PortOpen(h, Utf16(descriptor));
}

int32_t SdkPortClose() {
  return PortClose(gPrinterHandle.load());
}

int32_t SdkPortWrite(const void* bytes, int32_t length) {
  if (length < 0) return PORTLIB_E_BAD_ARGUMENT;
  return WriteData(gPrinterHandle.load(), static_cast<const uint8_t*>(bytes), static_cast<uint32_t>(length));
}

int32_t SdkPortWrite(const QByteArray& bytes) {
  return SdkPortWrite(bytes.constData(), static_cast<int32_t>(bytes.size()));
}

int32_t SdkPortRead(void* buffer, int32_t length, uint32_t& count) {
  count = 0;
  if (length < 0) return PORTLIB_E_BAD_ARGUMENT;
  return ReadData(gPrinterHandle.load(), static_cast<uint8_t*>(buffer), static_cast<uint32_t>(length),
                  &count);
}

int32_t SdkPortReadEOF(void* buffer, int32_t argument2, int32_t replyLimit, uint8_t argument4,
                       int32_t bufferSize, uint32_t& count) {
  count = 0;
  if (bufferSize < 0) return PORTLIB_E_BAD_ARGUMENT;
  int32_t limit = std::min(replyLimit, bufferSize);
  return ReadDataEOF(gPrinterHandle.load(), static_cast<uint8_t*>(buffer), argument2, limit, argument4,
                     static_cast<uint8_t>(bufferSize & 0xFF), &count);
}

int32_t SdkPortReadTimed(void* buffer, int32_t length, uint32_t& count, int tries, int intervalMs) {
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
  return result;
}

bool OpenPortMsg() {
  int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  if (r == 0) return true;
  ShowOpenPortError(r);
  return false;
}

bool EnsurePortOpen() {
  return GuardedOpen(nullptr, true);
}

bool OpenPortIfClosed() {
  return GuardedOpen(nullptr, true);
}

bool EnsurePortOpenEx(QString& errorText, bool showBox) {
  return GuardedOpen(&errorText, showBox);
}

bool ReopenPort() {
  SdkPortClose();
  int32_t r = SdkPortOpen(gCurrentPortText.get());
  gLastPortResult = r;
  return r == 0;
}

bool ClosePortMsg() {
  int32_t r = SdkPortClose();
  gLastPortResult = r;
  if (r == 0) return true;
  ShowPortError(QStringLiteral("close error"));
  return false;
}

void ClosePortIfOpen() {
  if (gPortOpenFlag.load() == 0) return;
  int32_t r = SdkPortClose();
  gLastPortResult = r;
  if (r == 0) {
    gPortOpenFlag = 0;
    return;
  }
  ShowPortError(QStringLiteral("close error"));  // the flag stays set, so a later close tries again
}

void ClosePortQuiet() {
  if (gPortOpenFlag.load() == 0) return;
  if (gCurrentPortText.get().startsWith(QStringLiteral("NET"))) plat::Sleep(kNetCloseDelayMs);
  SdkPortClose();
  gPortOpenFlag = 0;
}

int WaitAfterWrite(const QString& tag) {
  const QString kind = gCurrentPortText.get().left(3);
  int ms = kind == QStringLiteral("NET")   ? kNetPauseMs
           : kind == QStringLiteral("LPT") ? kLptPauseMs
           : tag == QStringLiteral("DL")   ? kDownloadPauseMs
                                           : kCommandPauseMs;
  plat::Sleep(static_cast<uint32_t>(ms));
  return ms;
}

int32_t SdkPortReadPending(void* buffer, int32_t length, uint32_t& count) {
  count = 0;
  if (length < 0) return PORTLIB_E_BAD_ARGUMENT;
  return ReadDataPending(gPrinterHandle.load(), static_cast<uint8_t*>(buffer), static_cast<uint32_t>(length),
                         &count);
}

void DrainInput(QString& text) {
  // Until the printer stops sending: a full scratch buffer means there may be more behind it.
  uint8_t scratch[kDrainScratchSize];
  for (;;) {
    std::memset(scratch, 0, sizeof scratch);
    uint32_t count = 0;
    if (SdkPortReadPending(scratch, kDrainScratchSize, count) != 0 || count < kDrainScratchSize) break;
  }
  text.clear();
}

void DebugOut(const QString&) {}
