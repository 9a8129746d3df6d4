/*
 * Stateless helpers for the statement readers: which characters start or continue an unquoted
 * name, where a quoted text, quoted name or comment ends, and whether a word is in a fixed list. A
 * name may not begin with a digit or '$', but either may follow its first character.
 */
#include "dataset/SqlText.h"

#include <algorithm>

namespace SqlText {

bool startsName(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool inName(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads sql[i], so i must lie inside the text; the following character is read only when it
// exists, so a lone '-' or '/' at the very end gives -1.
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

// The comparison is exact, so the caller must upper-case the word first; "order" never matches
// "ORDER".
bool isOneOf(const QString& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return word == QLatin1String(w); });
}

} // namespace SqlText
