// A language plug-in for the tests: answers "P:" + key (or nothing, or an over-long text, as the test
// asks) and keeps a log of every call that the test reads back through its own handle.
#include <cstdint>
#include <string>

#include "app/PrtLangDll.h"

namespace {

std::string gLog;
int gMode = 0;

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += *text < 0x80 ? char(*text) : '?';
  return out;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void TestLangPlugin_SetMode(int mode) {
  gMode = mode;
}
__attribute__((visibility("default"))) const char* TestLangPlugin_Log() {
  return gLog.c_str();
}

__attribute__((visibility("default"))) void LangInit() {
  gLog += "init\n";
}
__attribute__((visibility("default"))) void LangUnInit() {
  gLog += "uninit\n";
}
__attribute__((visibility("default"))) void LangSetLanguageID(const char16_t* id) {
  gLog += "id:" + Narrow(id) + "\n";
}
__attribute__((visibility("default"))) void LangSetLanguageFN_FullName(const char16_t* fullName) {
  gLog += "fn:" + Narrow(fullName) + "\n";
}

#ifndef TEST_LANG_PLUGIN_NO_READINI
__attribute__((visibility("default"))) void LangReadIni(const char16_t* fileName, const char16_t* section,
                                                        const char16_t* key, char16_t* out, int32_t size) {
  gLog += "read:" + Narrow(fileName) + "|" + Narrow(section) + "|" + Narrow(key) + "|" +
          std::to_string(size) + "\n";
  if (gMode == 1) return;  // leaves the zeroed buffer: an empty answer
  if (gMode == 2) {        // fills every character, with no terminator
    for (int32_t i = 0; i < size; ++i) out[i] = u'x';
    return;
  }
  std::u16string text = u"P:";
  for (const char16_t* k = key; *k; ++k) text += *k;
  int32_t i = 0;
  for (; i < size - 1 && i < int32_t(text.size()); ++i) out[i] = text[i];
  out[i] = 0;
}
#endif
}
