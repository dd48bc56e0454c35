#pragma once
// Model names and groups typed from the product's feature catalogue, independent of the tables
// under test, so that a slip in the tables cannot hide behind the same slip here.
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace ftntyped {

using Set = QSet<QString>;

inline QStringList Range() {
  return QStringLiteral(
             "bB6V, Bebuse, BK8955B, bN2G, C971, CF-595, CT18Z, DF66H, DJ-625r, DS139, dW0R, DZM-615V, "
             "F168R, FJ-JXG-J64Q, fX8, G-1292, gemesok, gG5X, gM5Z, gV6X, HB56J, hB8B, hB8B Plus, hC1 PLUS, "
             "hN9Z, KP7038, HQ064, J10, J2q, J5f, J92, jG2J, KB1J, kB6S, kB8W, KM172, kW0Q, kW0Q-H, Luneti, "
             "Luneti-L, mC1516Z, MJB-15GRB, MN663, MXJ-76KX, N198, nKN-870, NP-G537, NV2K, NV7W, Pevefal, "
             "Pevefal Pro, PK941, pM0, Q32, QG382T, qG550, qG550 Plus, qG7969Z, QS10, QW916, qW9J, QZ47J, "
             "R-0564, R89, Rageni, ROKAKO XK71 LCD USE, ROKAKO XK71 USE, Rovosa, RR985G, rT2D, RUBEKA, "
             "S-9339, Suluto, Suluto Pro, T5t, TIZEBU WS6635, tQ1V, TT3289Z, TV242F, tW0N, TX1M, tZ4K, "
             "Vepuzol, VF828, VG-MVZ-G55, VK306R, VQ-8988, vQ2F, VZ536, W735, W799, WN1P, wT6781, X137, "
             "xP2V, zH6N, ZN115 PLUS, ZS03, ZZ95M")
      .split(QStringLiteral(", "));
}

inline Set N(std::initializer_list<const char*> names) {
  Set s;
  for (const char* n : names) s.insert(QString::fromUtf8(n));
  return s;
}

inline const Set gA = N({"hN9Z", "tZ4K", "kW0Q", "kW0Q-H", "gemesok", "bB6V"});
inline const Set gB = N({"gG5X", "X137"});
inline const Set gC = N({"BK8955B", "DJ-625r"});
inline const Set gD = N({"MXJ-76KX", "MJB-15GRB", "FJ-JXG-J64Q", "VG-MVZ-G55"});
inline const Set gE = N({"kB8W", "WN1P", "wT6781", "KP7038", "ZN115 PLUS", "Luneti-L", "W735", "KM172"});
inline const Set gF = N({"C971", "J2q", "J5f", "KB1J", "R-0564", "TIZEBU WS6635", "TX1M", "VF828", "W799",
                         "hB8B Plus", "mC1516Z", "qG550 Plus", "qG7969Z"});

inline Set U(std::initializer_list<Set> parts) {
  Set s;
  for (const Set& p : parts) s.unite(p);
  return s;
}
inline Set Less(Set from, const Set& out) {
  return from.subtract(out);
}
inline Set AllBut(const Set& out) {
  const QStringList r = Range();
  return Less(Set(r.begin(), r.end()), out);
}

// The entries of a comma-framed list text, or false when the text is not framed by commas.
inline bool Entries(const QString& listText, QStringList& entries) {
  if (listText.size() < 1 || !listText.startsWith(',') || !listText.endsWith(',')) return false;
  entries = listText.size() == 1 ? QStringList() : listText.mid(1, listText.size() - 2).split(',');
  return true;
}

}  // namespace ftntyped
