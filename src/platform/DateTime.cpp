#include "platform/DateTime.h"

#include <cmath>

namespace DateTime {

QDate epoch() {
    return QDate(1899, 12, 30);
}

qint64 toMSecs(TDateTime value) {
    return std::llround(value * MSecsPerDay);
}

TDateTime fromMSecs(qint64 msecs) {
    return double(msecs) / MSecsPerDay;
}

TDateTime fromDate(const QDate& date) {
    return date.isValid() ? double(epoch().daysTo(date)) : 0.0;
}

TDateTime fromTime(const QTime& time) {
    return time.isValid() ? fromMSecs(time.msecsSinceStartOfDay()) : 0.0;
}

TDateTime fromQDateTime(const QDateTime& moment) {
    if (!moment.isValid())
        return 0.0;
    return fromDate(moment.date()) + fromTime(moment.time());
}

TDateTime encode(int year, int month, int day, int hour, int minute, int second, int msec) {
    return fromDate(QDate(year, month, day)) + fromTime(QTime(hour, minute, second, msec));
}

// Negative values count days backwards but keep a positive time of day, as the
// traditional date-time type does: -1.25 is 29 December 1899, 06:00.
static void split(TDateTime value, qint64& days, qint64& msecOfDay) {
    const qint64 total = toMSecs(std::fabs(value));
    days = total / qint64(MSecsPerDay);
    msecOfDay = total % qint64(MSecsPerDay);
    if (value < 0)
        days = -days;
}

QDate toDate(TDateTime value) {
    qint64 days = 0, msec = 0;
    split(value, days, msec);
    return epoch().addDays(days);
}

QTime toTime(TDateTime value) {
    qint64 days = 0, msec = 0;
    split(value, days, msec);
    return QTime::fromMSecsSinceStartOfDay(int(msec));
}

QDateTime toQDateTime(TDateTime value) {
    return QDateTime(toDate(value), toTime(value));
}

TDateTime local(const QDateTime& moment) {
    return fromQDateTime(moment.toLocalTime());
}

TDateTime utc(const QDateTime& moment) {
    return fromQDateTime(moment.toUTC());
}

QDateTime fromUtc(TDateTime value) {
    return QDateTime(toDate(value), toTime(value), Qt::UTC);
}

TDateTime datePart(TDateTime value) {
    return fromDate(toDate(value));
}

TDateTime timePart(TDateTime value) {
    return fromTime(toTime(value));
}

} // namespace DateTime
