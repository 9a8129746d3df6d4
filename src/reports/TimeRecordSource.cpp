#include "reports/TimeRecordSource.h"

#include "base/SharedHelpers.h"
#include "invoices/InvoiceMoney.h"
#include "platform/FormatDateTime.h"

bool TimeRecordSource::hasField(const QString& name) const {
    return name == QLatin1String("LINE") || name == QLatin1String("DAY") ||
           name == QLatin1String("ENTRY") || name == QLatin1String("LENGTH") ||
           name == QLatin1String("AMOUNT");
}

QString TimeRecordSource::fieldText(const QString& name) const {
    if (m_row < 0 || m_row >= m_entries.size())
        return QString();
    const BilledEntry& b = m_entries[m_row];
    if (name == QLatin1String("LINE"))
        return b.line < 0 ? QString() : QString::number(b.line + 1);
    if (name == QLatin1String("DAY"))
        return FormatDateFullYear(DateTime::fromDate(b.entry.date));
    if (name == QLatin1String("ENTRY"))
        return b.description;
    if (name == QLatin1String("LENGTH"))
        return b.entry.kind == BillableEntry::Kind::Timesheet ? FormatDuration(b.length)
                                                              : QString();
    if (name == QLatin1String("AMOUNT"))
        return FormatAmount(InvoiceMoney::AmountOf(b.cents));
    return QString();
}
