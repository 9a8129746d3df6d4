#pragma once

#include <QDate>
#include <QString>

// What the custom timesheet report is asked for, by its dialog or from the
// command line: the client and project typed (blank for all, a name holding
// "%" for a pattern), the days of the rows' starts, whether non-billable
// entries go in, whether those an invoice bills stay out, and how the rows are
// grouped.
struct CustomTimesheetChoice {
    enum class Grouping { Project, Category, Date, Tag };

    QString client;
    QString project;
    QDate from; // invalid: none
    QDate to;   // invalid: none; one day alone stands for that day
    bool nonBillable = false;
    bool leaveOutBilled = false;
    Grouping grouping = Grouping::Project;

    // Why the days cannot be printed, as the dialog says it next to each date;
    // empty when they can.
    QString StartDateProblem(const QDate& today) const;
    QString EndDateProblem(const QDate& today) const;

    // The base name of the report file that prints the grouping.
    QString ReportName() const;
    // The line under the report's title.
    QString CriteriaText() const;
    // Reads the rows into the data module's MasterDataset. Throws EDatabaseError.
    void PrepareRows() const;
};
