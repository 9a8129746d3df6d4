/*
 * Turns named parameters into positional markers in one pass. Quoted texts, quoted names and
 * comments are copied whole. A colon followed by a name start becomes "?" and its name is
 * recorded, and every other character is copied.
 */
#include "dataset/PositionalSql.h"

#include "dataset/SqlText.h"

using namespace SqlText;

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
    // The names come out in the order the markers appear.
    result.text = text.toUtf8();
    return result;
}
