#include "timer/TimerStatusBar.h"

#include "platform/FormatDateTime.h"
#include "timer/RunClockText.h"
#include "timer/TimerRun.h"

#include <QLabel>

#include <algorithm>
#include <cstdlib>

namespace {

QLabel* panel(int number, const QString& name, QStatusBar* bar) {
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("TimerStatusPanel%1").arg(number));
    // Read out by what it says; what it is for comes after.
    label->setAccessibleDescription(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    bar->addWidget(label, number - 1);
    return label;
}

// "1 hour 5 minutes", "10 minutes".
QString hoursAndMinutes(qint64 minutes) {
    const auto count = [](qint64 n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    QStringList parts;
    if (minutes >= 60)
        parts << count(minutes / 60, "hour", "hours");
    if (minutes % 60 != 0)
        parts << count(minutes % 60, "minute", "minutes");
    return parts.join(QLatin1Char(' '));
}

} // namespace

TimerStatusBar::TimerStatusBar(QWidget* parent)
    : QStatusBar(parent), m_state(panel(1, QStringLiteral("Timer state"), this)),
      m_notice(panel(2, QStringLiteral("Timer notice"), this)),
      m_clock(panel(3, QStringLiteral("Clock notice"), this)) {
    setObjectName(QStringLiteral("JvStatusBar1"));
    setSizeGripEnabled(false);
    // Wide enough for the paused strip with a 12-hour time, and for a clock of a
    // hundred hours; the strip does not move as the clock counts.
    const QFontMetrics metrics = m_state->fontMetrics();
    m_state->setFixedWidth(std::max(
        {120, metrics.horizontalAdvance(QStringLiteral("PAUSED since 12:00 PM")) + 16,
         metrics.horizontalAdvance(tr("TIMER ACTIVE %1").arg(QStringLiteral("888:88:88"))) + 16}));
    // The strip keeps its height and a margin from the tabs below it.
    setMinimumHeight(sizeHint().height());
    // A panel of a fixed size changes its text without laying the strip out
    // again: the running clock sets it every second.
    m_state->setFixedHeight(m_state->sizeHint().height());
}

void TimerStatusBar::ShowRun(const TimerRun& run) {
    m_state->setText(
        run.paused ? QStringLiteral("PAUSED since %1")
                         .arg(FormatDateTime(QStringLiteral("t"),
                                             DateTime::local(DateTime::fromUtc(run.pauseStartUtc))))
                   : tr("TIMER ACTIVE %1").arg(RunClockText::Worked(run)));
}

void TimerStatusBar::ClearRun() {
    m_state->clear();
}

void TimerStatusBar::ShowNotice(const QString& text) {
    m_notice->setText(text);
}

void TimerStatusBar::ShowClockSet(qint64 msecs) {
    constexpr qint64 Minute = 60000;
    const qint64 minutes = std::abs(msecs) / Minute;
    // Told at every tick: the same text again changes nothing.
    m_clock->setText(minutes == 0
                         ? QString()
                         : QStringLiteral("The computer's clock was set %1 %2 during this run; "
                                          "the run counts the time that passed.")
                               .arg(msecs < 0 ? QStringLiteral("back") : QStringLiteral("forward"),
                                    hoursAndMinutes(minutes)));
}
