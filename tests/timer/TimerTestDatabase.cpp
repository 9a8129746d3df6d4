#include "TimerTestDatabase.h"

#include "support/TestSql.h"

QString TimerTestDatabase::addProject(const QString& client, const QString& project,
                                      const QVariant& rate, const QVariant& status) {
    const QString clientKey = QStringLiteral("{C-") + client + QLatin1Char('}');
    const QString projectKey = QStringLiteral("{P-") + project + QLatin1Char('}');
    if (TestSql::rows(QStringLiteral("SELECT CL_PK FROM CLIENT WHERE CL_PK = ?"), {clientKey})
            .isEmpty())
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES (?, ?)"),
                      {clientKey, client});
    TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_RATE, PR_STATUS) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {projectKey, clientKey, project, rate, status});
    return projectKey;
}

void TimerTestDatabase::addCategory(const QString& key, const QString& name) {
    TestSql::exec(
        QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES (?, ?, 'Y')"),
        {key, name});
}
