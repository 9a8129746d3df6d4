#pragma once

#include "platform/DatasetRowStore.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <memory>

// One SELECT run straight through the Firebird client library, on the
// attachment that Qt's driver opened, in a read-only transaction of its own.
// Values come out as a dataset holds them; a text or a blob that repeats in a
// column (the columns of joined tables) is read and pooled only once.
class FirebirdSelect {
public:
    // Runs the statement. Each ":NAME" takes the value of that name in `params`.
    // Throws EDatabaseError with the engine's text, also when a name has no value.
    FirebirdSelect(const QSqlDatabase& db, const QString& sql, const QVariantMap& params);
    ~FirebirdSelect();
    FirebirdSelect(const FirebirdSelect&) = delete;
    FirebirdSelect& operator=(const FirebirdSelect&) = delete;

    const QList<TField>& fields() const { return m_fields; }

    // Reads every row. Throws EDatabaseError.
    DatasetRowStore readRows();

private:
    struct Private;
    std::unique_ptr<Private> d;
    QList<TField> m_fields;
};
