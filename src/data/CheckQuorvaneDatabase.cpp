/*
 * Opens a restored database under a connection name of its own and checks it in stages. It must
 * open, must have the four core tables among its user tables, and must pass KnownSchema's check.
 * The first failure comes back as a message; an empty string means none.
 */
#include "data/CheckQuorvaneDatabase.h"

#include "data/KnownSchema.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/DatabaseError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString CheckConnection = QStringLiteral("QuorvaneDatabaseCheck");

QString checkOpen(QSqlDatabase& db) {
    if (!db.open())
        return QStringLiteral("The restored file does not open as a database: ") +
               db.lastError().text();
    QStringList missing = {QStringLiteral("CATEGORIES"), QStringLiteral("CLIENT"),
                           QStringLiteral("PROJECT"), QStringLiteral("TIMESHEET")};
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0")))
        return QStringLiteral("The restored database cannot be read: ") + query.lastError().text();
    // Each user table found is crossed off the list; TRIM in the query removes the padding from
    // the stored names.
    while (query.next())
        missing.removeAll(query.value(0).toString());
    if (!missing.isEmpty())
        return QStringLiteral("The backup does not hold a Quorvane database: it has no table %1.")
            .arg(missing.join(QStringLiteral(", ")));
    // Restored as it is, every save into a table the program cannot write would
    // fail with the engine's words.
    try {
        if (const QString problem = KnownSchema::Problem(KnownSchema::Read(db)); !problem.isEmpty())
            return QStringLiteral("The backup holds a database Quorvane cannot work in. ") +
                   problem;
    } catch (const EDatabaseError& e) {
        return QStringLiteral("The restored database cannot be read: ") + e.message();
    }
    return QString();
}

} // namespace

QString CheckQuorvaneDatabase(const DatabaseConnection& database) {
    QString problem;
    {
        QSqlDatabase db = database.addTo(CheckConnection);
        problem = checkOpen(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(CheckConnection);
    return problem;
}
