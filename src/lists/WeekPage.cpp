#include "lists/WeekPage.h"

#include "base/ProgramDatabase.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "data/DatabaseFailureQuestion.h"
#include "data/TdmData.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/DatabaseError.h"
#include "edit/TSelectClientProjectForm.h"
#include "lists/WeekDayRowsDialog.h"
#include "lists/WeekEntry.h"
#include "lists/WeekGridModel.h"
#include "lists/WeekGridView.h"
#include "lists/WeekRowsKept.h"
#include "platform/Clock.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "widgets/TDateEdit.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

WeekPage::WeekPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WeekPage"));
    SetHelpPage(this, QStringLiteral("week"));

    PreviousButton = new QPushButton(tr("&Previous Week"));
    PreviousButton->setObjectName(QStringLiteral("PreviousButton"));
    PreviousButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    auto* dateLabel = new QLabel(tr("&Week of:"));
    WeekDate = new TDateEdit;
    WeekDate->setObjectName(QStringLiteral("WeekDate"));
    WeekDate->setPopupCaption(tr("Week of"));
    dateLabel->setBuddy(WeekDate);
    NextButton = new QPushButton(tr("Ne&xt Week"));
    NextButton->setObjectName(QStringLiteral("NextButton"));
    NextButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    NextButton->setLayoutDirection(Qt::RightToLeft);
    TodayButton = new QPushButton(tr("Thi&s Week"));
    TodayButton->setObjectName(QStringLiteral("TodayButton"));
    AddProjectButton = new QPushButton(tr("&Add Project..."));
    AddProjectButton->setObjectName(QStringLiteral("AddProjectButton"));
    AddProjectButton->setToolTip(tr("Adds a row for a project to fill in."));
    CopyButton = new QPushButton(tr("&Copy Last Week's Rows"));
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CopyButton->setToolTip(tr("Adds a row for each project of last week, without its hours."));

    auto* bar = new QHBoxLayout;
    bar->addWidget(PreviousButton);
    bar->addSpacing(8);
    bar->addWidget(dateLabel);
    bar->addWidget(WeekDate);
    bar->addSpacing(8);
    bar->addWidget(NextButton);
    bar->addWidget(TodayButton);
    bar->addStretch(1);
    bar->addWidget(AddProjectButton);
    bar->addWidget(CopyButton);

    Heading = new QLabel;
    Heading->setObjectName(QStringLiteral("Heading"));
    QFont big = Heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    Heading->setFont(big);

    Model = new WeekGridModel(this);
    Model->setEntryHandler([this](const WeekProject& project, int day, const WeekCell& cell,
                                  const QString& text) { return Enter(project, day, cell, text); });
    Grid = new WeekGridView;
    Grid->setObjectName(QStringLiteral("WeekGrid"));
    Grid->setAccessibleName(tr("Week"));
    Grid->setWeekModel(Model);
    QHeaderView* header = Grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(WeekGridModel::NameColumn, QHeaderView::Stretch);
    header->setMinimumSectionSize(
        Grid->fontMetrics().horizontalAdvance(QStringLiteral("888:88:88")) + 24);
    for (int column = WeekGridModel::FirstDayColumn; column <= WeekGridModel::TotalColumn; ++column)
        header->resizeSection(column, header->minimumSectionSize());

    auto* hint = new QLabel(tr("Type a length into a day, such as 1:30 or 0130, and press Enter or "
                               "Tab. A day with several timesheets lists them instead."));
    hint->setObjectName(QStringLiteral("Hint"));
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);

    auto* page = new QVBoxLayout(this);
    page->addLayout(bar);
    page->addWidget(Heading);
    page->addWidget(Grid, 1);
    page->addWidget(hint);

    connect(PreviousButton, &QPushButton::clicked, this, [this] { ShowWeek(m_first.addDays(-7)); });
    connect(NextButton, &QPushButton::clicked, this, [this] { ShowWeek(m_first.addDays(7)); });
    connect(TodayButton, &QPushButton::clicked, this,
            [this] { ShowWeek(DateTime::toDate(Clock::nowDateTime())); });
    connect(WeekDate, &QDateEdit::dateChanged, this, [this](QDate day) {
        if (!WeekDate->isBlank())
            ShowWeek(day);
    });
    connect(AddProjectButton, &QPushButton::clicked, this, &WeekPage::AddProjectClick);
    connect(CopyButton, &QPushButton::clicked, this, &WeekPage::CopyLastWeekClick);
    connect(Grid, &WeekGridView::severalRowsAsked, this, &WeekPage::OpenSeveral);
    if (dmData)
        connect(dmData, &TdmData::RecordsChanged, this, [this](const QString& table) {
            if (table != QLatin1String("TIMESHEET") && table != QLatin1String("PROJECT") &&
                table != QLatin1String("CLIENT"))
                return;
            m_stale = true;
            if (isVisible() && !m_entering)
                Reload();
        });
    ShowWeek(DateTime::toDate(Clock::nowDateTime()));
}

QString WeekPage::Person() {
    return ProgramDatabase().onServer() ? options->Person() : QString();
}

void WeekPage::ShowWeek(QDate day) {
    const QDate first = WeekTimes::FirstDay(day, QLocale().firstDayOfWeek());
    if (first == m_first && !m_stale)
        return;
    m_first = first;
    {
        const QSignalBlocker quiet(WeekDate);
        WeekDate->setDate(day);
    }
    Reload();
}

void WeekPage::Reload() {
    m_stale = false;
    WeekTimes week;
    week.first = m_first;
    QList<WeekProject> kept;
    try {
        week = WeekTimes::Read(m_first, Person());
        kept = WeekTimes::Projects(KeptKeys(m_first));
    } catch (const EDatabaseError& e) {
        m_stale = true;
        AskAfterFailure(tr("The week could not be read."), e.message(),
                        tr("The week is then read again."), [this](bool open) {
                            if (open)
                                Reload();
                        });
        // The week on screen stays as it was read; another week shows empty.
        if (Model->week().first == m_first) {
            ShowHeading();
            return;
        }
    }
    // The place in the grid stays on its project and day, wherever the row goes.
    const QModelIndex current = Grid->currentIndex();
    const WeekProject* project = Model->project(current.row());
    const QString projectKey = project ? project->projectKey : QString();
    Model->setWeek(week, kept);
    for (int row = 0; !projectKey.isEmpty() && row < Model->projectCount(); ++row) {
        if (Model->project(row)->projectKey == projectKey)
            Grid->setCurrentIndex(Model->index(row, current.column()));
    }
    ShowHeading();
}

void WeekPage::ShowHeading() {
    const QLocale locale;
    const QDate last = m_first.addDays(WeekTimes::Days - 1);
    Heading->setText(tr("Week %1: %2 to %3")
                         .arg(m_first.weekNumber())
                         .arg(locale.toString(m_first, QLocale::LongFormat),
                              locale.toString(last, QLocale::LongFormat)));
}

// Opened from the navigation bar, the keys go to the grid.
void WeekPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale)
        Reload();
    if (!m_shownBefore)
        Grid->setFocus(Qt::OtherFocusReason);
    m_shownBefore = true;
}

bool WeekPage::Enter(const WeekProject& project, int day, const WeekCell& cell,
                     const QString& text) {
    const QScopedValueRollback<bool> entering(m_entering, true);
    const WeekEntry::Outcome outcome =
        WeekEntry::Enter(project, m_first.addDays(day), cell, text, Person());
    if (!outcome.refusal.isEmpty())
        Tell(outcome.refusal);
    if (!outcome.failure.isEmpty())
        KeepUnsaved(project.projectKey, day, text, outcome.failure);
    if (outcome.written && dmData)
        // The lists read it again.
        dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
    if (outcome.written || outcome.stale)
        Reload();
    return outcome.written;
}

void WeekPage::Tell(const QString& text) {
    QTimer::singleShot(0, this, [text] {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), text,
                    OkButton);
    });
}

void WeekPage::AskAfterFailure(const QString& failed, const QString& engineText,
                               const QString& afterwards, std::function<void(bool)> again) {
    if (m_asking)
        return;
    m_asking = true;
    QTimer::singleShot(0, this, [=, this] {
        const bool open = AnswerDatabaseFailure(failed, engineText, afterwards);
        m_asking = false;
        again(open);
    });
}

void WeekPage::KeepUnsaved(const QString& projectKey, int day, const QString& text,
                           const QString& engineText) {
    Model->keepTyped(projectKey, day, text);
    AskAfterFailure(tr("Your length was not saved."), engineText, tr("Your length is then saved."),
                    [=, this](bool open) {
                        if (open)
                            Reload();
                        const QModelIndex at = Model->dayIndex(projectKey, day);
                        if (!at.isValid())
                            return;
                        if (open) {
                            Model->setData(at, text);
                            return;
                        }
                        // Still not saved: back in its box to try again.
                        Model->keepTyped(projectKey, day, text);
                        Grid->setCurrentIndex(at);
                        Grid->setFocus();
                        Grid->edit(at);
                    });
}

void WeekPage::OpenSeveral(const QModelIndex& index) {
    const WeekProject* project = Model->project(index.row());
    if (!project)
        return;
    WeekDayRowsDialog dialog(
        *project, m_first.addDays(index.column() - WeekGridModel::FirstDayColumn), Person(), this);
    ExecModal(dialog);
    if (dialog.Changed())
        Reload();
}

void WeekPage::AddProjectClick() {
    TSelectClientProjectForm picker(this);
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    if (picker.SelectedProjectKey().isEmpty()) {
        Tell(tr("Choose a project under its client: the week's rows are projects."));
        return;
    }
    const QString key = picker.SelectedProjectKey();
    Keep({key});
    Reload();
    if (const QModelIndex first = Model->dayIndex(key, 0); first.isValid())
        Grid->setCurrentIndex(first);
    Grid->setFocus();
}

void WeekPage::CopyLastWeekClick() {
    QList<WeekProject> earlier;
    try {
        const QDate before = m_first.addDays(-7);
        earlier =
            WeekTimes::Read(before, Person()).projects + WeekTimes::Projects(KeptKeys(before));
    } catch (const EDatabaseError& e) {
        if (AnswerDatabaseFailure(tr("Last week could not be read."), e.message(),
                                  tr("Its rows are then copied.")))
            CopyLastWeekClick();
        return;
    }
    if (earlier.isEmpty()) {
        Tell(tr("Last week has no projects to copy."));
        return;
    }
    QStringList keys;
    for (const WeekProject& project : std::as_const(earlier))
        keys << project.projectKey;
    Keep(keys);
    Reload();
    Grid->setFocus();
}

QStringList& WeekPage::KeptKeys(QDate first) {
    auto kept = m_kept.find(first);
    if (kept == m_kept.end())
        kept = m_kept.insert(first, WeekRowsKept::Keys(first));
    return *kept;
}

void WeekPage::Keep(const QStringList& keys) {
    QStringList& kept = KeptKeys(m_first);
    for (const QString& key : keys) {
        if (!kept.contains(key))
            kept << key;
    }
    if (!WeekRowsKept::Save(m_first, kept))
        Tell(tr("The week's rows are shown, but could not be kept for the next start: the "
                "settings file %1 cannot be written.")
                 .arg(QDir::toNativeSeparators(TConfigStore::MainFormFileName())));
}
