#include "base/CommaText.h"

namespace {

const QChar Quote = QLatin1Char('"');
const QChar Comma = QLatin1Char(',');

bool needsQuotes(const QString& item) {
    if (item.isEmpty())
        return true;
    for (const QChar c : item) {
        if (c.unicode() <= ' ' || c == Comma || c == Quote)
            return true;
    }
    return false;
}

} // namespace

QString ToCommaText(const QStringList& items) {
    QStringList written;
    written.reserve(items.size());
    for (const QString& item : items) {
        if (needsQuotes(item))
            written << Quote + QString(item).replace(Quote, QStringLiteral("\"\"")) + Quote;
        else
            written << item;
    }
    return written.join(Comma);
}

QStringList FromCommaText(const QString& text) {
    QStringList items;
    if (text.trimmed().isEmpty())
        return items;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (true) {
        while (i < size && text.at(i).isSpace())
            ++i;
        QString item;
        if (i < size && text.at(i) == Quote) {
            for (++i; i < size; ++i) {
                if (text.at(i) != Quote) {
                    item += text.at(i);
                } else if (i + 1 < size && text.at(i + 1) == Quote) {
                    item += Quote;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // Anything between the closing quote and the comma is not part of the item.
            while (i < size && text.at(i) != Comma)
                ++i;
        } else {
            const qsizetype comma = text.indexOf(Comma, i);
            const qsizetype end = comma < 0 ? size : comma;
            item = text.mid(i, end - i).trimmed();
            i = end;
        }
        items << item;
        if (i >= size)
            break;
        ++i; // the comma
    }
    return items;
}
