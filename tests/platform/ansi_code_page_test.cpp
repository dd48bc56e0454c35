/*
 * Checks how the system ANSI code page is picked from environment variables and how text converts
 * between QString and bytes in a given page. Tests that ask for the system page set the variables
 * first and query afterwards, many times in one process, so the lookup has to follow the current
 * environment rather than a value kept from the first call. Conversions that name their page do
 * not depend on the locale.
 */
#include <gtest/gtest.h>

#include "common/ScopedEnv.h"
#include "platform/AnsiCodePage.h"

using namespace plat;

TEST(AnsiCodePage, CodePageFollowsTheLocaleVariables) {
  struct Case {
    const char* lcAll;
    const char* lang;
    int expected;
  } cases[] = {
      {"zh_CN.UTF-8", "", 936}, {"zh_TW.UTF-8", "", 950},  {"zh_HK", "", 950},
      {"ja_JP.UTF-8", "", 932}, {"ko_KR.UTF-8", "", 949},  {"ru_RU.UTF-8", "", 1251},
      {"uk_UA", "", 1251},      {"sr_RS@latin", "", 1252}, {"de_DE.UTF-8", "", 1252},
      {"C", "", 1252},          {"", "ja_JP.UTF-8", 932},  {"", "", 1252},
  };
  // Blanked, as is LC_CTYPE, so that settings of the machine running the tests cannot decide the
  // result.
  ScopedEnv noOverride("GEMESOK_ANSI_CP", "");
  ScopedEnv ctype("LC_CTYPE", "");
  for (const Case& c : cases) {
    ScopedEnv all("LC_ALL", c.lcAll);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(SystemAnsiCodePage(), c.expected) << c.lcAll << " / " << c.lang;
  }
}

// With LC_ALL empty, LC_CTYPE gives Korean 949 although LANG says Japanese; the LC_ALL set next
// turns the answer to 936.
TEST(AnsiCodePage, LcAllOutranksLcCtypeOutranksLang) {
  ScopedEnv noOverride("GEMESOK_ANSI_CP", "");
  ScopedEnv all("LC_ALL", "");
  ScopedEnv ctype("LC_CTYPE", "ko_KR.UTF-8");
  ScopedEnv lang("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(SystemAnsiCodePage(), 949);
  ScopedEnv all2("LC_ALL", "zh_CN.UTF-8");
  EXPECT_EQ(SystemAnsiCodePage(), 936);
}

TEST(AnsiCodePage, OverrideWins) {
  ScopedEnv all("LC_ALL", "zh_CN.UTF-8");
  ScopedEnv cp("GEMESOK_ANSI_CP", "1251");
  EXPECT_EQ(SystemAnsiCodePage(), 1251);
}

// 中 is D6 D0 in 936 but A4 A4 in 950, so a conversion that ignored the page number would fail.
TEST(AnsiCodePage, ConvertsBothWaysInTheNamedCodePages) {
  struct Case {
    int cp;
    const char* utf8;
    QByteArray ansi;
  } cases[] = {
      {936, "中文", QByteArray("\xD6\xD0\xCE\xC4")},
      {932, "日本", QByteArray("\x93\xFA\x96\x7B")},
      {949, "한", QByteArray("\xC7\xD1")},
      {950, "中", QByteArray("\xA4\xA4")},
      {1251, "Привет", QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2")},
      {1252, "café €", QByteArray("caf\xE9 \x80")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToAnsi(QString::fromUtf8(c.utf8), c.cp), c.ansi) << c.cp;
    EXPECT_EQ(FromAnsi(c.ansi, c.cp), QString::fromUtf8(c.utf8)) << c.cp;
  }
}

// No page is passed here, so the 936 of the override decides.
TEST(AnsiCodePage, CodePageZeroMeansTheSystemOne) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  EXPECT_EQ(ToAnsi(QString::fromUtf8("中")), QByteArray("\xD6\xD0"));
  EXPECT_EQ(FromAnsi(QByteArray("\xD6\xD0")), QString::fromUtf8("中"));
}

TEST(AnsiCodePage, UnmappableAndInvalidInputIsReplacedNotLost) {
  EXPECT_EQ(ToAnsi(QString::fromUtf8("a中b"), 1252), QByteArray("a?b"));
  EXPECT_EQ(ToAnsi(QString::fromUtf8("a😀b"), 1252), QByteArray("a?b")) << "a surrogate pair is one character";
  // The literal is split because \xFFb would be read as one hex escape that takes in the b.
  EXPECT_EQ(FromAnsi(QByteArray("a\xFF"
                                "b"),
                     936),
            QString::fromUtf8("a\uFFFDb"));
  EXPECT_EQ(FromAnsi(QByteArray("ab\xD6"), 936), QString::fromUtf8("ab\uFFFD")) << "a lead byte at the end";
}

TEST(AnsiCodePage, SupportedCodePages) {
  for (int cp : {437, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258})
    EXPECT_TRUE(CodePageSupported(cp)) << cp;
  EXPECT_FALSE(CodePageSupported(0));
  EXPECT_FALSE(CodePageSupported(12345));
}
