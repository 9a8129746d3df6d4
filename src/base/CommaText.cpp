#include "base/CommaText.h"

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Comma = QLatin1Char(',');

bool isBlank(QChar c) {
    return c <= QLatin1Char(' ');
}

bool needsQuotes(const QString& line) {
    if (line.isEmpty())
        return true;
    for (const QChar c : line) {
        if (isBlank(c) || c == Quote || c == Comma)
            return true;
    }
    return false;
}

} // namespace

QString ToCommaText(const QStringList& lines) {
    QStringList items;
    for (const QString& line : lines) {
        if (needsQuotes(line))
            items << Quote + QString(line).replace(Quote, QStringLiteral("\"\"")) + Quote;
        else
            items << line;
    }
    return items.join(Comma);
}

QStringList FromCommaText(const QString& text) {
    QStringList lines;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString line;
        if (text[i] == Quote) {
            ++i;
            while (i < n) {
                if (text[i] == Quote) {
                    if (i + 1 < n && text[i + 1] == Quote) {
                        line += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                line += text[i++];
            }
        } else {
            while (i < n && !isBlank(text[i]) && text[i] != Comma)
                line += text[i++];
        }
        lines << line;
        skipBlanks();
        if (i < n && text[i] == Comma) {
            ++i;
            skipBlanks();
        }
    }
    return lines;
}
