#include "platform/PositionalSql.h"

namespace {

bool startsName(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool inName(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where the part of `sql` opened at `i` by a quote or a comment ends (just past
// it), or -1 when no such part opens there.
qsizetype skipQuotedOrComment(const QString& sql, qsizetype i) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // A doubled quote inside reads as the close of one part and the start of the next.
        const qsizetype close = sql.indexOf(c, i + 1);
        return close < 0 ? sql.size() : close + 1;
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i + 2);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return -1;
}

} // namespace

PositionalSql ToPositionalSql(const QString& sql) {
    PositionalSql result;
    QString text;
    text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped >= 0) {
            text += QStringView(sql).mid(i, skipped - i);
            i = skipped;
        } else if (sql[i] == QLatin1Char(':') && i + 1 < sql.size() && startsName(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && inName(sql[end]))
                ++end;
            result.names << sql.mid(i + 1, end - i - 1);
            text += QLatin1Char('?');
            i = end;
        } else {
            text += sql[i++];
        }
    }
    result.text = text.toUtf8();
    return result;
}
