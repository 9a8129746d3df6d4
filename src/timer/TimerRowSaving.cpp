#include "timer/TimerRowSaving.h"

#include "base/ProgramDatabase.h"
#include "dataset/ConnectionFault.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "timer/RunRecoveryKeeper.h"

#include <QTimer>

namespace {

constexpr int MinuteInterval = 60000;

} // namespace

TimerRowSaving::TimerRowSaving(RunRecoveryKeeper& recovery, QObject* parent)
    : QObject(parent), m_recovery(recovery), m_writeAgain(new QTimer(this)) {
    m_writeAgain->setInterval(MinuteInterval);
    m_writeAgain->setObjectName(QStringLiteral("WriteAgain"));
    connect(m_writeAgain, &QTimer::timeout, this, &TimerRowSaving::WritePending);
}

bool TimerRowSaving::Write(const TimerRun& run) {
    bool written = m_writer.write(m_recovery.Id(), run, Clock::nowDateTime());
    while (!written) {
        // The engine's text can mislead (a full disk reads as a missing table).
        const QString reason = m_writer.lastError().isEmpty()
                                   ? QStringLiteral("The database cannot be reached.")
                                   : m_writer.lastError();
        // A server away or a connection lost is said in words; the next try connects again.
        QString words = ConnectionFaultText(ConnectionFaultOf(reason), ProgramDatabase().location);
        if (!words.isEmpty())
            words += QStringLiteral("\r\n\r\n");
        if (ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        QStringLiteral("The timesheet of this run could not be written to the "
                                       "database.\r\n\r\n%1The run is kept and will be written as "
                                       "soon as the database takes it; until then the status "
                                       "bar shows how many runs wait. Do you want to try again "
                                       "now?\r\n\r\nDetail: %2")
                            .arg(words, reason),
                        YesButton | NoAnswerButton) != YesButton)
            break;
        written = m_writer.writePending();
    }
    ShowPending();
    return written;
}

bool TimerRowSaving::WritePending() {
    const bool written = m_writer.pendingCount() == 0 || m_writer.writePending();
    if (written)
        m_recovery.PendingWritten();
    ShowPending();
    return written;
}

void TimerRowSaving::ShowPending() {
    const int pending = m_writer.pendingCount();
    emit notice(pending == 0 ? QString()
                             : QStringLiteral("Timesheets not saved yet: %1").arg(pending));
    if (pending == 0)
        m_writeAgain->stop();
    else if (!m_writeAgain->isActive())
        m_writeAgain->start();
}

bool TimerRowSaving::CloseQuery() {
    if (WritePending())
        return true;
    const QString fate =
        m_recovery.Kept()
            ? QStringLiteral("They are kept and offered again when Quorvane starts next.")
            : QStringLiteral("They could not be kept either and are lost if you close now.");
    return ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                       QStringLiteral("%1 timesheet(s) could not be written to the database. %2 "
                                      "Close anyway?\r\n\r\nDetail: %3")
                           .arg(m_writer.pendingCount())
                           .arg(fate, m_writer.lastError()),
                       YesButton | NoAnswerButton) == YesButton;
}
