// Five people (or as many as started) on one server database at once: each
// process is one person working through the program's data module, or through
// its timer page and timesheet dialog (window-person, offscreen); the check at
// the end holds their journals against the database. Run by
// bench/run-office-load.sh, which also stops and starts the server meanwhile.
//   quorvane-bench-office seed          <database>
//   quorvane-bench-office person        <database> <folder> <seconds> <settle seconds> <seed>
//   quorvane-bench-office window-person <database> <folder> <seconds> <settle seconds> <seed>
//   quorvane-bench-office check         <database> <folder>...
// The folder's name is the person's name; ISC_PASSWORD is SYSDBA's password.
#include "OfficeLoadCheck.h"
#include "OfficePerson.h"
#include "OfficeShared.h"
#include "OfficeWindowPerson.h"
#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QTextStream err(stderr);

void openDatabase(const QString& database, const QString& folder) {
    QDir().mkpath(folder);
    SetProgramFolder(QFileInfo(folder).absoluteFilePath() + QLatin1Char('/'));
    options = new TProgramOptions;
    options->PersonName = QFileInfo(folder).fileName();
    options->DatabaseUser = QStringLiteral("SYSDBA");
    SetStartDatabase(database);
    SetServerPassword(qEnvironmentVariable("ISC_PASSWORD"));
    dmData = new TdmData;
}

// The client, category, projects and timesheets everyone edits.
void seed() {
    dmData->UpgradeSchema();
    const auto insert = [](const QString& sql, const QVariantMap& params) {
        dmData->run(sql, params);
    };
    insert(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES (:K, 'Office client')"),
           {{QStringLiteral("K"), Office::ClientKey()}});
    insert(
        QStringLiteral(
            "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES (:K, 'Office work', 'Y')"),
        {{QStringLiteral("K"), Office::CategoryKey()}});
    for (int i = 0; i < Office::SharedProjects; ++i)
        // In progress, as the project dialog makes them: the timer page lists no project
        // without a state.
        insert(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_NOTES, "
                              "PR_STATUS) VALUES (:K, :C, :N, 60, '', 'IN PROGRESS')"),
               {{QStringLiteral("K"), Office::ProjectKey(i)},
                {QStringLiteral("C"), Office::ClientKey()},
                {QStringLiteral("N"), QStringLiteral("Shared %1").arg(i + 1)}});
    for (int i = 0; i < Office::SharedTimesheets; ++i)
        // Whole, as the timesheet dialog saves them: an hour this morning.
        insert(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, "
                              "TS_STARTTIME, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, "
                              "TS_RATE, TS_BILLABLE, TS_AMOUNT, TS_USER, TS_NOTES) VALUES (:K, "
                              ":C, :P, :A, CURRENT_DATE + TIME '09:00', TIME '09:00', "
                              "CURRENT_DATE + TIME '10:00', TIME '10:00', TIMESTAMP '1899-12-30 "
                              "01:00', TIMESTAMP '1899-12-30 00:00', 60, 1, 60, 'office', '')"),
               {{QStringLiteral("K"), Office::TimesheetKey(i)},
                {QStringLiteral("C"), Office::ClientKey()},
                {QStringLiteral("P"), Office::ProjectKey(i % Office::SharedProjects)},
                {QStringLiteral("A"), Office::CategoryKey()}});
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    try {
        if (mode == QLatin1String("seed") && args.size() == 2) {
            openDatabase(args[1], QDir::tempPath() + QStringLiteral("/quorvane-office-seed"));
            seed();
            return 0;
        }
        if (mode == QLatin1String("person") && args.size() == 6) {
            openDatabase(args[1], args[2]);
            OfficePerson person(QFileInfo(args[2]).fileName(),
                                args[2] + QStringLiteral("/journal.txt"), args[5].toUInt());
            return person.work(args[3].toInt(), args[4].toInt()) ? 0 : 1;
        }
        if (mode == QLatin1String("window-person") && args.size() == 6) {
            openDatabase(args[1], args[2]);
            OfficeWindowPerson person(QFileInfo(args[2]).fileName(), args[2], args[5].toUInt());
            return person.work(args[3].toInt(), args[4].toInt()) ? 0 : 1;
        }
        if (mode == QLatin1String("check") && args.size() >= 3) {
            openDatabase(args[1], QDir::tempPath() + QStringLiteral("/quorvane-office-check"));
            return CheckOfficeLoad(args.mid(2)) ? 0 : 1;
        }
    } catch (const EDatabaseError& e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    err << "usage: quorvane-bench-office seed <database> | person|window-person <database> "
           "<folder> <seconds> <settle> <seed> | check <database> <folder>..."
        << Qt::endl;
    return 2;
}
