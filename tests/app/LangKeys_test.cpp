/*
 * Pins down the table of preloaded language keys: its size, its order, the way in which a family
 * of keys is read, and the lookup by name. The counts are tied together, so adding, removing or
 * moving a key means changing several numbers here. Other code walks the table by casting 0 to
 * kLangKeyCount - 1 to TLangKey, which these tests do as well.
 */
#include "app/LangKeys.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

// Counts the keys that match the pattern and checks the way of those only; a wrong way is reported
// but still counted, so size and way fail separately.
int CountMatching(const QString& pattern, TLangKeyWay way) {
  const QRegularExpression re(pattern);
  int n = 0;
  for (int i = 0; i < kLangKeyCount; ++i) {
    const auto& info = LangKeyInfo(TLangKey(i));
    if (re.match(QString::fromLatin1(info.key)).hasMatch()) {
      EXPECT_EQ(info.way, way) << info.key;
      ++n;
    }
  }
  return n;
}

TEST(LangKeys, FamiliesHaveTheirSizesAndWays) {
  ASSERT_EQ(kLangKeyCount, 722);
  const QStringList& keys = PreloadedLangKeys();
  ASSERT_EQ(keys.size(), 722);
  QSet<QString> lower;
  for (const QString& k : keys) lower.insert(k.toLower());
  // A set drops duplicates, so two keys differing only in case would make it smaller than 722.
  EXPECT_EQ(lower.size(), 722) << "keys compare without regard to case in the files";

  EXPECT_EQ(CountMatching("^Lang_All_0001\\d{4}_\\d{2}$", TLangKeyWay::Plugin), 49);
  EXPECT_EQ(CountMatching("^Lang_All_0021\\d{4}_\\d{2}$", TLangKeyWay::Plugin), 546);
  EXPECT_EQ(CountMatching("^FrameRfidTest_", TLangKeyWay::Plugin), 5);
  EXPECT_EQ(CountMatching("^Lang_Word_", TLangKeyWay::File), 87);
  EXPECT_EQ(CountMatching("^Lang_gemesok_0001000[1-6]_11$", TLangKeyWay::File), 6);
  EXPECT_EQ(CountMatching("^Lang_gemesok_0001(000[7-9]|001[0-2])_11$", TLangKeyWay::Plugin), 6);
  // The plug-in families add up to this: 49 + 546 + 5 + 6 = 606.
  EXPECT_EQ(PluginCapableLangKeys().size(), 606);
}

TEST(LangKeys, MessageTitlesComeFirstAndNumberedTextsLast) {
  const QStringList& keys = PreloadedLangKeys();
  EXPECT_EQ(keys.mid(0, 6), (QStringList{"_MSG_Title_Message", "_MSG_Title_Error", "_MSG_Title_Warn",
                                         "_Err_OpenPort", "_OK", "_Cancel"}));
  // The two Lang_All families hold 49 + 546 = 595 keys and close the table, so they start at index
  // 127.
  EXPECT_EQ(keys[722 - 595], "Lang_All_00010001_11");
  EXPECT_EQ(keys.last(), "Lang_All_00210355_11");
  // Spot checks of the index: sub-index runs and single sub-indices.
  for (const char* k : {"Lang_All_00010026_33", "Lang_All_00210080_76", "Lang_All_00210167_71",
                        "Lang_All_00210207_16", "Lang_All_00210208_16", "Lang_All_00210239_12",
                        "Lang_All_00210258_15", "Lang_All_00210171_21", "Lang_All_00210215_14"})
    EXPECT_TRUE(keys.contains(k)) << k;
  for (const char* k : {"Lang_All_00010016_11", "Lang_All_00210167_11", "Lang_All_00210207_11",
                        "Lang_All_00210171_14", "Lang_All_00210179_11", "Lang_All_00210314_11"})
    EXPECT_FALSE(keys.contains(k)) << k;
}

TEST(LangKeys, LookupIgnoresCase) {
  ASSERT_TRUE(FindLangKey("lang_word_success").has_value());
  EXPECT_EQ(*FindLangKey("lang_word_success"), TLangKey::Lang_Word_Success);
  EXPECT_EQ(LangKeyName(TLangKey::MSG_Title_Error), "_MSG_Title_Error");
  EXPECT_FALSE(FindLangKey("cbbLanguageList").has_value());
}

}  // namespace
