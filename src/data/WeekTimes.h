#pragma once

#include "platform/DateTime.h"
#include "platform/Duration.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

// A project as a row of the week: what a new timesheet of it needs.
struct WeekProject {
    QString projectKey;
    QString clientKey;
    QString projectName;
    QString clientName;
    double rate = 0.0;
    bool operator==(const WeekProject& other) const { return projectKey == other.projectKey; }
};

// The timesheets of one project on one day, summed.
struct WeekCell {
    int count = 0;
    Duration worked;
    // The row's key and update stamp when the cell holds exactly one.
    QString key;
    QVariant stamp;
};

// One timesheet of a day, as a list of the day's rows shows it.
struct WeekDayRow {
    QString key;
    TDateTime start = 0;
    Duration worked;
    QString category;
    QString notes;
};

// The time of each project on each day of a week, summed by the database.
struct WeekTimes {
    static constexpr int Days = 7;
    using Row = std::array<WeekCell, Days>;

    QDate first;
    QList<WeekProject> projects; // by client and project name
    QHash<QString, Row> cells;   // by project key

    // Reads the week starting on `first`: every timesheet, or on a server
    // only those of `person` (empty: everyone's). Throws EDatabaseError.
    static WeekTimes Read(QDate first, const QString& person);

    // The statement Read runs, with :FIRST, :AFTER (the day after the week) and,
    // for a person, :PERSON.
    static QString SumsStatement(const QString& person);

    // The first day of the week `day` is in, when weeks start on `firstDay`.
    static QDate FirstDay(QDate day, Qt::DayOfWeek firstDay);
    // Where a new timesheet of the day starts: when the day's last one ends, or
    // at the start of a working day when the day has none (or its last runs
    // past midnight). Throws EDatabaseError.
    static TDateTime FreeStart(QDate day, const QString& person);
    // The category a new timesheet of the project takes: the one of its latest
    // timesheet, else the first active category by name; empty when there is
    // none at all. Throws EDatabaseError.
    static QString CategoryFor(const QString& projectKey);

    // The projects of the keys as they are now; a key of a project deleted
    // since gives none. Throws EDatabaseError.
    static QList<WeekProject> Projects(const QStringList& keys);

    // The project's timesheets of the day, in the order they started.
    static QList<WeekDayRow> DayRows(const QString& projectKey, QDate day, const QString& person);

    // The day's total over every project.
    Duration dayTotal(int day) const;
    // The project's total over the week.
    Duration projectTotal(const QString& projectKey) const;
};
