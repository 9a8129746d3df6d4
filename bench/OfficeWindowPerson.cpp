#include "OfficeWindowPerson.h"

#include "OfficeShared.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "cli/TimerPageDriver.h"
#include "dataset/ConnectionFault.h"
#include "dataset/DatabaseError.h"
#include "edit/TTimesheetDetailForm.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "timer/ProjectLoader.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TProjectTimerFrame.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPlainTextEdit>

#include <algorithm>
#include <utility>

OfficeWindowPerson::OfficeWindowPerson(const QString& name, const QString& folder, quint32 seed)
    : m_name(name), m_recoveryPath(folder + QStringLiteral("/timerrecovery.json")),
      m_journal(folder + QStringLiteral("/journal.txt")), m_random(seed) {
    SetMessageHandler(
        [this](MessageKind kind, const QString&, const QString& text, MessageButtons buttons) {
            const QString line = text.section(QLatin1Char('\n'), 0, 0).simplified();
            m_told << text;
            m_journal.note(QStringLiteral("message %1 %2")
                               .arg(int(kind))
                               .arg(QString(line).replace(QLatin1Char(' '), QLatin1Char('_'))));
            if (buttons & ReloadButton)
                return ReloadButton;
            const bool yes = text.contains(QLatin1String("Connect to the database again?")) ||
                             text == LoadStr(10); // an edit that cannot be saved is let go
            if (buttons & YesButton)
                return yes ? YesButton : NoAnswerButton;
            return OkButton;
        });
}

OfficeWindowPerson::~OfficeWindowPerson() = default;

bool OfficeWindowPerson::work(int seconds, int settle) {
    if (!m_journal.open())
        return false;
    m_projects = ProjectLoader::load(options->LoadProjects);
    m_page = std::make_unique<TProjectTimerFrame>();
    m_page->resize(900, 600);
    m_page->show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        step();
        OfficeWait(1000 + int(m_random.bounded(2000)));
    }
    if (!m_runKey.isEmpty())
        stopRun();
    // Nobody touches the page now: its own retry writes what waits.
    QElapsedTimer settling;
    settling.start();
    while (!m_waiting.isEmpty() && settling.elapsed() < settle * 1000LL) {
        OfficeWait(2000);
        followWaitingRuns();
    }
    m_journal.note(QStringLiteral("end pending %1").arg(m_waiting.size()));
    return m_journal.ok();
}

void OfficeWindowPerson::step() {
    if (m_runKey.isEmpty())
        startRun();
    else if (m_runAge.elapsed() >= m_runLength)
        stopRun();
    edit();
    followWaitingRuns();
}

QStringList OfficeWindowPerson::keptRuns() const {
    QStringList keys;
    for (const RunRecoveryEntry& entry : RunRecoveryFile(m_recoveryPath).read().entries)
        keys << entry.id;
    return keys;
}

void OfficeWindowPerson::startRun() {
    if (m_projects.isEmpty())
        return;
    const ProjectRow& project = m_projects[int(m_random.bounded(quint32(m_projects.size())))];
    TimerPageDriver driver(*m_page);
    try {
        if (!driver.Start(project, Office::CategoryKey()))
            return;
    } catch (const std::exception& e) {
        // The page could not read its lists again: the person tries later.
        m_journal.note(QStringLiteral("message start %1")
                           .arg(QString::fromUtf8(e.what()).simplified().replace(
                               QLatin1Char(' '), QLatin1Char('_'))));
        return;
    }
    driver.SetNotes(QStringLiteral("run of ") + m_name);
    for (const QString& key : keptRuns())
        if (!m_waiting.contains(key))
            m_runKey = key;
    m_runAge.start();
    m_runLength = 4000 + int(m_random.bounded(16000));
    m_journal.note(QStringLiteral("run-start %1").arg(m_runKey));
}

void OfficeWindowPerson::stopRun() {
    QElapsedTimer took;
    took.start();
    TimerPageDriver(*m_page).Stop();
    const bool written = !keptRuns().contains(m_runKey);
    if (!written)
        m_waiting << m_runKey;
    m_journal.note(
        QStringLiteral("run-stop %1 %2 %3")
            .arg(m_runKey, written ? QStringLiteral("written") : QStringLiteral("waiting"))
            .arg(took.elapsed()));
    m_runKey.clear();
}

void OfficeWindowPerson::followWaitingRuns() {
    const QStringList kept = keptRuns();
    for (const QString& key : std::exchange(m_waiting, {})) {
        if (kept.contains(key))
            m_waiting << key;
        else
            m_journal.note(QStringLiteral("run-written %1").arg(key));
    }
}

// The timesheet dialog opened on a shared timesheet, a token typed after its
// notes, Save; after a lost connection the person connects again and saves
// once more, as the dialog offers.
void OfficeWindowPerson::edit() {
    const QString key =
        Office::TimesheetKey(int(m_random.bounded(quint32(Office::SharedTimesheets))));
    const QString token = QStringLiteral("%1.%2").arg(m_name).arg(++m_edits);
    m_told.clear();
    QElapsedTimer took;
    bool saved = false;
    const ModalHandler before = SetModalHandler([&](QDialog& dialog) {
        saveInDialog(dialog, token, took);
        return dialog.result();
    });
    try {
        TTimesheetDetailForm form;
        saved = form.EditRecord(key);
    } catch (const EDatabaseError& e) {
        m_told << e.message(); // the record could not be read: nothing was typed
    }
    SetModalHandler(before);
    m_journal.note(QStringLiteral("edit TIMESHEET %1 %2 %3 %4")
                       .arg(key, token, outcome(saved))
                       .arg(took.isValid() ? took.elapsed() : 0));
}

void OfficeWindowPerson::saveInDialog(QDialog& dialog, const QString& token, QElapsedTimer& took) {
    auto* notes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("TS_Notes"));
    auto* save = dialog.findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
    dialog.show();
    OfficeWait(200 + int(m_random.bounded(1300)));
    notes->setPlainText(notes->toPlainText() + token + Office::TokenEnd());
    took.start();
    save->click();
    const auto reconnected = [this] {
        return std::any_of(m_told.begin(), m_told.end(), [](const QString& text) {
            return text.contains(QLatin1String("Connect to the database again?"));
        });
    };
    if (dialog.result() != QDialog::Accepted && reconnected())
        save->click();
    if (dialog.result() != QDialog::Accepted)
        dialog.reject();
}

// Saved, or what the messages said: a conflict (the edit dropped by Reload),
// or a failure. A Save that met a lost connection may have committed before
// the answer was lost: the window cannot tell, so it is "unknown".
QString OfficeWindowPerson::outcome(bool saved) const {
    if (saved)
        return QStringLiteral("landed");
    for (const QString& text : m_told) {
        if (text.contains(QLatin1String("it has been deleted")))
            return QStringLiteral("deleted");
        if (text.contains(QLatin1String("being saved elsewhere")))
            return QStringLiteral("held");
        if (text.contains(QLatin1String("changed by someone else")))
            return QStringLiteral("changed");
    }
    for (const QString& text : m_told)
        if (ConnectionFaultOf(text) != ConnectionFault::None ||
            text.contains(QLatin1String("Connect to the database again?")))
            return QStringLiteral("unknown");
    return QStringLiteral("failed");
}
