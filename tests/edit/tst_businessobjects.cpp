#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "edit/TClient.h"
#include "edit/TProject.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestBusinessObjects : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

    // Finds the key, then fails to find a missing one, and reports what it read.
    template <class T> static QStringList lookUp(const QString& key) {
        T object;
        QStringList seen;
        seen << QString::number(object.FindByKey(key)) << object.FKey << object.FName;
        T fresh;
        seen << QString::number(fresh.FindByKey(QStringLiteral("{missing}"))) << fresh.FKey
             << fresh.FName;
        return seen;
    }

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C''1}', 'O''Neil')"));
        TestSql::exec(QStringLiteral(
            "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('{P''1}', '{C''1}', 'Roof')"));
    }

    void cleanup() { m_program.reset(); }

    // Keys with quotes are found; a missing or empty key is not, and leaves the
    // fields empty.
    void findByKey() {
        const QString no = QStringLiteral("0");
        QCOMPARE(lookUp<TClient>(QStringLiteral("{C'1}")),
                 QStringList({QStringLiteral("1"), QStringLiteral("{C'1}"),
                              QStringLiteral("O'Neil"), no, QString(), QString()}));
        QCOMPARE(lookUp<TProject>(QStringLiteral("{P'1}")),
                 QStringList({QStringLiteral("1"), QStringLiteral("{P'1}"), QStringLiteral("Roof"),
                              no, QString(), QString()}));
        TClient none;
        QVERIFY(!none.FindByKey(QString()));
    }

    // A failed lookup keeps what an earlier one found; a database error reaches
    // the caller.
    void failuresKeepFields() {
        TClient client;
        QVERIFY(client.FindByKey(QStringLiteral("{C'1}")));
        QVERIFY(!client.FindByKey(QStringLiteral("{P'1}")));
        QCOMPARE(client.FName, QStringLiteral("O'Neil"));
        dmData->Connection().close();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, client.FindByKey(QStringLiteral("{C'1}")));
        QCOMPARE(client.FKey, QStringLiteral("{C'1}"));
    }
};

QTEST_MAIN(TestBusinessObjects)
#include "tst_businessobjects.moc"
