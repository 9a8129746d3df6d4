/*
 * Tests ProjectLoader and RateText against a fresh TimerTestDatabase built before each test. The
 * tests cover the SQL text each load option produces, which projects each option returns and in
 * what order, how a result row fills ProjectRow, that a failing query throws EDatabaseError, and
 * how rates are formatted and parsed under a given default locale. cleanup drops the database and
 * puts the default locale back to C, so a locale set by one rateText row cannot leak into the next
 * test.
 */
#include "TimerTestDatabase.h"

#include "dataset/DatabaseError.h"
#include "support/TestSql.h"
#include "timer/ProjectLoader.h"
#include "timer/RateText.h"

#include <QLocale>
#include <QTest>

#include <memory>

class TestProjectLoader : public QObject {
    Q_OBJECT

    std::unique_ptr<TimerTestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TimerTestDatabase>(); }
    void cleanup() {
        m_db.reset();
        QLocale::setDefault(QLocale::c());
    }

    void statementText() {
        // ACTIVE is checked word for word: the client join, the 'IN PROGRESS' filter and the sort
        // by project name; for ALL only the match-anything filter is checked.
        QCOMPARE(ProjectLoader::statement(QStringLiteral("ACTIVE")),
                 QStringLiteral("SELECT * FROM PROJECT\nINNER JOIN CLIENT ON CL_PK = PR_CL\n"
                                "WHERE PR_STATUS LIKE'IN PROGRESS'\nORDER BY PR_NAME ASC"));
        QVERIFY(ProjectLoader::statement(QStringLiteral("ALL"))
                    .contains(QLatin1String("WHERE PR_STATUS LIKE'%'\n")));
    }

    void loadsByOption_data() {
        QTest::addColumn<QString>("loadProjects");
        QTest::addColumn<QStringList>("projects");
        QTest::newRow("active") << QStringLiteral("ACTIVE")
                                << QStringList{QStringLiteral("Audit"), QStringLiteral("Website")};
        // LIKE '%' leaves out a project without a status.
        QTest::newRow("all") << QStringLiteral("ALL")
                             << QStringList{QStringLiteral("Audit"), QStringLiteral("Bookkeeping"),
                                            QStringLiteral("Website")};
    }
    void loadsByOption() {
        QFETCH(QString, loadProjects);
        QFETCH(QStringList, projects);
        // A null QString variant, so Archive is stored with a NULL status that neither option
        // returns.
        const QVariant noStatus(QMetaType::fromType<QString>());
        // Added out of name order and across two clients; the expected lists come back sorted by
        // project name only.
        TimerTestDatabase::addProject(QStringLiteral("Zeta"), QStringLiteral("Website"), 75.0);
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Bookkeeping"), 0.0,
                                      QStringLiteral("COMPLETED"));
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Audit"), 12345.678);
        TimerTestDatabase::addProject(QStringLiteral("Acme"), QStringLiteral("Archive"), 1.0,
                                      noStatus);
        // A project whose client is gone is not offered.
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) VALUES ('{O}', '{X}', "
            "'Orphan', 'IN PROGRESS')"));

        // Audit sorts first under both options, so rows.first() is always the Audit row checked
        // below.
        const QList<ProjectRow> rows = ProjectLoader::load(loadProjects);
        QStringList names;
        for (const ProjectRow& row : rows)
            names << row.projectName;
        QCOMPARE(names, projects);
        const ProjectRow& audit = rows.first();
        QCOMPARE(audit.clientName, QStringLiteral("Acme"));
        // Keys follow addProject's pattern of the name in braces with a P- or C- prefix.
        QCOMPARE(audit.projectKey, QStringLiteral("{P-Audit}"));
        QCOMPARE(audit.clientKey, QStringLiteral("{C-Acme}"));
        // The rate text keeps the three decimals of 12345.678, by the same rule rateText tests.
        QCOMPARE(audit.rateText, QStringLiteral("12345.678"));
        QVERIFY(audit.billable);
        // A loaded project carries no run yet, so all three timing fields stay empty.
        QVERIFY(audit.startTime.isEmpty() && audit.endTime.isEmpty() && audit.duration.isEmpty());
    }

    void failureThrows() {
        // Without CLIENT the join in every option's statement fails.
        TestSql::exec(QStringLiteral("DROP TABLE CLIENT"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ProjectLoader::load(QStringLiteral("ACTIVE")));
    }

    void rateText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("billed");
        // A run bills the project's rate, as a row typed in the dialog does.
        QTest::newRow("four decimals kept")
            << QStringLiteral("C") << 87.4567 << QStringLiteral("87.4567") << 87.4567;
        QTest::newRow("three decimals, not six digits")
            << QStringLiteral("C") << 12345.678 << QStringLiteral("12345.678") << 12345.678;
        // Format keeps between two and four decimals: 75 gets two, 87.4567 keeps four.
        QTest::newRow("two decimals at least")
            << QStringLiteral("C") << 75.0 << QStringLiteral("75.00") << 75.0;
        // Beyond four decimals the text is rounded, and parsing it gives the rounded value, not
        // the original 1.23456.
        QTest::newRow("past four decimals, to four")
            << QStringLiteral("C") << 1.23456 << QStringLiteral("1.2346") << 1.2346;
        QTest::newRow("no rate") << QStringLiteral("C") << 0.0 << QStringLiteral("0.00") << 0.0;
        // A negative rate formats as "0.00", so what is billed is 0.
        QTest::newRow("negative rate")
            << QStringLiteral("C") << -20.0 << QStringLiteral("0.00") << 0.0;
        // Under de_DE the text uses the decimal comma and never a group separator, so 1234567.891
        // parses back whole.
        QTest::newRow("large rate, no thousands separator")
            << QStringLiteral("de_DE") << 1234567.891 << QStringLiteral("1234567,891")
            << 1234567.891;
        QTest::newRow("decimal comma")
            << QStringLiteral("de_DE") << 82.5 << QStringLiteral("82,50") << 82.5;
    }
    void rateText() {
        QFETCH(QString, locale);
        QFETCH(double, rate);
        QFETCH(QString, text);
        QFETCH(double, billed);
        // Both format and parse read the default locale, which cleanup restores.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(RateText::format(rate), text);
        QCOMPARE(RateText::parse(text), billed);
    }
};

QTEST_GUILESS_MAIN(TestProjectLoader)
#include "tst_projectloader.moc"
