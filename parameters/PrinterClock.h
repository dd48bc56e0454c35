#pragma once
// The printer clock's numbers: the first generation keeps a seconds count that it shows as the
// time at UTC+8 whatever the PC's zone; the second keeps six fields and a time-zone bias.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>

namespace printerclock {

// The first generation's fixed offset: its seconds count reads as the time 8 hours east of UTC.
inline constexpr int kStampOffsetSecs = 8 * 3600;

// The clock shown for a seconds count: 0 gives 1970-01-01 08:00:00.
QDateTime StampToShown(qint64 seconds);
// The seconds count for a shown date and time: 1970-01-01 08:00:00 gives 0.
qint64 ShownToStamp(const QDate& date, const QTime& time);

struct TClockFields {
  QDate date;
  QTime time;
  int bias = 0;  // minutes, UTC = local + bias
};

// The second generation's fields. toUtc: the PC's local date and time turned into UTC with the
// offset in effect at that date (summer time included), and the bias that did it; otherwise the
// date and time as given with bias 0.
TClockFields SecondGenerationFields(const QDate& date, const QTime& time, bool toUtc);

}  // namespace printerclock
