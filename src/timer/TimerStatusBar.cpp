#include "timer/TimerStatusBar.h"

#include "platform/FormatDateTime.h"
#include "timer/TimerRun.h"

#include <QLabel>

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

} // namespace

TimerStatusBar::TimerStatusBar(QWidget* parent)
    : QStatusBar(parent), m_state(panel(1, QStringLiteral("Timer state"), this)),
      m_notice(panel(2, QStringLiteral("Timer notice"), this)) {
    setObjectName(QStringLiteral("JvStatusBar1"));
    setSizeGripEnabled(false);
    // Wide enough for the paused strip with a 12-hour time.
    m_state->setFixedWidth(std::max(
        120,
        m_state->fontMetrics().horizontalAdvance(QStringLiteral("PAUSED since 12:00 PM")) + 16));
    // The strip keeps its height and a margin from the tabs below it.
    setMinimumHeight(sizeHint().height());
}

void TimerStatusBar::ShowRun(const TimerRun& run) {
    m_state->setText(
        run.paused ? QStringLiteral("PAUSED since %1")
                         .arg(FormatDateTime(QStringLiteral("t"),
                                             DateTime::local(DateTime::fromUtc(run.pauseStartUtc))))
                   : QStringLiteral("TIMER ACTIVE"));
}

void TimerStatusBar::ClearRun() {
    m_state->clear();
}

void TimerStatusBar::ShowNotice(const QString& text) {
    m_notice->setText(text);
}
