#pragma once

#include "timer/ProjectRow.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the task timer's projects grid: client, project, the times of the
// current or last run, the rate and the Billable tick, which is the only cell the
// user can change. Rows are banded; the row being timed is painted aqua.
class ProjectTimerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        FixedColumn,
        ClientNameColumn,
        ProjectNameColumn,
        StartTimeColumn,
        EndTimeColumn,
        DurationColumn,
        RateColumn,
        BillableColumn,
        ProjectKeyColumn,
        ClientKeyColumn,
        ColumnCount
    };

    explicit ProjectTimerModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Puts in the loaded projects. A load that found none empties the rows but
    // keeps their number, as a grid that is only cleared would.
    void setProjects(const QList<ProjectRow>& projects);
    const ProjectRow& project(int row) const { return m_rows.at(row); }
    int rowOfProject(const QString& projectKey) const; // -1 when not listed

    void setStartTime(int row, const QString& text);
    void setEndTime(int row, const QString& text);
    void setDuration(int row, const QString& text);
    void setBillable(int row, bool billable);
    // Empties the times of every row.
    void clearRunTimes();

    // The row painted as being timed; -1 for none.
    void setRunningRow(int row);
    // Its run is paused: the pause sign beside its duration, which is read out
    // as paused.
    void setRunningPaused(bool paused);

signals:
    void billableChanged(int row, bool billable);

private:
    void changed(int row, int column);
    bool pausedAt(const QModelIndex& index) const;

    QList<ProjectRow> m_rows;
    int m_runningRow = -1;
    bool m_runningPaused = false;
};
