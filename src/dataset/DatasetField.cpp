/*
 * Converts a column value between three forms: as the dataset holds it (dates and times as
 * TDateTime doubles, texts as QString), as the SQL driver binds it, and as text for people.
 * normalised brings any given value to the held form, toSqlValue turns a held value into the bound
 * form, and displayText formats a held value. A null value stays null in each, and displays as an
 * empty text.
 */
#include "dataset/DatasetField.h"

#include "platform/DateTime.h"
#include "platform/FormatDateTime.h"
#include "platform/LocaleFormats.h"

namespace DatasetField {

QVariant toSqlValue(FieldType type, const QVariant& value) {
    if (value.isNull())
        return QVariant();
    // Read for every type, used only by the three date and time cases.
    const double dt = value.toDouble();
    switch (type) {
    case FieldType::Date:
        return DateTime::toDate(dt);
    case FieldType::Time:
        return DateTime::toTime(dt);
    case FieldType::DateTime:
        return DateTime::toQDateTime(dt);
    case FieldType::String:
    case FieldType::Memo: {
        // The driver binds a null QString as NULL: an empty text must stay a text.
        const QString text = value.toString();
        // Example: a non-null "" comes back as a non-null empty QString, so it binds as an empty
        // text rather than NULL.
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    // Integers, floats and blobs are bound as held.
    default:
        return value;
    }
}

// Qt date and time values go through DateTime; anything else is taken as a number, so "45000.5"
// gives 45000.5.
static double dateTimeOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateTime::fromDate(value.toDate());
    case QMetaType::QTime:
        return DateTime::fromTime(value.toTime());
    case QMetaType::QDateTime:
        return DateTime::fromQDateTime(value.toDateTime());
    default:
        return value.toDouble();
    }
}

QVariant normalised(FieldType type, const QVariant& value) {
    if (value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // Bytes from the driver are decoded as UTF-8.
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                       : value.toString();
    case FieldType::Integer:
        return value.toLongLong();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return dateTimeOf(value);
    case FieldType::Blob:
        return value.toByteArray();
    }
    // Reached only for a value outside the listed types.
    return value;
}

QString displayText(FieldType type, const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (type) {
    case FieldType::Float:
        // Up to 15 significant digits, then the locale's separator: 12.5 becomes "12,5" where the
        // separator is a comma.
        return QString::number(value.toDouble(), 'g', 15)
            .replace(QLatin1Char('.'), LocaleFormats::decimalSeparator());
    // Years in four digits: under a short date like M/d/yy a year such as 26 is ambiguous.
    case FieldType::Date:
        return FormatDateFullYear(value.toDouble());
    case FieldType::Time:
        return FormatDateTime(QStringLiteral("tt"), value.toDouble());
    case FieldType::DateTime:
        return FormatDateTimeFullYear(value.toDouble());
    case FieldType::Memo: {
        // A memo shows as one line of text.
        QString text = value.toString();
        // CRLF is replaced first, so a Windows line break turns into one blank, not two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    case FieldType::Blob:
        // A blob shows as a fixed marker, never its bytes.
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

} // namespace DatasetField
