/*
 * Copies the text character by character into a new string and swaps each placeholder it meets for
 * its value. The scan index moves only over the text, while values go straight to the output.
 */
#include "app/LangFormat.h"

#include <array>

QString FormatLangText(const QString& text, const QStringList& values) {
  QString out;
  out.reserve(text.size());
  qsizetype next = 0;           // the value of the next "%s" / "%d"
  std::array<bool, 10> used{};  // "{n}" already filled once
  // An index past the list gives the empty text, so with one value a second "%s" simply
  // disappears.
  const auto value = [&](qsizetype i) { return i < values.size() ? values.at(i) : QString(); };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // At the last character d is a null QChar, which matches no placeholder, so a trailing "%" or
    // "{" is copied as it is.
    const QChar d = i + 1 < text.size() ? text.at(i + 1) : QChar();
    if (c == QLatin1Char('%') && (d == QLatin1Char('s') || d == QLatin1Char('d'))) {
      out += value(next++);
      ++i;
    } else if (c == QLatin1Char('%') && d == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
    } else if (c == QLatin1Char('{') && d.isDigit() && d.unicode() < 128 && i + 2 < text.size() &&
               text.at(i + 2) == QLatin1Char('}') && !used[d.unicode() - '0']) {
      // QChar::isDigit also accepts digits of other scripts; the limit of 128 keeps n within 0 to
      // 9, the size of used. Numbered values do not advance next: "{0} %s {0}" with the value "A"
      // gives "A A {0}".
      const int n = d.unicode() - '0';
      used[n] = true;
      out += value(n);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}
