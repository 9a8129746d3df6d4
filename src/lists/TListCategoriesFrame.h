#pragma once

#include "lists/TBaseListFrame.h"

// The task categories under which timesheets are filed: one column, no search
// and no report. A category that timesheets still use is deleted only after a
// second warning; its timesheets keep their category key.
class TListCategoriesFrame : public TBaseListFrame {
    Q_OBJECT

protected:
    using TBaseListFrame::TBaseListFrame;
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("CATEGORIES"); }
    QString GetKeyField() const override { return QStringLiteral("CA_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void LoadList() override;
    void InitList() override;
    int CountSearchCriteria() override { return 0; }
    void DeleteRecord(const QString& Key) override;
};
