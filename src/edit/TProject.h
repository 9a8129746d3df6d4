#pragma once

#include "edit/TBusinessObject.h"

// One project, found by its key, with its name.
class TProject : public TBusinessObject {
public:
    QString FName;

protected:
    void LoadFromQuery(const QSqlQuery& query) override;
    QString GetKeyField() const override { return QStringLiteral("PR_PK"); }
    QString GetTableName() const override { return QStringLiteral("PROJECT"); }
};
