/*
 * Splits delimited text into rows of fields in a single pass over its characters, tracking whether
 * the scan is inside quotes.
 */
#include "support/DelimitedText.h"

#include <utility>

QList<QStringList> ParseDelimited(const QString& text, QChar delimiter) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote character, and delimiters and newlines
            // stay part of the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == delimiter) {
            // std::exchange stores the field and leaves it empty for the next one.
            row.append(std::exchange(field, QString()));
        } else if (c == QLatin1Char('\n')) {
            row.append(std::exchange(field, QString()));
            rows.append(std::exchange(row, QStringList()));
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    return rows;
}
