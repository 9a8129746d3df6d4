/*
 * Turns an export sheet into an indented JSON array with one object per row. Each object is keyed
 * by the sheet's field names, and each cell is converted according to its kind.
 */
#include "cli/JsonListExport.h"

#include "cli/IsoText.h"
#include "lists/ExportSheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue jsonValue(const ExportValue& value) {
    switch (value.kind) {
    case ExportValue::Kind::Null:
        return QJsonValue::Null;
    case ExportValue::Kind::Number:
    case ExportValue::Kind::Money:
    case ExportValue::Kind::Rate:
        return value.number;
    case ExportValue::Kind::Date:
        // Dates, times and durations arrive as numbers and are converted through DateTime and
        // Duration; a duration's number is a count of days.
        return IsoText::Day(DateTime::toDate(value.number));
    case ExportValue::Kind::Time:
        return DateTime::toTime(value.number).toString(Qt::ISODate);
    case ExportValue::Kind::Duration:
        return IsoText::Length(Duration::fromDays(value.number));
    case ExportValue::Kind::Boolean:
        return value.boolean();
    case ExportValue::Kind::Text:
        break;
    }
    // Text leaves the switch and is written as the cell's text.
    return value.text;
}

} // namespace

QByteArray JsonListExport::render(const ExportSheet& sheet) const {
    QStringList keys;
    for (int column = 0; column < sheet.columnCount(); ++column)
        keys << sheet.fieldName(column);
    QJsonArray rows;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        QJsonObject object;
        for (int column = 0; column < sheet.columnCount(); ++column)
            object.insert(keys[column], jsonValue(sheet.value(row, column)));
        rows.append(object);
        // Called once for each row, after all of that row's cells have been read.
        sheet.rowDone();
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Indented);
}
