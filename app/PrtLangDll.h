#pragma once
// The entry points of the optional language plug-in "PrtDll/PrtLangDll.so" beside the program. Every
// text crosses as a zero-terminated UTF-16 text; no entry returns anything the program uses. A
// plug-in exports any of them with C linkage; a missing entry is simply not called.
#include <cstdint>

extern "C" {
// Once, right after the library is loaded.
using TPrtLangInit = void (*)();
// Before the library is unloaded.
using TPrtLangUnInit = void (*)();
// The current language id, e.g. u"1033".
using TPrtLangSetLanguageID = void (*)(const char16_t* languageId);
// The full path of the current language's file, only when that file exists.
using TPrtLangSetLanguageFN_FullName = void (*)(const char16_t* fullName);
// fileName is the master file name, section the current language id, key a buffer of `size`
// characters; the text goes into `out` (size characters, at most size - 1 of them used).
using TPrtLangReadIni = void (*)(const char16_t* fileName, const char16_t* section, const char16_t* key,
                                 char16_t* out, int32_t size);
}

inline constexpr const char* kPrtLangDllRelPath = "PrtDll/PrtLangDll.so";
