#include "support/TestSql.h"

#include "dataset/ConnectionSettings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// A fresh query per statement: a SELECT keeps its snapshot until its query is gone.
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values) {
    if (q.prepare(sql)) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (q.exec())
            return true;
    }
    QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
    return false;
}

} // namespace

namespace TestSql {

QSqlDatabase db() {
    return QSqlDatabase::database(ConnectionSettings::ConnectionName, false);
}

void exec(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db());
    run(q, sql, values);
}

QList<QVariantList> rows(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db());
    QList<QVariantList> result;
    if (!run(q, sql, values))
        return result;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        result << row;
    }
    return result;
}

QSqlQuery select(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db());
    run(q, sql, values);
    return q;
}

QStringList column(const QString& sql, const QVariantList& values) {
    QStringList texts;
    for (const QVariantList& row : rows(sql, values))
        texts << row.value(0).toString().trimmed();
    return texts;
}

QStringList rowTexts(const QString& sql, const QVariantList& values) {
    QStringList texts;
    for (const QVariant& value : rows(sql, values).value(0))
        texts << (value.isNull() ? QStringLiteral("(null)") : value.toString().trimmed());
    return texts;
}

QVariant value(const QString& sql, const QVariantList& values) {
    const QList<QVariantList> all = rows(sql, values);
    return all.isEmpty() ? QVariant() : all.first().value(0);
}

} // namespace TestSql
