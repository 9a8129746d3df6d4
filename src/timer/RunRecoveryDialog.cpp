/*
 * Builds a modal dialog that lists each recovered run in its own group box, showing the category,
 * the start, the last known moment and what recording would give, with buttons to resume, record
 * or discard the run. Each button's lambda captures the entry's id and calls Resume, Record or
 * Discard, which act on the shared RecoveredRuns object and then call Decided. Decided treats a
 * run as settled only once it has left runs.entries(). It then finds the run's box through
 * m_boxes, greys it out and shows the outcome. When no entry is left, the dialog accepts. The
 * caller reads the run chosen for timing again through resumed().
 */
#include "timer/RunRecoveryDialog.h"

#include "base/SharedHelpers.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "timer/OtherProjectChoice.h"
#include "timer/RecordElsewhereQuestion.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Moment(TDateTime value) {
    return FormatDateTime(QString(), value);
}

// The "t" format gives only the time of day, for captions and notes that concern a single day.
QString TimeOfDay(TDateTime value) {
    return FormatDateTime(QStringLiteral("t"), value);
}

// With autoDefault off, a focused run button does not become the dialog's default, so Enter does
// not resume, record or discard a run by accident.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The values can be selected with the mouse, so they can be copied, but not edited.
QLabel* ValueLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Each entry gets one box, in the order RecoveredRuns lists them. A category key that is missing
// from categoryNames shows as "(no longer exists)" and also disables Resume.
RunRecoveryDialog::RunRecoveryDialog(RecoveredRuns& runs,
                                     const QHash<QString, QString>& categoryNames,
                                     const QSet<QString>& timerProjects, QWidget* parent)
    : QDialog(parent), m_runs(runs) {
    setObjectName(QStringLiteral("RunRecoveryDialog"));
    SetHelpPage(this, QStringLiteral("recovered-runs"));
    setWindowTitle(QStringLiteral("Recover Task Timer"));

    auto* intro =
        new QLabel(QStringLiteral("<b>Quorvane ended while a task timer was running.</b><br>"
                                  "Choose what to do with each run below."),
                   this);
    intro->setWordWrap(true);

    // The list has no parent at first; scroll->setWidget below gives it to the scroll area, which
    // then owns it.
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // A copy of the entries is taken here. The index i only makes the boxes' object names unique:
    // RecoveredRun0, RecoveredRun1, and so on.
    const QList<RunRecoveryEntry> entries = runs.entries();
    for (int i = 0; i < entries.size(); ++i) {
        const RunRecoveryEntry& entry = entries[i];
        const auto category = categoryNames.constFind(entry.run.categoryKey);
        const bool categoryExists = category != categoryNames.constEnd();
        // Timing again needs the project's row on the timer page and the category
        // in its list; recording or dropping the run needs neither.
        listLayout->addWidget(
            MakeRunBox(i, entry, categoryExists ? *category : QStringLiteral("(no longer exists)"),
                       categoryExists && timerProjects.contains(entry.run.projectKey)));
    }
    // The stretch keeps the boxes at the top when they are fewer than the window's height holds.
    listLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes straight to the runs' buttons, and the list scrolls to the one focused.
    scroll->setFocusPolicy(Qt::NoFocus);

    auto* later = new QLabel(
        QStringLiteral("Runs you leave undecided are offered again at the next start."), this);
    later->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(scroll, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(later, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // The height allows 180 pixels per run on top of 130, capped at 700. One run gives 310, three
    // give 670, and four would give 850, so they get 700.
    resize(560, std::min(130 + 180 * int(entries.size()), 700));
}

// Builds one run's box and wires its buttons. The box is not parented here; the caller's layout
// adopts it.
QGroupBox* RunRecoveryDialog::MakeRunBox(int index, const RunRecoveryEntry& entry,
                                         const QString& category, bool resumable) {
    const TimerRun& run = entry.run;
    // This copy is only used to show the elapsed time and deducted pauses that Record would store.
    // The run itself stays as it was left.
    const TimerRun recorded = RecoveredRuns::stoppedAtLastKnownMoment(run);
    // The title is "project — client", or the project alone when the client name is empty.
    auto* box = new QGroupBox(run.clientName.isEmpty()
                                  ? run.projectName
                                  : run.projectName + QStringLiteral(" — ") + run.clientName);
    box->setObjectName(QStringLiteral("RecoveredRun%1").arg(index));
    // The box is keyed by the entry's id, so Decided can find it after the action.
    m_boxes.insert(entry.id, box);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Category:"), ValueLabel(category, box));
    form->addRow(QStringLiteral("Started:"), ValueLabel(Moment(run.startMoment), box));
    form->addRow(QStringLiteral("Last known running:"), ValueLabel(Moment(run.currentMoment), box));
    // The deducted pauses are added to the text only when they are above zero.
    QString would = FormatDuration(recorded.elapsed());
    if (recorded.pausesAndInterruptions() > Duration())
        would += QStringLiteral("  (pauses %1 deducted)")
                     .arg(FormatDuration(recorded.pausesAndInterruptions()));
    auto* wouldLabel = ValueLabel(would, box);
    wouldLabel->setObjectName(QStringLiteral("WouldRecord"));
    form->addRow(QStringLiteral("Would record:"), wouldLabel);
    // pauseStartUtc is stored in UTC, so it is turned into local time before its time of day is
    // shown.
    if (run.paused)
        form->addRow(
            QString(),
            new QLabel(QStringLiteral("It was paused at %1.")
                           .arg(TimeOfDay(DateTime::local(DateTime::fromUtc(run.pauseStartUtc)))),
                       box));

    // The box is checked by default, which matches the true that ResumeLeftRun passes when nobody
    // is asked.
    auto* gap =
        new QCheckBox(QStringLiteral("When timing again, count the time since %1 as a pause")
                          .arg(TimeOfDay(run.currentMoment)),
                      box);
    gap->setObjectName(QStringLiteral("GapIsPause"));
    gap->setChecked(true);
    // A pause still open at the crash goes on and covers the gap by itself.
    gap->setEnabled(!run.paused);

    auto* resume = MakeButton(box, "ResumeButton", QStringLiteral("&Resume timing"));
    auto* record = MakeButton(box, "RecordButton",
                              QStringLiteral("Re&cord until %1").arg(TimeOfDay(run.currentMoment)));
    auto* discard = MakeButton(box, "DiscardButton", QStringLiteral("&Discard"));
    resume->setEnabled(resumable);
    if (!resumable)
        resume->setToolTip(
            QStringLiteral("The project or the category is no longer on the timer page."));
    // The id is copied by value because entry refers into the constructor's local list, which is
    // gone by the time a button is clicked.
    const QString id = entry.id;
    // The check box is read when Resume is clicked, not when the box is built.
    connect(resume, &QPushButton::clicked, this, [this, id, gap] { Resume(id, gap->isChecked()); });
    connect(record, &QPushButton::clicked, this, [this, id] { Record(id); });
    connect(discard, &QPushButton::clicked, this, [this, id] { Discard(id); });

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(resume);
    actions->addWidget(record);
    actions->addWidget(discard);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(form);
    layout->addWidget(gap);
    layout->addLayout(actions);
    return box;
}

// m_resumed keeps whatever m_runs.resume returns, and resumed() hands it to the caller once the
// dialog closes.
void RunRecoveryDialog::Resume(const QString& id, bool gapIsPause) {
    m_resumed = m_runs.resume(id, gapIsPause, Clock::now());
    // The main page times one run at a time.
    for (QPushButton* other : findChildren<QPushButton*>(QStringLiteral("ResumeButton")))
        other->setEnabled(false);
    Decided(id, QStringLiteral("Timing again on the task timer page."));
}

// A run whose project was deleted meanwhile goes on another project as at a
// Stop, or waits for the next start.
void RunRecoveryDialog::Record(const QString& id) {
    // A failure caused by a deleted project asks the user first. If they agree, they pick another
    // project and the record is retried on it. Cancelling the choice ends the loop. A retry that
    // fails the same way asks again.
    bool recorded = m_runs.record(id);
    while (!recorded && m_runs.projectGone() && RecordElsewhereWanted(m_runs.lastError())) {
        const std::optional<TimerRun> project = ChooseOtherProject(this);
        if (!project)
            break;
        recorded = m_runs.recordOn(id, *project);
    }
    // A failure for any other reason is reported. A project-gone failure that the user left undone
    // needs no message, because the run stays offered.
    if (!recorded && !m_runs.projectGone())
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("The run could not be recorded:\r\n%1").arg(m_runs.lastError()),
                    OkButton);
    // Called whatever the result: Decided marks the box only when the run has left the list, so a
    // failed record leaves it usable.
    Decided(id, QStringLiteral("Recorded as a timesheet."));
}

void RunRecoveryDialog::Discard(const QString& id) {
    // Any answer but Yes leaves the run untouched, and its box stays active.
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    QStringLiteral("Discard this run? Its time will not be recorded."),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    // When removing the run fails, the message says it comes back at the next start. Decided then
    // finds the run still listed and leaves its box active.
    if (!m_runs.discard(id))
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("The run could not be removed from the recovery file:\r\n%1\r\n"
                                   "It is offered again at the next start.")
                        .arg(m_runs.lastError()),
                    OkButton);
    Decided(id, QStringLiteral("Discarded."));
}

void RunRecoveryDialog::Decided(const QString& id, const QString& outcome) {
    // Whether the run is still listed is the only test of whether the action took effect. That is
    // why Resume, Record and Discard call this whatever happened.
    const bool stillOffered = std::any_of(m_runs.entries().begin(), m_runs.entries().end(),
                                          [&](const RunRecoveryEntry& e) { return e.id == id; });
    if (stillOffered)
        return;
    QGroupBox* box = m_boxes.value(id);
    // Only direct children are disabled: the value labels, the check box and the buttons. The
    // outcome label is created afterwards, so it stays enabled.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(false);
    auto* done = new QLabel(outcome, box);
    done->setObjectName(QStringLiteral("Outcome"));
    box->layout()->addWidget(done);
    // Accepting ends ExecModal in OfferRecoveredRuns once every run has been decided.
    if (m_runs.entries().isEmpty())
        accept();
}
