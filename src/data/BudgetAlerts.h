#pragma once

#include "data/BudgetUse.h"

#include <QDateTime>
#include <QList>

// Which budget thresholds to tell of. A threshold is told once per budget
// period: the database remembers it (BUDGETALERT), so a restart or a second
// desktop on a server does not tell it again. Once edits bring the use below
// a threshold it is forgotten, and crossing it again tells again.
namespace BudgetAlerts {

struct Alert {
    BudgetUse use;
    int threshold = 0; // percent
};

// Remembers what the uses crossed and forgets what they fell below; returns,
// for each project, the highest threshold it crossed that was not told yet.
QList<Alert> Due(const QList<BudgetUse>& uses, const QList<int>& thresholds, const QDateTime& now);

} // namespace BudgetAlerts
