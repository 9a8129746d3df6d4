#include "data/WeekTimes.h"

#include "data/TdmData.h"

#include <QSqlQuery>

namespace {

// A working day starts at nine when the day holds nothing to follow.
constexpr TDateTime WorkdayStart = 9 * DateTime::OneHour;

// Limits the rows to the person's own when one is named.
QString personCondition(const QString& person) {
    return person.isEmpty() ? QString() : QStringLiteral(" AND T.TS_USER = :PERSON");
}

QVariantMap dayRange(QDate first, int days, const QString& person) {
    QVariantMap params{{QStringLiteral("FIRST"), first.startOfDay()},
                       {QStringLiteral("AFTER"), first.addDays(days).startOfDay()}};
    if (!person.isEmpty())
        params.insert(QStringLiteral("PERSON"), person);
    return params;
}

} // namespace

QString WeekTimes::SumsStatement(const QString& person) {
    // A length is a moment after day 0: the difference is its length in days.
    // The start column may hold a time of day: the range keeps to its index,
    // the grouping takes the day.
    return QStringLiteral("SELECT T.TS_PR, P.PR_CL, P.PR_NAME, C.CL_NAME, P.PR_RATE, "
                          "CAST(T.TS_STARTDATE AS DATE) AS DAY_, COUNT(*), "
                          "SUM(T.TS_DURATION - CAST('1899-12-30' AS TIMESTAMP)), MIN(T.TS_PK), "
                          "MAX(T.TS_UPDATEDATE)\r\n"
                          "FROM TIMESHEET T\r\n"
                          "JOIN PROJECT P ON P.PR_PK = T.TS_PR\r\n"
                          "LEFT JOIN CLIENT C ON C.CL_PK = P.PR_CL\r\n"
                          "WHERE T.TS_STARTDATE >= :FIRST AND T.TS_STARTDATE < :AFTER%1\r\n"
                          "GROUP BY T.TS_PR, P.PR_CL, P.PR_NAME, C.CL_NAME, P.PR_RATE, "
                          "CAST(T.TS_STARTDATE AS DATE)\r\n"
                          "ORDER BY C.CL_NAME, P.PR_NAME\r\n")
        .arg(personCondition(person));
}

WeekTimes WeekTimes::Read(QDate first, const QString& person) {
    WeekTimes week;
    week.first = first;
    dmData->run(
        SumsStatement(person), dayRange(first, Days, person), [&week](const QSqlQuery& row) {
            const QString key = row.value(0).toString();
            if (!week.cells.contains(key))
                week.projects << WeekProject{key, row.value(1).toString(), row.value(2).toString(),
                                             row.value(3).toString(), row.value(4).toDouble()};
            const qint64 day = week.first.daysTo(row.value(5).toDate());
            if (day < 0 || day >= Days)
                return;
            WeekCell& cell = week.cells[key][std::size_t(day)];
            cell.count = row.value(6).toInt();
            cell.worked = Duration::fromDays(row.value(7).toDouble());
            if (cell.count == 1) {
                cell.key = row.value(8).toString();
                cell.stamp = row.value(9);
            }
        });
    return week;
}

QDate WeekTimes::FirstDay(QDate day, Qt::DayOfWeek firstDay) {
    return day.addDays(-((day.dayOfWeek() - int(firstDay) + Days) % Days));
}

TDateTime WeekTimes::FreeStart(QDate day, const QString& person) {
    TDateTime start = DateTime::fromDate(day) + WorkdayStart;
    dmData->run(QStringLiteral("SELECT MAX(CAST(T.TS_ENDDATE AS DATE) + T.TS_ENDTIME)\r\n"
                               "FROM TIMESHEET T\r\n"
                               "WHERE T.TS_STARTDATE >= :FIRST AND T.TS_STARTDATE < :AFTER%1\r\n")
                    .arg(personCondition(person)),
                dayRange(day, 1, person), [&start, day](const QSqlQuery& row) {
                    if (row.value(0).isNull())
                        return;
                    const TDateTime end = DateTime::fromQDateTime(row.value(0).toDateTime());
                    if (DateTime::toDate(end) == day)
                        start = end;
                });
    return start;
}

QString WeekTimes::CategoryFor(const QString& projectKey) {
    QString category;
    dmData->run(QStringLiteral("SELECT FIRST 1 TS_CA FROM TIMESHEET\r\n"
                               "WHERE TS_PR = :PROJECT AND TS_CA IS NOT NULL\r\n"
                               "ORDER BY TS_STARTDATE DESC, TS_STARTTIME DESC\r\n"),
                {{QStringLiteral("PROJECT"), projectKey}},
                [&category](const QSqlQuery& row) { category = row.value(0).toString(); });
    if (!category.isEmpty())
        return category;
    dmData->run(QStringLiteral("SELECT FIRST 1 CA_PK FROM CATEGORIES\r\n"
                               "ORDER BY CASE WHEN CA_ACTIVE = 'Y' THEN 0 ELSE 1 END, CA_NAME\r\n"),
                {}, [&category](const QSqlQuery& row) { category = row.value(0).toString(); });
    return category;
}

QList<WeekProject> WeekTimes::Projects(const QStringList& keys) {
    QList<WeekProject> projects;
    for (const QString& key : keys) {
        dmData->run(QStringLiteral("SELECT P.PR_PK, P.PR_CL, P.PR_NAME, C.CL_NAME, P.PR_RATE\r\n"
                                   "FROM PROJECT P\r\n"
                                   "LEFT JOIN CLIENT C ON C.CL_PK = P.PR_CL\r\n"
                                   "WHERE P.PR_PK = :PROJECT\r\n"),
                    {{QStringLiteral("PROJECT"), key}}, [&projects](const QSqlQuery& row) {
                        projects << WeekProject{row.value(0).toString(), row.value(1).toString(),
                                                row.value(2).toString(), row.value(3).toString(),
                                                row.value(4).toDouble()};
                    });
    }
    return projects;
}

QList<WeekDayRow> WeekTimes::DayRows(const QString& projectKey, QDate day, const QString& person) {
    QList<WeekDayRow> rows;
    QVariantMap params = dayRange(day, 1, person);
    params.insert(QStringLiteral("PROJECT"), projectKey);
    dmData->run(QStringLiteral("SELECT T.TS_PK, T.TS_STARTDATE, T.TS_STARTTIME, T.TS_DURATION, "
                               "A.CA_NAME, T.TS_NOTES\r\n"
                               "FROM TIMESHEET T\r\n"
                               "LEFT JOIN CATEGORIES A ON A.CA_PK = T.TS_CA\r\n"
                               "WHERE T.TS_PR = :PROJECT AND T.TS_STARTDATE >= :FIRST AND "
                               "T.TS_STARTDATE < :AFTER%1\r\n"
                               "ORDER BY T.TS_STARTDATE, T.TS_STARTTIME\r\n")
                    .arg(personCondition(person)),
                params, [&rows](const QSqlQuery& row) {
                    const QVariant notes = row.value(5);
                    rows << WeekDayRow{
                        row.value(0).toString(),
                        DateTime::datePart(DateTime::fromQDateTime(row.value(1).toDateTime())) +
                            DateTime::fromTime(row.value(2).toTime()),
                        Duration::fromColumn(row.value(3)), row.value(4).toString(),
                        notes.typeId() == QMetaType::QByteArray
                            ? QString::fromUtf8(notes.toByteArray())
                            : notes.toString()};
                });
    return rows;
}

Duration WeekTimes::dayTotal(int day) const {
    Duration total;
    for (const Row& row : cells)
        total += row[std::size_t(day)].worked;
    return total;
}

Duration WeekTimes::projectTotal(const QString& projectKey) const {
    Duration total;
    for (const WeekCell& cell : cells.value(projectKey))
        total += cell.worked;
    return total;
}
