#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/EUpgradeRefused.h"
#include "data/NewDatabase.h"
#include "data/TdmData.h"
#include "dataset/DatabaseConnection.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// Runs statements as the server's administrator on the database.
class Administrator {
public:
    explicit Administrator(const DatabaseConnection& database)
        : m_name(QUuid::createUuid().toString()) {
        QSqlDatabase db = database.addTo(m_name);
        if (!db.open())
            QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
    }
    ~Administrator() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString& sql) const {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (query.exec(sql))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }

private:
    QString m_name;
};

// Step 3 of the office set-up: a login of the person's own, granted every table.
const QString GrantEveryTable = QStringLiteral(
    "EXECUTE BLOCK AS DECLARE t VARCHAR(63); BEGIN "
    "FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 INTO :t "
    "DO EXECUTE STATEMENT 'GRANT ALL ON ' || t || ' TO %1'; END");

} // namespace

// The office set-up as the README gives it, on the test server
// (scripts/test-server.sh): the database made by the new-database tool, a
// login granted as step 3 says, the first start of the program by that login.
class TestOfficeSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
    }

    // A database the tool made opens for a person without owner rights; one
    // that still needs an upgrade says who must start Quorvane on it first.
    void theFirstStartByAPerson_data() {
        QTest::addColumn<QString>("before"); // run by the administrator first
        QTest::newRow("made by the tool") << QString();
        QTest::newRow("of an earlier release")
            << QStringLiteral("ALTER TABLE PROJECT DROP PR_CONTACT");
    }
    void theFirstStartByAPerson() {
        QFETCH(QString, before);
        TestProgramFolder folder(false);
        const DatabaseConnection admin = folder.database();
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ISC_PASSWORD"), admin.password);
        tool.setProcessEnvironment(environment);
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane-newdb"),
                   {QStringLiteral("--user"), admin.user, admin.location});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

        const QString person =
            QStringLiteral("Q") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        const QString password = QStringLiteral("pw") + person.right(6);
        {
            Administrator sql(admin);
            QVERIFY(sql.exec(QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(person, password)));
            QVERIFY(sql.exec(GrantEveryTable.arg(person)));
            if (!before.isEmpty())
                QVERIFY(sql.exec(before));
        }
        const auto dropBoth = qScopeGuard([&admin, &person] {
            Administrator(admin).exec(QStringLiteral("DROP USER %1").arg(person));
            QString ignored;
            NewDatabase::drop(admin, ignored);
        });

        TProgramOptions personsOptions;
        personsOptions.DatabaseServer = admin.location;
        personsOptions.DatabaseUser = person;
        options = &personsOptions;
        SetServerPassword(password);
        const auto release = qScopeGuard([] {
            delete dmData;
            dmData = nullptr;
            options = nullptr;
        });
        dmData = new TdmData;
        try {
            dmData->UpgradeSchema();
            QVERIFY2(before.isEmpty(), "the person brought the database up to date");
            QVERIFY(dmData->run(QStringLiteral("SELECT COUNT(*) FROM INVOICE")));
            dmData->run(
                QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_INVOICE) VALUES ('{1}', NULL)"));
        } catch (const EUpgradeRefused& e) {
            QVERIFY2(!before.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("Only its owner (SYSDBA)")),
                     qPrintable(e.message()));
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestOfficeSetup)
#include "tst_officesetup.moc"
