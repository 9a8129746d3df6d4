/*
 * Answers the lines that come over the command channel inside the running program. Answer reads a
 * request and shows the window for a show request. Otherwise it carries the command out through
 * CommandRunner on the form's timer page, flagged busy so a command arriving while another still
 * waits is refused. A program started hidden exits after a timer command once the page's timer no
 * longer runs. That is checked right after each timer command and again every minute, and showing
 * the window stops it for good.
 */
#include "cli/ProgramRequests.h"

#include "app/TMainForm.h"
#include "app/TTrayController.h"
#include "cli/ChannelMessage.h"
#include "cli/CommandContext.h"
#include "cli/CommandRunner.h"
#include "cli/Commands.h"
#include "platform/ModalScope.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Once a minute: a run may end by an automatic stop with no command to notice it.
constexpr int IdleCheckMs = 60000;

QByteArray refusal(const QString& message) {
    return ChannelMessage::Answer(CommandOutput::Failed(message));
}

// Counts both Qt's active modal widget and the dialogs ModalScope keeps count of.
bool dialogOpen() {
    return QApplication::activeModalWidget() || ModalScope::OpenCount() > 0;
}

} // namespace

ProgramRequests::ProgramRequests(TMainForm& form, bool startedHidden)
    : QObject(&form), m_form(form), m_endWhenIdle(startedHidden) {
    // The filter only looks for the form's Show event, which takes away the hidden program's leave
    // to exit.
    form.installEventFilter(this);
    // An automatic stop ends the run without a command.
    auto* idleCheck = new QTimer(this);
    idleCheck->setInterval(IdleCheckMs);
    connect(idleCheck, &QTimer::timeout, this, [this] {
        // Until a timer command has come, the program was only asked to read or show, and stays.
        if (m_timerCommanded)
            EndWhenIdle();
    });
    idleCheck->start();
}

QByteArray ProgramRequests::Answer(const QByteArray& line) {
    const std::optional<ChannelMessage::Request> request = ChannelMessage::ReadRequest(line);
    if (!request)
        return refusal(QStringLiteral("the program did not understand the request"));
    if (request->show) {
        ShowWindow();
        return ChannelMessage::Answer(CommandOutput());
    }
    // A command while another one waits inside the program (a backup's tool).
    if (m_busy)
        return refusal(QStringLiteral("Quorvane is busy with another command; try again."));
    // Rolled back when Carry returns or throws, so a failed command does not leave later ones
    // refused.
    const QScopedValueRollback<bool> busy(m_busy, true);
    return Carry(request->words, request->folder);
}

QByteArray ProgramRequests::Carry(const QStringList& words, const QString& folder) {
    // A word naming no command leaves spec null: it then counts as neither read-only nor a timer
    // command.
    const CommandSpec* spec = FindCommand(words.first());
    // These read nothing a dialog may be showing.
    const bool readsOnly =
        spec && (spec->name == QLatin1String("status") || spec->name == QLatin1String("complete"));
    // What a dialog shows may change under it: it goes first.
    if (!readsOnly && dialogOpen())
        return refusal(QStringLiteral("Quorvane waits for an answer in one of its windows; "
                                      "answer it, then try again."));
    const CommandOutput output =
        CommandRunner::Run(words, folder, CommandContext{m_form.TimerPage()});
    // Start, stop, pause and resume all come here; after a stop no run is left and the hidden
    // program may exit.
    if (spec && spec->place == CommandPlace::Timer) {
        m_timerCommanded = true;
        EndWhenIdle();
    }
    return ChannelMessage::Answer(output);
}

void ProgramRequests::ShowWindow() {
    m_form.Tray().RestoreWindow();
}

// After the answer has gone.
void ProgramRequests::EndWhenIdle() {
    // Stays while the window was shown, while there is no timer page, or while the page's timer
    // still runs.
    if (!m_endWhenIdle || !m_form.TimerPage() || m_form.TimerPage()->Timer->isActive())
        return;
    // Queued with no delay so the answer being returned is written first; exit then happens in the
    // event loop.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

bool ProgramRequests::eventFilter(QObject* watched, QEvent* event) {
    // Someone opened the window: the program is theirs now.
    if (watched == &m_form && event->type() == QEvent::Show)
        m_endWhenIdle = false;
    return QObject::eventFilter(watched, event);
}
