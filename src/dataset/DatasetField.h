#pragma once

#include <QString>
#include <QVariant>

// The kind of a dataset column. Dates, times and moments are held as TDateTime
// doubles, text blobs as QString, CHAR values right-trimmed.
enum class FieldType { String, Memo, Integer, Float, Date, Time, DateTime, Blob };

struct TField {
    QString name;
    FieldType type = FieldType::String;
    // The table and column the values come from; empty for an expression.
    QString originTable{};
    QString originColumn{};
};

namespace DatasetField {

// A value held in a dataset, converted to what the SQL driver binds for the column.
QVariant toSqlValue(FieldType type, const QVariant& value);

// A value for a column of this type from any value a caller gives: "12.5" for a
// float, a QDate for a date, and so on. Null stays null.
QVariant normalised(FieldType type, const QVariant& value);

// The text of a value as a grid cell or a report shows it: numbers with the
// locale's decimal separator, dates and times in the short formats, a memo on
// one line.
QString displayText(FieldType type, const QVariant& value);

} // namespace DatasetField
