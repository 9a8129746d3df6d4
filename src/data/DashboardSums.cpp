/*
 * Answers the dashboard's questions by building SQL from shared pieces: the Rows joins, the
 * InPeriod bounds and figureColumns' four sums. Each query runs through dmData->run, and its
 * result rows are read in a callback. Buckets groups rows by a column that maps each start time to
 * the first day of its bar. It then walks the bars in C++ with StepStart and nextStep, so bars
 * without work appear too. Total and WorkingDays read those buckets. Client shares are summed from
 * project shares by ClientsOf rather than queried.
 */
#include "data/DashboardSums.h"

#include "data/TdmData.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace DashboardSums {

namespace {

// The rows the timesheet report would print.
const QString Rows =
    QStringLiteral("FROM TIMESHEET JOIN PROJECT ON PR_PK = TS_PR JOIN CLIENT ON CL_PK = TS_CL "
                   "JOIN CATEGORIES ON CA_PK = TS_CA ");
// Half-open range: bounds sets UNTIL to midnight after period.to, so all of the last day counts.
const QString InPeriod = QStringLiteral("WHERE TS_STARTDATE >= :FROM AND TS_STARTDATE < :UNTIL ");
// TS_DURATION holds a length as a timestamp past 1899-12-30, so the difference is the length:
// 1899-12-30 01:30 gives 5,400,000 ms.
const QString Length =
    QStringLiteral("DATEDIFF(MILLISECOND FROM TIMESTAMP '1899-12-30 00:00:00' TO TS_DURATION)");

// Worked, billable, cents and rows, in four columns. Each amount is made a
// decimal of nine places before it is rounded to the cent, so that it rounds
// as it was written (2.315 up, as AmountCents does), not as a double happens to.
QString figureColumns() {
    return QStringLiteral("SUM(%1), SUM(CASE WHEN TS_BILLABLE = 1 THEN %1 ELSE 0 END), "
                          "SUM(CAST(ROUND(CAST(TS_AMOUNT AS NUMERIC(18, 9)), 2) * 100 AS BIGINT)), "
                          "COUNT(*) ")
        .arg(Length);
}

// The sums may arrive as non-integer values; they are rounded to the nearest whole number.
qint64 whole(const QVariant& value) {
    return std::llround(value.toDouble());
}

// Reads four columns in figureColumns' order from `column` on: worked, billable, cents, rows.
Figures figuresAt(const QSqlQuery& row, int column) {
    return {Duration::fromMSecs(whole(row.value(column))),
            Duration::fromMSecs(whole(row.value(column + 1))), whole(row.value(column + 2)),
            row.value(column + 3).toInt()};
}

QVariantMap bounds(const Period& period) {
    return {{QStringLiteral("FROM"), QDateTime(period.from, QTime(0, 0))},
            {QStringLiteral("UNTIL"), QDateTime(period.to.addDays(1), QTime(0, 0))}};
}

QString stepColumn(Step step) {
    switch (step) {
    case Step::Day:
        return QStringLiteral("CAST(TS_STARTDATE AS DATE)");
    case Step::Week: // the engine's weekdays count from Sunday
        // EXTRACT(WEEKDAY) counts from Sunday = 0, and (w + 6) mod 7 gives the days since Monday.
        // Sunday 0 becomes 6, and Monday 1 becomes 0, so weeks start on Monday as in StepStart.
        return QStringLiteral("DATEADD(DAY, -MOD(EXTRACT(WEEKDAY FROM TS_STARTDATE) + 6, 7), "
                              "CAST(TS_STARTDATE AS DATE))");
    case Step::Month:
        // Steps back day-1 days: the 17th goes back 16 days to the 1st.
        return QStringLiteral(
            "DATEADD(DAY, 1 - EXTRACT(DAY FROM TS_STARTDATE), CAST(TS_STARTDATE AS DATE))");
    }
    return {};
}

QDate nextStep(const QDate& start, Step step) {
    switch (step) {
    case Step::Day:
        return start.addDays(1);
    case Step::Week:
        return start.addDays(7);
    case Step::Month:
        return start.addMonths(1);
    }
    return {};
}

// Accepts the grouped or minimum date as either a date or a date-time value.
QDate dateOf(const QVariant& value) {
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

} // namespace

// A 31-day period gives Day, 32 to 183 days give Week, and 184 or more give Month.
Step StepOf(const Period& period) {
    if (period.days() <= 31)
        return Step::Day;
    return period.days() <= 183 ? Step::Week : Step::Month;
}

QDate StepStart(const QDate& day, Step step) {
    switch (step) {
    case Step::Day:
        return day;
    case Step::Week:
        // dayOfWeek runs from Monday = 1 to Sunday = 7, so a Sunday steps back six days.
        return day.addDays(1 - day.dayOfWeek());
    case Step::Month:
        return QDate(day.year(), day.month(), 1);
    }
    return day;
}

QList<Bucket> Buckets(const Period& period, Step step, const QDate& lastBar) {
    struct Found {
        Figures figures;
        int weekendDays = 0;
    };
    // Keyed by bar start so that the walk below finds each bar; found.value gives zero figures for
    // a bar without rows.
    QMap<QDate, Found> found;
    // A bar holds whole days: its weekend days worked add up to the period's.
    dmData->run(QStringLiteral("SELECT %1, %2, COUNT(DISTINCT CASE WHEN EXTRACT(WEEKDAY FROM "
                               "TS_STARTDATE) IN (0, 6) THEN CAST(TS_STARTDATE AS DATE) END) ")
                        .arg(stepColumn(step), figureColumns()) +
                    Rows + InPeriod + QStringLiteral("GROUP BY 1"),
                bounds(period), [&found](const QSqlQuery& row) {
                    // Column 5 is the weekend-day count, after the bar date and the four figure
                    // columns.
                    found.insert(dateOf(row.value(0)), {figuresAt(row, 1), row.value(5).toInt()});
                });
    const QDate last = std::max(lastBar, period.to);
    QList<Bucket> buckets;
    // The first bar may start before period.from. For a week step, a period from Wednesday the
    // 10th starts at Monday the 8th, and its days are cut to the 10th to the 14th.
    for (QDate start = StepStart(period.from, step); start <= last; start = nextStep(start, step)) {
        const Found sums = found.value(start);
        buckets << Bucket{
            {std::max(start, period.from), std::min(nextStep(start, step).addDays(-1), last)},
            sums.figures,
            sums.weekendDays};
    }
    return buckets;
}

Figures& Figures::operator+=(const Figures& more) {
    worked += more.worked;
    billable += more.billable;
    cents += more.cents;
    rows += more.rows;
    return *this;
}

Figures Total(const QList<Bucket>& buckets) {
    Figures total;
    for (const Bucket& bucket : buckets)
        total += bucket.figures;
    return total;
}

QList<Share> Shares(By by, const Period& period) {
    // Summing project shares keeps each client's figures equal to its projects'.
    if (by == By::Client)
        return ClientsOf(Shares(By::Project, period));
    // Tag and person rows have no owner. Typed empty columns keep four leading columns, so one
    // GROUP BY and the same column indexes serve every case.
    const QString noOwner = QStringLiteral("CAST('' AS VARCHAR(100)), CAST('' AS VARCHAR(40))");
    const QString columns = by == By::Project ? QStringLiteral("PR_PK, PR_NAME, CL_NAME, CL_PK")
                            : by == By::Tag   ? QStringLiteral("TG_PK, TG_NAME, ") + noOwner
                                              : QStringLiteral("TS_USER, TS_USER, ") + noOwner;
    const QString tags = by == By::Tag ? QStringLiteral("JOIN TIMESHEETTAG ON TT_TS = TS_PK "
                                                        "JOIN TAGS ON TG_PK = TT_TG ")
                                       : QString();
    QList<Share> shares;
    // Column 5 is the worked sum, so most time comes first, and ties are ordered by name.
    dmData->run(QStringLiteral("SELECT %1, %2").arg(columns, figureColumns()) + Rows + tags +
                    InPeriod + QStringLiteral("GROUP BY 1, 2, 3, 4 ORDER BY 5 DESC, 2"),
                bounds(period), [&shares](const QSqlQuery& row) {
                    shares << Share{row.value(0).toString(), row.value(1).toString(),
                                    row.value(2).toString(), row.value(3).toString(),
                                    figuresAt(row, 4)};
                });
    return shares;
}

QList<Share> ClientsOf(const QList<Share>& projects) {
    QList<Share> clients;
    QHash<QString, qsizetype> places;
    for (const Share& project : projects) {
        // places maps a client key to its index in clients, keeping first-seen order for the
        // stable sort.
        auto place = places.find(project.ownerKey);
        if (place == places.end()) {
            place = places.insert(project.ownerKey, clients.size());
            clients << Share{project.ownerKey, project.owner, {}, {}, {}};
        }
        clients[*place].figures += project.figures;
    }
    std::stable_sort(clients.begin(), clients.end(), [](const Share& a, const Share& b) {
        return a.figures.worked != b.figures.worked ? a.figures.worked > b.figures.worked
                                                    : a.name < b.name;
    });
    return clients;
}

int WorkingDays(const Period& period, const QList<Bucket>& buckets) {
    int weekendDays = 0;
    for (const Bucket& bucket : buckets)
        weekendDays += bucket.weekendDaysWorked;
    // Whole weeks hold five working days each; the days left over are counted.
    const int days = period.days();
    // Any seven consecutive days hold five weekdays. For 10 days, one whole week gives 5, and the
    // three days left are checked one by one.
    int weekdays = days / 7 * 5;
    for (QDate day = period.from.addDays(days / 7 * 7); day <= period.to; day = day.addDays(1))
        weekdays += day.dayOfWeek() <= 5 ? 1 : 0;
    // Weekend days come only from the buckets, so they should cover the period.
    return weekdays + weekendDays;
}

Figures Unbilled() {
    Figures figures;
    // Joins only CLIENT and sets no period bounds, so any category and any date counts.
    dmData->run(QStringLiteral("SELECT ") + figureColumns() +
                    QStringLiteral("FROM TIMESHEET JOIN CLIENT ON CL_PK = TS_CL "
                                   "WHERE TS_BILLABLE = 1 AND TS_INVOICE IS NULL"),
                {}, [&figures](const QSqlQuery& row) { figures = figuresAt(row, 0); });
    return figures;
}

QDate FirstDay() {
    QDate first;
    // Uses the Rows joins, so only rows the report would print count. Over no rows, MIN yields
    // NULL and the date stays invalid.
    dmData->run(QStringLiteral("SELECT MIN(TS_STARTDATE) ") + Rows, {},
                [&first](const QSqlQuery& row) { first = dateOf(row.value(0)); });
    return first;
}

} // namespace DashboardSums
