#include "parameters/PrinterClock.h"

#include <QTimeZone>

namespace printerclock {

namespace {

QDateTime Epoch() {
  return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
}

}  // namespace

QDateTime StampToShown(qint64 seconds) {
  // Kept as a UTC value so that no conversion to the PC's zone touches the shown fields.
  return Epoch().addSecs(seconds + kStampOffsetSecs);
}

qint64 ShownToStamp(const QDate& date, const QTime& time) {
  const QDateTime shown(date, QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
  return Epoch().secsTo(shown) - kStampOffsetSecs;
}

TClockFields SecondGenerationFields(const QDate& date, const QTime& time, bool toUtc) {
  TClockFields f{date, time, 0};
  if (!toUtc) return f;
  // The offset of that date, not the zone's standard one: a summer date set with the winter
  // offset would put the printer an hour off.
  const QDateTime local(date, time, Qt::LocalTime);
  const QDateTime utc = local.toUTC();
  f.bias = -local.offsetFromUtc() / 60;
  f.date = utc.date();
  f.time = utc.time();
  return f;
}

}  // namespace printerclock
