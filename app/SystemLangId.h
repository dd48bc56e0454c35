#pragma once
// The Windows language identifier (LANGID) that stands for the system's language, and the folding
// of regional variants onto the ids that have language files.
#include <QLocale>
#include <cstdint>

// The LANGID of a locale: the language's primary id with the sub-language of its territory where
// Windows has one, else the language's default sub-language. The "C" locale and languages without
// a Windows id give 0x0409 (English, United States), which is what Windows reports for them.
uint16_t WindowsLangIdFromLocale(const QLocale& locale);
// WindowsLangIdFromLocale(QLocale::system()).
uint16_t SystemDefaultLangId();
// 0x0C04 and 0x1404 -> 0x0404; Spanish with sub-languages 1 to 20 -> 0x040A; 0x0816 -> 0x0416;
// every other id unchanged.
uint16_t MapSystemLangId(uint16_t langId);
