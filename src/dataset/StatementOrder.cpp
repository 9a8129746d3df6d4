/*
 * Finds the last ORDER BY at the outer level by scanning characters, skipping quotes and comments
 * and counting parentheses. It then reads the keys one name and optional direction at a time.
 * Anything the key reader does not expect, or any text after the keys other than one semicolon and
 * blanks, returns the whole statement with no keys. orderedBy puts an ORDER BY of the chosen
 * leading keys back onto the body.
 */
#include "dataset/StatementOrder.h"

#include "dataset/SqlText.h"

#include <algorithm>

using namespace SqlText;

namespace {

// Past the blanks and comments from i on.
qsizetype skipBlank(const QString& sql, qsizetype i) {
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        // Quoted parts are not passed over here. skipBlank stops on them, so a quote found where a
        // name is expected makes the caller give up.
        if (skipped < 0 || sql[i] == QLatin1Char('\'') || sql[i] == QLatin1Char('"'))
            break;
        i = skipped;
    }
    return i;
}

// The unquoted name at i, upper case; empty when none starts there.
QString nameAt(const QString& sql, qsizetype i) {
    if (i >= sql.size() || !startsName(sql[i]))
        return QString();
    qsizetype end = i + 1;
    while (end < sql.size() && inName(sql[end]))
        ++end;
    return sql.mid(i, end - i).toUpper();
}

} // namespace

StatementOrder StatementOrder::split(const QString& sql) {
    const StatementOrder whole{sql, {}};
    // The last ORDER BY outside parentheses, quotes and comments.
    qsizetype orderAt = -1;
    qsizetype keysAt = -1;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped >= 0) {
            i = skipped;
            continue;
        }
        const QString word = nameAt(sql, i);
        if (word.isEmpty()) {
            depth += sql[i] == QLatin1Char('(') ? 1 : sql[i] == QLatin1Char(')') ? -1 : 0;
            ++i;
            continue;
        }
        // A top-level FIRST or SKIP picks rows by the order, so the statement is returned whole.
        if (depth == 0 && isOneOf(word, {"FIRST", "SKIP"}))
            return whole;
        const qsizetype after = skipBlank(sql, i + word.size());
        if (depth == 0 && word == QLatin1String("ORDER") &&
            nameAt(sql, after) == QLatin1String("BY")) {
            orderAt = i;
            // keysAt points just past "BY"; a later top-level ORDER BY replaces an earlier one.
            keysAt = after + 2;
        }
        i += word.size();
    }
    if (orderAt < 0)
        return whole;

    QList<Key> keys;
    qsizetype i = keysAt;
    for (;;) {
        i = skipBlank(sql, i);
        Key key{nameAt(sql, i), false};
        // A number, a parenthesis, a quote or a bare direction word where a key should be ends the
        // split.
        if (key.field.isEmpty() || isOneOf(key.field, {"ASC", "ASCENDING", "DESC", "DESCENDING"}))
            return whole;
        i = skipBlank(sql, i + key.field.size());
        const QString direction = nameAt(sql, i);
        if (isOneOf(direction, {"ASC", "ASCENDING", "DESC", "DESCENDING"})) {
            key.descending = direction.startsWith(QLatin1String("DESC"));
            i = skipBlank(sql, i + direction.size());
        }
        keys << key;
        if (i < sql.size() && sql[i] == QLatin1Char(',')) {
            ++i;
            continue;
        }
        break;
    }
    if (i < sql.size() && sql[i] == QLatin1Char(';'))
        i = skipBlank(sql, i + 1);
    if (i != sql.size())
        return whole;
    // The body keeps everything before ORDER, including the blank before it. For example, "SELECT
    // * FROM T ORDER BY A DESC, B" gives the body "SELECT * FROM T " and the keys A descending and
    // B ascending.
    return StatementOrder{sql.left(orderAt), keys};
}

// For that example, orderedBy(1) gives "SELECT * FROM T ORDER BY A DESC". A count of 0, or a
// statement with no keys, gives the body alone.
QString StatementOrder::orderedBy(qsizetype count) const {
    QStringList terms;
    for (qsizetype i = 0; i < std::min(count, keys.size()); ++i)
        terms << keys[i].field +
                     (keys[i].descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
    if (terms.isEmpty())
        return body;
    return body + QLatin1String("ORDER BY ") + terms.join(QLatin1String(", "));
}
