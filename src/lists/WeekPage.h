#pragma once

#include "data/WeekTimes.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class TDateEdit;
class WeekGridModel;
class WeekGridView;

// A week to fill in: the projects down, the days across from the locale's
// first day of the week, each cell the time on the project that day. A length
// typed into a day adds a timesheet or changes the day's one timesheet; a day
// with several lists them. Rows copied from last week, or added with the
// project picker, stay while the program runs, hours or none.
class WeekPage : public QWidget {
    Q_OBJECT

public:
    explicit WeekPage(QWidget* parent = nullptr);

    // Shows the week the day is in.
    void ShowWeek(QDate day);
    QDate FirstDay() const { return m_first; }
    // Reads the week again, keeping the place in the grid.
    void Reload();

    QPushButton* PreviousButton;
    QPushButton* NextButton;
    QPushButton* TodayButton;
    TDateEdit* WeekDate;
    QPushButton* AddProjectButton;
    QPushButton* CopyButton;
    QLabel* Heading;
    WeekGridView* Grid;
    WeekGridModel* Model;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Enter(const WeekProject& project, int day, const WeekCell& cell, const QString& text);
    void OpenSeveral(const QModelIndex& index);
    void AddProjectClick();
    void CopyLastWeekClick();
    // Said after the event that brought it, so that no editor is open under the box.
    void Tell(const QString& text);
    void ShowHeading();
    // Whose timesheets the week shows: everyone's in a file of one's own, one's
    // own on a server, where others keep theirs.
    static QString Person();

    QDate m_first;
    QHash<QDate, QList<WeekProject>> m_kept; // rows without hours, by week
    bool m_stale = true;
    bool m_shownBefore = false;
    bool m_entering = false; // a length typed here is being written
};
