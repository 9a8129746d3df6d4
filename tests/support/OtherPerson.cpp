#include "support/OtherPerson.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

const QString OtherPerson::ConnectionName = QStringLiteral("other person");

OtherPerson::OtherPerson(const QSqlDatabase& like) {
    QSqlDatabase db = QSqlDatabase::cloneDatabase(like, ConnectionName);
    if (!db.open())
        QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
}

OtherPerson::~OtherPerson() {
    db().close();
    QSqlDatabase::removeDatabase(ConnectionName);
}

QSqlDatabase OtherPerson::db() const {
    return QSqlDatabase::database(ConnectionName, false);
}

void OtherPerson::exec(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(db());
    bool ok = query.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!ok || !query.exec())
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + query.lastError().text()), __FILE__,
                     __LINE__);
}
