/*
 * Takes the digit runs of a text's last word that holds a digit and compares two such lists number
 * by number as strings, so a long number cannot overflow.
 */
#include "app/VersionCompare.h"

#include <QRegularExpression>

QStringList FirmwareVersionNumbers(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
  for (auto w = words.crbegin(); w != words.crend(); ++w) {
    QStringList numbers;
    for (auto it = digits.globalMatch(*w); it.hasNext();) {
      // A run of zeros keeps its last digit: "00" becomes "0", equal to a missing number.
      QString n = it.next().captured();
      while (n.size() > 1 && n.front() == u'0') n.remove(0, 1);
      numbers << n;
    }
    if (!numbers.isEmpty()) return numbers;
  }
  return {};
}

namespace {

// Two digit runs without leading zeros: the longer is the greater, else the first differing digit.
int CompareNumbers(const QString& a, const QString& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

int CompareFirmwareVersions(const QString& a, const QString& b) {
  const QStringList na = FirmwareVersionNumbers(a);
  const QStringList nb = FirmwareVersionNumbers(b);
  if (na.isEmpty() || nb.isEmpty()) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const qsizetype n = std::max(na.size(), nb.size());
  const QString zero = QStringLiteral("0");
  for (qsizetype i = 0; i < n; ++i) {
    // "1.2" against "1.10" ties on the first pair; then "2" is shorter than "10", so the result is
    // -1.
    const int c = CompareNumbers(i < na.size() ? na[i] : zero, i < nb.size() ? nb[i] : zero);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}
