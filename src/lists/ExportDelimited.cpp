#include "lists/ExportDelimited.h"

#include "lists/ExportCellText.h"
#include "lists/ExportSheet.h"

#include <QLocale>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

bool decimalComma() {
    return QLocale().decimalPoint() == QLatin1String(",");
}

} // namespace

ExportDelimited::ExportDelimited(const QString& name, const QString& extension, QChar delimiter)
    : m_name(name), m_extension(extension), m_delimiter(delimiter) {}

// Where the comma is the decimal mark, spreadsheets split CSV fields at semicolons.
ExportDelimited ExportDelimited::csv() {
    return ExportDelimited(QStringLiteral("CSV (Comma delimited)"), QStringLiteral("csv"),
                           QLatin1Char(decimalComma() ? ';' : ','));
}

ExportDelimited ExportDelimited::tabs() {
    return ExportDelimited(QStringLiteral("Text (Tab delimited)"), QStringLiteral("txt"),
                           QLatin1Char('\t'));
}

QString ExportDelimited::field(const QString& value) const {
    const bool quoted = value.contains(m_delimiter) || value.contains(QLatin1Char('"')) ||
                        value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (!quoted)
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString ExportDelimited::text(const ExportSheet& sheet) const {
    QStringList fields;
    for (int c = 0; c < sheet.columnCount(); ++c)
        fields << field(sheet.caption(c));
    QString text = fields.join(m_delimiter) + LineEnd;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        fields.clear();
        for (int c = 0; c < sheet.columnCount(); ++c)
            fields << field(ExportCellText::dataText(sheet.value(r, c)));
        text += fields.join(m_delimiter) + LineEnd;
        sheet.rowDone();
    }
    return text;
}

QString ExportDelimited::note() const {
    const QString note =
        QStringLiteral("Dates as 2026-12-10, times as 09:00:00 and numbers as %1, which a "
                       "spreadsheet in this computer's language reads as dates and numbers.")
            .arg(ExportCellText::dataText(ExportValue::fromMoney(1234.5)));
    return m_delimiter == QLatin1Char(';')
               ? note + QStringLiteral(" Fields are split by semicolons, as the decimal mark "
                                       "is a comma.")
               : note;
}

QByteArray ExportDelimited::render(const ExportSheet& sheet) const {
    return QByteArrayLiteral("\xEF\xBB\xBF") + text(sheet).toUtf8();
}
