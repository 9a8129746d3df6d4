#pragma once

#include "platform/DateTime.h"

#include <QVariant>

#include <compare>

// A length of time to the millisecond: a timesheet's worked time and pauses, a
// run's elapsed time and every total of them. Never a time of day: its hours do
// not stop at 24.
class Duration {
public:
    constexpr Duration() = default;
    static constexpr Duration fromMSecs(qint64 msecs) { return Duration(msecs); }
    static constexpr Duration fromSeconds(qint64 seconds) { return Duration(seconds * 1000); }
    // A length counted in days, the way the timesheet table keeps it: a moment
    // that many days after 30 December 1899.
    static Duration fromDays(double days);
    // The one reading of a length column, whatever form the value comes in: days
    // (a dataset's moment), a moment after day 0 (the driver's timestamp), or a
    // time of day (files whose length columns are times). Null is zero.
    static Duration fromColumn(const QVariant& value);

    constexpr qint64 msecs() const { return m_msecs; }
    constexpr qint64 wholeSeconds() const { return m_msecs / 1000; }
    // Without its fraction of a second, as amounts and printed lengths count it.
    constexpr Duration truncatedToSeconds() const { return fromSeconds(wholeSeconds()); }
    // Days with their fraction, the form the table's columns and amounts take.
    double days() const;
    constexpr bool isZero() const { return m_msecs == 0; }

    constexpr Duration operator+(Duration other) const { return Duration(m_msecs + other.m_msecs); }
    constexpr Duration operator-(Duration other) const { return Duration(m_msecs - other.m_msecs); }
    constexpr Duration& operator+=(Duration other) {
        m_msecs += other.m_msecs;
        return *this;
    }
    constexpr auto operator<=>(const Duration&) const = default;

private:
    constexpr explicit Duration(qint64 msecs) : m_msecs(msecs) {}

    qint64 m_msecs = 0;
};
