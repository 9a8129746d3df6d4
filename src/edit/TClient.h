#pragma once

#include "edit/TBusinessObject.h"

// One client, found by its key, with its name.
class TClient : public TBusinessObject {
public:
    QString FName;

protected:
    void LoadFromQuery(const QSqlQuery& query) override;
    QString GetKeyField() const override { return QStringLiteral("CL_PK"); }
    QString GetTableName() const override { return QStringLiteral("CLIENT"); }
};
