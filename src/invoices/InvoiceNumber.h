#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Invoice numbers from a pattern such as "{YYYY}-{NNNN}": {YYYY}, {YY}, {MM}
// and {DD} are the issue date's, {N…} a running number of that many digits at
// least. The running number goes on from the highest one already given under
// the same date parts, so a number is never given twice, cancelled ones
// included, and a new year starts again at 1 when the pattern holds the year.
namespace InvoiceNumber {

// The pattern of the options, or "{YYYY}-{NNNN}" when they name none.
QString PatternOf(const QString& optionsPattern);

// Why the pattern cannot make numbers, or nothing when it can.
std::optional<QString> PatternProblem(const QString& pattern);
// The number after the highest of `given` that the pattern makes for this date.
QString Next(const QString& pattern, const QDate& issued, const QStringList& given);
// A LIKE pattern that every number of this pattern and date matches, to read
// only those from the database.
QString LikePattern(const QString& pattern, const QDate& issued);

} // namespace InvoiceNumber
