/*
 * Derives a Windows language identifier from a Qt locale by table lookup: the language gives the
 * primary id and a fallback sub-language, the territory may replace that sub-language, and the
 * script settles Chinese when no territory row matched. Folding regional variants is a separate
 * step that the lookup does not apply, so a caller that needs a folded id passes the result
 * through MapSystemLangId.
 */
#include "app/SystemLangId.h"

#include <QHash>
#include <utility>

namespace {

// The sub-language sits above the ten bits of the primary id: primary 0x09 with sub 1 gives
// 0x0409. A primary of 0x400 or more would spill into the sub-language, and a sub above 63 would
// lose its top bits in the cast.
constexpr uint16_t MakeLangId(uint16_t primary, uint16_t sub) {
  return uint16_t((sub << 10) | primary);
}

// Primary language id and its default sub-language.
struct PrimaryLang {
  QLocale::Language language;
  uint16_t primary;
  // Used when the territory has no row of its own: Spanish falls back to 0x0C0A and Chinese to
  // 0x0804.
  uint16_t defaultSub;
};

// One row per language, since the lookup keeps the last match. A language without a row comes out
// as 0x0409 whatever its territory.
constexpr PrimaryLang kPrimary[] = {
    {QLocale::Arabic, 0x01, 1},     {QLocale::Bulgarian, 0x02, 1},
    {QLocale::Catalan, 0x03, 1},    {QLocale::Chinese, 0x04, 2},
    {QLocale::Czech, 0x05, 1},      {QLocale::Danish, 0x06, 1},
    {QLocale::German, 0x07, 1},     {QLocale::Greek, 0x08, 1},
    {QLocale::English, 0x09, 1},    {QLocale::Spanish, 0x0A, 3},
    {QLocale::Finnish, 0x0B, 1},    {QLocale::French, 0x0C, 1},
    {QLocale::Hebrew, 0x0D, 1},     {QLocale::Hungarian, 0x0E, 1},
    {QLocale::Icelandic, 0x0F, 1},  {QLocale::Italian, 0x10, 1},
    {QLocale::Japanese, 0x11, 1},   {QLocale::Korean, 0x12, 1},
    {QLocale::Dutch, 0x13, 1},      {QLocale::NorwegianBokmal, 0x14, 1},
    {QLocale::Polish, 0x15, 1},     {QLocale::Portuguese, 0x16, 1},
    {QLocale::Romanian, 0x18, 1},   {QLocale::Russian, 0x19, 1},
    {QLocale::Croatian, 0x1A, 1},   {QLocale::Slovak, 0x1B, 1},
    {QLocale::Albanian, 0x1C, 1},   {QLocale::Swedish, 0x1D, 1},
    {QLocale::Thai, 0x1E, 1},       {QLocale::Turkish, 0x1F, 1},
    {QLocale::Urdu, 0x20, 1},       {QLocale::Indonesian, 0x21, 1},
    {QLocale::Ukrainian, 0x22, 1},  {QLocale::Belarusian, 0x23, 1},
    {QLocale::Slovenian, 0x24, 1},  {QLocale::Estonian, 0x25, 1},
    {QLocale::Latvian, 0x26, 1},    {QLocale::Lithuanian, 0x27, 1},
    {QLocale::Persian, 0x29, 1},    {QLocale::Vietnamese, 0x2A, 1},
    {QLocale::Armenian, 0x2B, 1},   {QLocale::Basque, 0x2D, 1},
    {QLocale::Macedonian, 0x2F, 1}, {QLocale::Afrikaans, 0x36, 1},
    {QLocale::Georgian, 0x37, 1},   {QLocale::Hindi, 0x39, 1},
    {QLocale::Malay, 0x3E, 1},      {QLocale::Kazakh, 0x3F, 1},
    {QLocale::Swahili, 0x41, 1},    {QLocale::Uzbek, 0x43, 1},
    {QLocale::Bengali, 0x45, 1},    {QLocale::Tamil, 0x49, 1},
    {QLocale::Mongolian, 0x50, 1},  {QLocale::Galician, 0x56, 1},
    {QLocale::Filipino, 0x64, 1},
};

// Territories with a sub-language of their own, per primary language.
struct TerritoryLang {
  // Joins to PrimaryLang by number. It is part of the match because a territory can occur under
  // several languages: Switzerland is sub 2 for 0x07 but 4 for 0x0C.
  uint16_t primary;
  QLocale::Territory territory;
  uint16_t sub;
};

constexpr TerritoryLang kTerritories[] = {
    {0x04, QLocale::Taiwan, 1},
    {0x04, QLocale::China, 2},
    {0x04, QLocale::HongKong, 3},
    {0x04, QLocale::Singapore, 4},
    {0x04, QLocale::Macao, 5},
    {0x07, QLocale::Switzerland, 2},
    {0x07, QLocale::Austria, 3},
    {0x07, QLocale::Luxembourg, 4},
    {0x07, QLocale::Liechtenstein, 5},
    {0x09, QLocale::UnitedStates, 1},
    {0x09, QLocale::UnitedKingdom, 2},
    {0x09, QLocale::Australia, 3},
    {0x09, QLocale::Canada, 4},
    {0x09, QLocale::NewZealand, 5},
    {0x09, QLocale::Ireland, 6},
    {0x09, QLocale::SouthAfrica, 7},
    {0x09, QLocale::Jamaica, 8},
    {0x09, QLocale::Belize, 10},
    {0x09, QLocale::TrinidadAndTobago, 11},
    {0x09, QLocale::Zimbabwe, 12},
    {0x09, QLocale::Philippines, 13},
    {0x09, QLocale::India, 16},
    {0x09, QLocale::Malaysia, 17},
    {0x09, QLocale::Singapore, 18},
    {0x0A, QLocale::Mexico, 2},
    {0x0A, QLocale::Spain, 3},
    {0x0A, QLocale::Guatemala, 4},
    {0x0A, QLocale::CostaRica, 5},
    {0x0A, QLocale::Panama, 6},
    {0x0A, QLocale::DominicanRepublic, 7},
    {0x0A, QLocale::Venezuela, 8},
    {0x0A, QLocale::Colombia, 9},
    {0x0A, QLocale::Peru, 10},
    {0x0A, QLocale::Argentina, 11},
    {0x0A, QLocale::Ecuador, 12},
    {0x0A, QLocale::Chile, 13},
    {0x0A, QLocale::Uruguay, 14},
    {0x0A, QLocale::Paraguay, 15},
    {0x0A, QLocale::Bolivia, 16},
    {0x0A, QLocale::ElSalvador, 17},
    {0x0A, QLocale::Honduras, 18},
    {0x0A, QLocale::Nicaragua, 19},
    {0x0A, QLocale::PuertoRico, 20},
    {0x0A, QLocale::UnitedStates, 21},
    {0x0C, QLocale::France, 1},
    {0x0C, QLocale::Belgium, 2},
    {0x0C, QLocale::Canada, 3},
    {0x0C, QLocale::Switzerland, 4},
    {0x0C, QLocale::Luxembourg, 5},
    {0x0C, QLocale::Monaco, 6},
    {0x10, QLocale::Switzerland, 2},
    {0x13, QLocale::Belgium, 2},
    {0x16, QLocale::Brazil, 1},
    {0x16, QLocale::Portugal, 2},
    {0x1D, QLocale::Finland, 2},
    {0x3E, QLocale::Brunei, 2},
};

}  // namespace

uint16_t WindowsLangIdFromLocale(const QLocale& locale) {
  constexpr uint16_t kEnglishUs = 0x0409;
  const PrimaryLang* lang = nullptr;
  for (const auto& p : kPrimary)
    if (p.language == locale.language()) lang = &p;
  if (!lang) return kEnglishUs;
  uint16_t sub = lang->defaultSub;
  // Kept apart from sub, which cannot tell a match from the default: China's row gives 2, the same
  // as the Chinese default, yet it must stop the script rule below from changing it.
  bool territoryFound = false;
  // German in Austria finds sub 3 and gives 0x0C07; German in Italy finds no row and stays 0x0407.
  for (const auto& t : kTerritories) {
    if (t.primary == lang->primary && t.territory == locale.territory()) {
      sub = t.sub;
      territoryFound = true;
    }
  }
  // Chinese written in traditional characters without a known territory is the Taiwan variant.
  if (!territoryFound && lang->primary == 0x04 && locale.script() == QLocale::TraditionalChineseScript)
    sub = 1;
  return MakeLangId(lang->primary, sub);
}

uint16_t SystemDefaultLangId() {
  return WindowsLangIdFromLocale(QLocale::system());
}

uint16_t MapSystemLangId(uint16_t langId) {
  // Sub-languages 3 and 5 of Chinese, Hong Kong and Macao in the table above, join Taiwan's id.
  // Singapore's 0x1004 passes through unchanged.
  if (langId == 0x0C04 || langId == 0x1404) return 0x0404;
  const uint16_t primary = langId & 0x3FF;
  const uint16_t sub = langId >> 10;
  // Spain's 0x0C0A becomes 0x040A, an id the lookup above never yields itself. Sub 21, Spanish in
  // the United States, lies outside the range and stays 0x540A.
  if (primary == 0x0A && sub >= 1 && sub <= 20) return 0x040A;
  // Portuguese of Portugal takes the id of Brazil.
  if (langId == 0x0816) return 0x0416;
  return langId;
}
