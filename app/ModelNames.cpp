/*
 * Supplies printer model names as fixed texts and groups them into lists. There are plain names,
 * aliases that each belong to a base model, and placeholders that differ from every plain name.
 * SelectAlias picks between alias, base and the caller's own text at run time; AliasPairs calls
 * the getters to build its table, so a text changed in a getter changes there too. ModelRangeNames
 * repeats its names as literals, so such a change has to be carried over to it by hand.
 */
#include "app/ModelNames.h"

// Every name here is a fixed text; a getter returns the same text on every call.

namespace {
// The digits only make the placeholders unique; no printer reports a name of this form.
constexpr const char* kPlaceholderFasafor = "672F372C539E95142C6498A0A9C190D0_Fasafor";
// In this form the readable name comes last, after an underscore; the last two constants put it
// first, with the digits in brackets. Compare the whole text, as the name has no fixed place in
// it.
constexpr const char* kPlaceholderbN2G = "55CF6EA730929F616615508340FBC1BF_bN2G";
constexpr const char* kPlaceholderDaziro = "2CC82D1296AE879DA8D06E0CD072ABD3_Daziro";
constexpr const char* kPlaceholderBIGAVON = "0F1F9CC7F9E6B9ACF2B555AF10AB183C_BIGAVON";
// Starts with the very text that ModelName_qG7969Z returns, so a prefix test would take one for
// the other, while a test for equality keeps them apart.
constexpr const char* kPlaceholderqG7969Z = "qG7969Z(AA9D78A38F8F555C1F76A1C4946C2E6B)";
constexpr const char* kPlaceholderWS6635 = "TIZEBU WS6635(B34DEA9F458647B33AAB41F08B6F6506)";

// Shared by the three SelectAliasModel_ getters, which differ only in their alias and base. The
// text argument matters for a single outcome, so callers that want the alias or the base can leave
// it out, as AliasPairs does.
QString SelectAlias(quint8 kind, const QString& text, const char* alias, const char* base) {
  // Starts at 0, the value that selects the alias; the choice below rests on flag after
  // SetCharValue and not on kind directly.
  quint8 flag = 0;
  SetCharValue(flag, kind);
  if (flag == 0) return QString::fromUtf8(alias);
  // The caller's text goes back unchanged, even when it is empty, and is not checked against the
  // known names.
  if (flag == 2) return text;
  // Any value other than 0 and 2 ends here, so 1 and 3 both give the base, for example "tQ1V" for
  // QMQ936.
  return QString::fromUtf8(base);
}
}  // namespace

// clang-format off
QString ModelName_NPG537() { return QStringLiteral("NP-G537"); }
// Compare with the returned text and not with the getter's name: an identifier cannot hold a
// hyphen or a space, so ModelName_NJG548 returns "NJG-548" and ModelName_ROKAKO_QW03 returns
// "ROKAKO QW03".
QString ModelName_C971() { return QStringLiteral("C971"); }
QString ModelName_W799() { return QStringLiteral("W799"); }
QString ModelName_KB1J() { return QStringLiteral("KB1J"); }
QString ModelName_Fafumen() { return QStringLiteral("Fafumen"); }
QString ModelName_Tilipo() { return QStringLiteral("Tilipo"); }
QString ModelName_sK3K() { return QStringLiteral("sK3K"); }
QString ModelName_gV6X() { return QStringLiteral("gV6X"); }
QString ModelName_gG5X() { return QStringLiteral("gG5X"); }
QString ModelName_Kinovu() { return QStringLiteral("Kinovu"); }
// A model of its own: "hB8B" without "Plus" is the base of four aliases below, so matching by
// prefix would mix them up.
QString ModelName_hB8BPlus() { return QStringLiteral("hB8B Plus"); }
QString ModelName_ROKAKO_QW03() { return QStringLiteral("ROKAKO QW03"); }
// Begins with the complete name "Rovosa", which another getter returns, so a prefix search has to
// try this longer one first.
QString ModelName_RovosaL() { return QStringLiteral("Rovosa-L"); }
QString ModelName_TX1M() { return QStringLiteral("TX1M"); }
QString ModelName_XP16() { return QStringLiteral("XP16"); }
QString ModelName_WN1P() { return QStringLiteral("WN1P"); }
QString ModelName_Rovosa() { return QStringLiteral("Rovosa"); }
QString ModelName_R0564() { return QStringLiteral("R-0564"); }
QString ModelName_ROKAKO_SF793() { return QStringLiteral("ROKAKO SF793"); }
QString ModelName_J5f() { return QStringLiteral("J5f"); }
QString ModelName_Vepuzol() { return QStringLiteral("Vepuzol"); }
QString ModelName_fX8() { return QStringLiteral("fX8"); }
QString ModelName_J2q() { return QStringLiteral("J2q"); }
QString ModelName_NJG548() { return QStringLiteral("NJG-548"); }
QString ModelName_Fasafor() { return QStringLiteral("Fasafor"); }
QString ModelName_Lusuvo() { return QStringLiteral("Lusuvo"); }
QString ModelName_Daziro() { return QStringLiteral("Daziro"); }
QString ModelName_BIGAVON() { return QStringLiteral("BIGAVON"); }
QString ModelName_qG7969Z() { return QStringLiteral("qG7969Z"); }
QString ModelName_TIZEBU_WS6635() { return QStringLiteral("TIZEBU WS6635"); }

// These four forward to the plain getters, so each pair of functions keeps returning one and the
// same text.
QString FtnModelName_gV6X() { return ModelName_gV6X(); }
QString FtnModelName_gG5X() { return ModelName_gG5X(); }
QString FtnModelName_R0564() { return ModelName_R0564(); }
QString FtnModelName_fX8() { return ModelName_fX8(); }

// Alias and base come from one function here, chosen by kind; the aliases further down have a
// separate getter for each.
QString SelectAliasModel_QMQ936(quint8 kind, const QString& text) {
  return SelectAlias(kind, text, "QMQ936", "tQ1V");
}
// Shares the base "tQ1V" with QMQ936, so the base alone does not tell which alias was meant.
QString SelectAliasModel_SWZ246(quint8 kind, const QString& text) {
  return SelectAlias(kind, text, "SWZ246", "tQ1V");
}
QString SelectAliasModel_DMZ818(quint8 kind, const QString& text) {
  return SelectAlias(kind, text, "DMZ818", "jG2J");
}

// From here on, alias and base are two getters joined only by their common suffix. A new alias
// needs both of them and a row in AliasPairs, since nothing collects them by itself.
QString AliasModel_KKM924() { return QStringLiteral("KKM924"); }
QString AliasBaseModel_KKM924() { return QStringLiteral("rT2D"); }
QString AliasModel_DKT586() { return QStringLiteral("DKT586"); }
QString AliasBaseModel_DKT586() { return QStringLiteral("qW9J"); }
QString AliasModel_XSN463() { return QStringLiteral("XSN463"); }
QString AliasBaseModel_XSN463() { return QStringLiteral("xP2V"); }
QString AliasModel_FSD563() { return QStringLiteral("FSD563"); }
QString AliasBaseModel_FSD563() { return QStringLiteral("gM5Z"); }
QString AliasModel_VMR976() { return QStringLiteral("VMR976"); }
QString AliasBaseModel_VMR976() { return QStringLiteral("hB8B"); }
// The one alias that ModelRangeNames also lists under its own name; the others are represented
// there only by their base.
QString AliasModel_mC1516Z() { return QStringLiteral("mC1516Z"); }
QString AliasBaseModel_mC1516Z() { return QStringLiteral("hB8B"); }
QString AliasModel_SJZ218() { return QStringLiteral("SJZ218"); }
QString AliasBaseModel_SJZ218() { return QStringLiteral("bN2G"); }
QString AliasModel_RWJ234() { return QStringLiteral("RWJ234"); }
QString AliasBaseModel_RWJ234() { return QStringLiteral("dW0R"); }
QString AliasModel_KSH671() { return QStringLiteral("KSH671"); }
QString AliasBaseModel_KSH671() { return QStringLiteral("zH6N"); }
// The first word does not decide the base: "FAMAMAR Q686" belongs to "tQ1V", but "FAMAMAR J222" to
// "qW9J". Each alias therefore has to be looked up by its full text, including the space.
QString AliasModel_FAMAMAR_Q686() { return QStringLiteral("FAMAMAR Q686"); }
QString AliasBaseModel_FAMAMAR_Q686() { return QStringLiteral("tQ1V"); }
QString AliasModel_FAMAMAR_B399() { return QStringLiteral("FAMAMAR B399"); }
QString AliasBaseModel_FAMAMAR_B399() { return QStringLiteral("tQ1V"); }
QString AliasModel_FAMAMAR_J222() { return QStringLiteral("FAMAMAR J222"); }
QString AliasBaseModel_FAMAMAR_J222() { return QStringLiteral("qW9J"); }
QString AliasModel_FAMAMAR_H161() { return QStringLiteral("FAMAMAR H161"); }
QString AliasBaseModel_FAMAMAR_H161() { return QStringLiteral("xP2V"); }
QString AliasModel_FAMAMAR_V554() { return QStringLiteral("FAMAMAR V554"); }
QString AliasBaseModel_FAMAMAR_V554() { return QStringLiteral("xP2V"); }
QString AliasModel_FAMAMAR_M522() { return QStringLiteral("FAMAMAR M522"); }
QString AliasBaseModel_FAMAMAR_M522() { return QStringLiteral("gM5Z"); }
QString AliasModel_FAMAMAR_Q938() { return QStringLiteral("FAMAMAR Q938"); }
QString AliasBaseModel_FAMAMAR_Q938() { return QStringLiteral("hB8B"); }
QString AliasModel_FAMAMAR_R491() { return QStringLiteral("FAMAMAR R491"); }
QString AliasBaseModel_FAMAMAR_R491() { return QStringLiteral("hB8B"); }
QString AliasModel_FAMAMAR_Q547() { return QStringLiteral("FAMAMAR Q547"); }
QString AliasBaseModel_FAMAMAR_Q547() { return QStringLiteral("bN2G"); }
QString AliasModel_FAMAMAR_H296() { return QStringLiteral("FAMAMAR H296"); }
QString AliasBaseModel_FAMAMAR_H296() { return QStringLiteral("jG2J"); }
QString AliasModel_FAMAMAR_Z315() { return QStringLiteral("FAMAMAR Z315"); }
QString AliasBaseModel_FAMAMAR_Z315() { return QStringLiteral("rT2D"); }

// The placeholder getters turn the constants above into a QString on each call; the plain text
// "Fasafor" comes from ModelName_Fasafor instead.
QString PlaceholderModel_Fasafor() { return QString::fromUtf8(kPlaceholderFasafor); }
QString PlaceholderModel_bN2G() { return QString::fromUtf8(kPlaceholderbN2G); }
QString PlaceholderModel_Daziro() { return QString::fromUtf8(kPlaceholderDaziro); }
// Forwards to the other getter, so both return an identical text and PlaceholderModelNames needs
// it only once.
QString EditionPlaceholderModel_Daziro() { return PlaceholderModel_Daziro(); }
QString PlaceholderModel_BIGAVON() { return QString::fromUtf8(kPlaceholderBIGAVON); }
QString PlaceholderModel_qG7969Z() { return QString::fromUtf8(kPlaceholderqG7969Z); }
QString PlaceholderModel_WS6635() { return QString::fromUtf8(kPlaceholderWS6635); }
// clang-format on

QStringList PlaceholderModelNames() {
  // A new list on each call, which the caller may change freely. It holds one entry for each of
  // the six constants, and a further placeholder has to be added here by hand.
  return {PlaceholderModel_Fasafor(), PlaceholderModel_bN2G(),    PlaceholderModel_Daziro(),
          PlaceholderModel_BIGAVON(), PlaceholderModel_qG7969Z(), PlaceholderModel_WS6635()};
}

const std::vector<AliasPair>& AliasPairs() {
  // Filled on the first call and kept until the program ends, so the returned reference stays
  // valid. Each row holds the alias first and its base second; the first three rows ask the same
  // getter twice, with kind 0 for the alias and 1 for the base. An alias occurs in one row only,
  // but a base can repeat: "tQ1V" stands beside QMQ936, SWZ246, FAMAMAR Q686 and FAMAMAR B399, so
  // a search by base can find several rows.
  static const std::vector<AliasPair> pairs = {
      {SelectAliasModel_QMQ936(0), SelectAliasModel_QMQ936(1)},
      {SelectAliasModel_SWZ246(0), SelectAliasModel_SWZ246(1)},
      {SelectAliasModel_DMZ818(0), SelectAliasModel_DMZ818(1)},
      {AliasModel_KKM924(), AliasBaseModel_KKM924()},
      {AliasModel_DKT586(), AliasBaseModel_DKT586()},
      {AliasModel_XSN463(), AliasBaseModel_XSN463()},
      {AliasModel_FSD563(), AliasBaseModel_FSD563()},
      {AliasModel_VMR976(), AliasBaseModel_VMR976()},
      {AliasModel_mC1516Z(), AliasBaseModel_mC1516Z()},
      {AliasModel_SJZ218(), AliasBaseModel_SJZ218()},
      {AliasModel_RWJ234(), AliasBaseModel_RWJ234()},
      {AliasModel_KSH671(), AliasBaseModel_KSH671()},
      {AliasModel_FAMAMAR_Q686(), AliasBaseModel_FAMAMAR_Q686()},
      {AliasModel_FAMAMAR_B399(), AliasBaseModel_FAMAMAR_B399()},
      {AliasModel_FAMAMAR_J222(), AliasBaseModel_FAMAMAR_J222()},
      {AliasModel_FAMAMAR_H161(), AliasBaseModel_FAMAMAR_H161()},
      {AliasModel_FAMAMAR_V554(), AliasBaseModel_FAMAMAR_V554()},
      {AliasModel_FAMAMAR_M522(), AliasBaseModel_FAMAMAR_M522()},
      {AliasModel_FAMAMAR_Q938(), AliasBaseModel_FAMAMAR_Q938()},
      {AliasModel_FAMAMAR_R491(), AliasBaseModel_FAMAMAR_R491()},
      {AliasModel_FAMAMAR_Q547(), AliasBaseModel_FAMAMAR_Q547()},
      {AliasModel_FAMAMAR_H296(), AliasBaseModel_FAMAMAR_H296()},
      {AliasModel_FAMAMAR_Z315(), AliasBaseModel_FAMAMAR_Z315()},
  };
  return pairs;
}

// Contains every base model of AliasPairs but not every ModelName_ text: "C971" is listed and
// "sK3K" is not. The order is not strictly alphabetical, as "KP7038" stands between "hN9Z" and
// "HQ064", so a lookup must not rely on binary search. Callers share one list, built on the first
// call.
const QStringList& ModelRangeNames() {
  // clang-format off
  static const QStringList names = {
      "bB6V", "Bebuse", "BK8955B", "bN2G", "C971", "CF-595", "CT18Z", "DF66H", "DJ-625r", "DS139", "dW0R",
      "DZM-615V", "F168R", "FJ-JXG-J64Q", "fX8", "G-1292", "gemesok", "gG5X", "gM5Z", "gV6X", "HB56J",
      "hB8B", "hB8B Plus", "hC1 PLUS", "hN9Z", "KP7038", "HQ064", "J10", "J2q", "J5f", "J92", "jG2J",
      "KB1J", "kB6S", "kB8W", "KM172", "kW0Q", "kW0Q-H", "Luneti", "Luneti-L", "mC1516Z", "MJB-15GRB",
      "MN663", "MXJ-76KX", "N198", "nKN-870", "NP-G537", "NV2K", "NV7W", "Pevefal", "Pevefal Pro", "PK941",
      "pM0", "Q32", "QG382T", "qG550", "qG550 Plus", "qG7969Z", "QS10", "QW916", "qW9J", "QZ47J", "R-0564",
      "R89", "Rageni", "ROKAKO XK71 LCD USE", "ROKAKO XK71 USE", "Rovosa", "RR985G", "rT2D", "RUBEKA",
      "S-9339", "Suluto", "Suluto Pro", "T5t", "TIZEBU WS6635", "tQ1V", "TT3289Z", "TV242F", "tW0N",
      "TX1M", "tZ4K", "Vepuzol", "VF828", "VG-MVZ-G55", "VK306R", "VQ-8988", "vQ2F", "VZ536", "W735",
      "W799", "WN1P", "wT6781", "X137", "xP2V", "zH6N", "ZN115 PLUS", "ZS03", "ZZ95M"
  };
  // clang-format on
  return names;
}
