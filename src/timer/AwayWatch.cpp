#include "timer/AwayWatch.h"

#include "platform/IdleSource.h"

#include <algorithm>
#include <utility>

namespace {
// Ticks land a minute apart, give or take the timer's own slack.
constexpr qint64 ReadInterval = 59000;
} // namespace

AwayWatch::AwayWatch(IdleSource& idle, qint64 limitMSecs) : m_idle(idle), m_limit(limitMSecs) {}

void AwayWatch::restart(const QDateTime& now, qint64 awake) {
    m_since = now;
    m_wall = now;
    m_awake = awake;
    m_due = awake;
    m_left.reset();
}

void AwayWatch::expectTickAt(qint64 awake) {
    m_due = awake;
}

void AwayWatch::leave(const QDateTime& moment) {
    m_left = m_left ? std::min(*m_left, moment) : moment;
}

AwayWatch::Seen AwayWatch::observe(const QDateTime& now, qint64 awake) {
    const qint64 slept = (m_wall.msecsTo(now)) - (awake - m_awake);
    const qint64 late = awake - m_due;
    const bool gap = std::max<qint64>(slept, 0) + std::max<qint64>(late, 0) >= m_limit;
    if (gap)
        leave(m_wall);
    const bool read = gap || m_left || !m_lastRead || awake - *m_lastRead >= ReadInterval;
    Seen seen;
    if (read) {
        m_lastRead = awake;
        const std::optional<qint64> idle = m_idle.idleMSecs();
        if (idle && *idle >= m_limit) {
            leave(std::max(m_since, now.addMSecs(-*idle)));
        } else if (m_left) {
            seen.back = std::max(*m_left, idle ? now.addMSecs(-*idle) : now);
            seen.left = std::exchange(m_left, std::nullopt);
        }
    }
    if (m_left)
        seen.left = m_left;
    m_wall = now;
    m_awake = awake;
    // A late tick counts its lateness once.
    m_due = std::max(m_due, awake);
    return seen;
}
