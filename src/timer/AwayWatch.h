#pragma once

#include <QDateTime>

#include <optional>

class IdleSource;

// Notices, from the ticks of a timing run, that the person is away: the desktop
// has seen no input for the set time, or between two ticks the machine slept
// (the wall clock moved on while the awake clock stood still) or the program
// stood still (the tick came late) for that long. The idle time is read at most
// once a minute, and more often only while the person is away, to see them back.
class AwayWatch {
public:
    AwayWatch(IdleSource& idle, qint64 limitMSecs);

    // Measures from here on: at Start, after a pause or an interruption, after an answer.
    void restart(const QDateTime& now, qint64 awake);
    // The next tick is due when the awake clock shows `awake`.
    void expectTickAt(qint64 awake);

    struct Seen {
        std::optional<QDateTime> left; // the person is away, since this moment
        std::optional<QDateTime> back; // and came back at this one
    };
    // A tick, or a look for the person's return between ticks.
    Seen observe(const QDateTime& now, qint64 awake);
    // Away and not back yet, as far as the idle time tells.
    bool awaitingReturn() const { return m_left.has_value(); }

private:
    void leave(const QDateTime& moment);

    IdleSource& m_idle;
    qint64 m_limit;
    QDateTime m_since; // input before the last restart is no absence
    QDateTime m_wall;
    qint64 m_awake = 0;
    qint64 m_due = 0;
    std::optional<qint64> m_lastRead;
    std::optional<QDateTime> m_left;
};
