#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What a project's budget period has used of its budget, as the database sums
// it: the whole project's time and money, or the month's for a budget that
// starts afresh every month (a run counts in the month it started).
struct BudgetUse {
    QString project;
    QString name;
    QString period; // "yyyy-MM" for a month's budget, "ALL" for the project's
    double budgetHours = 0;
    double budgetAmount = 0;
    double usedHours = 0;
    double usedAmount = 0;
    double share = 0; // percent of the budget used: the larger of hours' and money's

    // "12.50 / 40.00 h", "1,200.00 / 5,000.00", or both, as the lists and
    // alerts show it.
    QString usedText() const;
};

namespace BudgetUses {

// The budgeted projects' figures as a table a statement can join: BU_PR,
// BU_HOURS, BU_AMOUNT and BU_SHARE, for the month of `today`; non-billable
// time counts when asked to.
QString Table(const QDate& today, bool countNonBillable);

// Every budgeted project's figures.
QList<BudgetUse> All(const QDate& today, bool countNonBillable);

// The period a project's budget is in on `today`.
QString Period(bool monthly, const QDate& today);

} // namespace BudgetUses
