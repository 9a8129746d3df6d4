#include "reminders/BudgetWatch.h"

#include "base/ReminderSettings.h"
#include "data/BudgetAlerts.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "platform/Clock.h"
#include "platform/DesktopNotice.h"

#include <QLocale>

BudgetWatch::BudgetWatch(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("BudgetWatch"));
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &BudgetWatch::Check);
    connect(dmData, &TdmData::RecordsChanged, this, [this](const QString& table) {
        if (table == QLatin1String("TIMESHEET") || table == QLatin1String("PROJECT"))
            m_soon.start();
    });
}

void BudgetWatch::Check() {
    if (!dmData)
        return; // the database is closed
    const ReminderSettings settings = ReminderSettings::Load();
    if (settings.budgetThresholds.isEmpty())
        return;
    const QDateTime now = Clock::now();
    QList<BudgetAlerts::Alert> alerts;
    try {
        alerts = BudgetAlerts::Due(BudgetUses::All(now.date(), settings.countNonBillable),
                                   settings.budgetThresholds, now);
    } catch (const EDatabaseError&) {
        return; // the next change looks again
    }
    const QLocale locale;
    for (const BudgetAlerts::Alert& alert : alerts) {
        const BudgetUse& use = alert.use;
        DesktopNotices::Show(
            {tr("%1: %2 % of the budget reached").arg(use.name, locale.toString(alert.threshold)),
             tr("%1 has used %2 % of its budget: %3.")
                 .arg(use.name, locale.toString(qRound(use.share)), use.usedText()),
             {}});
    }
}
