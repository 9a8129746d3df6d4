#include "lists/ExportCellText.h"

#include "base/SharedHelpers.h"
#include "platform/DateTime.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"
#include "platform/LocaleFormats.h"

#include <QLocale>

#include <cmath>

namespace ExportCellText {

QString text(const ExportValue& value) {
    switch (value.kind) {
    case ExportValue::Kind::Null:
        return QString();
    case ExportValue::Kind::Number: {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.number, 'f', QLocale::FloatingPointShortest);
    }
    case ExportValue::Kind::Money:
        return FormatAmount(value.number);
    case ExportValue::Kind::Rate:
        return FormatRate(value.number);
    case ExportValue::Kind::Date:
        return FormatDateFullYear(value.number);
    case ExportValue::Kind::Time:
        return QLocale().toString(DateTime::toTime(value.number), LocaleFormats::shortTimeFormat());
    case ExportValue::Kind::Duration:
        return FormatDuration(Duration::fromDays(value.number));
    case ExportValue::Kind::Boolean:
        return value.boolean() ? QStringLiteral("Y") : QStringLiteral("N");
    case ExportValue::Kind::Text:
        break;
    }
    return value.text;
}

namespace {

// Western digits and no grouping, with the decimal mark a spreadsheet in this
// language takes: LibreOffice in German reads "1861.63" as text.
QString withDecimalMark(QString plain) {
    const QString mark = QLocale().decimalPoint();
    if (mark != QLatin1String("."))
        plain.replace(QLatin1Char('.'), mark);
    return plain;
}

} // namespace

QString dataText(const ExportValue& value) {
    switch (value.kind) {
    case ExportValue::Kind::Number:
        return withDecimalMark(QString::number(value.number, 'f', QLocale::FloatingPointShortest));
    case ExportValue::Kind::Money:
        return withDecimalMark(QString::number(value.number, 'f', 2));
    case ExportValue::Kind::Rate:
        return withDecimalMark(FormatRate(value.number, QLocale::c()));
    case ExportValue::Kind::Date:
        return DateTime::toDate(value.number).toString(Qt::ISODate);
    case ExportValue::Kind::Time: {
        const QString time = DateTime::toTime(value.number).toString(QStringLiteral("HH:mm:ss"));
        // A time of day has no day; a moment has both.
        return std::floor(value.number) == 0
                   ? time
                   : DateTime::toDate(value.number).toString(Qt::ISODate) + QLatin1Char(' ') + time;
    }
    case ExportValue::Kind::Duration:
        return FormatDurationWithColons(Duration::fromDays(value.number));
    case ExportValue::Kind::Null:
    case ExportValue::Kind::Boolean:
    case ExportValue::Kind::Text:
        break;
    }
    return text(value);
}

bool alignsRight(const ExportValue& value) {
    return value.kind == ExportValue::Kind::Number || value.kind == ExportValue::Kind::Money ||
           value.kind == ExportValue::Kind::Rate || value.kind == ExportValue::Kind::Duration;
}

} // namespace ExportCellText
