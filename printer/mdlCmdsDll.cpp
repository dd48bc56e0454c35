/*
 * Loads the command plug-in at run time, binds its exported functions by name and wraps each bound
 * call that the program uses in Qt types. InitCmdsDll loads the library, passes the settings and
 * reports the program ready; UninitCmdsDll reverses this. All wrappers go through the shared table
 * Entry, in which a null slot means that the function is not there, so a wrapper then does nothing
 * or gives a neutral answer. Texts cross the border in zeroed UTF-16 buffers of fixed size:
 * InputBuffer cuts or refuses long input, and TextBuffer reads answers back within its bounds.
 */
#include "printer/mdlCmdsDll.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "platform/AnsiCodePage.h"
#include "printer/FTNClass.h"

TCmdsDll gCmdsDll;

namespace {

// The order must be that of the members of TCmdsEntries, because BindEntries puts the address of
// name i into slot i. Two swapped names would still compile, but calls would reach the wrong
// function with the wrong parameters.
const char* const kEntryNames[] = {
    "CmdsInit",
    "CmdsUnInit",
    "Cmn_GetHexadecimalStrNum",
    "Cmn_HexadecimalStrToBytes",
    "Cmn_BytesToStrByCharUntilZero",
    "Cmds_SetPrinterDefName",
    "Cmds_SetPrinterBasName",
    "Cmds_SetToolType",
    "Cmds_SetOemCo",
    "Cmds_TrySetAppToReady",
    "Cmds_GetAppIsReady",
    "Cmds_TransformPrtName",
    "Cmds_TransformPrtMapModel",
    "Cmds_SetIsDebug",
    "Cmds_SetBaseDbgPath",
    "Cmds_SetLogFile",
    "Cmds_DoTest",
    "Cmds_GetPrtFirmwareLastOutputInfo",
    "Cmds_GetPermissionByNo",
    "Cmds_RegIoIsPortOpen",
    "Cmds_RegIoOpenPort",
    "Cmds_RegIoClosePort",
    "Cmds_RegIoWriteData",
    "Cmds_RegIoReadData",
    "Cmds_RegIoReadBuf",
    "Cmds_RegIoReadDataEOF",
    "Cmds_RegIoReadBufEOF",
    "Cmds_IsPortOpen",
    "Cmds_OpenPort",
    "Cmds_ClosePort",
    "Cmds_WriteData",
    "Cmds_ReadData",
    "Cmds_ReadBuf",
    "Cmds_ReadDataEOF",
    "Cmds_ReadBufEOF",
    "Cmds_PrtDown_FontLib_font_download",
    "Cmds_PrtDown_FontLib_font_download__Stop",
    "Cmds_RegCommunicationED",
};
constexpr int kEntryCount = sizeof(kEntryNames) / sizeof(kEntryNames[0]);
// Stops the build when a name is added or removed, as a reminder to change TCmdsEntries in step.
static_assert(kEntryCount == 38);
static_assert(sizeof(TCmdsEntries) == kEntryCount * sizeof(QFunctionPointer), "one entry per name");
// Standard layout keeps the members in declared order from offset 0, which the filling by offset
// in BindEntries relies on.
static_assert(std::is_standard_layout_v<TCmdsEntries>);

void ShowPluginError(const QString& text) {
  ShowErrorBox(text);
}

// A zeroed UTF-16 buffer of a fixed number of characters.
class TextBuffer {
 public:
  // The zeros make a buffer that the plug-in never writes to read back as an empty text.
  explicit TextBuffer(int chars = PRTCMDS_TEXT_CHARS) : data_(static_cast<size_t>(chars), u'\0') {}
  PrtCmdsChar* data() { return data_.data(); }
  // Up to the first zero character, and never past the buffer's end: a plug-in that filled the
  // whole buffer without a terminator gets its text cut at the buffer's size.
  QString text() const {
    size_t n = 0;
    while (n < data_.size() && data_[n] != u'\0') ++n;
    return QString::fromUtf16(data_.data(), static_cast<qsizetype>(n));
  }

 protected:
  std::vector<char16_t> data_;
};

// An input text in a zeroed buffer. What does not fit (more than chars - 1 characters) is either
// cut (names, where the first characters still name the thing) or refused with an error box
// (paths, addresses and handles, which a cut would turn into another one).
enum class Overlong { Cut, Refuse };
class InputBuffer : public TextBuffer {
 public:
  InputBuffer(const QString& text, Overlong rule, int chars = PRTCMDS_TEXT_CHARS) : TextBuffer(chars) {
    // One place is kept for the closing zero: a buffer of 8 takes at most 7 characters.
    const qsizetype room = chars - 1;
    if (text.size() > room && rule == Overlong::Refuse) {
      // The buffer stays all zeros after a refusal, so a caller that uses Refuse must test ok()
      // before it passes the data on.
      ok_ = false;
      // The user's text goes in last, so that a "{0}" inside it is not taken for the placeholder
      // of the limit.
      ShowPluginError(ReplaceFirst(ReplaceFirst(LangText(QStringLiteral("_Err_PluginTextTooLong")),
                                                QStringLiteral("{0}"), QString::number(room)),
                                   QStringLiteral("{1}"), text));
      return;
    }
    // The count is in UTF-16 units. No terminator is written, since the rest of the buffer is zero
    // already.
    const qsizetype n = std::min(text.size(), room);
    std::copy(text.utf16(), text.utf16() + n, data_.begin());
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
};

}  // namespace

// The table is static data that the caller must not free; count receives its number of names.
const char* const* CmdsEntryNames(int& count) {
  count = kEntryCount;
  return kEntryNames;
}

TCmdsDll::TCmdsDll() = default;
TCmdsDll::~TCmdsDll() = default;

bool TCmdsDll::IsLoaded() const {
  return CmdsDllModule && CmdsDllModule->isLoaded();
}

// Does nothing more than note the path when the plug-in is loaded already. If the file is missing
// or fails to load, Entry keeps its null slots and the wrappers give their neutral answers; no
// error is shown here.
void TCmdsDll::LoadCmdsDll(const QString& programDir) {
  QString dir = programDir;
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  CmdsDllPath = dir + QLatin1String(kCmdsDllRelPath);
  if (IsLoaded()) return;
  // By absolute path only: a bare name would let the loader search the library path.
  const QFileInfo file(CmdsDllPath);
  if (!file.isAbsolute() || !file.isFile()) return;
  // Kept in a local until the load succeeds, so a library that failed to load never becomes
  // CmdsDllModule.
  auto library = std::make_unique<QLibrary>(file.absoluteFilePath());
  if (!library->load()) return;
  CmdsDllModule = std::move(library);
  BindEntries();
  // The hook captures this object and leads into the plug-in, which is why FreeCmdsDllLib removes
  // it before unloading.
  SetTransformPrtNameHook(
      [this](const QString& name, QString& mapped) { return CmdsTransformPrtName(name, mapped); });
}

void TCmdsDll::BindEntries() {
  // TCmdsEntries is the names' table as pointer table, in the same order (see the static_assert).
  Entry = TCmdsEntries{};
  auto* table = reinterpret_cast<char*>(&Entry);
  for (int i = 0; i < kEntryCount; ++i) {
    // resolve gives null for a name that the library does not export. The null is stored like any
    // address, and the wrapper's test catches it.
    const QFunctionPointer fn = CmdsDllModule->resolve(kEntryNames[i]);
    // Slot i starts at i times the pointer size: with 8-byte pointers, slot 3 is at byte 24.
    std::memcpy(table + i * sizeof(fn), &fn, sizeof(fn));
  }
}

// The settings go in between CmdsInit and the ready call, and that order should be kept. Nothing
// here depends on a successful load, because each wrapper tests its own entry.
void TCmdsDll::InitCmdsDll(const TCmdsStartupSettings& settings) {
  LoadCmdsDll(settings.programDir);
  CmdsInit();
  CmdsSetIsDebug(settings.debugMode ? 1 : 0);
  // Outside debug mode the plug-in is handed an empty folder rather than no call at all.
  CmdsSetBaseDbgPath(settings.debugMode ? settings.logDir : QString());
  CmdsSetLogFile(settings.logFileName);
  CmdsSetToolType(settings.toolType);
  CmdsSetOemCo(settings.oemCo);
  CmdsTrySetAppToReady();
  CmdsGetAppIsReady();
  // The answer is dropped on purpose; the program does not act on it here.
  if (settings.debugMode) (void)GetPermissionByNo(QLatin1String(kPermNoFirmwareCheck));
}

// CmdsUnInit has to come first: once the library is freed its entry is null and the call would be
// skipped.
void TCmdsDll::UninitCmdsDll() {
  CmdsUnInit();
  FreeCmdsDllLib();
}

void TCmdsDll::FreeCmdsDllLib() {
  if (!CmdsDllModule) return;
  // The hook and the entries go before the library, since both lead to code that the unload
  // removes.
  SetTransformPrtNameHook({});
  Entry = TCmdsEntries{};
  // Destroying a QLibrary does not unload it, so the unload is asked for explicitly before the
  // reset.
  CmdsDllModule->unload();
  CmdsDllModule.reset();
}

// For callers that need only the number: the flag and the text of the answer are thrown away. 0
// also comes back when the entry is missing or the number is too long.
int32_t TCmdsDll::GetPermissionByNo(const QString& number) {
  uint8_t flag = 0;
  QString text;
  return CmdsGetPermissionByNo(number, flag, text);
}

// ---- Wrappers ----

void TCmdsDll::CmdsInit() {
  if (Entry.CmdsInit) Entry.CmdsInit();
}

void TCmdsDll::CmdsUnInit() {
  if (Entry.CmdsUnInit) Entry.CmdsUnInit();
}

// A result of 0 can also mean a missing entry or a refused text, not only a count of zero.
int32_t TCmdsDll::CmnGetHexadecimalStrNum(const QString& hexText) {
  if (!Entry.Cmn_GetHexadecimalStrNum) return 0;
  InputBuffer in(hexText, Overlong::Refuse);
  if (!in.ok()) return 0;
  return Entry.Cmn_GetHexadecimalStrNum(in.data());
}

// The caller must size the buffer beforehand, as its size is the capacity told to the plug-in and
// is not changed here. With a missing entry or a refused text the old contents stay; otherwise
// they are zeroed before the call.
void TCmdsDll::CmnHexadecimalStrToBytes(const QString& hexText, int32_t byteCount, QByteArray& buffer) {
  if (!Entry.Cmn_HexadecimalStrToBytes) return;
  InputBuffer in(hexText, Overlong::Refuse);
  if (!in.ok()) return;
  buffer.fill('\0');
  Entry.Cmn_HexadecimalStrToBytes(in.data(), byteCount, reinterpret_cast<uint8_t*>(buffer.data()), 0,
                                  static_cast<int32_t>(buffer.size()));
}

QString TCmdsDll::CmnBytesToStrByCharUntilZero(const QByteArray& bytes, int32_t count) {
  if (!Entry.Cmn_BytesToStrByCharUntilZero) return QString();
  // The plug-in reads count bytes: never more than we hold.
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(bytes.size()));
  // Room for one character per byte and the closing zero: 5 bytes get a buffer of 6.
  TextBuffer out(count + 1);
  Entry.Cmn_BytesToStrByCharUntilZero(reinterpret_cast<const uint8_t*>(bytes.constData()), 0, count,
                                      out.data());
  return out.text();
}

// A name too long for the buffer is cut without a message, as are the base name, tool type and OEM
// texts below.
void TCmdsDll::CmdsSetPrinterDefName(const QString& shownName) {
  if (!Entry.Cmds_SetPrinterDefName) return;
  InputBuffer in(shownName, Overlong::Cut);
  Entry.Cmds_SetPrinterDefName(in.data());
}

void TCmdsDll::CmdsSetPrinterBasName(const QString& canonicalName) {
  if (!Entry.Cmds_SetPrinterBasName) return;
  InputBuffer in(canonicalName, Overlong::Cut);
  Entry.Cmds_SetPrinterBasName(in.data());
}

void TCmdsDll::CmdsSetToolType(const QString& toolType) {
  if (!Entry.Cmds_SetToolType) return;
  InputBuffer in(toolType, Overlong::Cut);
  Entry.Cmds_SetToolType(in.data());
}

void TCmdsDll::CmdsSetOemCo(const QString& oemCo) {
  if (!Entry.Cmds_SetOemCo) return;
  InputBuffer in(oemCo, Overlong::Cut);
  Entry.Cmds_SetOemCo(in.data());
}

void TCmdsDll::CmdsTrySetAppToReady() {
  if (Entry.Cmds_TrySetAppToReady) Entry.Cmds_TrySetAppToReady();
}

void TCmdsDll::CmdsGetAppIsReady() {
  if (Entry.Cmds_GetAppIsReady) (void)Entry.Cmds_GetAppIsReady();
}

// Also serves as the name hook set by LoadCmdsDll. newName takes whatever the plug-in wrote even
// when the result is false, so callers must go by the result; without the entry it is empty.
bool TCmdsDll::CmdsTransformPrtName(const QString& name, QString& newName) {
  newName.clear();
  if (!Entry.Cmds_TransformPrtName) return false;
  InputBuffer in(name, Overlong::Cut);
  TextBuffer out;
  const bool mapped = Entry.Cmds_TransformPrtName(in.data(), out.data()) != 0;
  newName = out.text();
  return mapped;
}

void TCmdsDll::CmdsSetIsDebug(int32_t isDebug) {
  if (Entry.Cmds_SetIsDebug) Entry.Cmds_SetIsDebug(isDebug);
}

// A path that is too long brings up the error box and the plug-in is not called; the caller gets
// no result to test.
void TCmdsDll::CmdsSetBaseDbgPath(const QString& logDir) {
  if (!Entry.Cmds_SetBaseDbgPath) return;
  InputBuffer in(logDir, Overlong::Refuse);
  if (in.ok()) Entry.Cmds_SetBaseDbgPath(in.data());
}

void TCmdsDll::CmdsSetLogFile(const QString& logFile) {
  if (!Entry.Cmds_SetLogFile) return;
  InputBuffer in(logFile, Overlong::Refuse);
  if (in.ok()) Entry.Cmds_SetLogFile(in.data());
}

// All five outputs are cleared first, so an early return never leaves texts from a former call.
// The address is refused when too long, the model name only cut.
uint8_t TCmdsDll::CmdsGetPrtFirmwareLastOutputInfo(const QString& serviceAddr, const QString& shownModel,
                                                   QString& out1, QString& out2, QString& out3, QString& out4,
                                                   QString& out5) {
  out1.clear();
  out2.clear();
  out3.clear();
  out4.clear();
  out5.clear();
  if (!Entry.Cmds_GetPrtFirmwareLastOutputInfo) return 0;
  InputBuffer addr(serviceAddr, Overlong::Refuse);
  if (!addr.ok()) return 0;
  InputBuffer model(shownModel, Overlong::Cut);
  // The call passes no buffer sizes, so these lengths must agree with what the plug-in expects;
  // the fifth text has a size of its own.
  TextBuffer b1, b2, b3, b4, b5(PRTCMDS_FW_INFO5_CHARS);
  const uint8_t ok = Entry.Cmds_GetPrtFirmwareLastOutputInfo(addr.data(), model.data(), b1.data(), b2.data(),
                                                             b3.data(), b4.data(), b5.data());
  // The texts are copied whatever ok says, so the caller has to look at the result.
  out1 = b1.text();
  out2 = b2.text();
  out3 = b3.text();
  out4 = b4.text();
  out5 = b5.text();
  return ok;
}

// Gives 0, flag 0 and an empty text when the entry is missing or the number does not fit.
int32_t TCmdsDll::CmdsGetPermissionByNo(const QString& number, uint8_t& flag, QString& text) {
  flag = 0;
  text.clear();
  if (!Entry.Cmds_GetPermissionByNo) return 0;
  InputBuffer in(number, Overlong::Refuse);
  if (!in.ok()) return 0;
  TextBuffer out;
  const int32_t answer = Entry.Cmds_GetPermissionByNo(in.data(), &flag, out.data());
  text = out.text();
  return answer;
}

// This and the registrations below hand over a plain function pointer, which must stay callable
// for as long as the plug-in may use it. Without the entry the registration is dropped silently.
void TCmdsDll::CmdsRegIoIsPortOpen(PrtCmdsCbIsPortOpen callback) {
  if (Entry.Cmds_RegIoIsPortOpen) Entry.Cmds_RegIoIsPortOpen(callback);
}

void TCmdsDll::CmdsRegIoOpenPort(PrtCmdsCbOpenPort callback) {
  if (Entry.Cmds_RegIoOpenPort) Entry.Cmds_RegIoOpenPort(callback);
}

void TCmdsDll::CmdsRegIoClosePort(PrtCmdsCbClosePort callback) {
  if (Entry.Cmds_RegIoClosePort) Entry.Cmds_RegIoClosePort(callback);
}

void TCmdsDll::CmdsRegIoWriteData(PrtCmdsCbWriteData callback) {
  if (Entry.Cmds_RegIoWriteData) Entry.Cmds_RegIoWriteData(callback);
}

void TCmdsDll::CmdsRegIoReadData(PrtCmdsCbReadData callback) {
  if (Entry.Cmds_RegIoReadData) Entry.Cmds_RegIoReadData(callback);
}

int32_t TCmdsDll::CmdsIsPortOpen() {
  return Entry.Cmds_IsPortOpen ? Entry.Cmds_IsPortOpen() : 0;
}

int32_t TCmdsDll::CmdsOpenPort(int32_t& state) {
  // Set before the call, so that a missing entry leaves a defined state behind.
  state = PRTCMDS_OPEN_NONE;
  return Entry.Cmds_OpenPort ? Entry.Cmds_OpenPort(&state) : 0;
}

int32_t TCmdsDll::CmdsClosePort(int32_t& state) {
  state = PRTCMDS_CLOSE_NONE;
  return Entry.Cmds_ClosePort ? Entry.Cmds_ClosePort(&state) : 0;
}

// The bytes are passed with their length, so zeros inside the data do not end it.
int32_t TCmdsDll::CmdsWriteData(const QByteArray& bytes) {
  if (!Entry.Cmds_WriteData) return 0;
  return Entry.Cmds_WriteData(reinterpret_cast<const uint8_t*>(bytes.constData()),
                              static_cast<int32_t>(bytes.size()));
}

// The buffer's size on entry is the most that can be read, and it is not shrunk afterwards: only
// the first received bytes count. If the plug-in reports 100 bytes for a buffer of 64, received
// becomes 64.
int32_t TCmdsDll::CmdsReadData(QByteArray& buffer, uint32_t& received) {
  received = 0;
  if (!Entry.Cmds_ReadData) return 0;
  buffer.fill('\0');
  const int32_t result = Entry.Cmds_ReadData(reinterpret_cast<uint8_t*>(buffer.data()),
                                             static_cast<int32_t>(buffer.size()), &received);
  // A count beyond the buffer cannot be true; nothing past the buffer is ever taken.
  received = std::min<uint32_t>(received, static_cast<uint32_t>(buffer.size()));
  return result;
}

// Starts a font download and returns the handle that CmdsPrtDownFontLibStop takes. The handle
// arrives as ANSI bytes in a fixed block with a separate length.
uint8_t TCmdsDll::CmdsPrtDownFontLib(const QString& fontLibPath, QString& text, int32_t& number,
                                     QString& handle) {
  text.clear();
  number = 0;
  handle.clear();
  if (!Entry.Cmds_PrtDown_FontLib_font_download) return 0;
  InputBuffer path(fontLibPath, Overlong::Refuse);
  if (!path.ok()) return 0;
  TextBuffer out;
  uint8_t block[PRTCMDS_BLOCK_BYTES] = {};
  int32_t blockLength = 0;
  const uint8_t result =
      Entry.Cmds_PrtDown_FontLib_font_download(path.data(), out.data(), &number, block, &blockLength);
  text = out.text();
  // A negative length must not get through either: QByteArray would take it as "up to the first
  // zero byte". On this refusal text and number are already filled, but the handle stays empty and
  // the result is 0.
  if (blockLength < 0 || blockLength > PRTCMDS_BLOCK_BYTES) {
    // The handle would have to be read past the block: refuse it rather than guess.
    ShowPluginError(ReplaceFirst(ReplaceFirst(LangText(QStringLiteral("_Err_PluginAnswerTooLong")),
                                              QStringLiteral("{0}"), QString::number(blockLength)),
                                 QStringLiteral("{1}"), QString::number(PRTCMDS_BLOCK_BYTES)));
    return 0;
  }
  // Exactly blockLength bytes are converted, so the handle needs no closing zero; a length of 0
  // gives an empty handle.
  handle = plat::FromAnsi(QByteArray(reinterpret_cast<const char*>(block), blockLength));
  return result;
}

// The handle is refused rather than cut when too long, since a shortened one could name another
// download.
uint8_t TCmdsDll::CmdsPrtDownFontLibStop(const QString& handle) {
  if (!Entry.Cmds_PrtDown_FontLib_font_download__Stop) return 0;
  InputBuffer in(handle, Overlong::Refuse);
  if (!in.ok()) return 0;
  return Entry.Cmds_PrtDown_FontLib_font_download__Stop(in.data());
}

void TCmdsDll::CmdsRegCommunicationED(PrtCmdsCbCommEvent callback) {
  if (Entry.Cmds_RegCommunicationED) Entry.Cmds_RegCommunicationED(callback);
}

// Opens a link in the desktop's browser only when it is a full web address; anything else brings
// up an error box and gives false.
bool OpenPluginLink(const QString& link) {
  // Strict mode makes a malformed link invalid, where the default mode would try to repair it.
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty()) {
    ShowPluginError(
        ReplaceFirst(LangText(QStringLiteral("_Err_PluginLinkRefused")), QStringLiteral("{0}"), link));
    return false;
  }
  // True means that the desktop took the request, not that the page was reached.
  return QDesktopServices::openUrl(url);
}
