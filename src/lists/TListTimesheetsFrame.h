#pragma once

#include "lists/TBaseListFrame.h"
#include "lists/TimesheetSearch.h"
#include "platform/Duration.h"
#include "reports/TimesheetCriteria.h"

class QLineEdit;
class TClientNameSearchBox;
class TCustomValidator;
class TDateEdit;
class TShowHideCompletedBox;
class TMineOnlyBox;
class TUnbilledOnlyBox;
class TTagSearchBox;
class TUserSearchBox;

// Every time entry with its project, client and category: a search by client,
// project and a range of start dates, completed projects hidden on request,
// the total duration of the rows shown, and two printed reports (by project
// and by category) whose durations and amounts the page totals as they print.
class TListTimesheetsFrame : public TBaseListFrame {
    Q_OBJECT

public:
    // Also run by the main window when the user comes from the task timer.
    void LoadList() override;
    // The search's rows, its boxes filled as if typed; a client or project
    // asked for by key stays exact until its name is changed or the search reset.
    void ShowRows(const TimesheetSearch& search);

protected:
    explicit TListTimesheetsFrame(QWidget* parent = nullptr);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("TIMESHEET"); }
    QString GetKeyField() const override { return QStringLiteral("TS_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void InitList() override;
    void ClearSearchFields() override;
    int CountSearchCriteria() override;
    // A billed timesheet stays: its invoice holds it.
    void DeleteRecord(const QString& Key) override;
    void ApplyFilter() override;
    void ListRefreshed() override;
    void PrepareReport() override;
    void CustomizeReport() override;
    QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                         const QString& Text) const override;
    void ReporterBuildStarted() override;
    // DURATION of each row (adding it to the group and its amount to the grand
    // total), TOTALDURATION closing a group, GTOTALDURATION and GTOTALAMOUNT at
    // the end; RATE and TOTALAMOUNT of the row, ProjectStartDate, and the start
    // and end of the row in the program's date and time formats.
    std::optional<QString> ReporterGetValue(const QString& Name) override;

    TClientNameSearchBox* ClientName;
    QLineEdit* ProjectName;
    TDateEdit* StartDate;
    TDateEdit* EndDate;
    TShowHideCompletedBox* cbShowHide;
    TUnbilledOnlyBox* UnbilledOnly;
    TMineOnlyBox* MineOnly;
    TUserSearchBox* UserName;
    TTagSearchBox* TagSearch;
    TCustomValidator* StartDateValidator;
    TCustomValidator* EndDateValidator;
    QAction* PrintListAction;
    QAction* PrintCategoriesAction;

private:
    bool StartDateValidatorValidate(TCustomValidator& validator);
    bool EndDateValidatorValidate(TCustomValidator& validator);

    Duration FGroupDuration;
    Duration FGrandDuration;
    double FGrandAmount = 0;
    // The money of the group since the last [GROUPAMOUNT].
    double FGroupAmount = 0;
    // The search the list's rows answer, for the line under a report's title.
    TimesheetCriteria FCriteria;
    TimesheetSearch FExact;
};
