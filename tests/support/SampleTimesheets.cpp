#include "support/SampleTimesheets.h"

#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "support/TestSql.h"

namespace SampleTimesheets {

void addClient(const QString& key, const QString& name) {
    TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES (?, ?)"), {key, name});
}

void addProject(const QString& key, const QString& client, const QString& name) {
    TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES (?, ?, ?)"),
                  {key, client, name});
}

void addCategory(const QString& key, const QString& name) {
    TestSql::exec(
        QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES (?, ?, 'Y')"),
        {key, name});
}

void addTimesheet(const QString& key, const QString& project, const QString& client,
                  const QString& category, const QDateTime& start, int minutes, double rate,
                  bool billable, int milliseconds) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime duration = epoch.addMSecs(qint64(minutes) * 60000 + milliseconds);
    const QDateTime end = start.addSecs(qint64(minutes) * 60);
    const double amount = billable ? rate * minutes / 60.0 : 0.0;
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_CA, TS_STARTDATE, "
                                 "TS_STARTTIME, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_RATE, "
                                 "TS_BILLABLE, TS_AMOUNT, TS_NOTES) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {key, project, client, category, start, start.time(), end, end.time(), duration,
                   rate, billable ? 1 : 0, amount, QStringLiteral("Work of %1").arg(key)});
}

void add() {
    addClient(QStringLiteral("{ACME}"), QStringLiteral("Acme Ltd"));
    addClient(QStringLiteral("{BETA}"), QStringLiteral("Beta Corp"));
    addProject(QStringLiteral("{WEBSITE}"), QStringLiteral("{ACME}"), QStringLiteral("Website"));
    addProject(QStringLiteral("{WEBSHOP}"), QStringLiteral("{ACME}"), QStringLiteral("Web shop"));
    addProject(QStringLiteral("{AUDIT}"), QStringLiteral("{ACME}"), QStringLiteral("Audit"));
    addProject(QStringLiteral("{WEBINAR}"), QStringLiteral("{BETA}"), QStringLiteral("Webinar"));
    addProject(QStringLiteral("{BOOKS}"), QStringLiteral("{BETA}"), QStringLiteral("Books"));
    addCategory(QStringLiteral("{CODING}"), QStringLiteral("Coding"));
    addCategory(QStringLiteral("{DESIGN}"), QStringLiteral("Design"));
    const auto at = [](int day, int hour, int minute, int second = 0) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
    };
    const QString acme = QStringLiteral("{ACME}"), beta = QStringLiteral("{BETA}");
    const QString coding = QStringLiteral("{CODING}"), design = QStringLiteral("{DESIGN}");
    addTimesheet(QStringLiteral("{T1}"), QStringLiteral("{WEBSITE}"), acme, coding, at(3, 9, 0),
                 120, 60, true);
    addTimesheet(QStringLiteral("{T2}"), QStringLiteral("{WEBSITE}"), acme, design,
                 at(3, 23, 30, 41), 30, 60, true);
    addTimesheet(QStringLiteral("{T3}"), QStringLiteral("{WEBSHOP}"), acme, design, at(2, 10, 0),
                 60, 60, false);
    addTimesheet(QStringLiteral("{T4}"), QStringLiteral("{AUDIT}"), acme, coding, at(4, 0, 0), 195,
                 60, true);
    addTimesheet(QStringLiteral("{T5}"), QStringLiteral("{WEBINAR}"), beta, design, at(3, 8, 0),
                 105, 45, true);
    addTimesheet(QStringLiteral("{T6}"), QStringLiteral("{BOOKS}"), beta, coding, at(5, 12, 0), 240,
                 45, true);
    addTimesheet(QStringLiteral("{T7}"), QStringLiteral("{WEBSITE}"), acme,
                 QStringLiteral("{GONE}"), at(3, 12, 0), 60, 60, true);
}

void restore() {
    TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PK NOT IN "
                                 "('{T1}', '{T2}', '{T3}', '{T4}', '{T5}', '{T6}', '{T7}')"));
    TestSql::exec(QStringLiteral("DELETE FROM PROJECT WHERE PR_CL NOT IN ('{ACME}', '{BETA}')"));
    TestSql::exec(QStringLiteral("DELETE FROM CLIENT WHERE CL_PK NOT IN ('{ACME}', '{BETA}')"));
    TestSql::exec(QStringLiteral(
        "UPDATE PROJECT SET PR_STARTDATE = NULL, PR_ENDDATE = NULL, PR_PCTCOMPLETE = NULL"));
    TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = NULL"));
}

QStringList reportKeys() {
    TClientDataset* rows = dmData->MasterDataset;
    QStringList keys;
    for (int row = 0; row < rows->recordCount(); ++row) {
        rows->moveTo(row);
        keys << rows->asString(QStringLiteral("TS_PK"));
    }
    return keys;
}

} // namespace SampleTimesheets
