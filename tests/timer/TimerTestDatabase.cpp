#include "TimerTestDatabase.h"

#include "data/TdmData.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

QSqlDatabase TimerTestDatabase::db() {
    return dmData->Connection();
}

void TimerTestDatabase::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db());
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        QTest::qFail(qPrintable(sql + QLatin1String(": ") + q.lastError().text()), __FILE__,
                     __LINE__);
}

QList<QVariantList> TimerTestDatabase::rows(const QString& sql) {
    QSqlQuery q(db());
    if (!q.exec(sql))
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
    QList<QVariantList> result;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        result << row;
    }
    return result;
}

QString TimerTestDatabase::addProject(const QString& client, const QString& project,
                                      const QVariant& rate, const QVariant& status) {
    const QString clientKey = QStringLiteral("{C-") + client + QLatin1Char('}');
    const QString projectKey = QStringLiteral("{P-") + project + QLatin1Char('}');
    if (rows(QStringLiteral("SELECT CL_PK FROM CLIENT WHERE CL_PK = '%1'").arg(clientKey))
            .isEmpty())
        exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES (?, ?)"),
             {clientKey, client});
    exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {projectKey, clientKey, project, rate, status});
    return projectKey;
}
