#include "lists/ExportCellText.h"

#include "base/SharedHelpers.h"
#include "platform/FormatDateTime.h"
#include "platform/LocaleFormats.h"

#include <QLocale>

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

bool alignsRight(const ExportValue& value) {
    return value.kind == ExportValue::Kind::Number || value.kind == ExportValue::Kind::Money ||
           value.kind == ExportValue::Kind::Duration;
}

} // namespace ExportCellText
