#pragma once

#include "data/WeekTimes.h"

#include <QAbstractTableModel>

#include <functional>

// The week as a table: a project a row (with a total row last), its name,
// the seven days and its week's total across. Typing into a day goes to
// the handler the page gives; the model itself writes nothing.
class WeekGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int NameColumn = 0;
    static constexpr int FirstDayColumn = 1;
    static constexpr int TotalColumn = FirstDayColumn + WeekTimes::Days;

    // A length typed into a project's day; false when it was not taken.
    using EntryHandler = std::function<bool(const WeekProject& project, int day,
                                            const WeekCell& cell, const QString& text)>;

    explicit WeekGridModel(QObject* parent = nullptr);

    void setEntryHandler(EntryHandler handler) { m_enter = std::move(handler); }
    // Shows the week with its projects, then the rows kept without hours.
    void setWeek(const WeekTimes& week, const QList<WeekProject>& withoutHours);
    const WeekTimes& week() const { return m_week; }

    // The project of a row; nothing for the total row.
    const WeekProject* project(int row) const;
    // The cell at a day of a project's row; null elsewhere.
    const WeekCell* cell(const QModelIndex& index) const;
    // Whether the index is a day of a project, which takes a length.
    bool isDayOfProject(const QModelIndex& index) const;
    int projectCount() const { return int(m_projects.size()); }
    // The index of a project's day; invalid when the project has no row.
    QModelIndex dayIndex(const QString& projectKey, int day) const;
    // A length typed into a day that could not be written: its box opens
    // holding it until it is typed again or another week is shown.
    void keepTyped(const QString& projectKey, int day, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QVariant display(const QModelIndex& index) const;
    QVariant accessibleText(const QModelIndex& index) const;
    bool isTotalRow(int row) const { return row == projectCount(); }

    WeekTimes m_week;
    QList<WeekProject> m_projects;
    EntryHandler m_enter;
    struct Typed {
        QString projectKey;
        int day = -1;
        QString text;
    } m_typed;
};
