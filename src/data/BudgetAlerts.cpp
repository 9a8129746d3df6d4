/*
 * Decides which budget thresholds to announce by comparing each use's share with the thresholds
 * and with the rows BUDGETALERT already holds for the uses' periods. One query loads the told keys
 * for all periods at once. Then, for each use and threshold, a newly crossed threshold is
 * inserted, and one no longer reached but still stored is deleted. Each use yields at most one
 * alert, for the highest threshold newly remembered.
 */
#include "data/BudgetAlerts.h"

#include "data/TdmData.h"
#include "dataset/DatabaseError.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace BudgetAlerts {

namespace {

// Newline separators keep keys distinct as long as neither part holds a newline; project P1,
// period ALL and threshold 80 give "P1\nALL\n80".
QString alertKey(const QString& project, const QString& period, int threshold) {
    return project + QLatin1Char('\n') + period + QLatin1Char('\n') + QString::number(threshold);
}

// The thresholds told in the periods the uses are in now.
QSet<QString> alertsGiven(const QList<BudgetUse>& uses) {
    // A set, so a period shared by several uses appears only once in the query.
    QSet<QString> periods;
    for (const BudgetUse& use : uses)
        periods << use.period;
    QStringList quoted;
    for (const QString& period : periods)
        quoted << QLatin1Char('\'') + period + QLatin1Char('\'');
    QSet<QString> keys;
    // Without uses there are no periods, and returning here avoids an empty IN list.
    if (quoted.isEmpty())
        return keys;
    dmData->run(QStringLiteral("SELECT BA_PR, BA_PERIOD, BA_THRESHOLD FROM BUDGETALERT "
                               "WHERE BA_PERIOD IN (%1)")
                    .arg(quoted.join(QStringLiteral(", "))),
                {}, [&keys](const QSqlQuery& row) {
                    keys << alertKey(row.value(0).toString(), row.value(1).toString(),
                                     row.value(2).toInt());
                });
    return keys;
}

QVariantMap alertParams(const BudgetUse& use, int threshold) {
    return {{QStringLiteral("PR"), use.project},
            {QStringLiteral("PERIOD"), use.period},
            {QStringLiteral("THRESHOLD"), threshold}};
}

// False when another program on the database remembered it first: it tells.
bool rememberAlert(const BudgetUse& use, int threshold, const QDateTime& now) {
    QVariantMap values = alertParams(use, threshold);
    values.insert(QStringLiteral("NOW"), now);
    try {
        dmData->run(QStringLiteral("INSERT INTO BUDGETALERT (BA_PR, BA_PERIOD, BA_THRESHOLD, "
                                   "BA_CREATEDATE) VALUES (:PR, :PERIOD, :THRESHOLD, :NOW)"),
                    values);
    } catch (const EDatabaseError&) {
        // A failed insert, such as the primary key rejecting a row another program inserted after
        // the read, counts as already told, so this program stays silent.
        return false;
    }
    return true;
}

void forgetAlert(const BudgetUse& use, int threshold) {
    dmData->run(QStringLiteral("DELETE FROM BUDGETALERT WHERE BA_PR = :PR AND BA_PERIOD = "
                               ":PERIOD AND BA_THRESHOLD = :THRESHOLD"),
                alertParams(use, threshold));
}

} // namespace

QList<Alert> Due(const QList<BudgetUse>& uses, const QList<int>& thresholds, const QDateTime& now) {
    const QSet<QString> told = alertsGiven(uses);
    QList<Alert> due;
    for (const BudgetUse& use : uses) {
        int highest = 0;
        for (const int threshold : thresholds) {
            const bool crossed = use.share >= threshold;
            const bool known = told.contains(alertKey(use.project, use.period, threshold));
            // Because && short-circuits, the insert runs only for a crossed, unknown threshold.
            // For example, share 85 with thresholds 50, 80 and 100, and 50 already told, inserts
            // 80 alone and yields 80; 100 is neither crossed nor known and is left alone.
            if (crossed && !known && rememberAlert(use, threshold, now))
                highest = std::max(highest, threshold);
            else if (!crossed && known)
                forgetAlert(use, threshold);
        }
        if (highest > 0)
            due << Alert{use, highest};
    }
    return due;
}

} // namespace BudgetAlerts
