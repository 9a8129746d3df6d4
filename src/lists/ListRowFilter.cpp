/*
 * Turns a list page's filter expression into a row predicate on the dataset, and writes dates into
 * such expressions in quotes. Dates are written and read in the program's DateFormat when it is
 * set, else in the locale's short full-year date. Apply compiles the expression with ParseDateText
 * as its date reader and with case and accent folding chosen by the options.
 */
#include "lists/ListRowFilter.h"

#include "base/SharedHelpers.h"
#include "base/TProgramOptions.h"
#include "dataset/FilterExpression.h"
#include "dataset/TClientDataset.h"
#include "platform/FormatDateTime.h"
#include "platform/LocaleFormats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// In the program's date format, or in the locale's short date when that format is empty.
std::optional<TDateTime> ParseDateText(const QString& text) {
    if (DateFormat.isEmpty()) {
        const QDate date =
            QLocale().toDate(text.trimmed(), LocaleFormats::shortDateFormatFullYear());
        return date.isValid() ? std::optional<TDateTime>(DateTime::fromDate(date)) : std::nullopt;
    }
    // Splits on runs of non-digits, so "05/03/2024" and "05.03.2024" both give three parts.
    const QStringList parts =
        text.split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
    const QString order = DateFormat.toUpper();
    if (parts.size() != 3)
        return std::nullopt;
    // The format names its parts in order: YYYY/MM/DD, DD/MM/YYYY or MM/DD/YYYY.
    int year = 0, month = 0, day = 0;
    // Takes the first two letters, the two after the first slash and the last two: "DD/MM/YYYY"
    // gives DD, MM, YY and "YYYY/MM/DD" gives YY, MM, DD. Any name other than YY or MM counts as
    // the day.
    const QStringList names = {order.left(2), order.mid(order.indexOf(QLatin1Char('/')) + 1, 2),
                               order.right(2)};
    for (int i = 0; i < 3; ++i) {
        const int value = parts[i].toInt();
        if (names[i] == QLatin1String("YY"))
            year = value;
        else if (names[i] == QLatin1String("MM"))
            month = value;
        else
            day = value;
    }
    // A number out of range, such as month 13, gives an invalid date and so no value.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<TDateTime>(DateTime::fromDate(date)) : std::nullopt;
}

} // namespace

QString ListRowFilter::Date(TDateTime date) {
    const QString text =
        DateFormat.isEmpty()
            ? QLocale().toString(DateTime::toDate(date), LocaleFormats::shortDateFormatFullYear())
            : FormatDateTime(DateFormat, date);
    // Single quotes, e.g. '05/03/2024', mark the date as one literal in the expression.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

void ListRowFilter::Apply(TClientDataset& rows, const QString& expression) {
    if (expression.isEmpty()) {
        // A null filter removes any earlier predicate, so every row read shows again.
        rows.setRowFilter(nullptr);
        return;
    }
    const FilterExpression::Predicate predicate = FilterExpression::compile(
        expression, rows.fields(), [](const QString& text) { return ParseDateText(text); },
        options->SearchIgnoresCase ? FilterExpression::TextMatch::IgnoringCaseAndAccents
                                   : FilterExpression::TextMatch::Exact);
    // The compiled predicate is copied into the filter and tested against the stored rows by row
    // index.
    rows.setRowFilter([predicate](const TClientDataset& dataset, int row) {
        return predicate(dataset.storedRows(), row);
    });
}
