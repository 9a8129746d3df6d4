/*
 * Computes each budgeted project's use in the database. Table builds a derived-table subquery that
 * sums timesheet hours and rounded amounts per project, limited to the current month for monthly
 * budgets, and takes the larger of the two percentages as the share. All joins that subquery to
 * the projects and turns each row into a BudgetUse whose period comes from Period. usedText
 * formats the figures for display.
 */
#include "data/BudgetUse.h"

#include "base/SharedHelpers.h"
#include "data/TdmData.h"

#include <QSqlQuery>
#include <QVariant>

QString BudgetUse::usedText() const {
    QStringList parts;
    // A kind of budget set to 0 is left out; with neither kind set the text is empty.
    if (budgetHours > 0)
        parts
            << QStringLiteral("%1 / %2 h").arg(FormatFixed2(usedHours), FormatFixed2(budgetHours));
    if (budgetAmount > 0)
        parts << QStringLiteral("%1 / %2").arg(FormatAmount(usedAmount),
                                               FormatAmount(budgetAmount));
    return parts.join(QStringLiteral("; "));
}

namespace BudgetUses {

namespace {

const QString BudgetDateFormat = QStringLiteral("yyyy-MM-dd");

QString budgetDateLiteral(const QDate& date) {
    return QStringLiteral("DATE '") + date.toString(BudgetDateFormat) + QLatin1Char('\'');
}

} // namespace

QString Table(const QDate& today, bool countNonBillable) {
    // The month runs from its first day up to but not including the next month's first; a
    // mid-March today gives March 1 and April 1.
    const QDate monthStart(today.year(), today.month(), 1);
    // A length is a moment after day 0: the difference is its length in days.
    const QString hours =
        QStringLiteral("COALESCE(SUM(t.TS_DURATION - CAST('1899-12-30' AS TIMESTAMP)), 0) * 24");
    const QString amount = QStringLiteral("COALESCE(SUM(ROUND(t.TS_AMOUNT, 2)), 0)");
    // The billable and month conditions sit in the join's ON clause, not in WHERE, so a project
    // without matching rows still appears with zero sums. NULLIF turns a zero budget into NULL, so
    // that percentage becomes 0 rather than a division by zero. For example, 30 of 40 hours and
    // 1,000 of 5,000 give MAXVALUE(75, 20) = 75.
    return QStringLiteral(
               "(SELECT p.PR_PK AS BU_PR, CAST(%1 AS DOUBLE PRECISION) AS BU_HOURS, "
               "CAST(%2 AS DOUBLE PRECISION) AS BU_AMOUNT, "
               "CAST(MAXVALUE(COALESCE(%1 * 100 / NULLIF(p.PR_BUDGETHOURS, 0), 0), "
               "COALESCE(%2 * 100 / NULLIF(p.PR_BUDGETAMOUNT, 0), 0)) AS DOUBLE PRECISION) "
               "AS BU_SHARE "
               "FROM PROJECT p LEFT JOIN TIMESHEET t ON t.TS_PR = p.PR_PK%3 "
               "AND (COALESCE(p.PR_BUDGETMONTHLY, 'N') <> 'Y' OR "
               "(t.TS_STARTDATE >= %4 AND t.TS_STARTDATE < %5)) "
               "WHERE p.PR_BUDGETHOURS > 0 OR p.PR_BUDGETAMOUNT > 0 "
               "GROUP BY p.PR_PK, p.PR_BUDGETHOURS, p.PR_BUDGETAMOUNT)")
        .arg(hours, amount, countNonBillable ? QString() : QStringLiteral(" AND t.TS_BILLABLE = 1"),
             budgetDateLiteral(monthStart), budgetDateLiteral(monthStart.addMonths(1)));
}

QList<BudgetUse> All(const QDate& today, bool countNonBillable) {
    QList<BudgetUse> uses;
    dmData->run(QStringLiteral("SELECT p.PR_PK, p.PR_NAME, p.PR_BUDGETHOURS, p.PR_BUDGETAMOUNT, "
                               "p.PR_BUDGETMONTHLY, u.BU_HOURS, u.BU_AMOUNT, u.BU_SHARE "
                               "FROM PROJECT p JOIN %1 u ON u.BU_PR = p.PR_PK ORDER BY p.PR_NAME")
                    .arg(Table(today, countNonBillable)),
                {}, [&uses, &today](const QSqlQuery& row) {
                    BudgetUse use;
                    use.project = row.value(0).toString();
                    use.name = row.value(1).toString();
                    use.budgetHours = row.value(2).toDouble();
                    use.budgetAmount = row.value(3).toDouble();
                    // The flag is trimmed before comparing, and any value but Y, empty included,
                    // counts as a whole-project budget, matching the COALESCE to N in Table.
                    use.period =
                        Period(row.value(4).toString().trimmed() == QLatin1String("Y"), today);
                    use.usedHours = row.value(5).toDouble();
                    use.usedAmount = row.value(6).toDouble();
                    use.share = row.value(7).toDouble();
                    uses << use;
                });
    return uses;
}

QString Period(bool monthly, const QDate& today) {
    return monthly ? today.toString(QStringLiteral("yyyy-MM")) : QStringLiteral("ALL");
}

} // namespace BudgetUses
