#include "timer/TProjectTimerFrame.h"

#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TCategoryDetailForm.h"
#include "edit/TPopupEditForm.h"
#include "platform/Clock.h"
#include "platform/DatabaseError.h"
#include "platform/FormatDateTime.h"
#include "platform/IdleSource.h"
#include "platform/KeyboardAccess.h"
#include "platform/LayoutNotSaved.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/NotesFont.h"
#include "platform/TClientDataset.h"
#include "platform/TDBLookupComboBox.h"
#include "platform/TErrorProvider.h"
#include "timer/AwayDialog.h"
#include "timer/AwaySettings.h"
#include "timer/GridColumnLayout.h"
#include "timer/MinimizeNotifier.h"
#include "timer/ProjectGridFollower.h"
#include "timer/ProjectLoader.h"
#include "timer/ProjectTimerModel.h"
#include "timer/RateText.h"
#include "timer/RunRecoveryKeeper.h"
#include "timer/TInterruptForm.h"
#include "timer/TLedTimerForm.h"
#include "timer/TimerFirstSteps.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString LayoutSection = QStringLiteral("ProjectTimer");
const QString SplitterName = QStringLiteral("splitter");
constexpr qint64 MinuteInterval = 60000;
constexpr qint64 SecondInterval = 1000;
// A tick lands this long after the shown time changes, never just before it.
constexpr qint64 TickMargin = 20;
// While the person is away, how often the idle time is read to see them back.
constexpr int ReturnCheckInterval = 5000;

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
      m_errors(new TErrorProvider(this)), m_model(new ProjectTimerModel(this)),
      m_session(options->AutoStop, options->AutoStopTime),
      m_recovery(
          new RunRecoveryKeeper([this]() -> const TimerRun& { return m_session.run(); }, this)),
      m_returnCheck(new QTimer(this)), m_writeAgain(new QTimer(this)) {
    setObjectName(QStringLiteral("ProjectTimerFrame"));
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setTimerType(Qt::PreciseTimer);
    Timer->setInterval(int(MinuteInterval));
    connect(Timer, &QTimer::timeout, this, &TProjectTimerFrame::TimerTimer);
    m_returnCheck->setInterval(ReturnCheckInterval);
    m_returnCheck->setObjectName(QStringLiteral("AwayReturnCheck"));
    connect(m_returnCheck, &QTimer::timeout, this, &TProjectTimerFrame::WatchAway);
    m_writeAgain->setInterval(int(MinuteInterval));
    m_writeAgain->setObjectName(QStringLiteral("WriteAgain"));
    connect(m_writeAgain, &QTimer::timeout, this, &TProjectTimerFrame::WritePending);
    BuildLayout();

    MinimizeNotifier::instance().add(
        this, [this] { ApplicationMinimize(); }, [this] { ApplicationRestore(); });
    ShapeGrid();
    AssignActions();
    // Projects and clients saved or deleted elsewhere reach the grid by themselves.
    new ProjectGridFollower(ReloadAction, ProjectGrid);
    SetRunning(false);
    SetTimerActive(false);
    // A failed load is reported by LoadProjects; the page is set up all the same.
    LoadProjects();
    GridColumnLayout(LayoutSection).Load(*ProjectGrid->horizontalHeader());
    JvDBLookupCombo1->setMaxVisibleItems(options->ComboSize);
    if (const std::optional<int> height =
            TConfigStore(TConfigStore::MainFormFileName()).ReadInteger(QString(), SplitterName))
        m_gridHeight = *height;
    ProjectGrid->setColumnWidth(ProjectTimerModel::FixedColumn, 16);
    ProjectGrid->setColumnHidden(ProjectTimerModel::ProjectKeyColumn, true);
    ProjectGrid->setColumnHidden(ProjectTimerModel::ClientKeyColumn, true);
}

// A page goes while it times only when the program is told to end: its run
// stays in the recovery file as it is at this moment, notes typed last included.
TProjectTimerFrame::~TProjectTimerFrame() {
    if (m_session.running()) {
        UpdateElapsed();
        m_recovery->Save();
    }
    MinimizeNotifier::instance().remove(this);
    QString error;
    if (!GridColumnLayout(LayoutSection).Save(*ProjectGrid->horizontalHeader(), error))
        TellLayoutNotSaved(GridColumnLayout::FileName(), error);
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
    JvToolBar1 = new QToolBar(this);
    JvToolBar1->setObjectName(QStringLiteral("JvToolBar1"));
    JvToolBar1->setAccessibleName(QStringLiteral("Timer commands"));
    JvToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    JvToolBar1->setIconSize(QSize(24, 24));
    JvToolBar1->addActions({StartTimeAction, StopTimerAction});
    JvToolBar1->addSeparator();
    JvToolBar1->addActions({PauseAction, InterruptAction});
    JvToolBar1->addSeparator();
    JvToolBar1->addAction(ResetAction);
    JvToolBar1->addSeparator();
    JvToolBar1->addActions({ReloadAction, PopupEditorAction});
    // The page's menu carries the mnemonics; the buttons' captions stay plain so
    // that they never compete with the main window's menus.
    for (QAction* action : JvToolBar1->actions()) {
        if (action->text().contains(QLatin1Char('&')))
            action->setIconText(QString(action->text()).remove(QLatin1Char('&')));
    }
    // Every command of the run by keyboard: its keys, and its button in the Tab order.
    SetShortcut(StartTimeAction, QKeySequence(Qt::Key_F9));
    SetShortcut(StopTimerAction, QKeySequence(Qt::SHIFT | Qt::Key_F9));
    SetShortcut(PauseAction, QKeySequence(Qt::Key_F8));
    SetShortcut(InterruptAction, QKeySequence(Qt::SHIFT | Qt::Key_F8));
    SetShortcut(ReloadAction, QKeySequence(Qt::Key_F5));
    SetShortcut(PopupEditorAction, QKeySequence(Qt::CTRL | Qt::Key_E));
    MakeTabReachable(JvToolBar1);
    // Pause becomes Resume and back: a steady width keeps the buttons in place.
    for (QAction* action : JvToolBar1->actions()) {
        if (QWidget* button = JvToolBar1->widgetForAction(action); button && !action->isSeparator())
            button->setMinimumWidth(64);
    }

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* categoryLabel = new QLabel(QStringLiteral("Task Category:"), GroupBox2);
    JvDBLookupCombo1 = new TDBLookupComboBox(GroupBox2);
    JvDBLookupCombo1->setObjectName(QStringLiteral("JvDBLookupCombo1"));
    JvDBLookupCombo1->setMinimumContentsLength(30);
    JvDBLookupCombo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    JvDBLookupCombo1->setListSource(dmData->CategoriesDataset, QStringLiteral("CA_PK"),
                                    QStringLiteral("CA_NAME"));
    categoryLabel->setBuddy(JvDBLookupCombo1);
    auto* categoryButton = new QToolButton(GroupBox2);
    categoryButton->setObjectName(QStringLiteral("CategoryButton"));
    categoryButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    categoryButton->setDefaultAction(CategoriesAction);
    auto* categoryRow = new QHBoxLayout(GroupBox2);
    categoryRow->addWidget(categoryLabel);
    categoryRow->addWidget(JvDBLookupCombo1);
    // Room for the error mark beside the lookup.
    categoryRow->addSpacing(TErrorProvider::MarkSize + 2 * TErrorProvider::MarkGap);
    categoryRow->addWidget(categoryButton);
    categoryRow->addStretch(1);

    ProjectGrid = new QTableView(this);
    ProjectGrid->setObjectName(QStringLiteral("ProjectGrid"));
    ProjectGrid->setAccessibleName(QStringLiteral("Projects"));
    // Tab moves on to the next control; the arrow keys move within the grid.
    ProjectGrid->setTabKeyNavigation(false);
    ProjectGrid->setModel(m_model);

    GroupBox1 = new QGroupBox(QStringLiteral("Notes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->installEventFilter(this);
    ProjectNotes = new QPlainTextEdit(GroupBox1);
    ProjectNotes->setObjectName(QStringLiteral("ProjectNotes"));
    ProjectNotes->setFont(NotesFont());
    ProjectNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ProjectNotes->setAccessibleName(QStringLiteral("Notes"));
    auto* notesLayout = new QVBoxLayout(GroupBox1);
    notesLayout->addWidget(ProjectNotes);

    JvSplitter1 = new QSplitter(Qt::Vertical, this);
    JvSplitter1->setObjectName(QStringLiteral("JvSplitter1"));
    JvSplitter1->setAccessibleName(QStringLiteral("Projects and notes"));
    JvSplitter1->setChildrenCollapsible(false);
    JvSplitter1->addWidget(ProjectGrid);
    JvSplitter1->addWidget(GroupBox1);
    // The grid keeps its height when the page grows; the notes take the rest.
    JvSplitter1->setStretchFactor(0, 0);
    JvSplitter1->setStretchFactor(1, 1);

    JvStatusBar1 = new QStatusBar(this);
    JvStatusBar1->setObjectName(QStringLiteral("JvStatusBar1"));
    JvStatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(JvStatusBar1);
        m_panels[i]->setObjectName(QStringLiteral("TimerStatusPanel%1").arg(i + 1));
        m_panels[i]->setAccessibleName(i == 0 ? QStringLiteral("Timer state")
                                              : QStringLiteral("Timer notice"));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        JvStatusBar1->addWidget(m_panels[i], i);
    }
    // Wide enough for the paused strip with a 12-hour time.
    m_panels[0]->setFixedWidth(std::max(
        120, m_panels[0]->fontMetrics().horizontalAdvance(QStringLiteral("PAUSED since 12:00 PM")) +
                 16));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({StartTimeAction, StopTimerAction, PauseAction, InterruptAction});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ResetAction, ReloadAction, PopupEditorAction});
    ProjectGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ProjectGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(ProjectGrid->viewport()->mapToGlobal(at));
    });

    // The status strip keeps its height and a margin from the tabs below it.
    JvStatusBar1->setMinimumHeight(JvStatusBar1->sizeHint().height());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(JvToolBar1);
    m_firstSteps = new TimerFirstSteps(this);
    page->addWidget(m_firstSteps);
    page->addWidget(GroupBox2);
    page->addWidget(JvSplitter1, 1);
    page->addWidget(JvStatusBar1);
}

void TProjectTimerFrame::ShapeGrid() {
    ProjectGrid->setMinimumHeight(104);
    ProjectGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProjectGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ProjectGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProjectGrid->setWordWrap(false);
    ProjectGrid->verticalHeader()->hide();
    ProjectGrid->verticalHeader()->setMinimumSectionSize(1);
    ProjectGrid->verticalHeader()->setDefaultSectionSize(
        std::max(19, ProjectGrid->fontMetrics().height() + 4));
    QHeaderView* header = ProjectGrid->horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(80);
    // Every column fits the interruption dialog's 600 pixels: the times, the rate
    // and Billable as wide as their headers, the names share the rest. A stored
    // layout still wins.
    for (int column = ProjectTimerModel::StartTimeColumn;
         column <= ProjectTimerModel::BillableColumn; ++column)
        header->resizeSection(column, std::max(56, header->sectionSizeHint(column)));
    header->resizeSection(ProjectTimerModel::ClientNameColumn, 96);
    header->resizeSection(ProjectTimerModel::ProjectNameColumn, 96);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // A see-through selection lets the aqua of the running row show under it.
    QPalette palette = ProjectGrid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QColor highlight = palette.color(group, QPalette::Highlight);
        highlight.setAlpha(90);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
    ProjectGrid->setPalette(palette);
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
    connect(PopupEditorAction, &QAction::triggered, this,
            &TProjectTimerFrame::PopupEditorActionExecute);
    connect(CategoriesAction, &QAction::triggered, this,
            &TProjectTimerFrame::CategoriesActionExecute);
    connect(JvDBLookupCombo1, &QComboBox::activated, this,
            &TProjectTimerFrame::JvDBLookupCombo1CloseUp);
    connect(JvDBLookupCombo1, &QComboBox::currentIndexChanged, this, [this] {
        m_session.setCategoryKey(CategoryKey());
        m_recovery->Save();
    });
    connect(JvSplitter1, &QSplitter::splitterMoved, this, &TProjectTimerFrame::JvSplitter1Moved);
    connect(ProjectGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TProjectTimerFrame::ShowStartState);
    connect(ProjectNotes, &QPlainTextEdit::textChanged, this, [this] {
        m_session.setNotes(ProjectNotes->toPlainText());
        m_recovery->SaveSoon();
    });
    connect(m_model, &ProjectTimerModel::billableChanged, this, [this](int row, bool billable) {
        if (row != m_runningRow)
            return;
        m_session.setBillable(billable);
        m_recovery->Save();
    });
}

bool TProjectTimerFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GroupBox1 && event->type() == QEvent::MouseButtonDblClick)
        GroupBox1DblClick();
    return QWidget::eventFilter(watched, event);
}

void TProjectTimerFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_gridHeight < 0)
        return;
    const int total = JvSplitter1->sizes().value(0) + JvSplitter1->sizes().value(1);
    JvSplitter1->setSizes({m_gridHeight, std::max(total - m_gridHeight, 1)});
    m_gridHeight = -1;
}

QString TProjectTimerFrame::GetTimerHint() const {
    if (!Timer->isActive())
        return QStringLiteral("Quorvane Time Tracker\r\n Task timer not active.");
    const TimerRun& run = m_session.run();
    return run.clientName + QLatin1Char('/') + run.projectName + QLatin1String(" - ") +
           FormatHoursMinutes(run.elapsed());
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
                    QStringLiteral("ERROR:  ") + e.message(), OkButton);
        return;
    }
    m_model->setProjects(projects);
    // An empty grid has no row to highlight.
    if (!projects.isEmpty())
        ProjectGrid->setCurrentIndex(m_model->index(0, ProjectTimerModel::ClientNameColumn));
    ShowStartState();
    dmData->RefreshCategories();
    // After the categories are read: the box is empty until then.
    ShowFirstSteps();
}

bool TProjectTimerFrame::ProjectSelected() const {
    const QModelIndex current = ProjectGrid->currentIndex();
    return current.isValid() && m_model->project(current.row()).holdsProject();
}

void TProjectTimerFrame::ShowStartState() {
    StartTimeAction->setEnabled(!m_session.running() && ProjectSelected());
}

QString TProjectTimerFrame::CategoryKey() const {
    return JvDBLookupCombo1->currentData().toString();
}

bool TProjectTimerFrame::JvCustomValidator1Validate() {
    if (JvDBLookupCombo1->currentIndex() >= 0)
        return true;
    m_errors->SetError(JvDBLookupCombo1, QStringLiteral("Category must be specified."));
    JvDBLookupCombo1->setFocus();
    return false;
}

void TProjectTimerFrame::StartTimeActionExecute() {
    m_errors->ClearErrors();
    if (!JvCustomValidator1Validate()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(29),
                    OkButton);
        JvDBLookupCombo1->setFocus();
        return;
    }
    ProjectNotes->clear();
    const int row = ProjectGrid->currentIndex().row();
    const ProjectRow& project = m_model->project(row);
    TimerRun choice;
    choice.projectKey = project.projectKey;
    choice.clientKey = project.clientKey;
    choice.projectName = project.projectName;
    choice.clientName = project.clientName;
    choice.rate = RateText::parse(project.rateText);
    choice.categoryKey = CategoryKey();
    choice.billable = project.billable;
    m_session.start(choice, Clock::now());
    m_recovery->Begin();
    BeginTiming(row, project.billable);
}

bool TProjectTimerFrame::CarryOn(const RunRecoveryEntry& entry) {
    const int row = m_model->rowOfProject(entry.run.projectKey);
    if (row < 0 || Timer->isActive())
        return false;
    const bool billableInGrid = m_model->project(row).billable;
    m_session.carryOn(entry.run);
    ProjectGrid->setCurrentIndex(m_model->index(row, ProjectTimerModel::ClientNameColumn));
    JvDBLookupCombo1->setCurrentIndex(JvDBLookupCombo1->findData(entry.run.categoryKey));
    m_model->setBillable(row, entry.run.billable);
    BeginTiming(row, billableInGrid);
    ProjectNotes->setPlainText(entry.run.notes);
    m_recovery->Begin(entry.id);
    UpdateElapsed();
    ShowDuration();
    return true;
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
    StartAwayWatch();
    ScheduleTick();
    SetTimerActive(true);
    SetRunning(true);
    m_model->setStartTime(row, LongTime(m_session.run().startTime));
    // A run has no end until it stops: an earlier run's end would mislead.
    m_model->setEndTime(row, QString());
    ShowPauseState();
    if (OnTimerActiveChange)
        OnTimerActiveChange(true);
    m_model->setRunningRow(row);
    // The aqua says which row runs; a selection over it would hide it.
    ProjectGrid->clearSelection();
    m_savedBillable = billable;
    ProjectNotes->setFocus();
}

void TProjectTimerFrame::UpdateElapsed() {
    m_session.update(Clock::now());
}

void TProjectTimerFrame::ShowDuration() {
    m_model->setDuration(m_runningRow, FormatHoursMinutes(m_session.run().elapsed()));
}

// The next tick comes when the shown time next changes, a minute of elapsed
// time, or a second while the LED window shows seconds. What a tick shows is
// read from the clock, so an early or late tick is corrected by the next one.
void TProjectTimerFrame::ScheduleTick() {
    const qint64 step = m_led ? SecondInterval : MinuteInterval;
    const qint64 elapsed = m_session.run().elapsed().msecs();
    const int interval = int(step - elapsed % step + TickMargin);
    Timer->start(interval);
    if (m_away)
        m_away->expectTickAt(Clock::awakeMSecs() + interval);
}

void TProjectTimerFrame::StartAwayWatch() {
    const AwaySettings settings = AwaySettings::Load();
    m_away.reset();
    if (settings.enabled)
        m_away.emplace(DesktopIdle(), qint64(settings.idleMinutes) * MinuteInterval);
    RestartAwayWatch();
}

void TProjectTimerFrame::RestartAwayWatch() {
    m_returnCheck->stop();
    if (m_away)
        m_away->restart(Clock::now(), Clock::awakeMSecs());
}

void TProjectTimerFrame::WatchAway() {
    if (!m_away || m_askingAway || !m_session.running())
        return;
    // A pause or an interruption deducts its time by itself.
    if (m_session.run().paused || m_session.run().interrupted) {
        RestartAwayWatch();
        return;
    }
    const AwayWatch::Seen seen = m_away->observe(Clock::now(), Clock::awakeMSecs());
    if (seen.left)
        m_session.leftAt(*seen.left);
    if (!m_away->awaitingReturn())
        m_returnCheck->stop();
    else if (!m_returnCheck->isActive())
        m_returnCheck->start();
    if (seen.back) {
        m_session.backAt(*seen.back);
        m_recovery->Save();
        AskAway();
    } else if (seen.left) {
        m_recovery->Save();
    }
}

// The person acts on the page, so they are back: time they were away is asked
// about first. False when the answer stopped the run.
bool TProjectTimerFrame::SettleAway() {
    if (!m_session.away() || m_askingAway)
        return true;
    m_session.backAt(Clock::now());
    m_recovery->Save();
    AskAway();
    return m_session.running();
}

// The run times on while the question is open; the recovery file holds the
// away time, so the question outlives a crash.
void TProjectTimerFrame::AskAway() {
    m_askingAway = true;
    m_returnCheck->stop();
    const std::optional<AwayAnswer> answer = AwayDialog::Ask(m_session, this);
    m_askingAway = false;
    if (!answer)
        return;
    if (m_session.settleAway(*answer)) {
        FinishRun(m_session.run());
        return;
    }
    m_recovery->Save();
    UpdateElapsed();
    ShowDuration();
    RestartAwayWatch();
}

void TProjectTimerFrame::TimerTimer() {
    UpdateElapsed();
    WatchAway();
    if (!m_session.running())
        return; // the answer stopped the run
    ShowDuration();
    ScheduleTick();
    m_recovery->Save();
    if (m_led)
        m_led->SetText(FormatDuration(m_session.run().elapsed()));
    // An automatic stop waits for the person's answer about their time away.
    if (!m_askingAway && !m_session.away() && m_session.autoStopDue(options->AutoStop)) {
        AppendAutoStopNote();
        StopTimer();
    }
}

void TProjectTimerFrame::AppendAutoStopNote() {
    if (!ProjectNotes->toPlainText().isEmpty())
        ProjectNotes->appendPlainText(QString());
    ProjectNotes->appendPlainText(
        FormatStr(22, {LongTime(DateTime::timePart(m_session.run().currentMoment))}));
}

void TProjectTimerFrame::StopTimerActionExecute() {
    if (SettleAway())
        StopTimer();
}

void TProjectTimerFrame::StopTimer() {
    if (options->NotesReminder && ProjectNotes->toPlainText().isEmpty() &&
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("No notes have been entered. Do you wish to continue?"),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    // The timer ticks on while the question is open: an automatic stop may have
    // ended the run and written its row meanwhile.
    if (!m_session.running())
        return;
    FinishRun(m_session.stop(Clock::now()));
}

// Writes the stopped run's row and shows the page at rest.
void TProjectTimerFrame::FinishRun(const TimerRun& run) {
    Timer->stop();
    m_returnCheck->stop();
    m_away.reset();
    SetTimerActive(false);
    SetRunning(false);
    m_model->setEndTime(m_runningRow, LongTime(run.endTime));
    ShowDuration();
    m_panels[0]->clear();
    m_recovery->Stopped(WriteTimesheet(run));
    if (OnTimerActiveChange)
        OnTimerActiveChange(false);
    const int row = std::exchange(m_runningRow, -1);
    m_model->setRunningRow(-1);
    m_model->setBillable(row, m_savedBillable);
    if (!ProjectGrid->selectionModel()->hasSelection())
        ProjectGrid->selectionModel()->select(ProjectGrid->currentIndex(),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
}

// A row the database refuses is kept by the writer and goes in as soon as the
// database takes it; the user is told, may try again at once, and sees how
// many wait.
bool TProjectTimerFrame::WriteTimesheet(const TimerRun& run) {
    bool written = m_writer.write(m_recovery->Id(), run, Clock::nowDateTime());
    while (!written) {
        // The engine's text can mislead (a full disk reads as a missing table).
        const QString reason = m_writer.lastError().isEmpty()
                                   ? QStringLiteral("The database cannot be reached.")
                                   : m_writer.lastError();
        if (ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                        QStringLiteral("The timesheet of this run could not be written to the "
                                       "database.\r\n\r\nThe run is kept and will be written as "
                                       "soon as the database takes it; until then the status "
                                       "bar shows how many runs wait. Do you want to try again "
                                       "now?\r\n\r\nDetail: %1")
                            .arg(reason),
                        YesButton | NoAnswerButton) != YesButton)
            break;
        written = m_writer.writePending();
    }
    ShowUnsaved();
    return written;
}

bool TProjectTimerFrame::WritePending() {
    const bool written = m_writer.pendingCount() == 0 || m_writer.writePending();
    if (written)
        m_recovery->PendingWritten();
    ShowUnsaved();
    return written;
}

void TProjectTimerFrame::ShowUnsaved() {
    const int pending = m_writer.pendingCount();
    m_panels[1]->setText(
        pending == 0 ? QString() : QStringLiteral("Timesheets not saved yet: %1").arg(pending));
    if (pending == 0)
        m_writeAgain->stop();
    else if (!m_writeAgain->isActive())
        m_writeAgain->start();
}

bool TProjectTimerFrame::CloseQuery() {
    if (WritePending())
        return true;
    const QString fate =
        m_recovery->Kept()
            ? QStringLiteral("They are kept and offered again when Quorvane starts next.")
            : QStringLiteral("They could not be kept either and are lost if you close now.");
    return ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                       QStringLiteral("%1 timesheet(s) could not be written to the database. %2 "
                                      "Close anyway?\r\n\r\nDetail: %3")
                           .arg(m_writer.pendingCount())
                           .arg(fate, m_writer.lastError()),
                       YesButton | NoAnswerButton) == YesButton;
}

void TProjectTimerFrame::SetTimerActive(bool active) {
    TimerActive = active;
}

void TProjectTimerFrame::SetRunning(bool running) {
    ShowStartState();
    ResetAction->setEnabled(!running);
    ReloadAction->setEnabled(!running);
    PauseAction->setEnabled(running);
    PopupEditorAction->setEnabled(running);
    ProjectNotes->setEnabled(running);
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
    if (m_session.running())
        m_panels[0]->setText(paused ? QStringLiteral("PAUSED since %1")
                                          .arg(FormatDateTime(QStringLiteral("t"),
                                                              DateTime::local(DateTime::fromUtc(
                                                                  m_session.run().pauseStartUtc))))
                                    : QStringLiteral("TIMER ACTIVE"));
}

void TProjectTimerFrame::PauseActionExecute() {
    if (!SettleAway())
        return;
    if (m_session.run().paused)
        m_session.resume(Clock::now());
    else
        m_session.pause(Clock::now());
    m_recovery->Save();
    RestartAwayWatch();
    ShowPauseState();
}

void TProjectTimerFrame::InterruptActionExecute() {
    if (!SettleAway())
        return;
    m_session.beginInterruption(Clock::now());
    m_recovery->Save();
    {
        TInterruptForm dialog(OnTimerActiveChange, this,
                              m_session.run().clientName + QStringLiteral(" / ") +
                                  m_session.run().projectName);
        ExecModal(dialog);
    }
    // The dialog's page cleared the flag and the tray animation; give this page's back.
    SetTimerActive(Timer->isActive());
    if (OnTimerActiveChange)
        OnTimerActiveChange(Timer->isActive());
    m_session.endInterruption(Clock::now());
    m_recovery->Save();
    RestartAwayWatch();
}

void TProjectTimerFrame::ResetActionExecute() {
    m_runningRow = -1;
    m_model->clearRunTimes();
    ShowUnsaved();
    ProjectNotes->clear();
    JvDBLookupCombo1->setCurrentIndex(-1);
    m_errors->ClearErrors();
}

void TProjectTimerFrame::PopupEditorActionExecute() {
    TPopupEditForm editor(this);
    if (!ProjectNotes->toPlainText().trimmed().isEmpty())
        editor.Notes->setPlainText(ProjectNotes->toPlainText());
    if (ExecModal(editor) == QDialog::Accepted)
        ProjectNotes->setPlainText(editor.Notes->toPlainText());
}

void TProjectTimerFrame::GroupBox1DblClick() {
    PopupEditorActionExecute();
}

void TProjectTimerFrame::CategoriesActionExecute() {
    TCategoryDetailForm dialog(this);
    if (!dialog.AddRecord())
        return;
    dmData->RefreshCategories();
    // The category just added is the one to time with.
    JvDBLookupCombo1->setCurrentIndex(JvDBLookupCombo1->findData(dialog.RecordKey()));
    ShowFirstSteps();
}

void TProjectTimerFrame::ShowFirstSteps() {
    // An empty grid keeps its blank rows: a project row has its key.
    const QModelIndex first = m_model->index(0, ProjectTimerModel::ProjectKeyColumn);
    m_firstSteps->Show(!m_model->data(first).toString().isEmpty(), JvDBLookupCombo1->count() > 0);
}

void TProjectTimerFrame::JvDBLookupCombo1CloseUp() {
    if (!JvDBLookupCombo1->currentText().isEmpty())
        m_errors->ClearErrors();
}

void TProjectTimerFrame::JvSplitter1Moved() {
    TConfigStore store(TConfigStore::MainFormFileName());
    store.WriteInteger(QString(), SplitterName, ProjectGrid->height());
    QString error;
    if (!store.Save(&error))
        TellLayoutNotSaved(TConfigStore::MainFormFileName(), error);
}

void TProjectTimerFrame::ApplicationMinimize() {
    if (!Timer->isActive())
        return;
    m_led = std::make_unique<TLedTimerForm>();
    UpdateElapsed();
    m_led->SetText(FormatDuration(m_session.run().elapsed()));
    m_led->show();
    ScheduleTick();
}

void TProjectTimerFrame::ApplicationRestore() {
    m_led.reset();
    if (Timer->isActive())
        ScheduleTick();
}
