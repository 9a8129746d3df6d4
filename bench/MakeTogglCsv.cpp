// Makes a year of a team's work as Toggl Track's detailed CSV, and the same
// rows as an isql script that inserts them into a database of this program, to
// measure the import against the engine's own tool.
// Usage: quorvane-bench-togglcsv ROWS CSV-FILE SQL-FILE
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <random>

namespace {

// Eight clients with five projects each make 40 projects in all.
constexpr int Clients = 8;
constexpr int ProjectsPerClient = 5;
// A team: a hundred thousand rows are some seven a day for each of forty people.
constexpr int People = 40;
// A task's index is its category key K0 to K5; index 2, "Meetings", is the only task that is never
// billable.
const QStringList Tasks = {QStringLiteral("Design"),   QStringLiteral("Development"),
                           QStringLiteral("Meetings"), QStringLiteral("Support"),
                           QStringLiteral("Testing"),  QStringLiteral("Writing")};

// A fixed seed, together with the fixed stamp below, makes the files depend only on ROWS.
std::mt19937 generator(20250101);

int randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator);
}

// Quotes the text for SQL by doubling any single quote inside it: O'Brien becomes 'O''Brien'. The
// argument is taken by value, so replace changes only the copy.
QString sqlText(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// Formats seconds as HH:MM:SS, padded with zeros: 30900 gives 08:35:00. Hours do not wrap, so
// 90000 gives 25:00:00.
QString clock(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// c from 0 to 7 gives "Client A" to "Client H"; projectName(2, 0) gives "Project C-1".
QString clientName(int c) {
    return QStringLiteral("Client %1").arg(QChar(u'A' + c));
}

QString projectName(int c, int p) {
    return QStringLiteral("Project %1-%2").arg(QChar(u'A' + c)).arg(p + 1);
}

// The rate in cents cycles through 6000 to 10000 in steps of 500 by project index mod 9: c = 1, p
// = 3 is index 8, giving 10000.
int projectRateCents(int c, int p) {
    return 6000 + 500 * ((c * ProjectsPerClient + p) % 9);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: quorvane-bench-togglcsv ROWS CSV-FILE SQL-FILE\n", stderr);
        return 2;
    }
    const int rows = args.at(1).toInt();
    QFile csvFile(args.at(2));
    QFile sqlFile(args.at(3));
    // A ROWS that is not a number reads as 0 and is refused here as well.
    if (rows <= 0 || !csvFile.open(QIODevice::WriteOnly) || !sqlFile.open(QIODevice::WriteOnly)) {
        std::fputs("cannot write the files\n", stderr);
        return 1;
    }
    QTextStream csv(&csvFile);
    QTextStream sql(&sqlFile);
    const QString now = QStringLiteral("'2026-01-05 09:00:00'");
    // With AUTODDL off and a single COMMIT at the end, isql runs every insert in one transaction.
    sql << "SET AUTODDL OFF;\nSET TERM ;\n";
    for (int c = 0; c < Clients; ++c) {
        // The keys C0 to C7 and P0-0 to P7-4 are the ones the timesheet rows below refer to, so
        // both loops must use the same numbering.
        sql << QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CREATEDATE, CL_UPDATEDATE) "
                              "VALUES ('C%1', %2, %3, %3);\n")
                   .arg(c)
                   .arg(sqlText(clientName(c)), now);
        for (int p = 0; p < ProjectsPerClient; ++p)
            sql << QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, "
                                  "PR_CREATEDATE, PR_UPDATEDATE) VALUES ('P%1-%2', 'C%1', %3, "
                                  "'IN PROGRESS', %4, %4);\n")
                       .arg(c)
                       .arg(p)
                       .arg(sqlText(projectName(c, p)), now);
    }
    for (int t = 0; t < Tasks.size(); ++t)
        sql << QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE, CA_CREATEDATE, "
                              "CA_UPDATEDATE) VALUES ('K%1', %2, 'Y', %3, %3);\n")
                   .arg(t)
                   .arg(sqlText(Tasks.at(t)), now);
    // The single import batch B1, with ROWS rows, that every timesheet names as its
    // TS_IMPORTBATCH.
    sql << QStringLiteral("INSERT INTO IMPORTBATCH (IB_PK, IB_FILENAME, IB_FORMAT, IB_CREATEDATE, "
                          "IB_USER, IB_ROWS) VALUES ('B1', 'toggl.csv', 'toggl', %1, 'bench', "
                          "%2);\n")
               .arg(now)
               .arg(rows);

    csv << "User,Email,Client,Project,Task,Description,Billable,Start date,Start time,End "
           "date,End time,Duration,Tags,Amount (USD)\n";
    const QDate first(2025, 1, 1);
    // Rows fill 365 days from 2025-01-01 at perDay a day, rounded up: 100,000 rows give 274 a day,
    // and the last day takes fewer.
    const int perDay = (rows + 364) / 365;
    for (int n = 0; n < rows; ++n) {
        const QDate day = first.addDays(n / perDay);
        // A row's place in its day, mod 40, picks the person and, divided by 40, the hour: 274 a
        // day gives hours 0 to 6, so starts run from 08:00 to 14:00.
        const int person = n % perDay % People;
        const int c = randomInt(0, Clients - 1);
        const int p = randomInt(0, ProjectsPerClient - 1);
        const int t = randomInt(0, Tasks.size() - 1);
        // The person's next hour of the day, under an hour of it worked.
        const int start = 8 * 3600 + n % perDay / People * 3600;
        // 5 to 55 minutes plus 0 to 59 seconds, 301 to 3359 seconds, so each row ends before the
        // person's next hour starts.
        const int seconds = randomInt(1, 11) * 300 + randomInt(0, 59);
        const int end = start + seconds;
        const bool billable = t != 2;
        // Cents are rounded to the nearest: 6000 cents an hour for 1800 seconds is (10800000 +
        // 1800) / 3600 = 3000.
        const qint64 cents =
            billable ? (qint64(projectRateCents(c, p)) * seconds + 1800) / 3600 : 0;
        const QString amount =
            billable
                ? QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'))
                : QString();
        const QString notes = QStringLiteral("Work item %1").arg(n + 1);
        const QString name = QStringLiteral("Person %1").arg(person + 1);
        const QString email = QStringLiteral("person%1@example.com").arg(person + 1);
        const QString date = day.toString(Qt::ISODate);
        csv << name << ',' << email << ',' << clientName(c) << ',' << projectName(c, p) << ','
            << Tasks.at(t) << ',' << notes << ',' << (billable ? "Yes" : "No") << ',' << date << ','
            << clock(start) << ',' << date << ',' << clock(end) << ',' << clock(seconds) << ",,"
            << amount << '\n';
        // The same row for the database: the duration is a time on 1899-12-30, TS_RATE is 0, and
        // TS_SOURCEID is 'toggl:' plus the row number. The notes hold no comma, which lets the CSV
        // fields go unquoted.
        sql << QStringLiteral(
                   "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, "
                   "TS_STARTTIME, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, TS_RATE, "
                   "TS_BILLABLE, TS_AMOUNT, TS_NOTES, TS_USER, TS_CREATEDATE, TS_UPDATEDATE, "
                   "TS_IMPORTBATCH, TS_SOURCEID) VALUES ('T%1', 'C%2', 'P%2-%3', 'K%4', "
                   "'%5 00:00', '%6', '%5 00:00', '%7', '1899-12-30 %8', '1899-12-30 00:00', 0, "
                   "%9, %10, %11, 'bench', %12, %12, 'B1', 'toggl:%1');\n")
                   .arg(n)
                   .arg(c)
                   .arg(p)
                   .arg(t)
                   .arg(date, clock(start), clock(end), clock(seconds))
                   .arg(billable ? 1 : 0)
                   .arg(double(cents) / 100.0, 0, 'f', 2)
                   .arg(sqlText(notes), now);
    }
    sql << "COMMIT;\n";
    csv.flush();
    sql.flush();
    // Exits with 1 if either stream failed on any write.
    return csv.status() == QTextStream::Ok && sql.status() == QTextStream::Ok ? 0 : 1;
}
