#pragma once

#include "data/WeekTimes.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class TDateEdit;
class WeekGridModel;
class WeekGridView;

// A week to fill in: the projects down, the days across from the locale's
// first day of the week, each cell the time on the project that day. A length
// typed into a day adds a timesheet or changes the day's one timesheet; a day
// with several lists them. Rows copied from last week, or added with the
// project picker, stay there, hours or none, after a restart too.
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
    // The keys of the rows kept on the week without hours, read once.
    QStringList& KeptKeys(QDate first);
    // Keeps the projects of the keys on the week shown, hours or none.
    void Keep(const QStringList& keys);
    // Said after the event that brought it, so that no editor is open under the box.
    void Tell(const QString& text);
    // A failure of the database said in words, after the event that brought
    // it, offering to connect again when the connection went; `again` runs
    // with whether it is open again. One question at a time.
    void AskAfterFailure(const QString& failed, const QString& engineText,
                         const QString& afterwards, std::function<void(bool)> again);
    // A length the database did not take: kept in its day's box, written
    // once the connection is back.
    void KeepUnsaved(const QString& projectKey, int day, const QString& text,
                     const QString& engineText);
    void ShowHeading();
    // Whose timesheets the week shows: everyone's in a file of one's own, one's
    // own on a server, where others keep theirs.
    static QString Person();

    QDate m_first;
    QHash<QDate, QStringList> m_kept; // rows without hours, by week
    bool m_stale = true;
    bool m_shownBefore = false;
    bool m_entering = false; // a length typed here is being written
    bool m_asking = false;   // a failure's question is on screen or on its way
};
