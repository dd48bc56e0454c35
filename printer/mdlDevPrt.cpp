/*
 * Sends text commands and raw bytes to the printer over the program's shared port and turns the
 * replies into text. Opening and closing go through the channel functions, while writes, reads and
 * drains use the port layer's shared state. A query writes its command, pauses for a time that
 * depends on the current port text, then reads up to a limit. The command methods leave opening
 * the port to the caller, except the named actions that can start a port session themselves.
 */
#include "printer/mdlDevPrt.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "platform/AnsiCodePage.h"
#include "platform/Clock.h"
#include "platform/portlib/PortLib.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

// A getval reply: 256 bytes of buffer, at most 128 of reply.
constexpr uint32_t kGetValBufSize = 256;
constexpr int32_t kGetValLimit = 128;

}  // namespace

// Generation 1 decides alone, then membership in either model list, and only then the permission,
// which must be exactly 1. Generation 2 with an unlisted model and permission 0 gives false.
bool IsKeyPathRule(int32_t generation, const QString& model, int32_t permission) {
  if (generation == 1) return true;
  if (IsModelInList(model, FirstFamilyWithEmptyModels) || IsModelInList(model, KeyFrameOnlyModels))
    return true;
  return permission == 1;
}

TDevPrt::TDevPrt(ModelSource model, LogSink log)
    : CrcTable(Crc32Table()), Model_(std::move(model)), Log_(std::move(log)) {}

// ---- Port operations ----

int32_t TDevPrt::SdkOpen(const QString& descriptor) {
  return PortOpenOn(gPrinterHandle.load(), descriptor, NoPrinterCode);
}

int32_t TDevPrt::SdkClose() {
  return SdkPortClose();
}

bool TDevPrt::OpenPortErrText(QString& errText, bool showBox) {
  return OpenChannelPort(errText, showBox);
}

bool TDevPrt::OpenPort(bool showBox) {
  QString ignored;
  return OpenPortErrText(ignored, showBox);
}

void TDevPrt::ClosePortErrText(QString& errText, bool showBox) {
  CloseChannelPort(errText, showBox);
}

void TDevPrt::ClosePort(bool showBox) {
  QString ignored;
  ClosePortErrText(ignored, showBox);
}

// Reads the shared flag, the same one CbIsPortOpen reports, without asking the printer.
bool TDevPrt::PortIsOpen() const {
  return gPortOpenFlag.load() != 0;
}

int32_t TDevPrt::WriteData(const uint8_t* bytes, uint32_t length, bool log) {
  // The port layer takes a signed length, so a larger one is cut to INT32_MAX rather than turning
  // negative.
  const int32_t result = SdkPortWrite(bytes, static_cast<int32_t>(std::min<uint32_t>(length, INT32_MAX)));
  if (log && Log_) {
    QString line = QStringLiteral("  Action:下发请求指令 (请求指令):,Res:") + QString::number(result) +
                   QStringLiteral(",Data:");
    // Each byte is logged as index and two hex digits: byte 10 at index 3 adds ",3:0A".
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
  return SdkPortRead(buffer, static_cast<int32_t>(std::min<uint32_t>(length, INT32_MAX)), count);
}

int32_t TDevPrt::ReadDataEOF(uint8_t* buffer, int32_t arg2, int32_t limit, uint8_t arg4, uint32_t bufferSize,
                             uint32_t& count, ReplyEnd end) {
  // A negative limit reads nothing here rather than being refused by the library.
  return PortReadEOFOn(gPrinterHandle.load(), buffer, arg2, std::max(0, limit), arg4, bufferSize, count, end);
}

uint32_t TDevPrt::WaitAfterWriteMs(const QString& portText, const QString& tag) {
  return PauseAfterWriteMs(portText, tag);
}

void TDevPrt::WaitAfterWrite(const QString& tag) {
  plat::Sleep(WaitAfterWriteMs(gCurrentPortText.get(), tag));
}

void TDevPrt::DrainInput(int /*pauseMs*/) {
  DrainInputOn(gPrinterHandle.load());
}

// ---- Text commands ----

void TDevPrt::GetVal(const QByteArray& name, int& count, QString& text) {
  text.clear();
  count = 0;
  WriteData(BuildGetValCmd(name), false);
  WaitAfterWrite(QString());
  uint8_t buffer[kGetValBufSize] = {};
  uint32_t got = 0;
  const int32_t result = ReadDataEOF(buffer, 0, kGetValLimit, 0, kGetValBufSize, got, GetValReplyEnd(name));
  // Set before the result is checked, so a failed read still reports how many bytes arrived, with
  // the text left empty.
  count = static_cast<int>(got);
  if (result != 0) return;
  text = ReplyBytesToText(reinterpret_cast<const char*>(buffer),
                          static_cast<int>(std::min(got, kGetValBufSize)));
}

int32_t TDevPrt::SetVal(const QByteArray& name, const QString& value, bool /*hexTrace*/) {
  const QByteArray ansi = plat::ToAnsi(value);
  // The checks run on the converted bytes, the ones that go out, and before anything is written. A
  // refused value and a failed write both give -1. Only the value must be free of quotes.
  if (!IsCmdPieceClean(name) || !IsCmdPieceClean(ansi) || !IsCmdValueQuoteFree(ansi)) return -1;
  return WriteData(BuildSetValCmd(name, ansi), false) == 0 ? 0 : -1;
}

// True means the write succeeded; no reply is read. The result also goes to gLastPortResult, as
// the port callbacks do with theirs.
bool TDevPrt::SendDo(const QByteArray& name, bool log) {
  const int32_t result = WriteData(BuildDoCmd(name), log);
  gLastPortResult = result;
  return result == 0;
}

// Only builds the command text; nothing is sent.
QString TDevPrt::GetDoOtaCmd() const {
  return QString::fromLatin1(BuildDoCmd(Cmd_ota));
}

QString TDevPrt::GetPackLengthCmd() const {
  return QString::fromLatin1(BuildGetValCmd(Cmd_pack_length));
}

QString TDevPrt::GetUserVarKey(int n) const {
  if (n == 0) return QString::fromLatin1(Cmd_V00);
  if (n == 1) return QString::fromLatin1(Cmd_V01);
  // The quotes are part of the key, and two digits is a minimum: 7 gives "V07", 100 gives "V100".
  return QStringLiteral("\"V%1\"").arg(n, 2, 10, QLatin1Char('0'));
}

// ---- Named actions ----

int32_t TDevPrt::NamedAction(bool open, const QByteArray& name) {
  // The session object lives until the return, so it spans the send. Without open, the caller must
  // already have the port open.
  std::optional<TPortSession> port;
  if (open) port.emplace(PortBox::Show, PortRoute::Channel);
  SendDo(name, false);
  // 0 is returned even when the write failed; SendDo records the write's result.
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
// Has no option to open the port, and unlike the named actions it reports whether the write
// succeeded.
bool TDevPrt::DoDfu(bool log) {
  return SendDo(Cmd_dfu, log);
}

// ---- Path rule ----

bool TDevPrt::UsesKeyPath() const {
  // The model is asked for at each call, so a changed selection counts at once; without a source
  // the rule gets an empty name.
  return IsKeyPathRule(gCmdGeneration, Model_ ? Model_() : QString(), gPermissionValue);
}

// ---- CRC-32 ----

uint32_t TDevPrt::Crc32Update(uint32_t crc, const uint8_t* bytes, uint32_t length) const {
  // The program's CRC-32 takes an int length; a longer run goes in pieces, which chain exactly.
  constexpr uint32_t kPiece = 1u << 30;
  // A length of 3000000000 goes as two pieces of 1073741824 and one of 852516352. A null pointer
  // or zero length returns crc unchanged.
  while (length > 0 && bytes) {
    const uint32_t n = std::min(length, kPiece);
    crc = ::Crc32Update(crc, bytes, static_cast<int>(n));
    bytes += n;
    length -= n;
  }
  return crc;
}

uint32_t TDevPrt::Crc32Update(uint32_t crc, const QByteArray& bytes) const {
  return Crc32Update(crc, reinterpret_cast<const uint8_t*>(bytes.constData()),
                     static_cast<uint32_t>(bytes.size()));
}
