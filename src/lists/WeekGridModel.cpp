/*
 * Presents one week as a table model. Its rows are the week's projects plus kept projects without
 * hours, sorted by client then project name, followed by a total row. Its columns are the name,
 * the days and the total. setWeek either refreshes the figures in place or resets the model. cell
 * maps an index to the week's WeekCell, whose count drives display, edit text, tooltip and
 * editability, and setData passes typed text to the page's handler. m_typed holds one unwritten
 * entry so its editor reopens with it.
 */
#include "lists/WeekGridModel.h"

#include "platform/DurationText.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

#include <algorithm>

namespace {

// Client and project are joined by a dash; a project with no client shows its name alone.
QString projectText(const WeekProject& project) {
    return project.clientName.isEmpty()
               ? project.projectName
               : QStringLiteral("%1 \u2014 %2").arg(project.clientName, project.projectName);
}

} // namespace

WeekGridModel::WeekGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void WeekGridModel::setWeek(const WeekTimes& week, const QList<WeekProject>& withoutHours) {
    // A kept project is appended only when it is not already among the week's projects, so none
    // shows twice.
    QList<WeekProject> projects = week.projects;
    for (const WeekProject& project : withoutHours) {
        if (!projects.contains(project))
            projects << project;
    }
    // Rows with hours and rows without in one order, so that a row keeps its
    // place when its first hours are typed.
    std::stable_sort(projects.begin(), projects.end(),
                     [](const WeekProject& a, const WeekProject& b) {
                         if (const int client = a.clientName.localeAwareCompare(b.clientName))
                             return client < 0;
                         return a.projectName.localeAwareCompare(b.projectName) < 0;
                     });
    // The same rows, other figures: the person's place in the grid stays.
    if (projects == m_projects && week.first == m_week.first) {
        m_week = week;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    // A kept entry is dropped only when the week moves to another first day.
    if (week.first != m_week.first)
        m_typed = {};
    m_week = week;
    m_projects = projects;
    endResetModel();
}

QModelIndex WeekGridModel::dayIndex(const QString& projectKey, int day) const {
    // Linear search by key; the first matching row wins.
    for (int row = 0; row < projectCount(); ++row) {
        if (m_projects[row].projectKey == projectKey)
            return index(row, FirstDayColumn + day);
    }
    return {};
}

void WeekGridModel::keepTyped(const QString& projectKey, int day, const QString& text) {
    // Only one entry is kept at a time; a newer one replaces it.
    m_typed = {projectKey, day, text};
}

const WeekProject* WeekGridModel::project(int row) const {
    return row >= 0 && row < projectCount() ? &m_projects[row] : nullptr;
}

bool WeekGridModel::isDayOfProject(const QModelIndex& index) const {
    return index.isValid() && project(index.row()) && index.column() >= FirstDayColumn &&
           index.column() < TotalColumn;
}

const WeekCell* WeekGridModel::cell(const QModelIndex& index) const {
    if (!isDayOfProject(index))
        return nullptr;
    // A project with no cells in the week shares this empty cell (count 0), which reads as a day
    // with no timesheet.
    static const WeekCell empty;
    const auto row = m_week.cells.constFind(m_projects[index.row()].projectKey);
    // The column less FirstDayColumn is the day, so column 3 is day 2.
    return row == m_week.cells.cend() ? &empty
                                      : &(*row)[std::size_t(index.column() - FirstDayColumn)];
}

int WeekGridModel::rowCount(const QModelIndex& parent) const {
    // One more row than there are projects, for the total row; no index has children.
    return parent.isValid() ? 0 : projectCount() + 1;
}

int WeekGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TotalColumn + 1;
}

QVariant WeekGridModel::display(const QModelIndex& index) const {
    const int column = index.column();
    if (isTotalRow(index.row())) {
        if (column == NameColumn)
            return tr("Total");
        // The Total column sums the day totals over the whole week; each day column shows that
        // day's total.
        return FormatDuration(column == TotalColumn
                                  ? [this] {
                                        Duration all;
                                        for (int day = 0; day < WeekTimes::Days; ++day)
                                            all += m_week.dayTotal(day);
                                        return all;
                                    }()
                                  : m_week.dayTotal(column - FirstDayColumn));
    }
    const WeekProject& project = m_projects[index.row()];
    if (column == NameColumn)
        return projectText(project);
    if (column == TotalColumn)
        return FormatDuration(m_week.projectTotal(project.projectKey));
    const WeekCell* day = cell(index);
    // A day with no timesheet shows blank rather than a zero length.
    return day->count == 0 ? QString() : FormatDuration(day->worked);
}

// What a screen reader says of a cell: its project, its day and its figure.
QVariant WeekGridModel::accessibleText(const QModelIndex& index) const {
    const QString value = display(index).toString();
    if (index.column() == NameColumn)
        return value;
    const QString row =
        isTotalRow(index.row()) ? tr("Total") : projectText(m_projects[index.row()]);
    // The header's two lines, day name and date, are joined by a space for reading aloud.
    const QString column = headerData(index.column(), Qt::Horizontal)
                               .toString()
                               .replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString text =
        QStringLiteral("%1, %2: %3").arg(row, column, value.isEmpty() ? tr("no time") : value);
    // The count is added only for several timesheets, the same days that cannot take a typed
    // length.
    if (const WeekCell* day = cell(index); day && day->count > 1)
        text += tr(", %n timesheets", nullptr, day->count);
    return text;
}

QVariant WeekGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return display(index);
    case Qt::EditRole: {
        // The kept text wins over the stored length only on its own project and day. Its day is -1
        // while nothing is kept, which matches no day column.
        if (m_typed.day == index.column() - FirstDayColumn && project(index.row()) &&
            m_projects[index.row()].projectKey == m_typed.projectKey)
            return m_typed.text;
        const WeekCell* day = cell(index);
        // The editor starts with the single timesheet's length, or empty for none or several.
        return day && day->count == 1 ? FormatDuration(day->worked) : QString();
    }
    case Qt::AccessibleTextRole:
        return accessibleText(index);
    case Qt::TextAlignmentRole:
        return index.column() == NameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // An empty day's total is there to read, and steps back.
        if (const QVariant shown = display(index);
            index.column() != NameColumn && shown == FormatDuration(Duration()))
            return QGuiApplication::palette().brush(QPalette::PlaceholderText);
        return {};
    case Qt::FontRole:
        // Bold marks the total row and the total column.
        if (isTotalRow(index.row()) || index.column() == TotalColumn) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (const WeekCell* day = cell(index); day && day->count > 1)
            return tr("%n timesheets: Enter lists them.", nullptr, day->count);
        return {};
    default:
        return {};
    }
}

QVariant WeekGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers are built here; everything else falls back to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == NameColumn)
        return tr("Project");
    if (section == TotalColumn)
        return tr("Total");
    // Day columns show a short day name and date, counted from the week's first day.
    const QDate day = m_week.first.addDays(section - FirstDayColumn);
    const QLocale locale;
    return QStringLiteral("%1\n%2").arg(locale.dayName(day.dayOfWeek(), QLocale::ShortFormat),
                                        locale.toString(day, QLocale::ShortFormat));
}

Qt::ItemFlags WeekGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only project days with at most one timesheet are editable; names, totals and days with
    // several timesheets are not.
    if (const WeekCell* day = cell(index); day && day->count <= 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool WeekGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const WeekCell* day = cell(index);
    // Without a handler nothing is taken, and the editor's text is refused.
    if (role != Qt::EditRole || !day || day->count > 1 || !m_enter)
        return false;
    // The kept entry is cleared before handing over, so a new attempt replaces it.
    m_typed = {};
    return m_enter(m_projects[index.row()], index.column() - FirstDayColumn, *day,
                   value.toString());
}
