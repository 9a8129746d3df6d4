#pragma once

#include "platform/Duration.h"

#include <QDate>
#include <QList>
#include <QString>

// What the dashboard shows of the timesheets started in a period, each figure
// a sum the database makes. The timesheet report's rules hold: a row counts
// on the day it started (a night's work across midnight stays on its first
// day), only rows whose project, client and category exist count, lengths add
// up to the millisecond, and each row's amount is rounded to the cent before
// it is added. Every function throws EDatabaseError.
namespace DashboardSums {

struct Period {
    QDate from;
    QDate to; // the last day, whole
    int days() const { return int(from.daysTo(to)) + 1; }
};

struct Figures {
    Duration worked;
    Duration billable;
    qint64 cents = 0;
    int rows = 0;
    bool operator==(const Figures&) const = default;
    Figures& operator+=(const Figures& more);
};

// How the hours of a period are split into bars: days up to a month, weeks
// (from Monday) up to half a year, months beyond.
enum class Step { Day, Week, Month };
Step StepOf(const Period& period);
// The first day of the bar the day falls in.
QDate StepStart(const QDate& day, Step step);

struct Bucket {
    Period days; // cut to the period at its ends
    Figures figures;
    int weekendDaysWorked = 0;
};
// Every bar of the period in order, those without work too, and on to the bar
// of `lastBar` when that is later (the rest of a week begun).
QList<Bucket> Buckets(const Period& period, Step step, const QDate& lastBar = {});
// What the bars add up to.
Figures Total(const QList<Bucket>& buckets);

enum class By { Client, Project, Person, Tag };
struct Share {
    QString key;      // the client's, project's or tag's key, the person's name
    QString name;     // as shown
    QString owner;    // a project's client
    QString ownerKey; // and its key
    Figures figures;
};
// The clients, projects, people or tags with work in the period, most time
// first. A row with two tags counts in both.
QList<Share> Shares(By by, const Period& period);
// The clients of these projects, each with the sum of its projects, most time first.
QList<Share> ClientsOf(const QList<Share>& projects);

// The days of the period a person would count as working days: Monday to
// Friday, and a Saturday or Sunday that has work (the period's bars say which).
int WorkingDays(const Period& period, const QList<Bucket>& buckets);
// Billable work of any day no invoice bills yet, as a new invoice would find
// it: of a client that is there, whatever its category.
Figures Unbilled();
// The first day with a timesheet; invalid with none.
QDate FirstDay();

} // namespace DashboardSums
