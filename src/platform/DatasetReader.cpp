#include "platform/DatasetReader.h"

#include "platform/FirebirdSelect.h"

void DatasetReader::read(const QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                         QList<TField>& fields, QVector<DatasetRow>& rows) {
    FirebirdSelect select(db, sql, params);
    fields = select.fields();
    rows.clear();
    while (select.fetch())
        rows << select.row();
}
