/*
 * Builds three code-page tables from one shared row list by including it three times under
 * different macros, and formats their rows as display texts and key=text entries. It also supplies
 * two fixed lists of combo-box items. Tables and lists have static storage, so callers receive
 * views or references that stay valid and need no freeing.
 */
#include "printer/SettingVocabTables.h"

namespace {

// Each table picks its own rows out of the one .inc.
#define GEM_CODE_PAGE(table, key, label, constant, tight) GEM_ROW_##table(key, label, constant, tight)
// The table letter of a row is pasted onto GEM_ROW_, so a row of table A calls GEM_ROW_A. That
// name stands for GEM_KEEP, which emits an initializer with its trailing comma, or for GEM_SKIP,
// which emits nothing.
#define GEM_KEEP(key, label, constant, tight) {key, label, constant, tight},
#define GEM_SKIP(key, label, constant, tight)

#define GEM_ROW_A GEM_KEEP
#define GEM_ROW_B GEM_SKIP
#define GEM_ROW_C GEM_SKIP
constexpr TCodePageRow kTableA[] = {
#include "printer/SettingVocabCodePages.inc"
};
#undef GEM_ROW_A
#undef GEM_ROW_B
// A selector must be undefined before it gets a different meaning. GEM_ROW_C is still GEM_SKIP
// from the first pass, so only A and B change here.
#define GEM_ROW_A GEM_SKIP
#define GEM_ROW_B GEM_KEEP
constexpr TCodePageRow kTableB[] = {
#include "printer/SettingVocabCodePages.inc"
};
#undef GEM_ROW_B
#undef GEM_ROW_C
// GEM_ROW_A keeps its GEM_SKIP from the second pass.
#define GEM_ROW_B GEM_SKIP
#define GEM_ROW_C GEM_KEEP
constexpr TCodePageRow kTableC[] = {
#include "printer/SettingVocabCodePages.inc"
};
#undef GEM_ROW_A
#undef GEM_ROW_B
#undef GEM_ROW_C
#undef GEM_KEEP
#undef GEM_SKIP
#undef GEM_CODE_PAGE

}  // namespace

std::span<const TCodePageRow> CodePageTableA() {
  return kTableA;
}
std::span<const TCodePageRow> CodePageTableB() {
  return kTableB;
}
std::span<const TCodePageRow> CodePageTableC() {
  return kTableC;
}

// A row with key 5, label "x" and constant "Y" gives "5 : x : Y", or "5 : x: Y" when tight is set.
QString CodePageDisplayText(const TCodePageRow& row) {
  const QString key = QString::number(row.key);
  return key + QStringLiteral(" : ") + QString::fromUtf8(row.label) +
         (row.tight ? QStringLiteral(": ") : QStringLiteral(" : ")) + QString::fromUtf8(row.constant);
}

// The key appears on both sides: the row above gives "5=5 : x : Y".
QString CodePageEntry(const TCodePageRow& row) {
  return QString::number(row.key) + QLatin1Char('=') + CodePageDisplayText(row);
}

// The bracketed part cannot be derived from the name in every item: CP_GBK carries 936 and CP_BIG5
// carries 950. The list is built on the first call and shared afterwards.
const QStringList& TsplCodePageComboItems() {
  // "CP_ISO8859(8859-2)" lacks its "_2" as the printers' own list does.
  static const QStringList items = {
      "CP_437(437)",
      "CP_737(737)",
      "CP_850(850)",
      "CP_851(851)",
      "CP_852(852)",
      "CP_855(855)",
      "CP_857(857)",
      "CP_860(860)",
      "CP_861(861)",
      "CP_862(862)",
      "CP_863(863)",
      "CP_864(864)",
      "CP_865(865)",
      "CP_866(866)",
      "CP_869(869)",
      "CP_1250(1250)",
      "CP_1251(1251)",
      "CP_1252(1252)",
      "CP_1253(1253)",
      "CP_1254(1254)",
      "CP_1255(1255)",
      "CP_1256(1256)",
      "CP_1257(1257)",
      "CP_1258(1258)",
      "CP_ISO8859_1(8859-1)",
      "CP_ISO8859(8859-2)",
      "CP_ISO8859_3(8859-3)",
      "CP_ISO8859_4(8859-4)",
      "CP_ISO8859_5(8859-5)",
      "CP_ISO8859_6(8859-6)",
      "CP_ISO8859_7(8859-7)",
      "CP_ISO8859_8(8859-8)",
      "CP_ISO8859_9(8859-9)",
      "CP_ISO8859_10(8859-10)",
      "CP_ISO8859_15(8859-15)",
      "CP_GBK(936)",
      "CP_BIG5(950)",
      "CP_SHIFT_JIS(932)",
      "CP_EUC_KR(949)",
      "CP_UTF8(UTF-8)",
  };
  return items;
}

// The text before the brackets does not identify an item: "Latin", "Arabic" and "Cyrillic" each
// occur twice and differ only in the bracketed code, such as 850 and 1252 for "Latin".
const QStringList& ZplCharSetComboItems() {
  static const QStringList items = {
      "USA(USA)",
      "U.K.(BRI)",
      "German(GER)",
      "French(FRE)",
      "Denmark/Norway(DAN)",
      "Italy(ITA)",
      "Spain(SPA)",
      "Sweden/Finland(SWE)",
      "Swiss(SWI)",
      "Latin(850)",
      "Arabic(864)",
      "Cyrillic(866)",
      "Central and Eastern European Latin(1250)",
      "Cyrillic(1251)",
      "Latin(1252)",
      "Modern Greek(1253)",
      "Turkish(1254)",
      "Hebrew(1255)",
      "Arabic(1256)",
      "Vietnam(1258)",
      "Simplified Chinese GBK(936)",
      "Shift-JIS(932)",
  };
  return items;
}
