#include "reports/InvoiceLinesSource.h"

#include "base/SharedHelpers.h"
#include "invoices/InvoiceMoney.h"
#include "platform/FormatDateTime.h"

#include <QLocale>

QString InvoiceLinesSource::DaysText(const InvoiceLine& line) {
    if (line.firstDay == line.lastDay || !line.lastDay.isValid())
        return FormatDayFullYear(line.firstDay);
    return FormatDayFullYear(line.firstDay) + QStringLiteral(" –\n") +
           FormatDayFullYear(line.lastDay);
}

bool InvoiceLinesSource::hasField(const QString& name) const {
    return name == QLatin1String("POSITION") || name == QLatin1String("DAYS") ||
           name == QLatin1String("DESCRIPTION") || name == QLatin1String("QUANTITY") ||
           name == QLatin1String("RATE") || name == QLatin1String("AMOUNT");
}

QString InvoiceLinesSource::fieldText(const QString& name) const {
    if (m_row < 0 || m_row >= m_lines.size())
        return QString();
    const InvoiceLine& line = m_lines[m_row];
    if (name == QLatin1String("POSITION"))
        return QString::number(m_row + 1);
    if (name == QLatin1String("DAYS"))
        return DaysText(line);
    if (name == QLatin1String("DESCRIPTION"))
        return line.description;
    if (name == QLatin1String("QUANTITY")) {
        if (!line.isTime())
            return QLocale().toString(line.quantity, 'f', 0);
        const QString hours = QLocale().toString(line.quantity, 'f', 2) + QStringLiteral(" h");
        return line.hoursBillExactly() ? hours : QStringLiteral("\u2248") + hours;
    }
    if (name == QLatin1String("RATE"))
        return line.isTime() ? FormatRate(line.rate) : FormatAmount(line.rate);
    if (name == QLatin1String("AMOUNT"))
        return FormatAmount(InvoiceMoney::AmountOf(line.cents));
    return QString();
}
