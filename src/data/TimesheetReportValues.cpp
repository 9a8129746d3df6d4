#include "data/TimesheetReportValues.h"

#include "base/SharedHelpers.h"
#include "dataset/TClientDataset.h"
#include "platform/FormatDateTime.h"
#include "platform/LocaleFormats.h"

#include <QLocale>

#include <utility>

namespace {

bool is(const QString& name, const char* variable) {
    return name.compare(QLatin1String(variable), Qt::CaseInsensitive) == 0;
}

// Fixed-point with two decimals after rounding to so many significant digits,
// with the locale's decimal separator and no thousands separator.
QString fixed2(double value, int significantDigits) {
    const double rounded = QString::number(value, 'g', significantDigits).toDouble();
    return QString::number(rounded, 'f', 2)
        .replace(QLatin1Char('.'), LocaleFormats::decimalSeparator());
}

} // namespace

TimesheetReportValues::TimesheetReportValues(const TClientDataset& rows) : m_rows(rows) {}

void TimesheetReportValues::Clear() {
    m_groupDuration = Duration();
    m_groupRepeated = Duration();
    m_counted.clear();
    m_grandDuration = Duration();
    m_grandAmount = 0;
    m_groupAmount = 0;
}

std::optional<QString> TimesheetReportValues::Value(const QString& name) {
    if (is(name, "DURATION")) {
        const Duration duration = Duration::fromColumn(field("TS_DURATION"));
        m_groupDuration += duration;
        const double amount = RoundToCents(field("TS_AMOUNT").toDouble());
        m_groupAmount += amount;
        const qsizetype counted = m_counted.size();
        m_counted.insert(field("TS_PK").toString());
        if (m_counted.size() > counted)
            m_grandAmount += amount;
        else
            m_groupRepeated += duration;
        return FormatDuration(duration);
    }
    if (is(name, "TOTALDURATION")) {
        const QString text = FormatDuration(m_groupDuration);
        m_grandDuration += m_groupDuration - m_groupRepeated;
        m_groupDuration = Duration();
        m_groupRepeated = Duration();
        return text;
    }
    if (is(name, "GROUPAMOUNT"))
        return FormatAmount(std::exchange(m_groupAmount, 0.0));
    if (is(name, "GTOTALDURATION"))
        return FormatDuration(m_grandDuration);
    if (is(name, "GTOTALAMOUNT"))
        return FormatAmount(m_grandAmount);
    return rowValue(name);
}

std::optional<QString> TimesheetReportValues::rowValue(const QString& name) const {
    const auto money = [this](const char* column) {
        const QVariant value = field(column);
        return value.isNull() ? QString() : FormatAmount(value.toDouble());
    };
    const auto moment = [this](const char* column, const QString& format) {
        const QVariant value = field(column);
        return value.isNull() ? QString() : FormatDateTime(format, value.toDouble());
    };
    // The day alone: the stored moment keeps the time the timer started at,
    // also after the start time was corrected in the timesheet dialog.
    const auto day = [this](const char* column) {
        const QVariant value = field(column);
        return value.isNull() ? QString() : FormatDay(value.toDouble());
    };
    const auto projectDate = [this](const char* column) {
        const double date = field(column).toDouble();
        return date == 0 ? QString() : FormatDateFullYear(date);
    };
    // With the decimals it is billed with, as invoices print it.
    if (name == QLatin1String("RATE")) {
        const QVariant rate = field("TS_RATE");
        return rate.isNull() ? QString() : FormatRate(rate.toDouble());
    }
    if (name == QLatin1String("TOTALAMOUNT"))
        return money("TS_AMOUNT");
    if (name == QLatin1String("ProjectStartDate"))
        return projectDate("PR_STARTDATE");
    if (name == QLatin1String("ProjectEndDate"))
        return projectDate("PR_ENDDATE");
    if (name == QLatin1String("PercentComplete")) {
        const double percent = field("PR_PCTCOMPLETE").toDouble();
        return fixed2(percent > 0 ? percent : 0.0, 4);
    }
    if (name == QLatin1String("StartDay")) {
        const QVariant start = field("TS_STARTDATE");
        return start.isNull() ? QString()
                              : QLocale().toString(DateTime::toDate(start.toDouble()),
                                                   LocaleFormats::longDateFormat());
    }
    if (name == QLatin1String("TagName")) {
        const QString tag = field("TG_NAME").toString();
        return tag.isEmpty() ? QStringLiteral("No tag") : tag;
    }
    if (is(name, "TS_STARTDATE"))
        return day("TS_STARTDATE");
    if (is(name, "TS_ENDDATE"))
        return day("TS_ENDDATE");
    if (is(name, "TS_STARTTIME"))
        return moment("TS_STARTTIME", QStringLiteral("t"));
    if (is(name, "TS_ENDTIME"))
        return moment("TS_ENDTIME", QStringLiteral("t"));
    return std::nullopt;
}

// Null before the rows are read or when there is no current row.
QVariant TimesheetReportValues::field(const char* name) const {
    const QString column = QLatin1String(name);
    if (!m_rows.active() || m_rows.position() < 0 || !m_rows.hasField(column))
        return QVariant();
    return m_rows.value(column);
}
