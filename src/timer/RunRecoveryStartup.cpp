/*
 * Start-up paths that read the recovery file, keep the current person's runs that have no
 * timesheet row yet, and then either ask the user or resume a single run without asking.
 * OfferRecoveredRuns reports damage, asks about time away, and then shows RunRecoveryDialog with
 * category names and timer projects read from the database. ResumeLeftRun uses the same filters
 * but resumes only when exactly one run qualifies. Both catch EDatabaseError and fall back to
 * offering the runs without those lists, or to doing nothing.
 */
#include "timer/RunRecoveryStartup.h"

#include "base/TProgramOptions.h"
#include "data/RunningTimers.h"
#include "dataset/DatabaseError.h"
#include "dataset/TClientDataset.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "timer/AwayDialog.h"
#include "timer/ProjectLoader.h"
#include "timer/RunRecoveryDialog.h"

namespace {

// Maps each CA_PK to its CA_NAME, so the dialog can show names and tell which categories still
// exist.
QHash<QString, QString> CategoryNames() {
    TClientDataset categories;
    categories.setCommandText(QStringLiteral("SELECT CA_PK, CA_NAME FROM CATEGORIES"));
    categories.open();
    QHash<QString, QString> names;
    for (categories.first(); !categories.eof(); categories.next())
        names.insert(categories.asString(QStringLiteral("CA_PK")),
                     categories.asString(QStringLiteral("CA_NAME")));
    return names;
}

// Only the projects that options->LoadProjects makes the loader return count as timeable again.
QSet<QString> TimerProjects() {
    QSet<QString> keys;
    for (const ProjectRow& row : ProjectLoader::load(options->LoadProjects))
        keys.insert(row.projectKey);
    return keys;
}

// A run that ended with the person away, or with the question about it open,
// gets the question first. False when nobody answered.
bool AskAboutAwayTime(RecoveredRuns& runs, QWidget* parent) {
    const QList<RunRecoveryEntry> entries = runs.entries();
    for (const RunRecoveryEntry& entry : entries) {
        // An awayFromUtc of 0 or less means nobody was away. That includes runs from files written
        // before the field existed.
        if (entry.run.awayFromUtc <= 0)
            continue;
        // The session is built from the run only so that AwayDialog::Ask has something to show and
        // answer for.
        TimerSession session(false, 0.0);
        session.carryOn(entry.run);
        const std::optional<AwayAnswer> answer = AwayDialog::Ask(session, parent);
        // Cancelling ends the whole offer: later runs are not asked about, and the dialog is not
        // shown.
        if (!answer)
            return false;
        // A failed settlement is reported, and the loop goes on to the next run.
        if (!runs.settleAway(entry.id, *answer))
            ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        QStringLiteral("Your answer about the time away could not be carried "
                                       "out:\r\n%1\r\n\r\nThe run is offered again at the next "
                                       "start.")
                            .arg(runs.lastError()),
                        OkButton);
    }
    return true;
}

} // namespace

std::optional<RunRecoveryEntry> OfferRecoveredRuns(QWidget* parent) {
    // The person's running-timer rows are cleared before the file is read.
    RunningTimers::ForgetPerson(options->Person());
    RunRecoveryFile file;
    const RunRecoveryFile::Contents contents = file.read();
    if (!contents.damage.isEmpty())
        ShowMessage(
            MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
            QStringLiteral("The file of running timers could not be read (%1), so no "
                           "timer run can be recovered from it.%2")
                .arg(contents.damage,
                     contents.movedAsideTo.isEmpty()
                         ? QString()
                         : QStringLiteral("\r\nIt was kept as %1.").arg(contents.movedAsideTo)),
            OkButton);
    QList<RunRecoveryEntry> entries = contents.entries;
    // Runs another person timed from this program folder wait for them.
    entries.removeIf([](const RunRecoveryEntry& entry) {
        // An entry with no person matches whoever is starting.
        return !entry.person.isEmpty() && entry.person != options->Person();
    });
    QHash<QString, QString> categories;
    QSet<QString> projects;
    // Without the database the runs are still offered: recording one whose row
    // is in already is refused by its key, and the lists are only for timing again.
    try {
        entries = RecoveredRuns::unrecorded(file, entries);
        // The lists are read only when something is left to offer. If unrecorded throws, entries
        // keeps the person-filtered list and the lists stay empty, so every run shows its category
        // as gone and cannot be resumed.
        if (!entries.isEmpty()) {
            categories = CategoryNames();
            projects = TimerProjects();
        }
    } catch (const EDatabaseError&) {
    }
    if (entries.isEmpty())
        return std::nullopt;
    RecoveredRuns runs(file, entries);
    // The entries are checked again because settling the time away can remove runs.
    if (!AskAboutAwayTime(runs, parent) || runs.entries().isEmpty())
        return std::nullopt;
    RunRecoveryDialog dialog(runs, categories, projects, parent);
    ExecModal(dialog);
    // Empty unless the user chose Resume on one of the runs.
    return dialog.resumed();
}

std::optional<RunRecoveryEntry> ResumeLeftRun() {
    RunningTimers::ForgetPerson(options->Person());
    RunRecoveryFile file;
    try {
        const QList<RunRecoveryEntry> entries =
            RecoveredRuns::unrecorded(file, file.read().entries);
        // Zero runs, or several, wait for a start with the window.
        if (entries.size() != 1)
            return std::nullopt;
        const TimerRun& run = entries.first().run;
        if (run.awayFromUtc > 0 || !CategoryNames().contains(run.categoryKey) ||
            !TimerProjects().contains(run.projectKey))
            return std::nullopt;
        RecoveredRuns runs(file, entries);
        // true counts the time since the last known moment as a pause.
        return runs.resume(entries.first().id, true, Clock::now());
    } catch (const EDatabaseError&) {
        return std::nullopt;
    }
}
