#include "reports/InvoiceLinesSource.h"

#include "base/SharedHelpers.h"
#include "invoices/InvoiceMoney.h"

#include <QLocale>

bool InvoiceLinesSource::hasField(const QString& name) const {
    return name == QLatin1String("DESCRIPTION") || name == QLatin1String("QUANTITY") ||
           name == QLatin1String("RATE") || name == QLatin1String("AMOUNT");
}

QString InvoiceLinesSource::fieldText(const QString& name) const {
    if (m_row < 0 || m_row >= m_lines.size())
        return QString();
    const InvoiceLine& line = m_lines[m_row];
    if (name == QLatin1String("DESCRIPTION"))
        return line.description;
    if (name == QLatin1String("QUANTITY"))
        return line.unit == QLatin1String("h")
                   ? QLocale().toString(line.quantity, 'f', 2) + QStringLiteral(" h")
                   : QLocale().toString(line.quantity, 'f', 0);
    if (name == QLatin1String("RATE"))
        return FormatAmount(line.rate);
    if (name == QLatin1String("AMOUNT"))
        return FormatAmount(InvoiceMoney::AmountOf(line.cents));
    return QString();
}
