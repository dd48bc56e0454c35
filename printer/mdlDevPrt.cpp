#include "printer/mdlDevPrt.h"

#include <QStringList>
#include <algorithm>
#include <climits>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "platform/AnsiCodePage.h"
#include "platform/Clock.h"
#include "platform/portlib/PortLib.h"

int32_t gCmdGeneration = 0;

namespace {

// Models whose switch settings always travel as key frames, as comma lists (the first ends ",,").
const QString kKeyPathModels1 = QStringLiteral(",qG550 Plus,gG5X,VF828,,");
const QString kKeyPathModels2 = QStringLiteral(",X137,");

// Pauses after a command write, by port kind and tag.
constexpr uint32_t kPauseNetMs = 250;
constexpr uint32_t kPauseLptMs = 300;
constexpr uint32_t kPauseDownloadMs = 20;
constexpr uint32_t kPauseOtherMs = 50;

// A getval reply: 256 bytes of buffer, at most 128 of reply.
constexpr uint32_t kGetValBufSize = 256;
constexpr int32_t kGetValLimit = 128;

constexpr uint32_t kCrcPolynomial = 0xEDB88320u;

// A CR, LF or NUL inside a value would end the command early and make the rest a command of its own.
bool IsClean(const QByteArray& piece) {
  for (const char c : piece)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace

bool IsKeyPathRule(int32_t generation, const QString& model, int32_t permission) {
  if (generation == 1) return true;
  const QString framed = QLatin1Char(',') + model + QLatin1Char(',');
  if (kKeyPathModels1.contains(framed) || kKeyPathModels2.contains(framed)) return true;
  return permission == 1;
}

TDevPrt::TDevPrt(ModelSource model, LogSink log) : Model_(std::move(model)), Log_(std::move(log)) {
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? kCrcPolynomial ^ (c >> 1) : c >> 1;
    CrcTable[i] = c;
  }
}

// ---- Port operations ----

int32_t TDevPrt::SdkOpen(const QString& descriptor) {
  if (Handle == 0) return NoPrinterCode;
  return ::PortOpen(Handle, reinterpret_cast<const char16_t*>(descriptor.utf16()));
}

int32_t TDevPrt::SdkClose() {
  return ::PortClose(Handle);
}

void TDevPrt::ShowPortError(const QString& key) const {
  BoxRequest box;
  box.kind = BoxKind::Error;
  box.title = LangText(QStringLiteral("_MSG_Title_Error"));
  box.text = LangText(key);
  ShowBox(box);
}

bool TDevPrt::OpenPortErrText(QString& errText, bool showBox) {
  errText.clear();
  if (PortOpened != 0) return true;
  LastResult = SdkOpen(PortText);
  if (LastResult == 0) {
    PortOpened = -1;
    return true;
  }
  errText = LangText(QStringLiteral("_Err_OpenPort"));
  if (showBox) ShowPortError(QStringLiteral("_Err_OpenPort"));
  return false;
}

bool TDevPrt::OpenPort(bool showBox) {
  QString ignored;
  return OpenPortErrText(ignored, showBox);
}

void TDevPrt::ClosePortErrText(QString& errText, bool showBox) {
  errText.clear();
  if (PortOpened == 0) return;
  LastResult = SdkClose();
  if (LastResult == 0) {
    PortOpened = 0;
    return;
  }
  errText = LangText(QStringLiteral("Lang_Word_ClosePortFail"));
  if (showBox) ShowPortError(QStringLiteral("Lang_Word_ClosePortFail"));
}

void TDevPrt::ClosePort(bool showBox) {
  QString ignored;
  ClosePortErrText(ignored, showBox);
}

int32_t TDevPrt::WriteData(const uint8_t* bytes, uint32_t length, bool log) {
  const int32_t result = ::WriteData(Handle, bytes, length);
  if (log && Log_) {
    QString line = QStringLiteral("  Action:下发请求指令 (请求指令):,Res:") + QString::number(result) +
                   QStringLiteral(",Data:");
    for (uint32_t i = 0; i < length; ++i)
      line += QStringLiteral(",%1:%2").arg(i).arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    Log_(line);
  }
  return result;
}

int32_t TDevPrt::WriteData(const QByteArray& bytes, bool log) {
  return WriteData(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<uint32_t>(bytes.size()),
                   log);
}

int32_t TDevPrt::ReadData(uint8_t* buffer, uint32_t length, uint32_t& count) {
  count = 0;
  return ::ReadData(Handle, buffer, length, &count);
}

int32_t TDevPrt::ReadDataEOF(uint8_t* buffer, int32_t arg2, int32_t limit, uint8_t arg4, uint32_t bufferSize,
                             uint32_t& count) {
  count = 0;
  const int32_t room = static_cast<int32_t>(std::min<uint32_t>(bufferSize, INT32_MAX));
  const int32_t safeLimit = std::max(0, std::min(limit, room));
  return ::ReadDataEOF(Handle, buffer, arg2, safeLimit, arg4, static_cast<uint8_t>(bufferSize & 0xFF),
                       &count);
}

uint32_t TDevPrt::WaitAfterWriteMs(const QString& portText, const QString& tag) {
  const QString kind = portText.left(3);
  if (kind == QLatin1String("NET")) return kPauseNetMs;
  if (kind == QLatin1String("LPT")) return kPauseLptMs;
  return tag == QLatin1String("DL") ? kPauseDownloadMs : kPauseOtherMs;
}

void TDevPrt::WaitAfterWrite(const QString& tag) {
  plat::Sleep(WaitAfterWriteMs(PortText, tag));
}

void TDevPrt::DrainInput(int /*pauseMs*/) {
  uint8_t byte = 0;
  uint32_t count = 0;
  while (ReadData(&byte, 1, count) == 0 && count > 0) {
  }
}

// ---- Text commands ----

QByteArray TDevPrt::Frame(const QByteArray& body) const {
  return CmdV1Prefix + body + CmdCrLf;
}

void TDevPrt::GetVal(const QByteArray& name, int& count, QString& text) {
  text.clear();
  count = 0;
  WriteData(Frame(CmdGetval + name), false);
  WaitAfterWrite(QString());
  uint8_t buffer[kGetValBufSize] = {};
  uint32_t got = 0;
  const int32_t result = ReadDataEOF(buffer, 0, kGetValLimit, 0, kGetValBufSize, got);
  count = static_cast<int>(got);
  if (result != 0) return;
  for (uint32_t i = 0; i < got && i < kGetValBufSize; ++i)
    if (buffer[i] != 0) text += QChar(buffer[i]);
}

int32_t TDevPrt::SetVal(const QByteArray& name, const QString& value, bool /*hexTrace*/) {
  const QByteArray ansi = plat::ToAnsi(value);
  if (!IsClean(name) || !IsClean(ansi)) return -1;
  const QByteArray body = QByteArray("setval ") + name + ' ' + '"' + ansi + '"';
  return WriteData(Frame(body), false) == 0 ? 0 : -1;
}

bool TDevPrt::SendDo(const QByteArray& name, bool log) {
  LastResult = WriteData(Frame(CmdDo + name), log);
  return LastResult == 0;
}

QString TDevPrt::GetDoOtaCmd() const {
  return QString::fromLatin1(Frame(CmdDo + Cmd_ota));
}

QString TDevPrt::GetPackLengthCmd() const {
  return QString::fromLatin1(Frame(CmdGetval + Cmd_pack_length));
}

QString TDevPrt::GetUserVarKey(int n) const {
  if (n == 0) return QString::fromLatin1(Cmd_V00);
  if (n == 1) return QString::fromLatin1(Cmd_V01);
  return QStringLiteral("\"V%1\"").arg(n, 2, 10, QLatin1Char('0'));
}

// ---- Named actions ----

int32_t TDevPrt::NamedAction(bool open, const QByteArray& name) {
  if (open) OpenPort(true);
  SendDo(name, false);
  if (open) ClosePort(true);
  return 0;
}

int32_t TDevPrt::DoBtEnterOta(bool open) {
  return NamedAction(open, Cmd_bt_enter_ota);
}
int32_t TDevPrt::DoBtResetParams(bool open) {
  return NamedAction(open, Cmd_bt_para_reset);
}
int32_t TDevPrt::DoFormatDisk(bool open) {
  return NamedAction(open, Cmd_fs_fatfs_format_disk);
}
int32_t TDevPrt::DoResetPrinter(bool open) {
  return NamedAction(open, Cmd_reset_printer);
}
bool TDevPrt::DoDfu(bool log) {
  return SendDo(Cmd_dfu, log);
}

// ---- Path rule ----

bool TDevPrt::UsesKeyPath() const {
  return IsKeyPathRule(gCmdGeneration, Model_ ? Model_() : QString(), gPermissionValue);
}

// ---- CRC-32 ----

uint32_t TDevPrt::Crc32Update(uint32_t crc, const uint8_t* bytes, uint32_t length) const {
  if (length == 0 || !bytes) return crc;
  uint32_t reg = ~crc;
  for (uint32_t i = 0; i < length; ++i) reg = CrcTable[(reg ^ bytes[i]) & 0xFF] ^ (reg >> 8);
  return ~reg;
}

uint32_t TDevPrt::Crc32Update(uint32_t crc, const QByteArray& bytes) const {
  return Crc32Update(crc, reinterpret_cast<const uint8_t*>(bytes.constData()),
                     static_cast<uint32_t>(bytes.size()));
}
