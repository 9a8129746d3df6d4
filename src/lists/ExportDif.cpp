#include "lists/ExportDif.h"

#include "lists/ExportSheet.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QString header(const char* topic, int number, const QString& text) {
    return QLatin1String(topic) + LineEnd + QStringLiteral("0,%1").arg(number) + LineEnd + text +
           LineEnd;
}

QString stringValue(const QString& text) {
    QString value = text;
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1String("1,0") + LineEnd + QLatin1Char('"') + value + QLatin1Char('"') + LineEnd;
}

QString value(const ExportSheet& sheet, int row, int column) {
    const ExportValue value = sheet.value(row, column);
    switch (value.kind) {
    case ExportValue::Kind::Number:
        return QLatin1String("0,") + QString::number(value.number, 'g', 17) + LineEnd +
               QLatin1Char('V') + LineEnd;
    case ExportValue::Kind::Boolean:
        return (value.boolean() ? QLatin1String("0,1") : QLatin1String("0,0")) + LineEnd +
               (value.boolean() ? QLatin1String("TRUE") : QLatin1String("FALSE")) + LineEnd;
    case ExportValue::Kind::Null:
    case ExportValue::Kind::Date:
    case ExportValue::Kind::Time:
    case ExportValue::Kind::DateTime:
    case ExportValue::Kind::Text:
        break;
    }
    return stringValue(sheet.text(row, column));
}

const QString BeginTuple = QStringLiteral("-1,0") + LineEnd + QStringLiteral("BOT") + LineEnd;

} // namespace

QByteArray ExportDif::render(const ExportSheet& sheet) const {
    QString dif = header("TABLE", 1, QStringLiteral("\"\"")) +
                  header("VECTORS", sheet.columnCount(), QStringLiteral("\"\"")) +
                  header("TUPLES", sheet.rowCount() + 1, QStringLiteral("\"\"")) +
                  header("DATA", 0, QStringLiteral("\"\""));
    dif += BeginTuple;
    for (int c = 0; c < sheet.columnCount(); ++c)
        dif += stringValue(sheet.caption(c));
    for (int r = 0; r < sheet.rowCount(); ++r) {
        dif += BeginTuple;
        for (int c = 0; c < sheet.columnCount(); ++c)
            dif += value(sheet, r, c);
        sheet.rowDone();
    }
    dif += QStringLiteral("-1,0") + LineEnd + QStringLiteral("EOD") + LineEnd;
    return dif.toUtf8();
}
