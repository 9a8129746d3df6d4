/*
 * Tells a timer run as the status command shows it. The constructor replays the run on a separate
 * TimerSession up to the given moment and keeps the time worked and paused in whole seconds. Lines
 * gives them for people and Json as ISO 8601 text. An open pause is closed at that moment for the
 * count, so it counts up to it.
 */
#include "cli/RunStatus.h"

#include "cli/IsoText.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"
#include "timer/TimerSession.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// The pause counts from its minute, which may have begun before the run did:
// it is said from the start at the earliest.
QDateTime pauseStart(const TimerRun& run) {
    // A pause stamped with the minute 10:00 in a run that began at 10:00:30 is told as 10:00:30.
    return DateTime::fromUtc(std::max(run.pauseStartUtc, run.startUtc)).toLocalTime();
}

} // namespace

RunStatus::RunStatus(const TimerRun& run, const QString& category, const QDateTime& now)
    : m_run(run), m_category(category) {
    // A session of its own: the update and resume below act on it, not on the program's timer
    // page.
    TimerSession session(false, 0.0);
    session.carryOn(run);
    // update brings the counts up to now; resume then closes an open pause at now, so its time is
    // in the paused count.
    session.update(now);
    session.resume(now);
    // Whole seconds, as people read them.
    m_worked = session.run().elapsed().truncatedToSeconds();
    m_paused = session.run().pausesAndInterruptions().truncatedToSeconds();
}

QString RunStatus::Project() const {
    // Without a client the project's name alone.
    return m_run.clientName.isEmpty()
               ? m_run.projectName
               : QStringLiteral("%1 (%2)").arg(m_run.projectName, m_run.clientName);
}

QStringList RunStatus::Lines() const {
    QStringList lines{
        QStringLiteral("Project:  %1").arg(Project()),
        QStringLiteral("Category: %1").arg(m_category),
        QStringLiteral("Started:  %1").arg(FormatDateTime(QString(), m_run.startMoment)),
        QStringLiteral("Worked:   %1").arg(FormatDuration(m_worked)),
        QStringLiteral("Paused:   %1").arg(FormatDuration(m_paused))};
    // Only an open pause adds when it began, as a time of day.
    if (m_run.paused)
        lines.last() +=
            QStringLiteral(", paused since %1")
                .arg(FormatDateTime(QStringLiteral("t"), DateTime::local(pauseStart(m_run))));
    return lines;
}

QJsonObject RunStatus::Json() const {
    QJsonObject json{
        {QStringLiteral("project"), m_run.projectName},
        {QStringLiteral("client"), m_run.clientName},
        {QStringLiteral("category"), m_category},
        {QStringLiteral("start"), IsoText::Moment(DateTime::toQDateTime(m_run.startMoment))},
        {QStringLiteral("elapsed"), IsoText::Length(m_worked)},
        {QStringLiteral("paused"), IsoText::Length(m_paused)},
        {QStringLiteral("billable"), m_run.billable},
        {QStringLiteral("notes"), m_run.notes},
        {QStringLiteral("tags"), QJsonArray::fromStringList(m_run.tags)}};
    // pausedSince is present only while paused; otherwise the key is absent, not empty.
    if (m_run.paused)
        json.insert(QStringLiteral("pausedSince"), IsoText::Moment(pauseStart(m_run)));
    return json;
}
