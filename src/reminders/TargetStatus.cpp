/*
 * Keeps a status-bar label showing today's and this week's hours against the targets from the
 * reminder settings. Refresh reads the settings and the recorded hours, and adds the running run's
 * time (through the Running callback) to both the day and the week. It runs each minute and
 * whenever the data module reports a TIMESHEET change. The constructor does not call it, so the
 * text stays blank until the first trigger or an explicit Refresh.
 */
#include "reminders/TargetStatus.h"

#include "base/ReminderSettings.h"
#include "data/TdmData.h"
#include "data/WorkedHours.h"
#include "dataset/DatabaseError.h"
#include "platform/Clock.h"
#include "platform/DurationText.h"

#include <utility>

namespace {

// Turns hours into a Duration, rounded to the nearest millisecond. For example, one third of an
// hour gives 1199999.99… + 0.5, which becomes 1,200,000 ms.
Duration targetHoursLength(double hours) {
    return Duration::fromMSecs(qint64(hours * 3600 * 1000 + 0.5));
}

} // namespace

TargetStatus::TargetStatus(Running running, QWidget* parent)
    : QLabel(parent), m_running(std::move(running)) {
    setObjectName(QStringLiteral("TargetStatus"));
    // Read out by what it says; what it is for comes after.
    setAccessibleDescription(tr("Progress against your targets"));
    m_minute.setInterval(60 * 1000);
    m_minute.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_minute, &QTimer::timeout, this, &TargetStatus::Refresh);
    m_minute.start();
    // The change signal is connected only if the data module exists when the label is made.
    if (dmData)
        connect(dmData, &TdmData::RecordsChanged, this, [this](const QString& table) {
            if (table == QLatin1String("TIMESHEET"))
                Refresh();
        });
}

void TargetStatus::Refresh() {
    if (!dmData)
        return; // the database is closed
    const ReminderSettings settings = ReminderSettings::Load();
    const QDate today = Clock::now().date();
    WorkedHours hours;
    try {
        hours = WorkedHours::Of(today, WorkedHours::WeekStart(today));
    } catch (const EDatabaseError&) {
        // On a database error the label keeps its last text.
        return; // the next minute tries again
    }
    // The same run time is added to both the day total and the week total.
    const Duration run = m_running ? m_running().value_or(Duration()) : Duration();
    const QString day = FormatHoursMinutes(targetHoursLength(hours.day) + run);
    const QString week = tr("Week %1 of %2")
                             .arg(FormatHoursMinutes(targetHoursLength(hours.week) + run),
                                  FormatHoursMinutes(targetHoursLength(settings.weekTargetHours)));
    // A day off has no target of its own.
    const QString text =
        settings.isWorkDay(today)
            ? tr("Today %1 of %2 · %3")
                  .arg(day, FormatHoursMinutes(targetHoursLength(settings.dayTargetHours)), week)
            : tr("Today %1 · %2").arg(day, week);
    setText(text);
    setAccessibleName(text);
    setToolTip(tr("Hours worked today and this week, against your targets in the options."));
}
