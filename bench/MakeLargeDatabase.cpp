// Makes a program folder whose database holds years of data: 300 clients,
// 2,000 projects, 20 categories and 100,000 timesheets over ten years.
#include "base/TProgramOptions.h"
#include "data/NewDatabase.h"
#include "data/TdmData.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/RecordKey.h"
#include "platform/DateTime.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <random>

namespace {

// Row counts for each table; insertProjects and insertTimesheets draw indexes from 0 to Clients -
// 1 and 0 to Projects - 1, so these must match the lengths of the key lists they are given.
constexpr int Clients = 300;
constexpr int Projects = 2000;
constexpr int Categories = 20;
constexpr int Timesheets = 100000;

// A fixed seed gives the same sequence of random choices on every run.
std::mt19937 generator(20240601);

// Both bounds are inclusive; the distribution is made anew on each call, and only the generator
// carries state between calls.
int randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator);
}

const QStringList Words = {
    QStringLiteral("reviewed"), QStringLiteral("drafted"),  QStringLiteral("client"),
    QStringLiteral("meeting"),  QStringLiteral("layout"),   QStringLiteral("changes"),
    QStringLiteral("invoice"),  QStringLiteral("report"),   QStringLiteral("fixed"),
    QStringLiteral("tested"),   QStringLiteral("database"), QStringLiteral("phone call"),
    QStringLiteral("emails"),   QStringLiteral("design"),   QStringLiteral("plans"),
    QStringLiteral("notes")};

// About 80 characters of plausible notes.
QString notes() {
    // Words and a space are added until the text reaches 75 characters; the longest word plus its
    // space is 11, so the text stops between 75 and 85 characters, and then the trailing space
    // gives way to a full stop.
    QString text;
    while (text.size() < 75)
        text += Words[randomInt(0, int(Words.size()) - 1)] + QLatin1Char(' ');
    return text.trimmed() + QLatin1Char('.');
}

// Values are bound by position, so the list must hold one value for each placeholder, in order. A
// failed exec throws, and main then returns 1 before the commit is reached.
void run(QSqlQuery& query, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

// Prepared once on dmData's connection and reused for every row; each run binds every position
// again, so no value carries over from the row before.
QSqlQuery prepared(const QString& sql) {
    QSqlQuery query(dmData->Connection());
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

// Names are padded to two digits, "Category 01" to "Category 20"; the keys come back in insertion
// order for insertTimesheets to pick from.
QStringList insertCategories(const QDateTime& stamp) {
    QSqlQuery insert = prepared(QStringLiteral(
        "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE, CA_DESCRIPTION, CA_CREATEDATE, "
        "CA_UPDATEDATE) VALUES (?, ?, ?, ?, ?, ?)"));
    QStringList keys;
    for (int i = 1; i <= Categories; ++i) {
        keys << NewRecordKey();
        run(insert, {keys.last(), QStringLiteral("Category %1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Y"), notes(), stamp, stamp});
    }
    return keys;
}

// Names are padded to three digits, "Client 001" to "Client 300", each with a default rate of 40
// to 150.
QStringList insertClients(const QDateTime& stamp) {
    QSqlQuery insert = prepared(QStringLiteral(
        "INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CONTACT, CL_EMAIL, CL_DEFAULTRATE, "
        "CL_ADDRESSLINE1, CL_SUBURB, CL_STATE, CL_POSTCODE, CL_PHONE, CL_NOTES, CL_CREATEDATE, "
        "CL_UPDATEDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QStringList keys;
    for (int i = 1; i <= Clients; ++i) {
        keys << NewRecordKey();
        run(insert,
            {keys.last(), QStringLiteral("Client %1 Pty Ltd").arg(i, 3, 10, QLatin1Char('0')),
             QStringLiteral("Contact %1").arg(i), QStringLiteral("office%1@example.com").arg(i),
             double(randomInt(40, 150)), QStringLiteral("%1 Main Street").arg(i),
             QStringLiteral("Springfield"), QStringLiteral("NSW"), QStringLiteral("2000"),
             QStringLiteral("02 9999 0000"), notes(), stamp, stamp});
    }
    return keys;
}

// What a timesheet takes from its project, so that TS_CL always names the client of TS_PR and
// TS_RATE matches the project's rate.
struct Project {
    QString key;
    QString client;
    double rate;
};

QList<Project> insertProjects(const QStringList& clients, const QDateTime& stamp) {
    QSqlQuery insert = prepared(QStringLiteral(
        "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_CODE, PR_CATEGORY, PR_CONTACT, "
        "PR_DESCRIPTION, PR_RATE, PR_STARTDATE, PR_ENDDATE, PR_STATUS, PR_PCTCOMPLETE, "
        "PR_CREATEDATE, PR_UPDATEDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Each project gets a random client and a start up to ten years before the stamp; its end
    // falls 30 to 400 days later and may be after today. Every fourth project is COMPLETED.
    QList<Project> projects;
    for (int i = 1; i <= Projects; ++i) {
        const Project p{NewRecordKey(), clients[randomInt(0, Clients - 1)],
                        double(randomInt(50, 200))};
        projects << p;
        const QDate start = stamp.date().addDays(-randomInt(0, 3650));
        run(insert, {p.key, p.client, QStringLiteral("Project %1").arg(i, 4, 10, QLatin1Char('0')),
                     QStringLiteral("P%1").arg(i), QStringLiteral("General"),
                     QStringLiteral("Contact %1").arg(i), notes(), p.rate, start,
                     start.addDays(randomInt(30, 400)),
                     i % 4 == 0 ? QStringLiteral("COMPLETED") : QStringLiteral("IN PROGRESS"),
                     double(randomInt(0, 100)), stamp, stamp});
    }
    return projects;
}

void insertTimesheets(const QList<Project>& projects, const QStringList& categories,
                      const QDateTime& stamp) {
    QSqlQuery insert = prepared(QStringLiteral(
        "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, TS_STARTTIME, "
        "TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, TS_RATE, TS_BILLABLE, TS_AMOUNT, "
        "TS_NOTES, TS_USER, TS_CREATEDATE, TS_UPDATEDATE) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // TDateTime counts in days, so subtracting an int moves back whole days and OneMinute steps
    // add parts of a day; a start lands between 08:00 and 17:00 on one of the last 3,653 days.
    const TDateTime today = DateTime::fromDate(stamp.date());
    for (int i = 0; i < Timesheets; ++i) {
        const Project& p = projects[randomInt(0, Projects - 1)];
        const TDateTime start =
            today - randomInt(0, 3652) + DateTime::OneMinute * randomInt(8 * 60, 17 * 60);
        // Duration is 15 to 240 minutes and the pause 0 to 15 minutes; the end adds both to the
        // start.
        const TDateTime duration = DateTime::OneMinute * 15 * randomInt(1, 16);
        const TDateTime pause = DateTime::OneMinute * 5 * randomInt(0, 3);
        const TDateTime end = start + duration + pause;
        // One value in five (0 of 0 to 4) is not billable and gets an amount of 0. Duration is in
        // days, so times 24 gives hours: 60 minutes at rate 100 is 1/24 × 24 × 100 = 100.
        const bool billable = randomInt(0, 4) != 0;
        run(insert,
            {NewRecordKey(), p.client, p.key, categories[randomInt(0, Categories - 1)],
             DateTime::toQDateTime(start), DateTime::toTime(start), DateTime::toQDateTime(end),
             DateTime::toTime(end), DateTime::toQDateTime(duration), DateTime::toQDateTime(pause),
             p.rate, billable ? 1 : 0, billable ? p.rate * duration * 24 : 0.0, notes(), QString(),
             stamp, stamp});
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: quorvane-bench-makedb <new program folder>" << Qt::endl;
        return 2;
    }
    // An absolute path keeps ProgramFolder independent of the working directory.
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    SetProgramFolder(folder);
    QDir().mkpath(ProgramFolder() + QStringLiteral("database"));
    QString error;
    // The embedded database file is made first; on failure, create fills error, which is printed.
    if (!NewDatabase::create(DatabaseConnection::embedded(
                                 ProgramFolder() + QStringLiteral("database/quorvanedb.fdb")),
                             error)) {
        out << error << Qt::endl;
        return 1;
    }
    try {
        // The globals options and dmData must exist before any insert, and UpgradeSchema brings
        // the new file to the tables and columns the inserts name.
        options = new TProgramOptions;
        dmData = new TdmData;
        dmData->UpgradeSchema();
        QElapsedTimer timer;
        // The timer covers only the inserts and the commit, not making or upgrading the database.
        timer.start();
        const QDateTime stamp = QDateTime::currentDateTime();
        // All rows go in one transaction; an exception skips the commit.
        dmData->Connection().transaction();
        const QStringList categories = insertCategories(stamp);
        // Clients must be inserted before projects, since projects draw their client keys from
        // that list, and categories and projects before timesheets.
        const QList<Project> projects = insertProjects(insertClients(stamp), stamp);
        insertTimesheets(projects, categories, stamp);
        dmData->Connection().commit();
        out << "Made " << ProgramFolder() << " in " << timer.elapsed() / 1000.0 << " s" << Qt::endl;
    } catch (const std::exception& e) {
        out << e.what() << Qt::endl;
        return 1;
    }
    delete dmData;
    delete options;
    return 0;
}
