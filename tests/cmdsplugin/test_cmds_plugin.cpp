// A command plug-in for the tests. It records every call (in memory, and appended to the file named
// by GEM_TEST_CMDS_PLUGIN_LOG when set, where its unloading is noted too), answers what the test
// scripted, and, on the test's request, calls the program's callbacks from a thread of its own.
// Built twice: whole, and with only Cmds_GetPermissionByNo exported (TEST_CMDS_PLUGIN_ONLY_PERMISSION).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "printer/PrtCommandsApi.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// On the heap, not a static object: the unload note is written by the library's destructor, after
// its static objects may be gone; that destructor frees it last.
struct State {
  std::mutex lock;
  std::string log;
  std::map<std::string, std::string> script;
  std::string logCopy;  // what TP_Log last gave out
};
State& S() {
  static State* state = new State;
  return *state;
}

PrtCmdsCbIsPortOpen gCbIsPortOpen = nullptr;
PrtCmdsCbOpenPort gCbOpenPort = nullptr;
PrtCmdsCbClosePort gCbClosePort = nullptr;
PrtCmdsCbWriteData gCbWriteData = nullptr;
PrtCmdsCbReadData gCbReadData = nullptr;
PrtCmdsCbCommEvent gCbCommEvent = nullptr;

void Record(const std::string& line) {
  std::lock_guard<std::mutex> g(S().lock);
  S().log += line + "\n";
  if (const char* file = std::getenv("GEM_TEST_CMDS_PLUGIN_LOG")) {
    if (FILE* f = std::fopen(file, "a")) {
      std::fputs((line + "\n").c_str(), f);
      std::fclose(f);
    }
  }
}

std::string Script(const std::string& key, const std::string& otherwise = std::string()) {
  std::lock_guard<std::mutex> g(S().lock);
  auto it = S().script.find(key);
  return it == S().script.end() ? otherwise : it->second;
}

// UTF-16 to UTF-8 for the log (the tests pass BMP texts only).
std::string Utf8(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) {
    const unsigned c = *text;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

[[maybe_unused]] size_t Length16(const char16_t* text) {
  size_t n = 0;
  while (text && text[n]) ++n;
  return n;
}

// Writes an answer into a buffer of `chars` characters. The value "#fill" fills every character
// with 'W' and leaves no terminator (a plug-in that overruns its text).
void Answer(char16_t* out, const std::string& value, size_t chars = PRTCMDS_TEXT_CHARS) {
  if (value == "#fill") {
    for (size_t i = 0; i < chars; ++i) out[i] = u'W';
    return;
  }
  size_t i = 0;
  for (; i < value.size() && i + 1 < chars; ++i) out[i] = static_cast<unsigned char>(value[i]);
  out[i] = 0;
}

[[maybe_unused]] std::string Hex(const uint8_t* bytes, size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

[[maybe_unused]] std::vector<uint8_t> FromHex(const std::string& text) {
  std::vector<uint8_t> out;
  std::string pair;
  for (char c : text) {
    if (c == ' ') continue;
    pair += c;
    if (pair.size() == 2) {
      out.push_back(static_cast<uint8_t>(std::strtoul(pair.c_str(), nullptr, 16)));
      pair.clear();
    }
  }
  return out;
}

}  // namespace

// ---- Controls the tests resolve from the same handle ----

EXPORT void TP_Reset() {
  std::lock_guard<std::mutex> g(S().lock);
  S().log.clear();
  S().script.clear();
}

// A copy of the log, valid until the next call.
EXPORT const char* TP_Log() {
  std::lock_guard<std::mutex> g(S().lock);
  S().logCopy = S().log;  // the tests read it from one thread
  return S().logCopy.c_str();
}

EXPORT void TP_Set(const char* key, const char* value) {
  std::lock_guard<std::mutex> g(S().lock);
  S().script[key] = value;
}

// Runs ";"-separated steps through the registered port callbacks on a thread of the plug-in's own:
// "isopen", "open", "close", "write:<hex bytes>", "read:<length>". Each step's outcome is logged.
EXPORT void TP_RunPortScript(const char* script) {
  const std::string steps = script;
  std::thread worker([steps] {
    size_t start = 0;
    while (start <= steps.size()) {
      const size_t end = std::min(steps.find(';', start), steps.size());
      const std::string step = steps.substr(start, end - start);
      start = end + 1;
      if (step.empty()) continue;
      if (step == "isopen") {
        Record("cb.isopen=" + std::to_string(gCbIsPortOpen ? gCbIsPortOpen() : 255));
      } else if (step == "open" || step == "close") {
        int32_t code = -1;
        const int answer = step == "open" ? (gCbOpenPort ? gCbOpenPort(&code) : 255)
                                          : (gCbClosePort ? gCbClosePort(&code) : 255);
        Record("cb." + step + "=" + std::to_string(answer) + " code=" + std::to_string(code));
      } else if (step.rfind("write:", 0) == 0) {
        const std::vector<uint8_t> bytes = FromHex(step.substr(6));
        const int answer =
            gCbWriteData ? gCbWriteData(bytes.data(), static_cast<int32_t>(bytes.size())) : 255;
        Record("cb.write=" + std::to_string(answer));
      } else if (step.rfind("read:", 0) == 0) {
        std::vector<uint8_t> buffer(std::strtoul(step.c_str() + 5, nullptr, 10));
        uint32_t received = 0;
        const int answer =
            gCbReadData ? gCbReadData(buffer.data(), static_cast<int32_t>(buffer.size()), &received) : 255;
        Record("cb.read=" + std::to_string(answer) + " n=" + std::to_string(received) +
               " data=" + Hex(buffer.data(), std::min<size_t>(received, buffer.size())));
      }
    }
  });
  worker.join();
}

// Posts one event from a thread of the plug-in's own; texts[i] / counts[i] for texts 1 to 7.
// Returns the callback's answer (255 without a callback).
EXPORT int TP_PostEvent(int32_t eventClass, int32_t kind, int32_t subKind, int32_t num1, int32_t num2,
                        const uint8_t* const* texts, const int32_t* counts) {
  int answer = 255;
  std::thread worker([&] {
    if (!gCbCommEvent) return;
    const int32_t* c = counts;
    answer = gCbCommEvent(texts[0], &c[0], 3, 4, 5, 6, eventClass, &kind, &subKind, &num1, &num2, texts[1],
                          &c[1], 14, texts[2], &c[2], 17, texts[3], &c[3], 20, texts[4], &c[4], 23, texts[5],
                          &c[5], 26, texts[6], &c[6], 29);
  });
  worker.join();
  return answer;
}

// `threads` threads of the plug-in's own post `perThread` class-2 events each at once: kind = the
// thread's number, num1 = the event's number within it, text1 = "t<thread>-<event>".
EXPORT void TP_PostMany(int threads, int perThread) {
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([t, perThread] {
      for (int i = 0; i < perThread; ++i) {
        if (!gCbCommEvent) return;
        const std::string text = "t" + std::to_string(t) + "-" + std::to_string(i);
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const int32_t count = static_cast<int32_t>(text.size());
        const int32_t zero = 0, kind = t, subKind = 0, num1 = i, num2 = 0;
        gCbCommEvent(bytes, &count, 0, 0, 0, 0, 2, &kind, &subKind, &num1, &num2, nullptr, &zero, 0, nullptr,
                     &zero, 0, nullptr, &zero, 0, nullptr, &zero, 0, nullptr, &zero, 0, nullptr, &zero, 0);
      }
    });
  }
  for (auto& w : workers) w.join();
}

// ---- The plug-in's entry points ----

EXPORT int32_t Cmds_GetPermissionByNo(const PrtCmdsChar* number, uint8_t* flag, PrtCmdsChar* out) {
  const std::string n = Utf8(number);
  Record("Cmds_GetPermissionByNo(" + n + ")");
  *flag = 1;
  Answer(out, "perm-text");
  return std::atoi(Script("perm:" + n, "0").c_str());
}

__attribute__((destructor)) static void Unloaded() {
#ifndef TEST_CMDS_PLUGIN_ONLY_PERMISSION
  Record("unload");
#endif
  delete &S();  // nothing calls into a library that is being unloaded
}

#ifndef TEST_CMDS_PLUGIN_ONLY_PERMISSION

EXPORT void CmdsInit() {
  Record("CmdsInit");
}
EXPORT void CmdsUnInit() {
  Record("CmdsUnInit");
}

EXPORT int32_t Cmn_GetHexadecimalStrNum(const PrtCmdsChar* hexText) {
  Record("Cmn_GetHexadecimalStrNum(" + Utf8(hexText) + ")");
  return static_cast<int32_t>(FromHex(Utf8(hexText)).size());
}

EXPORT void Cmn_HexadecimalStrToBytes(const PrtCmdsChar* hexText, int32_t byteCount, uint8_t* buffer,
                                      int32_t zero, int32_t bufferLength) {
  Record("Cmn_HexadecimalStrToBytes(" + std::to_string(byteCount) + "," + std::to_string(zero) + "," +
         std::to_string(bufferLength) + ")");
  const std::vector<uint8_t> bytes = FromHex(Utf8(hexText));
  for (int32_t i = 0; i < byteCount && i < bufferLength && i < static_cast<int32_t>(bytes.size()); ++i)
    buffer[i] = bytes[i];
}

EXPORT void Cmn_BytesToStrByCharUntilZero(const uint8_t* bytes, int32_t start, int32_t count,
                                          PrtCmdsChar* out) {
  Record("Cmn_BytesToStrByCharUntilZero(" + std::to_string(start) + "," + std::to_string(count) + ")");
  int32_t i = 0;
  for (; i < count && bytes[start + i]; ++i) out[i] = bytes[start + i];
  out[i] = 0;
}

EXPORT void Cmds_SetPrinterDefName(const PrtCmdsChar* name) {
  Record("Cmds_SetPrinterDefName(" + Utf8(name) + ")");
}
EXPORT void Cmds_SetPrinterBasName(const PrtCmdsChar* name) {
  Record("Cmds_SetPrinterBasName(" + Utf8(name) + ")");
}
EXPORT void Cmds_SetToolType(const PrtCmdsChar* text) {
  Record("Cmds_SetToolType(" + Utf8(text) + ")");
}
EXPORT void Cmds_SetOemCo(const PrtCmdsChar* text) {
  Record("Cmds_SetOemCo(" + Utf8(text) + ")");
}
EXPORT void Cmds_TrySetAppToReady() {
  Record("Cmds_TrySetAppToReady");
}
EXPORT uint8_t Cmds_GetAppIsReady() {
  Record("Cmds_GetAppIsReady");
  return 1;
}

EXPORT uint8_t Cmds_TransformPrtName(const PrtCmdsChar* name, PrtCmdsChar* out) {
  const std::string n = Utf8(name);
  Record("Cmds_TransformPrtName(" + n + ") len=" + std::to_string(Length16(name)));
  const std::string mapped = Script("transform:" + n, "#none");
  if (mapped == "#none") return 0;
  Answer(out, mapped);
  return 1;
}

EXPORT void Cmds_TransformPrtMapModel() {
  Record("Cmds_TransformPrtMapModel");
}
EXPORT void Cmds_SetIsDebug(int32_t isDebug) {
  Record("Cmds_SetIsDebug(" + std::to_string(isDebug) + ")");
}
EXPORT void Cmds_SetBaseDbgPath(const PrtCmdsChar* path) {
  Record("Cmds_SetBaseDbgPath(" + Utf8(path) + ")");
}
EXPORT void Cmds_SetLogFile(const PrtCmdsChar* path) {
  Record("Cmds_SetLogFile(" + Utf8(path) + ")");
}
EXPORT void Cmds_DoTest() {
  Record("Cmds_DoTest");
}

EXPORT uint8_t Cmds_GetPrtFirmwareLastOutputInfo(const PrtCmdsChar* addr, const PrtCmdsChar* model,
                                                 PrtCmdsChar* o1, PrtCmdsChar* o2, PrtCmdsChar* o3,
                                                 PrtCmdsChar* o4, PrtCmdsChar* o5) {
  Record("Cmds_GetPrtFirmwareLastOutputInfo(" + Utf8(addr) + "," + Utf8(model) + ")");
  Answer(o1, Script("fw.1"));
  Answer(o2, Script("fw.2"));
  Answer(o3, Script("fw.3"));
  Answer(o4, Script("fw.4"));
  Answer(o5, Script("fw.5"), PRTCMDS_FW_INFO5_CHARS);
  return static_cast<uint8_t>(std::atoi(Script("fw.ok", "0").c_str()));
}

EXPORT void Cmds_RegIoIsPortOpen(PrtCmdsCbIsPortOpen cb) {
  Record("Cmds_RegIoIsPortOpen");
  gCbIsPortOpen = cb;
}
EXPORT void Cmds_RegIoOpenPort(PrtCmdsCbOpenPort cb) {
  Record("Cmds_RegIoOpenPort");
  gCbOpenPort = cb;
}
EXPORT void Cmds_RegIoClosePort(PrtCmdsCbClosePort cb) {
  Record("Cmds_RegIoClosePort");
  gCbClosePort = cb;
}
EXPORT void Cmds_RegIoWriteData(PrtCmdsCbWriteData cb) {
  Record("Cmds_RegIoWriteData");
  gCbWriteData = cb;
}
EXPORT void Cmds_RegIoReadData(PrtCmdsCbReadData cb) {
  Record("Cmds_RegIoReadData");
  gCbReadData = cb;
}
EXPORT void Cmds_RegIoReadBuf() {}
EXPORT void Cmds_RegIoReadDataEOF() {}
EXPORT void Cmds_RegIoReadBufEOF() {}

// The plug-in's own port path goes through the program's callbacks, as a real one would.
EXPORT int32_t Cmds_IsPortOpen() {
  Record("Cmds_IsPortOpen");
  return gCbIsPortOpen ? gCbIsPortOpen() : 0;
}
EXPORT int32_t Cmds_OpenPort(int32_t* state) {
  Record("Cmds_OpenPort(" + std::to_string(*state) + ")");
  return gCbOpenPort ? gCbOpenPort(state) : 0;
}
EXPORT int32_t Cmds_ClosePort(int32_t* state) {
  Record("Cmds_ClosePort(" + std::to_string(*state) + ")");
  return gCbClosePort ? gCbClosePort(state) : 0;
}
EXPORT int32_t Cmds_WriteData(const uint8_t* bytes, int32_t count) {
  Record("Cmds_WriteData(" + Hex(bytes, count) + ")");
  return gCbWriteData ? gCbWriteData(bytes, count) : 0;
}
EXPORT int32_t Cmds_ReadData(uint8_t* buffer, int32_t length, uint32_t* received) {
  Record("Cmds_ReadData(" + std::to_string(length) + ")");
  return gCbReadData ? gCbReadData(buffer, length, received) : 0;
}
EXPORT void Cmds_ReadBuf() {}
EXPORT void Cmds_ReadDataEOF() {}
EXPORT void Cmds_ReadBufEOF() {}

// Answers the block "fl.block" (hex bytes) with the length "fl.len" (default: the block's size), and
// "fl.ok" (default 1) as its result.
EXPORT uint8_t Cmds_PrtDown_FontLib_font_download(const PrtCmdsChar* path, PrtCmdsChar* out, int32_t* number,
                                                  uint8_t* block, int32_t* blockLength) {
  Record("Cmds_PrtDown_FontLib_font_download(" + Utf8(path) + ") number=" + std::to_string(*number) +
         " len=" + std::to_string(*blockLength));
  const std::vector<uint8_t> bytes = FromHex(Script("fl.block"));
  for (size_t i = 0; i < bytes.size() && i < PRTCMDS_BLOCK_BYTES; ++i) block[i] = bytes[i];
  const std::string len = Script("fl.len");
  *blockLength = len.empty() ? static_cast<int32_t>(bytes.size()) : std::atoi(len.c_str());
  *number = 7;
  Answer(out, "fl-text");
  // "fl.ok" 0: the plug-in refuses to start the download.
  return static_cast<uint8_t>(std::atoi(Script("fl.ok", "1").c_str()));
}

EXPORT uint8_t Cmds_PrtDown_FontLib_font_download__Stop(const PrtCmdsChar* handle) {
  Record("Cmds_PrtDown_FontLib_font_download__Stop(" + Utf8(handle) + ")");
  return 1;
}

EXPORT void Cmds_RegCommunicationED(PrtCmdsCbCommEvent cb) {
  Record("Cmds_RegCommunicationED");
  gCbCommEvent = cb;
}

#endif
