/*
 * Keeps one ProjectRow per grid row and answers each role the view asks for: text for the visible
 * and hidden key columns, the Billable check state, banded backgrounds with the running row in
 * aqua, and a pause icon and spoken text on the paused run's duration. The setters change one
 * field and signal only that cell, while clearRunTimes and setRunningRow signal wider ranges. The
 * model starts with one blank row. A load that finds nothing keeps the row count and blanks the
 * rows. Only Billable can be changed from the view: setData sends the change through setBillable,
 * which emits billableChanged.
 */
#include "timer/ProjectTimerModel.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>

#include <utility>

// The single blank row gives the grid a row to show before the first load.
ProjectTimerModel::ProjectTimerModel(QObject* parent) : QAbstractTableModel(parent), m_rows(1) {}

int ProjectTimerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProjectTimerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProjectTimerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const ProjectRow& row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ClientNameColumn:
            return row.clientName;
        case ProjectNameColumn:
            return row.projectName;
        case StartTimeColumn:
            return row.startTime;
        case EndTimeColumn:
            return row.endTime;
        case DurationColumn:
            return row.duration;
        case RateColumn:
            return row.rateText;
        case ProjectKeyColumn:
            return row.projectKey;
        case ClientKeyColumn:
            return row.clientKey;
        default:
            return QVariant();
        }
    case Qt::AccessibleTextRole:
        // A blank row of an empty grid is read out as what it is.
        if (column == ClientNameColumn && !row.holdsProject())
            return tr("No project");
        // A paused run's duration is read out with the pause named, for example "Paused 00:12:30".
        if (column == DurationColumn && pausedAt(index))
            return tr("Paused %1").arg(row.duration);
        return QVariant();
    case Qt::DecorationRole:
        if (column == DurationColumn && pausedAt(index))
            return QApplication::style()->standardIcon(QStyle::SP_MediaPause);
        return QVariant();
    case Qt::CheckStateRole:
        if (column == BillableColumn && row.holdsProject())
            return row.billable ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column == RateColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::BackgroundRole: {
        const QPalette palette = QGuiApplication::palette();
        // The marker column is tested first, so it keeps the button colour even on the running
        // row.
        if (column == FixedColumn)
            return palette.button();
        if (index.row() == m_runningRow)
            return QColor(0, 255, 255);
        // Rows 0, 2, 4 take the tooltip base colour and odd rows the plain base colour, giving the
        // bands.
        return index.row() % 2 == 0 ? palette.toolTipBase() : palette.base();
    }
    case Qt::ForegroundRole:
        // The aqua is a fixed colour, so the running row's text is forced to black whatever the
        // palette. Even rows use toolTipText to match their toolTipBase background.
        if (column != FixedColumn && index.row() == m_runningRow)
            return QColor(Qt::black);
        if (column != FixedColumn && index.row() % 2 == 0)
            return QGuiApplication::palette().toolTipText();
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ProjectTimerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal display text is supplied here; every other role and the vertical header
    // fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ClientNameColumn:
        return QStringLiteral("Client Name");
    case ProjectNameColumn:
        return QStringLiteral("Project Name");
    case StartTimeColumn:
        return QStringLiteral("Start Time");
    case EndTimeColumn:
        return QStringLiteral("End Time");
    case DurationColumn:
        return QStringLiteral("Task Duration");
    case RateColumn:
        return QStringLiteral("Billing Rate");
    case BillableColumn:
        return QStringLiteral("Billable");
    default:
        return QString();
    }
}

Qt::ItemFlags ProjectTimerModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A row without a project cannot be chosen: there is nothing to time on it.
    if (!m_rows.at(index.row()).holdsProject())
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Billable is the only checkable column, and only on rows that hold a project.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == BillableColumn)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

bool ProjectTimerModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Checking flags refuses blank rows and every column but Billable, so setBillable only ever
    // sees project rows.
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // Going through setBillable means a click emits billableChanged like a change made in code
    // does. A click that leaves the state as it was emits nothing.
    setBillable(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void ProjectTimerModel::setProjects(const QList<ProjectRow>& projects) {
    beginResetModel();
    // QList<ProjectRow>(n) makes n default rows, all blank. For example, 12 loaded rows followed
    // by an empty load leave 12 blank rows.
    if (projects.isEmpty())
        m_rows = QList<ProjectRow>(m_rows.size());
    else
        m_rows = projects;
    // Row numbers from the old list no longer match the same projects, so no row is left marked as
    // running until it is set again.
    m_runningRow = -1;
    endResetModel();
}

void ProjectTimerModel::setStartTime(int row, const QString& text) {
    // row must be a valid index; it is not checked here.
    m_rows[row].startTime = text;
    changed(row, StartTimeColumn);
}

void ProjectTimerModel::setEndTime(int row, const QString& text) {
    m_rows[row].endTime = text;
    changed(row, EndTimeColumn);
}

void ProjectTimerModel::setDuration(int row, const QString& text) {
    // The running clock sets it every second; a paused one repaints nothing.
    if (m_rows[row].duration == text)
        return;
    m_rows[row].duration = text;
    changed(row, DurationColumn);
}

void ProjectTimerModel::setBillable(int row, bool billable) {
    if (m_rows[row].billable == billable)
        return;
    m_rows[row].billable = billable;
    changed(row, BillableColumn);
    emit billableChanged(row, billable);
}

void ProjectTimerModel::clearRunTimes() {
    for (ProjectRow& row : m_rows)
        row.startTime = row.endTime = row.duration = QString();
    // Start, End and Duration are next to each other, so one rectangle from the first row's start
    // time to the last row's duration covers every cleared cell. The guard avoids building indexes
    // on an empty list.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, StartTimeColumn), index(rowCount() - 1, DurationColumn));
}

void ProjectTimerModel::setRunningRow(int row) {
    // A newly marked row always starts unpaused.
    m_runningPaused = false;
    const int previous = std::exchange(m_runningRow, row);
    // Both the old and the new row repaint. A value of -1, or a row past the end, is skipped:
    // going from -1 to 3 signals only row 3.
    for (int r : {previous, row}) {
        if (r >= 0 && r < rowCount())
            emit dataChanged(index(r, 0), index(r, ColumnCount - 1), {Qt::BackgroundRole});
    }
}

void ProjectTimerModel::setRunningPaused(bool paused) {
    // exchange returns the old flag. Only a real change, while a row is running, repaints that
    // row's duration cell, whose icon and spoken text depend on the flag.
    if (std::exchange(m_runningPaused, paused) != paused && m_runningRow >= 0)
        changed(m_runningRow, DurationColumn);
}

bool ProjectTimerModel::pausedAt(const QModelIndex& index) const {
    return m_runningPaused && index.row() == m_runningRow;
}

void ProjectTimerModel::changed(int row, int column) {
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

int ProjectTimerModel::rowOfProject(const QString& projectKey) const {
    // This is a linear search, and the first matching row wins. An empty key matches the first
    // blank row.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].projectKey == projectKey)
            return row;
    }
    return -1;
}
