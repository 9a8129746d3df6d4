#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The program's date-time: days since 30 December 1899, the fraction being the
// time of day. Dates, times of day, moments and durations all use it.
using TDateTime = double;

namespace DateTime {

constexpr double MSecsPerDay = 86400000.0;
constexpr TDateTime OneHour = 1.0 / 24.0;
constexpr TDateTime OneMinute = 1.0 / 1440.0;
constexpr TDateTime OneSecond = 1.0 / 86400.0;

QDate epoch();

TDateTime fromDate(const QDate& date);
TDateTime fromTime(const QTime& time);
TDateTime fromQDateTime(const QDateTime& moment);
TDateTime encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int msec = 0);

// Whole milliseconds since the epoch; the one place that rounds a date-time.
qint64 toMSecs(TDateTime value);
TDateTime fromMSecs(qint64 msecs);

QDate toDate(TDateTime value);
QTime toTime(TDateTime value);
QDateTime toQDateTime(TDateTime value);

// A QDateTime's moment as a date-time on its own clock's face, or in UTC.
TDateTime local(const QDateTime& moment);
TDateTime utc(const QDateTime& moment);
// The moment of a date-time counted in UTC.
QDateTime fromUtc(TDateTime value);

TDateTime datePart(TDateTime value);
TDateTime timePart(TDateTime value);

} // namespace DateTime
