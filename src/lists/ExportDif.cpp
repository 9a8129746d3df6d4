#include "lists/ExportDif.h"

#include "lists/ExportSheet.h"

#include <QLocale>

namespace {

const QString DifLineEnd = QStringLiteral("\r\n");

QString header(const char* topic, int number, const QString& text) {
    return QLatin1String(topic) + DifLineEnd + QStringLiteral("0,%1").arg(number) + DifLineEnd +
           text + DifLineEnd;
}

QString stringValue(const QString& text) {
    QString value = text;
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1String("1,0") + DifLineEnd + QLatin1Char('"') + value + QLatin1Char('"') +
           DifLineEnd;
}

QString number(const QString& digits) {
    return QLatin1String("0,") + digits + DifLineEnd + QLatin1Char('V') + DifLineEnd;
}

QString value(const ExportSheet& sheet, int row, int column) {
    const ExportValue value = sheet.value(row, column);
    switch (value.kind) {
    case ExportValue::Kind::Number:
        return number(QString::number(value.number, 'g', QLocale::FloatingPointShortest));
    case ExportValue::Kind::Money:
        return number(QString::number(value.number, 'f', 2));
    case ExportValue::Kind::Rate:
        return number(FormatRate(value.number, QLocale::c()));
    case ExportValue::Kind::Null:
    case ExportValue::Kind::Date:
    case ExportValue::Kind::Time:
    case ExportValue::Kind::Duration:
    case ExportValue::Kind::Boolean:
    case ExportValue::Kind::Text:
        break;
    }
    return stringValue(sheet.text(row, column));
}

// The characters Windows-1252 puts at 0x80 to 0x9F (0 where it has none).
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (Windows1252High[i] != 0 && Windows1252High[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        bytes += windows1252(c);
    return bytes;
}

const QString BeginTuple = QStringLiteral("-1,0") + DifLineEnd + QStringLiteral("BOT") + DifLineEnd;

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
    dif += QStringLiteral("-1,0") + DifLineEnd + QStringLiteral("EOD") + DifLineEnd;
    return toWindows1252(dif);
}
