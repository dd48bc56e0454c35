// The command-language list and the code-page tables and combos.
#include <gtest/gtest.h>

#include "printer/FtnCatalogue.h"
#include "printer/SettingVocabTables.h"
#include "tests/printer/VocabFake.h"

namespace {

// The user setting that switches the automatic entry on. It has to match the key FillProtocolList
// reads, or the rows that store 1 would behave as if nothing were stored.
const QString kAutoSetting = "ProtocolType_Auto_Support_Para1|ProtocolType_Auto_Support";

// One row of the command-language test. The canonical and the shown model name are separate fields
// because the filler uses them for different decisions.
struct ProtocolCase {
  const char* what;
  const char* model;
  const char* shown;
  int generation;
  QSet<QString> features;
  // An empty string stands for no stored setting, which differs from a stored 2: with the shown
  // name fX8 the first gives the marked entry and the second does not.
  const char* autoSetting;
  QStringList expected;
};

// Form entries come first and extras follow, as in ZPL and then AUTO*. The numbers depend on the
// model too: generation 1 has ZPL 1, EPL 2 and DPL 3, while the legacy gG5X has ZPL 2, EPL 3 and
// DPL 4. An empty model gets the generation 1 numbers.
TEST(SettingVocabProtocol, Forms) {
  const QString optional = FTNNo_ProtocolType_Auto_Support__01_IsY;
  const ProtocolCase cases[] = {
      {"default form", "tQ1V", "tQ1V", 2, {}, "", {"AUTO=AUTO", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"form 1", "tQ1V", "tQ1V", 2, {FTNNo_ZljType1}, "", {"TSPL=TSPL", "EPL=EPL", "ZPL=ZPL"}},
      {"form 1 wins over form 2",
       "tQ1V",
       "tQ1V",
       2,
       {FTNNo_ZljType1, FTNNo_ZljType2},
       "",
       {"TSPL=TSPL", "EPL=EPL", "ZPL=ZPL"}},
      {"form 2", "tQ1V", "tQ1V", 2, {FTNNo_ZljType2}, "", {"ZPL=ZPL"}},
      {"form 1, numbers", "tQ1V", "tQ1V", 1, {FTNNo_ZljType1}, "", {"4=TSPL", "2=EPL", "1=ZPL"}},
      {"no default form", "tQ1V", "tQ1V", 2, {FTNNo_ZljType_UseDefTypeIsN}, "", {}},
      // The automatic entry that the user switches on: shown marked, only while switched on.
      {"optional auto, off", "tQ1V", "tQ1V", 2, {optional}, "", {"ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"optional auto, 2", "tQ1V", "tQ1V", 2, {optional}, "2", {"ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"optional auto, on",
       "tQ1V",
       "tQ1V",
       2,
       {optional},
       "1",
       {"AUTO=AUTO*", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      // The shown name fX8 counts as switched on while nothing is stored; the canonical name does not.
      {"fX8 shown, legacy canonical",
       "gG5X",
       "fX8",
       2,
       {optional},
       "",
       {"0=AUTO*", "2=ZPL", "4=DPL", "3=EPL"}},
      {"fX8 shown", "tQ1V", "fX8", 2, {optional}, "", {"AUTO=AUTO*", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"fX8 shown, stored off", "tQ1V", "fX8", 2, {optional}, "2", {"ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"fX8 canonical only", "fX8", "Other", 2, {optional}, "", {"ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      // Generation 1 adds a plain automatic entry, so it can show two.
      {"generation 1", "tQ1V", "tQ1V", 1, {}, "", {"0=AUTO", "0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
      {"generation 1, optional on",
       "tQ1V",
       "tQ1V",
       1,
       {optional},
       "1",
       {"0=AUTO*", "0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
      {"generation 1, optional off",
       "tQ1V",
       "tQ1V",
       1,
       {optional},
       "",
       {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
      {"generation 1, no marked auto", "qW9J", "qW9J", 1, {}, "", {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
      {"generation 2, qW9J", "qW9J", "qW9J", 2, {}, "", {"AUTO=AUTO", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      // The two legacy models without a default form get TSPL and ZPL as extras.
      {"qG550 Plus", "qG550 Plus", "qG550 Plus", 2, {}, "", {"1=TSPL", "2=ZPL"}},
      {"VF828 generation 0", "VF828", "VF828", 0, {}, "", {"1=TSPL", "2=ZPL"}},
      {"gG5X", "gG5X", "gG5X", 2, {}, "", {"0=AUTO", "2=ZPL", "4=DPL", "3=EPL"}},
      {"empty model", "", "", 0, {}, "", {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
      // Extras: EPL and DPL carry their word in every dialect.
      {"extras",
       "tQ1V",
       "tQ1V",
       1,
       {FTNNo_ZljType_UseDefTypeIsN, FTNNo_Zlj_Auto_GetAndSetIsY, FTNNo_Zlj_Tspl_GetAndSetIsY,
        FTNNo_Zlj_Epl_GetAndSetIsY, FTNNo_Zlj_Zpl_GetAndSetIsY, FTNNo_Zlj_Dpl_GetAndSetIsY},
       "",
       {"0=AUTO", "4=TSPL", "EPL=EPL", "1=ZPL", "DPL=DPL"}},
      {"extra auto, optional off",
       "tQ1V",
       "tQ1V",
       2,
       {FTNNo_ZljType2, FTNNo_Zlj_Auto_GetAndSetIsY, optional},
       "",
       {"ZPL=ZPL"}},
      {"extra auto, optional on",
       "tQ1V",
       "tQ1V",
       2,
       {FTNNo_ZljType2, FTNNo_Zlj_Auto_GetAndSetIsY, optional},
       "1",
       {"ZPL=ZPL", "AUTO=AUTO*"}},
      // An extra language the list already shows is not added again.
      {"extras already shown",
       "tQ1V",
       "tQ1V",
       2,
       {FTNNo_ZljType1, FTNNo_Zlj_Tspl_GetAndSetIsY, FTNNo_Zlj_Epl_GetAndSetIsY, FTNNo_Zlj_Zpl_GetAndSetIsY,
        FTNNo_Zlj_Dpl_GetAndSetIsY},
       "",
       {"TSPL=TSPL", "EPL=EPL", "ZPL=ZPL", "DPL=DPL"}},
      {"extra auto beside the default's",
       "tQ1V",
       "tQ1V",
       2,
       {FTNNo_Zlj_Auto_GetAndSetIsY},
       "",
       {"AUTO=AUTO", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"marked auto counts as auto",
       "tQ1V",
       "tQ1V",
       2,
       {FTNNo_Zlj_Auto_GetAndSetIsY, optional},
       "1",
       {"AUTO=AUTO*", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
      {"plain auto of generation 1 counts too",
       "qW9J",
       "qW9J",
       1,
       {FTNNo_Zlj_Auto_GetAndSetIsY, optional},
       "1",
       {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
      {"numbered extra EPL beside the default's",
       "tQ1V",
       "tQ1V",
       1,
       {FTNNo_Zlj_Epl_GetAndSetIsY},
       "",
       {"0=AUTO", "0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
  };
  for (const ProtocolCase& c : cases) {
    TFakeVocab v;
    // Model and shown name are set one by one, since the fX8 rows need them to differ.
    v.Model = c.model;
    v.Shown = c.shown;
    v.Generation = c.generation;
    v.Features = c.features;
    // Stores the setting only when the row has one, so that the key is truly absent in the other
    // rows.
    if (*c.autoSetting) v.UserCfg[kAutoSetting] = c.autoSetting;
    EXPECT_EQ(Filled([&](QStringList* l) { v.FillProtocolList(l); }), c.expected)
        << c.what << " / " << c.model;
  }
}

// ---- code pages ----

TEST(SettingVocabCodePages, TableSizesAndKeys) {
  // The sizes guard against lost or doubled rows; the key lists below also fix the order, because
  // they are collected in table order and compared whole.
  EXPECT_EQ(CodePageTableA().size(), 43u);
  EXPECT_EQ(CodePageTableB().size(), 50u);
  EXPECT_EQ(CodePageTableC().size(), 123u);

  QList<int> keysB;
  for (const TCodePageRow& r : CodePageTableB()) keysB << r.key;
  QList<int> wantB;
  for (int k = 0; k <= 51; ++k)
    if (k != 3 && k != 20) wantB << k;
  EXPECT_EQ(keysB, wantB);

  QList<int> keysC;
  for (const TCodePageRow& r : CodePageTableC()) keysC << r.key;
  QList<int> wantC;
  // Three runs of keys make up the table: 106 from 0 to 105, 5 from 4996 to 5000 and 12 from 10000
  // to 10011, together 123.
  for (int k = 0; k <= 105; ++k) wantC << k;
  for (int k = 4996; k <= 5000; ++k) wantC << k;
  for (int k = 10000; k <= 10011; ++k) wantC << k;
  EXPECT_EQ(keysC, wantC);

  QList<int> keysA;
  for (const TCodePageRow& r : CodePageTableA()) keysA << r.key;
  // These keys have too many gaps for a loop, so all 43 are written out.
  EXPECT_EQ(keysA, QList<int>({1,  2,  3,  4,  5,  8,  9,  12, 14, 15, 16, 17, 19, 21, 22,
                               23, 24, 25, 36, 37, 38, 39, 40, 41, 42, 43, 44, 62, 63, 64,
                               65, 66, 67, 68, 69, 70, 73, 77, 82, 84, 85, 86, 87}));
}

// Finds an entry by comparing the whole part before the first equals sign, so key 1 does not match
// 10 or 10003. A key that is not listed gives an empty string, which fails against any sample.
QString EntryOf(const QStringList& list, int key) {
  for (const QString& e : list)
    if (e.section('=', 0, 0) == QString::number(key)) return e;
  return {};
}

// A family model on each generation, and a model outside the family; the texts are the printers'
// own and the same in every user-interface language.
TEST(SettingVocabCodePages, TablesByModelAndGeneration) {
  struct Case {
    const char* what;
    const char* model;
    int generation;
    int rows;
    // Samples pair a key with its full entry, spacing included, while the row count covers the
    // rest of the table. The same key can mean different pages: 40 is 8859-2 on generation 2 but
    // 1254 on generation 1.
    std::vector<std::pair<int, const char*>> samples;
  };
  const Case cases[] = {
      {"outside the family",
       "gG5X",
       2,
       43,
       {{1, "1=1 : U.S.A, Standard Europe : CP_437"},
        {5, "5=5 : 5 : P_755"},
        {25, "25=25 : Cyrillic #2, Russian : P_866"},
        {77, "77=77 : Thai Character Code 11,  TIS11 : CP_THAI11"},
        {87, "87=87 : 87 : CP_LATVIAN"}}},
      {"outside the family, generation 0", "X137", 0, 43, {{22, "22=22 : Canadian/French : P_863"}}},
      {"family, generation 2",
       "tQ1V",
       2,
       50,
       {{0, "0=0 : USA : COUNTRY_USA"},
        {1, "1=1 : British : COUNTRY_UK"},
        {35, "35=35 : British : COUNTRY_UK"},
        {40, "40=40 : 8859-2 : CP_ISO8859_2"},
        {51, "51=51 : UTF-16LE : CP_UTF16L"}}},
      {"family, generation 1",
       "pM0",
       1,
       123,
       {{0, "0=0 : INVALID : CP_INVALID"},
        {28, "28=28 : CP869 2 : CP_869"},
        {40, "40=40 : 1254 : CP_1254"},
        {57, "57=57 : 3845 : CP_3845"},
        {71, "71=71 : 8859_10 : CP_ISO8859_10"},
        {75, "75=75 : TCVN3_C: CP_TCVN3_C"},
        {77, "77=77 : THAI11: CP_THAI11"},
        {78, "78=78 : THAI13 : CP_THAI13"},
        {5000, "5000=5000 : USER_DEFINED : CP_USER_DEFINED"},
        {10003, "10003=10003 : GB18030 : CP_GB13000"},
        {10011, "10011=10011 : 949 : CP_EUC"}}},
      {"empty model, generation 1", "", 1, 123, {{1, "1=1 : CP437 : CP_437"}}},
  };
  // Runs every case in English and in Simplified Chinese against the same expected texts, so a
  // translated entry would fail.
  for (const char* lang : {"1033", "2052"}) {
    for (const Case& c : cases) {
      TFakeVocab v;
      v.WithModel(c.model);
      v.Generation = c.generation;
      v.Lang = lang;
      const QStringList list = Filled([&](QStringList* l) { v.FillCodePageTable(l); });
      EXPECT_EQ(list.size(), c.rows) << c.what << " " << lang;
      for (const auto& [key, entry] : c.samples)
        EXPECT_EQ(EntryOf(list, key), entry) << c.what << " " << lang;
    }
  }
}

// A family model with generation 0 has no table of its own, and the filler must then leave the
// list as it is. Clearing would give 0 rows and appending could give more than 50.
TEST(SettingVocabCodePages, FamilyModelOfUnknownGenerationKeepsTheList) {
  TFakeVocab v;
  v.WithModel("J10");
  v.Generation = 2;
  // One list is kept across both calls, because the second call is judged by what it leaves of the
  // first.
  QStringList list;
  v.FillCodePageTable(&list);
  // Stops here if the first fill went wrong, since the later checks mean nothing without the 50
  // rows.
  ASSERT_EQ(list.size(), 50);
  v.Generation = 0;
  v.FillCodePageTable(&list);
  EXPECT_EQ(list.size(), 50);
  EXPECT_EQ(list.first(), "0=0 : USA : COUNTRY_USA");
}

// Ties the two family lists together: the code-page list is the print-mode list plus pM0 and J10,
// hence 52 names against 50. A model added to one list only breaks this test.
TEST(SettingVocabCodePages, FamilyLists) {
  const auto count = [](const QString& list, bool empty) {
    int n = 0;
    // Drops the outer character at each end, then splits with empty parts kept, so empty entries
    // inside the list can be counted. The comparison adds 1 for each part of the wanted kind.
    for (const QString& m : list.mid(1, list.size() - 2).split(',')) n += (m.isEmpty() == empty);
    return n;
  };
  EXPECT_EQ(count(CodePageFamilyModels, false), 52);
  EXPECT_EQ(count(CodePageFamilyModels, true), 2);
  EXPECT_EQ(count(PrintModeFamilyModels, false), 50);
  QString less = CodePageFamilyModels;
  // Puts one comma back for each name removed, so that its neighbours stay separate entries. The
  // final comparison is of whole strings, so order and empty entries must agree too.
  less.replace(",pM0,", ",").replace(",J10,", ",");
  EXPECT_EQ(less, PrintModeFamilyModels);
}

}  // namespace
