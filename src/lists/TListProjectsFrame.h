#pragma once

#include "data/TdmData.h"
#include "lists/TBaseListFrame.h"

#include <QHash>

class QLineEdit;
class TClientNameSearchBox;
class TDateEdit;
class TProjectTotalsPanel;
class TShowHideCompletedBox;

// The projects with their clients: a search by client, project and exact start
// date, completed projects hidden on request, the hours and earnings of the
// current project below the rows, a printed listing with the time and money
// of each project, and a delete that takes the project's timesheets with it.
class TListProjectsFrame : public TBaseListFrame {
    Q_OBJECT

protected:
    explicit TListProjectsFrame(QWidget* parent = nullptr);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("PROJECT"); }
    QString GetKeyField() const override { return QStringLiteral("PR_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void LoadList() override;
    void InitList() override;
    void ClearSearchFields() override;
    int CountSearchCriteria() override;
    void ApplyFilter() override;
    void PrepareReport() override;
    bool MayDelete(const QString& Key) override;
    void DeleteRecord(const QString& Key) override;
    void ListDatasetAfterScroll() override;
    // A sub-project under its parent's name; Budget: the hours and money the
    // budget's period used of it.
    QString RowDisplayText(int Row, const QString& Field, const QVariant& Value,
                           const QString& Text) const override;
    QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                         const QString& Text) const override;
    // ProjectStartDate, ProjectEndDate, PercentComplete and ProjectRate of the
    // current row; ProjectHours and ProjectEarnings to date, ClientHours and
    // ClientEarnings of its client, TotalHours and TotalEarnings of the listing;
    // ProjectCount: how many projects the listing holds.
    std::optional<QString> ReporterGetValue(const QString& Name) override;

    TClientNameSearchBox* ClientName;
    QLineEdit* ProjectName;
    TDateEdit* StartDate;
    TShowHideCompletedBox* cbShowHide;
    TProjectTotalsPanel* Panel1;

private:
    // What the listing prints: each project's time and money to date, and
    // their sums for each client and for the whole listing.
    struct ReportTotals {
        QHash<QString, TProjectTotals> projects;
        QHash<QString, TProjectTotals> clients;
        TProjectTotals all;
    };
    ReportTotals m_reportTotals;
    // Each sub-project's parent's name, by its key, as the list was read.
    QHash<QString, QString> m_parentNames;
};
