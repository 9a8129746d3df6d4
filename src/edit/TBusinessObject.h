#pragma once

#include <QString>

class QSqlQuery;

// A small read-only view of one record, looked up by its key: made, asked to find
// one key, read and dropped.
class TBusinessObject {
public:
    virtual ~TBusinessObject() = default;

    // True when a row has this key; the fields are then filled from it. False
    // leaves them as they were. Throws EDatabaseError when the lookup fails.
    bool FindByKey(const QString& Key);

    QString FKey; // the key of the row found

protected:
    virtual void LoadFromQuery(const QSqlQuery& query) = 0;
    virtual QString GetKeyField() const = 0;
    virtual QString GetTableName() const = 0;
};
