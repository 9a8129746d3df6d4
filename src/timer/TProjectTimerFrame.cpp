#include "timer/TProjectTimerFrame.h"

#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/DatabaseFailureText.h"
#include "data/RunningTimers.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "timer/OtherProjectChoice.h"
#include "timer/ProjectGridFollower.h"
#include "timer/ProjectLoader.h"
#include "timer/ProjectTimerGrid.h"
#include "timer/ProjectTimerModel.h"
#include "timer/RunClockText.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/TInterruptForm.h"
#include "timer/TimerAwayCheck.h"
#include "timer/TimerCategoryBox.h"
#include "timer/TimerFirstSteps.h"
#include "timer/TimerNotesBox.h"
#include "timer/TimerRowSaving.h"
#include "timer/TimerSplitter.h"
#include "timer/TimerStatusBar.h"
#include "timer/TimerTagsBox.h"
#include "timer/TimerTicks.h"
#include "timer/TimerToolBar.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/TDBLookupComboBox.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

QString LongTime(TDateTime value) {
    return FormatDateTime(QStringLiteral("tt"), value);
}

} // namespace

TProjectTimerFrame::TProjectTimerFrame(QWidget* parent)
    : QWidget(parent), Timer(new QTimer(this)),
      StartTimeAction(MakeAction("StartTimeAction", QStringLiteral("&Start"),
                                 QStringLiteral("Start the timer."), QStyle::SP_MediaPlay)),
      StopTimerAction(MakeAction("StopTimerAction", QStringLiteral("S&top"),
                                 QStringLiteral("Stop the timer."), QStyle::SP_MediaStop)),
      PauseAction(MakeAction("PauseAction", QStringLiteral("Pause"),
                             QStringLiteral("Pause the timer."), QStyle::SP_MediaPause)),
      InterruptAction(MakeAction("InterruptAction", QStringLiteral("&Interrupt"),
                                 QStringLiteral("Interrupt the current task."),
                                 QStyle::SP_MediaSkipForward)),
      ResetAction(MakeAction("ResetAction", QStringLiteral("&Reset"),
                             QStringLiteral("Reset the timer grid."),
                             QStyle::SP_DialogResetButton)),
      ReloadAction(MakeAction("ReloadAction", QStringLiteral("Re&load"),
                              QStringLiteral("Reload the projects into the grid."),
                              QStyle::SP_BrowserReload)),
      PopupEditorAction(MakeAction("PopupEditorAction", QStringLiteral("&Edit"), QString(),
                                   QStyle::SP_FileDialogContentsView)),
      CategoriesAction(MakeAction("CategoriesAction", QStringLiteral("&Category"), QString(),
                                  QStyle::SP_FileDialogNewFolder)),
      m_model(new ProjectTimerModel(this)), m_session(options->AutoStop, options->AutoStopTime),
      m_recovery(new RunRecoveryKeeper([this]() -> const TimerRun& { return m_session.run(); },
                                       options->Person(), this)),
      m_away(new TimerAwayCheck(m_session, *m_recovery, this)),
      m_rows(new TimerRowSaving(*m_recovery, this)),
      m_ticks(new TimerTicks(Timer, m_session, *m_away, this)) {
    setObjectName(QStringLiteral("ProjectTimerFrame"));
    connect(Timer, &QTimer::timeout, this, &TProjectTimerFrame::TimerTimer);
    BuildLayout();
    AssignActions();
    // Projects and clients saved or deleted elsewhere reach the grid by themselves.
    new ProjectGridFollower(ReloadAction, ProjectGrid);
    SetRunning(false);
    SetTimerActive(false);
    // A failed load is reported by LoadProjects; the page is set up all the same.
    LoadProjects();
}

// A page goes while it times only when the program is told to end: its run
// stays in the recovery file as it is at this moment, notes typed last included.
TProjectTimerFrame::~TProjectTimerFrame() {
    if (m_session.running()) {
        UpdateElapsed();
        m_recovery->Save();
    }
}

void TProjectTimerFrame::FocusProjects() {
    ProjectGrid->setFocus(Qt::OtherFocusReason);
}

QAction* TProjectTimerFrame::MakeAction(const char* name, const QString& caption,
                                        const QString& hint, QStyle::StandardPixmap icon) {
    auto* action = new QAction(style()->standardIcon(icon), caption, this);
    action->setObjectName(QLatin1String(name));
    // Tool buttons show the icon text: keep the mnemonic in it.
    action->setIconText(caption);
    action->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    action->setStatusTip(hint);
    return action;
}

void TProjectTimerFrame::BuildLayout() {
    JvToolBar1 = new TimerToolBar({StartTimeAction, StopTimerAction, PauseAction, InterruptAction,
                                   ResetAction, ReloadAction, PopupEditorAction},
                                  this);
    GroupBox2 = new TimerCategoryBox(CategoriesAction, this);
    ProjectGrid = new ProjectTimerGrid(m_model, this);
    // Made after the grid: Tab reaches the tags after it and before the notes.
    m_tags = new TimerTagsBox(this);
    GroupBox1 = new TimerNotesBox(this);
    // The run's tags go with its notes, and take no room from the grid.
    GroupBox1->AddAbove(m_tags);
    JvSplitter1 = new TimerSplitter(ProjectGrid, GroupBox1, this);
    JvStatusBar1 = new TimerStatusBar(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({StartTimeAction, StopTimerAction, PauseAction, InterruptAction});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ResetAction, ReloadAction, PopupEditorAction});
    ProjectGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    OpenContextMenuByKeyboard(ProjectGrid);
    connect(ProjectGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(ProjectGrid->viewport()->mapToGlobal(at));
    });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(JvToolBar1);
    m_firstSteps = new TimerFirstSteps(this);
    page->addWidget(m_firstSteps);
    page->addWidget(GroupBox2);
    page->addWidget(JvSplitter1, 1);
    page->addWidget(JvStatusBar1);
}

void TProjectTimerFrame::AssignActions() {
    connect(StartTimeAction, &QAction::triggered, this,
            &TProjectTimerFrame::StartTimeActionExecute);
    connect(StopTimerAction, &QAction::triggered, this,
            &TProjectTimerFrame::StopTimerActionExecute);
    connect(PauseAction, &QAction::triggered, this, &TProjectTimerFrame::PauseActionExecute);
    connect(InterruptAction, &QAction::triggered, this,
            &TProjectTimerFrame::InterruptActionExecute);
    connect(ResetAction, &QAction::triggered, this, &TProjectTimerFrame::ResetActionExecute);
    connect(ReloadAction, &QAction::triggered, this, &TProjectTimerFrame::LoadProjects);
    connect(PopupEditorAction, &QAction::triggered, GroupBox1, &TimerNotesBox::EditInWindow);
    connect(CategoriesAction, &QAction::triggered, GroupBox2, &TimerCategoryBox::AddCategory);
    connect(GroupBox2, &TimerCategoryBox::categoryAdded, this, &TProjectTimerFrame::ShowFirstSteps);
    connect(GroupBox2->Lookup(), &QComboBox::currentIndexChanged, this, [this] {
        m_session.setCategoryKey(GroupBox2->CategoryKey());
        m_recovery->Save();
    });
    connect(ProjectGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TProjectTimerFrame::ShowStartState);
    connect(GroupBox1->Editor(), &QPlainTextEdit::textChanged, this, [this] {
        m_session.setNotes(GroupBox1->Text());
        m_recovery->SaveSoon();
    });
    connect(m_tags, &TimerTagsBox::tagsChanged, this, [this] {
        if (!m_session.running())
            return;
        m_session.setTags(m_tags->Tags());
        m_recovery->SaveSoon();
    });
    connect(m_model, &ProjectTimerModel::billableChanged, this, [this](int row, bool billable) {
        if (row != m_runningRow)
            return;
        m_session.setBillable(billable);
        m_recovery->Save();
    });
    connect(m_away, &TimerAwayCheck::runStopped, this, [this] { FinishRun(m_session.run()); });
    connect(m_away, &TimerAwayCheck::runChanged, this, &TProjectTimerFrame::ShowDuration);
    connect(m_rows, &TimerRowSaving::notice, JvStatusBar1, &TimerStatusBar::ShowNotice);
    m_rows->ProjectChoice = [this] { return ChooseOtherProject(this); };
}

QString TProjectTimerFrame::GetTimerHint() const {
    if (!Timer->isActive())
        return QStringLiteral("Quorvane Time Tracker\r\n Task timer not active.");
    return RunClockText::Hint(m_session.run());
}

// A grid left empty by a failed load offers nothing to start: Start needs a
// project row, or the timesheet would have no project and no client.
void TProjectTimerFrame::LoadProjects() {
    const QString pattern = options->LoadProjects;
    m_model->setProjects({});
    QList<ProjectRow> projects;
    try {
        projects = ProjectLoader::load(pattern);
    } catch (const EDatabaseError& e) {
        ShowStartState();
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("ERROR:  ") + DatabaseErrorText(e.message()), OkButton);
        return;
    }
    m_model->setProjects(projects);
    // An empty grid has no row to highlight.
    if (!projects.isEmpty())
        ProjectGrid->SelectRow(0);
    ShowStartState();
    dmData->RefreshCategories();
    m_tags->ReadKnownTags();
    // After the categories are read: the box is empty until then.
    ShowFirstSteps();
}

void TProjectTimerFrame::ShowStartState() {
    StartTimeAction->setEnabled(!m_session.running() && ProjectGrid->ProjectSelected());
}

void TProjectTimerFrame::StartTimeActionExecute() {
    GroupBox2->ClearMark();
    if (!GroupBox2->Check()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(29),
                    OkButton);
        GroupBox2->Lookup()->setFocus();
        return;
    }
    GroupBox1->Editor()->clear();
    const int row = ProjectGrid->currentIndex().row();
    const ProjectRow& project = m_model->project(row);
    TimerRun run = TimerRun::ofProject(project, GroupBox2->CategoryKey());
    run.tags = m_tags->Tags();
    m_session.start(run, Clock::now());
    m_recovery->Begin();
    AnnounceRun();
    BeginTiming(row, project.billable);
}

bool TProjectTimerFrame::CarryOn(const RunRecoveryEntry& entry) {
    const int row = m_model->rowOfProject(entry.run.projectKey);
    if (row < 0 || Timer->isActive())
        return false;
    const bool billableInGrid = m_model->project(row).billable;
    m_session.carryOn(entry.run);
    ProjectGrid->SelectRow(row);
    GroupBox2->Choose(entry.run.categoryKey);
    m_model->setBillable(row, entry.run.billable);
    BeginTiming(row, billableInGrid);
    GroupBox1->Editor()->setPlainText(entry.run.notes);
    m_tags->SetTags(entry.run.tags);
    m_recovery->Begin(entry.id);
    AnnounceRun();
    UpdateElapsed();
    ShowDuration();
    return true;
}

// Others on the database see who times what, before they delete it.
void TProjectTimerFrame::AnnounceRun() {
    const TimerRun& run = m_session.run();
    RunningTimers::Announce(m_recovery->Id(), run.projectKey, run.clientKey, options->Person(),
                            run.startMoment);
}

QDateTime TProjectTimerFrame::RunClock() const {
    return m_session.now();
}

std::optional<TimerRun> TProjectTimerFrame::CurrentRun() const {
    if (!m_session.running())
        return std::nullopt;
    return m_session.run();
}

// The running state shared by Start and a recovered run; `billable` is the
// grid's tick to give back at Stop.
void TProjectTimerFrame::BeginTiming(int row, bool billable) {
    m_runningRow = row;
    m_away->Start();
    m_ticks->Schedule();
    m_ticks->ShowElapsed();
    SetTimerActive(true);
    SetRunning(true);
    m_model->setStartTime(row, LongTime(m_session.run().startTime));
    // A run has no end until it stops: an earlier run's end would mislead.
    m_model->setEndTime(row, QString());
    ShowPauseState();
    ShowDuration();
    TellTimerActive(true);
    m_model->setRunningRow(row);
    // The aqua says which row runs; a selection over it would hide it.
    ProjectGrid->clearSelection();
    m_savedBillable = billable;
    GroupBox1->Editor()->setFocus();
}

void TProjectTimerFrame::UpdateElapsed() {
    m_session.update(m_session.now());
}

// The clock of a running run, to the second; a stopped run's length as its row
// keeps it, in minutes.
void TProjectTimerFrame::ShowDuration() {
    const TimerRun& run = m_session.run();
    if (m_session.running()) {
        m_model->setDuration(m_runningRow, RunClockText::Worked(run));
        m_model->setRunningPaused(run.paused);
        JvStatusBar1->ShowRun(run);
    } else {
        m_model->setDuration(m_runningRow, FormatHoursMinutes(run.elapsed()));
    }
    JvStatusBar1->ShowClockSet(m_session.clockSetBy());
    emit runClockChanged();
}

void TProjectTimerFrame::TimerTimer() {
    UpdateElapsed();
    m_away->Watch();
    if (!m_session.running())
        return; // the answer stopped the run
    ShowDuration();
    m_ticks->Schedule();
    m_recovery->SaveEveryMinute();
    m_ticks->ShowElapsed();
    // An automatic stop waits for the person's answer about their time away.
    if (!m_away->Asking() && !m_session.away() && m_session.autoStopDue(options->AutoStop)) {
        GroupBox1->AppendLine(
            FormatStr(22, {LongTime(DateTime::timePart(m_session.run().currentMoment))}));
        StopTimer();
    }
}

void TProjectTimerFrame::StopTimerActionExecute() {
    if (m_away->Settle())
        StopTimer();
}

void TProjectTimerFrame::StopTimer() {
    if (options->NotesReminder && GroupBox1->Text().isEmpty() &&
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("No notes have been entered. Do you wish to continue?"),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    // The timer ticks on while the question is open: an automatic stop may have
    // ended the run and written its row meanwhile.
    if (!m_session.running())
        return;
    FinishRun(m_session.stop(m_session.now()));
}

// Writes the stopped run's row and shows the page at rest.
void TProjectTimerFrame::FinishRun(const TimerRun& run) {
    Timer->stop();
    m_ticks->Stopped();
    m_away->Stop();
    SetTimerActive(false);
    SetRunning(false);
    m_model->setEndTime(m_runningRow, LongTime(run.endTime));
    ShowDuration();
    JvStatusBar1->ClearRun();
    m_recovery->Stopped(m_rows->Write(run));
    // The next run starts without the tags of this one, which may be new.
    m_tags->SetTags({});
    m_tags->ReadKnownTags();
    TellTimerActive(false);
    const int row = std::exchange(m_runningRow, -1);
    m_model->setRunningRow(-1);
    m_model->setBillable(row, m_savedBillable);
    if (!ProjectGrid->selectionModel()->hasSelection())
        ProjectGrid->selectionModel()->select(ProjectGrid->currentIndex(),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
}

bool TProjectTimerFrame::CloseQuery() {
    return m_rows->CloseQuery();
}

void TProjectTimerFrame::SetTimerActive(bool active) {
    TimerActive = active;
}

void TProjectTimerFrame::TellTimerActive(bool active) {
    if (OnTimerActiveChange)
        OnTimerActiveChange(active);
}

void TProjectTimerFrame::SetRunning(bool running) {
    ShowStartState();
    ResetAction->setEnabled(!running);
    ReloadAction->setEnabled(!running);
    PauseAction->setEnabled(running);
    PopupEditorAction->setEnabled(running);
    GroupBox1->Editor()->setEnabled(running);
    ShowPauseState();
}

// The caption says what Pause does next; while paused the run can be neither
// stopped nor interrupted.
void TProjectTimerFrame::ShowPauseState() {
    const bool paused = m_session.running() && m_session.run().paused;
    const QString caption = paused ? QStringLiteral("Resume") : QStringLiteral("Pause");
    PauseAction->setText(caption);
    PauseAction->setIconText(caption);
    PauseAction->setIcon(
        style()->standardIcon(paused ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
    StopTimerAction->setEnabled(m_session.running() && !paused);
    InterruptAction->setEnabled(m_session.running() && !paused);
}

void TProjectTimerFrame::PauseActionExecute() {
    if (!m_away->Settle())
        return;
    if (m_session.run().paused)
        m_session.resume(m_session.now());
    else
        m_session.pause(m_session.now());
    // Resumed, the clock goes on from now, not from the last tick.
    UpdateElapsed();
    m_recovery->Save();
    m_away->Restart();
    ShowPauseState();
    ShowDuration();
    m_ticks->Schedule();
}

void TProjectTimerFrame::InterruptActionExecute() {
    if (!m_away->Settle())
        return;
    m_session.beginInterruption(m_session.now());
    m_recovery->Save();
    m_ticks->Schedule();
    m_ticks->ShowElapsed();
    {
        TInterruptForm dialog(OnTimerActiveChange, this,
                              m_session.run().clientName + QStringLiteral(" / ") +
                                  m_session.run().projectName);
        ExecModal(dialog);
    }
    // The dialog's page cleared the flag and the tray animation; give this page's back.
    SetTimerActive(Timer->isActive());
    TellTimerActive(Timer->isActive());
    m_session.endInterruption(m_session.now());
    m_recovery->Save();
    m_away->Restart();
    if (Timer->isActive())
        m_ticks->Schedule();
    m_ticks->ShowElapsed();
}

void TProjectTimerFrame::ResetActionExecute() {
    m_runningRow = -1;
    m_model->clearRunTimes();
    m_rows->ShowPending();
    GroupBox1->Editor()->clear();
    m_tags->SetTags({});
    GroupBox2->Lookup()->setCurrentIndex(-1);
    GroupBox2->ClearMark();
}

void TProjectTimerFrame::ShowFirstSteps() {
    // An empty grid keeps its blank rows: a project row has its key.
    const QModelIndex first = m_model->index(0, ProjectTimerModel::ProjectKeyColumn);
    m_firstSteps->Show(!m_model->data(first).toString().isEmpty(), GroupBox2->HasCategories());
}
