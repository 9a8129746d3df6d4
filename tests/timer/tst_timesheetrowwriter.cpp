#include "TimerTestDatabase.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "dataset/RecordKey.h"
#include "support/ExactDecimal.h"
#include "support/TestSql.h"
#include "timer/TimesheetRowWriter.h"

#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

TDateTime at(int day, int hour, int minute, int second = 0) {
    return DateTime::encode(2026, 5, day, hour, minute, second);
}

TDateTime durationOf(const QVariant& stamp) {
    return DateTime::fromQDateTime(stamp.toDateTime());
}

// A run of `hours` hours from 12 May 2026 08:00:10.
TimerRun runOf(double hours, double rate, bool billable) {
    TimerRun run;
    run.projectKey = QStringLiteral("{P}");
    run.clientKey = QStringLiteral("{C}");
    run.categoryKey = QStringLiteral("{CA}");
    run.rate = rate;
    run.billable = billable;
    run.startMoment = at(12, 8, 0, 10);
    run.startTime = DateTime::encode(1899, 12, 30, 8, 0);
    run.currentMoment = run.startMoment + hours * DateTime::OneHour;
    run.endTime = DateTime::timePart(run.currentMoment);
    run.startUtc = run.startMoment; // the tests run in UTC
    run.currentUtc = run.currentMoment;
    return run;
}

} // namespace

class TestTimesheetRowWriter : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;

    static QList<QVariantList> timesheets(const QString& columns) {
        return TestSql::rows(
            QStringLiteral("SELECT %1 FROM TIMESHEET ORDER BY TS_RATE").arg(columns));
    }

private slots:
    // The runs' project and client, as the timer's grid offers them.
    void init() {
        m_db = std::make_unique<TimerTestDatabase>();
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('{P}', "
                                     "'{C}', 'Site')"));
    }
    void cleanup() { m_db.reset(); }

    void writesEveryColumn() {
        TimerRun run = runOf(2.5, 75.0, true);
        run.pauseTotal = 6 * DateTime::OneMinute;
        run.interruptionTotal = 16 * DateTime::OneMinute;
        run.currentMoment = at(12, 10, 30, 50);
        run.currentUtc = run.currentMoment;
        run.endTime = DateTime::encode(1899, 12, 30, 10, 31);
        run.notes = QStringLiteral("Drew the plans ✓\n\nsent them");
        TimesheetRowWriter writer;
        const TDateTime stoppedAt = at(12, 10, 30, 51);
        const QString key = NewRecordKey();
        QVERIFY(!TimesheetRowWriter::isWritten(key));
        QVERIFY(writer.write(key, run, stoppedAt));
        QCOMPARE(writer.pendingCount(), 0);
        QVERIFY(TimesheetRowWriter::isWritten(key));

        const auto rows = timesheets(QStringLiteral(
            "TS_PK, TS_STARTDATE, TS_STARTTIME, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, "
            "TS_RATE, TS_BILLABLE, TS_AMOUNT, TS_CL, TS_PR, TS_USER, TS_CA, TS_NOTES, "
            "TS_CREATEDATE, TS_UPDATEDATE"));
        QCOMPARE(rows.size(), 1);
        const QVariantList& r = rows.first();
        QCOMPARE(r[0].toString(), key);
        QCOMPARE(r[1].toDateTime(), QDateTime(QDate(2026, 5, 12), QTime(8, 0, 10)));
        QCOMPARE(r[2].toTime(), QTime(8, 0));
        QCOMPARE(r[3].toDateTime(), QDateTime(QDate(2026, 5, 12), QTime(10, 30, 50)));
        QCOMPARE(r[4].toTime(), QTime(10, 31));
        // 2:30:40 between the moments, less 22 minutes of pauses and interruptions.
        const TDateTime worked = DateTime::fromTime(QTime(2, 8, 40));
        QCOMPARE(DateTime::toMSecs(durationOf(r[5])), DateTime::toMSecs(worked));
        QCOMPARE(DateTime::toMSecs(durationOf(r[6])), DateTime::toMSecs(22 * DateTime::OneMinute));
        QCOMPARE(r[7].toDouble(), 75.0);
        QCOMPARE(r[8].toInt(), 1);
        QCOMPARE(r[9].toDouble(), 160.8333); // 2:08:40 at 75.00, four decimals
        QCOMPARE(r[10].toString(), QStringLiteral("{C}"));
        QCOMPARE(r[11].toString(), QStringLiteral("{P}"));
        QCOMPARE(r[12].toString(), options->Person());
        QCOMPARE(r[13].toString(), QStringLiteral("{CA}"));
        QCOMPARE(QString::fromUtf8(r[14].toByteArray()),
                 QStringLiteral("Drew the plans ✓\r\n\r\nsent them"));
        QCOMPARE(r[15].toDateTime(), QDateTime(QDate(2026, 5, 12), QTime(10, 30, 51)));
        QCOMPARE(r[16].toDateTime(), r[15].toDateTime());
    }

    // A run kept while its project moved to another client (written at the next
    // start) goes with its project; a run of a project someone else deleted
    // meanwhile is not written against it, and waits.
    void theRowTakesItsProjectsClientOfNow() {
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{NEW}', 'New')"));
        TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_CL = '{NEW}' WHERE PR_PK = '{P}'"));
        TimesheetRowWriter writer;
        QVERIFY(writer.write(NewRecordKey(), runOf(1, 10, true), at(13, 9, 0)));
        TestSql::exec(QStringLiteral("DELETE FROM PROJECT"));
        TimerRun gone = runOf(1, 20, true);
        gone.projectName = QStringLiteral("Site");
        const QString key = NewRecordKey();
        QVERIFY(!writer.write(key, gone, at(13, 10, 0)));
        QVERIFY(writer.projectGone(key));
        QCOMPARE(writer.lastError(),
                 QStringLiteral("Someone else deleted the project \"Site\" while "
                                "the run was timed, so the run cannot be "
                                "recorded on it."));
        QCOMPARE(writer.pendingCount(), 1);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_CL FROM TIMESHEET ORDER BY TS_RATE")),
                 QStringList{QStringLiteral("{NEW}")});
    }

    // The server broke the program's connection off (as a restarted server or
    // a network fault does): the write connects again by itself and writes
    // the row, once.
    void aLostConnectionIsOpenedAgainForTheWrite() {
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
        const QVariant attachment =
            TestSql::value(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        {
            QSqlDatabase cutter = ProgramDatabase().addTo(QStringLiteral("cutter"));
            QVERIFY(cutter.open());
            QSqlQuery cut(cutter);
            QVERIFY(
                cut.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1")
                             .arg(attachment.toLongLong())));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cutter"));
        TimesheetRowWriter writer;
        const QString key = NewRecordKey();
        QVERIFY2(writer.write(key, runOf(1, 10, true), at(13, 9, 0)),
                 qPrintable(writer.lastError()));
        QCOMPARE(writer.pendingCount(), 0);
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TS_PK FROM TIMESHEET")), QStringList{key});
    }

    void durationRateAndAmount_data() {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("billable");
        QTest::addColumn<double>("amount");
        QTest::newRow("25 hours kept whole") << 25.0 << 10.0 << true << 250.0;
        QTest::newRow("not billable") << 1.5 << 12345.7 << false << 0.0;
        QTest::newRow("no rate") << 1.0 << 0.0 << true << 0.0;
        QTest::newRow("rate as shown") << 1.5 << 12345.7 << true << 18518.55;
        // Four decimals of the whole length, worked out on the rate's decimal text.
        const auto exact = [](const char* rate, double hours) {
            return double(ExactDecimal::Amount(ExactDecimal::TenThousandths(QLatin1String(rate)),
                                               std::llround(hours * 3600000))) /
                   10000;
        };
        QTest::newRow("half an hour at 1.13, half a cent")
            << 0.5 << 1.13 << true << exact("1.13", 0.5);
        QTest::newRow("4.5 s at 10.04") << 0.00125 << 10.04 << true << exact("10.04", 0.00125);
        QTest::newRow("399.75 h at 87.4567")
            << 399.75 << 87.4567 << true << exact("87.4567", 399.75);
    }
    void durationRateAndAmount() {
        QFETCH(double, hours);
        QFETCH(double, rate);
        QFETCH(bool, billable);
        QFETCH(double, amount);
        TimesheetRowWriter writer;
        QVERIFY(writer.write(NewRecordKey(), runOf(hours, rate, billable), at(13, 9, 0)));
        const auto rows = timesheets(
            QStringLiteral("TS_DURATION, TS_PAUSE, TS_RATE, TS_BILLABLE, TS_AMOUNT, TS_NOTES"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(DateTime::toMSecs(durationOf(rows[0][0])), qint64(hours * 3600000));
        QCOMPARE(durationOf(rows[0][1]), 0.0); // no pauses
        QCOMPARE(rows[0][2].toDouble(), rate);
        QCOMPARE(rows[0][3].toInt(), billable ? 1 : 0);
        QCOMPARE(rows[0][4].toDouble(), amount);
        QCOMPARE(rows[0][5].toByteArray(), QByteArray()); // empty notes
    }

    // A row the database refuses is kept, never reported as written, and goes in
    // with the next write once the database takes it.
    void refusedRowIsKeptForTheNextWrite() {
        TestSql::exec(QStringLiteral(
            "ALTER TABLE TIMESHEET ADD CONSTRAINT CK_TEST_RATE CHECK (TS_RATE < 100)"));
        TimesheetRowWriter writer;
        QVERIFY(!writer.write(NewRecordKey(), runOf(1, 150.0, true), at(12, 9, 0)));
        QVERIFY(writer.lastError().contains(QLatin1String("CK_TEST_RATE")));
        QCOMPARE(writer.pendingCount(), 1);
        // The refused row comes first, so the next one waits behind it.
        QVERIFY(!writer.write(NewRecordKey(), runOf(1, 50.0, true), at(12, 10, 0)));
        QCOMPARE(writer.pendingCount(), 2);
        QVERIFY(timesheets(QStringLiteral("TS_RATE")).isEmpty());

        TestSql::exec(QStringLiteral("ALTER TABLE TIMESHEET DROP CONSTRAINT CK_TEST_RATE"));
        QVERIFY(writer.write(NewRecordKey(), runOf(2, 60.0, true), at(12, 11, 0)));
        QCOMPARE(writer.pendingCount(), 0);
        QVERIFY(writer.lastError().isEmpty());
        const auto rows = timesheets(QStringLiteral("TS_RATE, TS_CREATEDATE"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0].toDouble(), 50.0);
        QCOMPARE(rows[2][0].toDouble(), 150.0);
        QCOMPARE(rows[2][1].toDateTime().time(), QTime(9, 0)); // stamped when it stopped
        QVERIFY(writer.writePending());                        // nothing left: a plain success
    }

    // A connection left closed (a reconnect failed while the server was away)
    // is opened again by the next write itself.
    void aClosedConnectionOpensAgainForTheWrite() {
        TestSql::db().close();
        TimesheetRowWriter writer;
        QVERIFY2(writer.write(NewRecordKey(), runOf(1, 50.0, true), at(12, 9, 0)),
                 qPrintable(writer.lastError()));
        QVERIFY(TestSql::db().isOpen());
        QCOMPARE(writer.pendingCount(), 0);
        QCOMPARE(timesheets(QStringLiteral("TS_RATE")).size(), 1);
    }

    // A write whose commit went through while its answer was lost (the connection
    // broke at that moment) is not written again: neither doubled nor stuck on its key.
    void aRowThatWentInUnseenIsNotWrittenTwice() {
        TestSql::exec(
            QStringLiteral("ALTER TABLE TIMESHEET ADD CONSTRAINT CK_UNSEEN CHECK (TS_RATE <> 50)"));
        TimesheetRowWriter writer;
        const QString key = NewRecordKey();
        QVERIFY(!writer.write(key, runOf(1, 50.0, true), at(12, 9, 0)));
        TestSql::exec(QStringLiteral("ALTER TABLE TIMESHEET DROP CONSTRAINT CK_UNSEEN"));
        TestSql::exec(
            QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_RATE) VALUES ('%1', 50)").arg(key));
        QVERIFY2(writer.write(NewRecordKey(), runOf(2, 60.0, true), at(12, 11, 0)),
                 qPrintable(writer.lastError()));
        QCOMPARE(writer.pendingCount(), 0);
        QCOMPARE(timesheets(QStringLiteral("TS_RATE")).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTimesheetRowWriter)
#include "tst_timesheetrowwriter.moc"
