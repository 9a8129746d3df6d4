/*
 * Builds the dashboard page. A top row holds the period choice, the date range and a print button.
 * Below it a scroll area holds six figure cards in a three-column grid, the hours, comparison and
 * target charts, the client, project and tag rankings, and the people chart. Reload reads
 * DashboardContent for the chosen period into m_content, and showContent passes it to every
 * widget. The click handlers read only m_content, so each bar or row index refers to the lists
 * last shown, and each activation becomes a TimesheetSearch sent with timesheetsWanted, except the
 * overdue card, which emits invoicesWanted. Hiding the page marks it stale, and showing it again
 * reads it anew.
 */
#include "lists/DashboardPage.h"

#include "base/ProgramDatabase.h"
#include "charts/BarChart.h"
#include "charts/ChartView.h"
#include "data/DatabaseFailureQuestion.h"
#include "dataset/DatabaseError.h"
#include "lists/DashboardCharts.h"
#include "lists/DashboardFigure.h"
#include "lists/DashboardPeriod.h"
#include "lists/DashboardRanking.h"
#include "lists/DashboardReport.h"
#include "platform/Clock.h"
#include "platform/HelpPages.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Section headings are bold and 1.15 times the label's default size.
QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    label->setFont(bold);
    return label;
}

// A card captioned as the figures' texts name it.
DashboardFigure* figure(int index) {
    // The captions come from the texts for a default-constructed content, so the cards are
    // captioned before anything is read; the index must lie within that list.
    return new DashboardFigure(DashboardCharts::Figures(DashboardContent()).at(index).caption);
}

ChartView* barChart(BarChart::Layout layout, const char* name) {
    // The BarChart is handed over as a unique_ptr, so the view owns the chart it shows.
    auto* view = new ChartView(std::make_unique<BarChart>(layout));
    view->setObjectName(QLatin1String(name));
    view->setMinimumSize(300, 220);
    return view;
}

} // namespace

// Members are built in the order the header declares them, and figure(0) to figure(5) follow the
// order of DashboardCharts::Figures, which Figures() and showContent depend on.
DashboardPage::DashboardPage(QWidget* parent)
    : QWidget(parent), Period(new QComboBox), PrintButton(new QPushButton(tr("Pr&int..."))),
      HoursFigure(figure(0)), BillableFigure(figure(1)), EarnedFigure(figure(2)),
      PerDayFigure(figure(3)), UnbilledFigure(figure(4)), OverdueFigure(figure(5)),
      HoursChart(barChart(BarChart::Layout::Stacked, "HoursChart")),
      ComparisonChart(barChart(BarChart::Layout::SideBySide, "ComparisonChart")),
      TargetChart(barChart(BarChart::Layout::SideBySide, "TargetChart")),
      Clients(new DashboardRanking(tr("Clients"), tr("Client"), false)),
      Projects(new DashboardRanking(tr("Projects"), tr("Project"), true)),
      Tags(new DashboardRanking(tr("Tags"), tr("Tag"), false)),
      PeopleChart(barChart(BarChart::Layout::Stacked, "PeopleChart")), m_scroll(new QScrollArea),
      m_range(new QLabel), m_peopleTitle(heading(tr("People"))) {
    setObjectName(QStringLiteral("DashboardPage"));
    SetHelpPage(this, QStringLiteral("dashboard"));
    Period->setObjectName(QStringLiteral("Period"));
    Period->addItems(DashboardPeriod::Captions());
    Period->setCurrentIndex(DashboardPeriod::Default);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setToolTip(tr("Shows the dashboard as a printed page, to print or save as PDF."));
    Clients->setObjectName(QStringLiteral("Clients"));
    Projects->setObjectName(QStringLiteral("Projects"));
    Tags->setObjectName(QStringLiteral("Tags"));
    // A row may have several tags: a ring of parts that overlap would mislead.
    Tags->ring()->hide();
    PeopleChart->setTitle(tr("Hours per person"));
    TargetChart->setTitle(tr("Hours against your targets"));

    auto* periodLabel = new QLabel(tr("&Period:"));
    // The buddy lets the label's Alt shortcut put focus on the period box.
    periodLabel->setBuddy(Period);
    auto* top = new QHBoxLayout;
    top->addWidget(periodLabel);
    top->addWidget(Period);
    // The range label takes the spare width, which pushes the print button to the right edge.
    top->addWidget(m_range, 1);
    top->addWidget(PrintButton);

    // The body follows the viewport's width, so the charts stretch with the window instead of
    // scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to what it holds
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(buildBody());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_scroll, 1);

    // A control the keyboard reaches is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only widgets inside the scrolled body are brought into view, with an 8-pixel margin
        // around them.
        if (now && m_scroll->widget()->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 8, 8);
    });
    // activated fires only on a user's choice, not on the setCurrentIndex above; reloadAsked
    // handles read errors there.
    connect(Period, &QComboBox::activated, this, &DashboardPage::reloadAsked);
    connect(PrintButton, &QPushButton::clicked, this, &DashboardPage::print);
    connectFigures();
    // Reload is called directly here, so a database error while the page is built reaches the code
    // that creates it.
    Reload();
}

QWidget* DashboardPage::buildBody() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("DashboardBody"));
    auto* figures = new QGridLayout;
    const QList<DashboardFigure*> cards = Figures();
    // Six cards give two rows of three: index 4 goes to row 4/3 = 1, column 4%3 = 1.
    for (int i = 0; i < cards.size(); ++i)
        figures->addWidget(cards.at(i), i / 3, i % 3);
    auto* charts = new QHBoxLayout;
    // The hours chart gets three parts of the width to the comparison chart's two.
    charts->addWidget(HoursChart, 3);
    charts->addWidget(ComparisonChart, 2);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(figures);
    layout->addSpacing(6);
    layout->addLayout(charts);
    layout->addSpacing(6);
    layout->addWidget(TargetChart);
    layout->addSpacing(6);
    layout->addWidget(Clients);
    layout->addSpacing(6);
    layout->addWidget(Projects);
    layout->addSpacing(6);
    layout->addWidget(Tags);
    layout->addSpacing(6);
    layout->addWidget(m_peopleTitle);
    layout->addWidget(PeopleChart);
    // The stretch keeps the sections at the top when the viewport is taller than they are.
    layout->addStretch();
    return body;
}

void DashboardPage::connectFigures() {
    // The lambdas read m_content when clicked, so after a reload these four cards open the newly
    // read period.
    for (DashboardFigure* figure : {HoursFigure, BillableFigure, EarnedFigure, PerDayFigure})
        connect(figure, &QAbstractButton::clicked, this, [this] { askDays(m_content.period); });
    connect(UnbilledFigure, &QAbstractButton::clicked, this, [this] {
        TimesheetSearch search;
        search.unbilledOnly = true;
        emit timesheetsWanted(search);
    });
    connect(OverdueFigure, &QAbstractButton::clicked, this, &DashboardPage::invoicesWanted);
    // All three bar charts report bar positions, and each is taken as an index into
    // m_content.buckets; indices outside it are ignored.
    const auto bucketAsked = [this](int item) {
        if (item >= 0 && item < m_content.buckets.size())
            askDays(m_content.buckets.at(item).days);
    };
    connect(HoursChart, &ChartView::itemActivated, this, bucketAsked);
    connect(ComparisonChart, &ChartView::itemActivated, this, bucketAsked);
    connect(TargetChart, &ChartView::itemActivated, this, bucketAsked);
    // The ranking's row or segment index is an index into m_content.clients, m_content.projects or
    // m_content.tags.
    connect(Clients, &DashboardRanking::shareActivated, this,
            [this](int index) { askShare(DashboardSums::By::Client, index); });
    connect(Projects, &DashboardRanking::shareActivated, this,
            [this](int index) { askShare(DashboardSums::By::Project, index); });
    connect(Tags, &DashboardRanking::shareActivated, this,
            [this](int index) { askShare(DashboardSums::By::Tag, index); });
    connect(PeopleChart, &ChartView::itemActivated, this,
            [this](int index) { askShare(DashboardSums::By::Person, index); });
}

void DashboardPage::Reload() {
    // The wait cursor stays while the object lives, through the read and the redraw.
    const WaitCursor wait;
    const QDate today = Clock::now().date();
    const int choice = Period->currentIndex();
    // Captions() ends with "All Time", so only the last index is all time; with eight presets
    // there are nine captions and choice 8 is all time.
    const bool allTime = choice == DashboardPeriod::Captions().size() - 1;
    // If Read throws, m_content is not assigned and the widgets keep what they showed.
    m_content = DashboardContent::Read(DashboardPeriod::Of(choice, today), !allTime,
                                       ProgramDatabase().onServer(), today);
    showContent();
}

void DashboardPage::reloadAsked() {
    try {
        Reload();
    } catch (const EDatabaseError& e) {
        if (AnswerDatabaseFailure(tr("The dashboard could not be read."), e.message(),
                                  tr("The dashboard is then read again.")))
            reloadAsked();
    }
}

void DashboardPage::showContent() {
    const DashboardContent& c = m_content;
    const QLocale locale;
    const QString from = locale.toString(c.period.from, QLocale::ShortFormat);
    // A one-day period shows one date; otherwise both dates are joined with "to".
    m_range->setText(
        c.period.from == c.period.to
            ? from
            : tr("%1 to %2").arg(from, locale.toString(c.period.to, QLocale::ShortFormat)));
    m_range->setAccessibleName(m_range->text().trimmed());
    const QList<DashboardCharts::FigureText> texts = DashboardCharts::Figures(c);
    const QList<DashboardFigure*> figures = Figures();
    // Cards and texts are paired by position, so the texts must have an entry for each of the six
    // cards.
    for (int i = 0; i < figures.size(); ++i)
        figures.at(i)->setFigure(texts.at(i).value, texts.at(i).note);
    HoursChart->setTitle(DashboardCharts::HoursTitle(c.step));
    HoursChart->setData(DashboardCharts::Hours(c));
    // Without a valid start date for the previous period there is nothing to compare, and the
    // chart is hidden.
    ComparisonChart->setVisible(c.previous.from.isValid());
    ComparisonChart->setTitle(DashboardCharts::ComparisonTitle(c));
    ComparisonChart->setData(DashboardCharts::Comparison(c));
    // The reminder settings are loaded on every call, so changed targets show at the next reload.
    TargetChart->setData(DashboardCharts::AgainstTarget(c, ReminderSettings::Load()));
    Clients->setShares(c.clients);
    Projects->setShares(c.projects);
    // The tag ranking is hidden when empty but still cleared, and each tag's share is measured
    // against all worked hours rather than against the sum of the tags.
    Tags->setVisible(!c.tags.isEmpty());
    Tags->setShares(c.tags, c.totals.worked);
    // The people heading and chart are shown or hidden together.
    m_peopleTitle->setVisible(!c.people.isEmpty());
    PeopleChart->setVisible(!c.people.isEmpty());
    PeopleChart->setData(DashboardCharts::People(c.people));
}

void DashboardPage::askDays(const DashboardSums::Period& days) {
    // A bar's days past the period's end (this week's days to come) hold none.
    TimesheetSearch search;
    search.from = days.from;
    // For a period Monday 3 to Wednesday 5 and a week bar of 3 to 9, the search runs 3 to 5.
    search.to = std::min(days.to, m_content.period.to);
    // A bar that starts after the period's end, such as Thursday 6 above, gives from after to, and
    // nothing is asked for.
    if (search.from > search.to)
        return;
    emit timesheetsWanted(search);
}

void DashboardPage::askShare(DashboardSums::By by, int index) {
    // Client, project and tag each pick their list; any other value, which here is Person, picks
    // the people.
    const QList<DashboardSums::Share>& shares = by == DashboardSums::By::Client ? m_content.clients
                                                : by == DashboardSums::By::Project
                                                    ? m_content.projects
                                                : by == DashboardSums::By::Tag ? m_content.tags
                                                                               : m_content.people;
    // A stale or negative index from a chart or ranking opens nothing.
    if (index < 0 || index >= shares.size())
        return;
    const DashboardSums::Share& share = shares.at(index);
    TimesheetSearch search;
    search.from = m_content.period.from;
    search.to = m_content.period.to;
    switch (by) {
    case DashboardSums::By::Client:
        search.clientKey = share.key;
        search.clientName = share.name;
        break;
    case DashboardSums::By::Project:
        search.projectKey = share.key;
        search.projectName = share.name;
        // A project's owner is sent as the client's name, with no client key.
        search.clientName = share.owner;
        break;
    case DashboardSums::By::Person:
        // People and tags are searched by name; the share's key is not used for them.
        search.user = share.name;
        break;
    case DashboardSums::By::Tag:
        search.tag = share.name;
        break;
    }
    emit timesheetsWanted(search);
}

void DashboardPage::print() {
    // The period's caption shown in the box names the period on the printed page.
    DashboardReport::Preview(m_content, Period->currentText(), window());
}

void DashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // std::exchange clears the flag and returns its old value, so one showing after a hide reloads
    // once; the first showing does not, since the constructor has already read.
    if (std::exchange(m_stale, false))
        reloadAsked();
}

void DashboardPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_stale = true;
}
