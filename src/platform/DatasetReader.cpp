#include "platform/DatasetReader.h"

#include "platform/DatabaseError.h"

#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

enum class StoredKind { Other, Char, TextBlob, BinaryBlob };

// The driver reports neither CHAR padding nor blob sub-types: ask the catalogue.
// Every column name of the program is unique through its table prefix.
QHash<QString, StoredKind> storedKinds(const QSqlDatabase& db) {
    QHash<QString, StoredKind> kinds;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                               "f.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS rf "
                               "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                               "WHERE COALESCE(rf.RDB$SYSTEM_FLAG, 0) = 0 "
                               "AND f.RDB$FIELD_TYPE IN (14, 261)")))
        return kinds;
    while (q.next()) {
        const int type = q.value(1).toInt();
        const StoredKind kind = type == 14                ? StoredKind::Char
                                : q.value(2).toInt() == 1 ? StoredKind::TextBlob
                                                          : StoredKind::BinaryBlob;
        kinds.insert(q.value(0).toString(), kind);
    }
    return kinds;
}

FieldType typeOf(const QSqlField& field, StoredKind kind) {
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QTime:
        return FieldType::Time;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return kind == StoredKind::BinaryBlob ? FieldType::Blob : FieldType::Memo;
    default:
        return FieldType::String;
    }
}

QString rightTrimmed(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

void DatasetReader::read(const QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                         QList<TField>& fields, QVector<DatasetRow>& rows) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EDatabaseError(query.lastError().text());
    for (auto it = params.begin(); it != params.end(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!query.exec())
        throw EDatabaseError(query.lastError().text());

    const QHash<QString, StoredKind> kinds = storedKinds(db);
    const QSqlRecord record = query.record();
    fields.clear();
    QVector<bool> trim;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        const StoredKind kind = kinds.value(f.name(), StoredKind::Other);
        fields << TField{f.name(), typeOf(f, kind)};
        trim << (kind == StoredKind::Char);
    }
    rows.clear();
    while (query.next()) {
        DatasetRow row(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant raw = query.value(i);
            if (raw.isNull())
                continue;
            row[i] = trim[i] ? QVariant(rightTrimmed(raw.toString()))
                             : DatasetField::normalised(fields[i].type, raw);
        }
        rows << row;
    }
    if (query.lastError().isValid())
        throw EDatabaseError(query.lastError().text());
}
