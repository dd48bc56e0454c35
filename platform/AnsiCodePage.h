#pragma once
// The "ANSI" code page that Windows would use for this system's locale, and the one converter that
// every ANSI helper goes through (iconv). GEMESOK_ANSI_CP overrides the code page (tests).
#include <QByteArray>
#include <QString>

namespace plat {

// 936, 950, 932, 949, 1251 or 1252 (or the override); read at each call.
int SystemAnsiCodePage();
// codePage 0 means SystemAnsiCodePage(). Unmappable characters become '?'.
QByteArray ToAnsi(const QString& text, int codePage = 0);
// Invalid bytes become U+FFFD.
QString FromAnsi(const QByteArray& bytes, int codePage = 0);
// Any code page iconv knows by its Windows number (CP437, 1250..1258, 932, 936, 949, 950, ...).
bool CodePageSupported(int codePage);

}  // namespace plat
