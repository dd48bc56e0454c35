#include "parameters/core/LengthUnits.h"

#include <QLocale>
#include <cmath>

#include "app/mdlFunction.h"

namespace {

constexpr double kMmPerInch = 25.4;

double DotsPerMm(const QString& dpiText) {
  if (dpiText == QLatin1String("300")) return 11.8;
  if (dpiText == QLatin1String("600")) return 23.6;
  return 8.0;
}

int WholeNumber(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return v;
}

// Halves to the even neighbour, as the printer tools have always rounded.
long long RoundHalfEven(double v) {
  const double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) return 2 * static_cast<long long>(std::round(v / 2.0));
  return static_cast<long long>(r);
}

}  // namespace

bool ParseInchText(const QString& text, double& value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  const QLocale locale;
  bool ok = false;
  // Where the decimal mark is not a point, the locale takes a point for its group mark: "0.125"
  // would be 125 inches. A point without the locale's own mark is a decimal point; a text holding
  // both (the page shows 1250.47 as "1.250,47") or several points stays the locale's grouped number.
  const QString mark = locale.decimalPoint();
  if (mark != QLatin1String(".") && t.contains(QLatin1Char('.')) && !t.contains(mark)) {
    value = QLocale::c().toDouble(t, &ok);
    if (ok) return std::isfinite(value);
  }
  value = locale.toDouble(t, &ok);
  if (!ok) value = QLocale::c().toDouble(t, &ok);
  return ok && std::isfinite(value);
}

QString BbB(const QString& text, const TLengthContext& context) {
  if (context.dotsAsIs) return text;
  if (text.isEmpty()) return QString();
  double mm = 0;
  if (context.unit == QLatin1String("Inch")) {
    double inches = 0;
    if (!ParseInchText(text, inches))
      throw EConvertError(("'" + text + "' is not a valid floating point value").toStdString());
    mm = inches * kMmPerInch;
  } else {
    mm = WholeNumber(text);
  }
  return QString::number(RoundHalfEven(mm * DotsPerMm(context.dpiText)));
}

QString CcC(const QString& text, const TLengthContext& context) {
  if (context.dotsAsIs) return text;
  if (text.isEmpty()) return QString();
  const int dots = WholeNumber(text);
  const double perMm = DotsPerMm(context.dpiText);
  // 203 dpi cuts, the finer resolutions round: so a length read back at 203 dpi never grows.
  const long long mm = perMm == 8.0 ? dots / 8 : RoundHalfEven(dots / perMm);
  if (context.unit == QLatin1String("Inch")) return QLocale().toString(mm / kMmPerInch, 'f', 2);
  return QString::number(mm);
}
