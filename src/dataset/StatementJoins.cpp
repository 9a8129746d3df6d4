/*
 * Takes a SELECT apart by first cutting the whole text into tokens and then walking them with a
 * Reader. The Reader accepts only SELECT * FROM name, any number of [INNER] JOIN name ON name =
 * name, and an optional WHERE. whereConditions cuts the WHERE's tokens at ANDs and slices each
 * part's text back out of the original string by the tokens' offsets. Anything outside that shape
 * makes split return nullopt, never a partial result.
 */
#include "dataset/StatementJoins.h"

#include "dataset/SqlText.h"

using namespace SqlText;

namespace {

// start and end are offsets into the statement, with end just past the token, so the source text
// of a run of tokens can be cut back out of the original string with any comments inside it kept.
struct Token {
    enum Kind { Name, Parameter, Text, QuotedName, Other } kind;
    QString word; // a name upper case; a sign as it stands
    qsizetype start;
    qsizetype end;
};

// Comments vanish here, but a quoted text stays as a Text token with an empty word, so it still
// lies inside a condition. A quoted name, a '.' or a semicolon other than the last one gives
// nullopt, because split accepts none of them. Example: "SELECT * FROM t;" gives SELECT, *, FROM
// and T.
std::optional<QList<Token>> tokens(const QString& sql) {
    QList<Token> result;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped >= 0) {
            if (c == QLatin1Char('\''))
                result << Token{Token::Text, QString(), i, skipped};
            else if (c == QLatin1Char('"'))
                result << Token{Token::QuotedName, QString(), i, skipped};
            i = skipped;
            continue;
        }
        // ":p" gives a Parameter ":P" with the colon kept, and "1.5" gives one Other token. Any
        // other character is an Other token of its own, so "<=" gives two tokens.
        qsizetype end = i + 1;
        if (startsName(c) || c.isDigit() ||
            (c == QLatin1Char(':') && end < sql.size() && startsName(sql[end]))) {
            // A number runs on through its digits, point and exponent like a name.
            while (end < sql.size() &&
                   (inName(sql[end]) || (c.isDigit() && sql[end] == QLatin1Char('.'))))
                ++end;
            const Token::Kind kind = c == QLatin1Char(':') ? Token::Parameter
                                     : c.isDigit()         ? Token::Other
                                                           : Token::Name;
            result << Token{kind, sql.mid(i, end - i).toUpper(), i, end};
        } else {
            result << Token{Token::Other, QString(c), i, end};
        }
        i = end;
    }
    // A semicolon may end the statement.
    if (!result.isEmpty() && result.last().word == QLatin1String(";"))
        result.removeLast();
    for (const Token& token : std::as_const(result)) {
        if (token.kind == Token::QuotedName || token.word == QLatin1String(".") ||
            token.word == QLatin1String(";"))
            return std::nullopt;
    }
    return result;
}

// take matches on the word alone, so a Text token, whose word is empty, never matches. name
// accepts only Name tokens. The Reader holds a reference, so the token list must outlive it, as
// *all does in split.
class Reader {
public:
    explicit Reader(const QList<Token>& tokens) : m_tokens(tokens) {}

    bool atEnd() const { return m_at == m_tokens.size(); }
    qsizetype at() const { return m_at; }
    bool take(const char* word) {
        if (atEnd() || m_tokens[m_at].word != QLatin1String(word))
            return false;
        ++m_at;
        return true;
    }
    std::optional<QString> name() {
        if (atEnd() || m_tokens[m_at].kind != Token::Name)
            return std::nullopt;
        return m_tokens[m_at++].word;
    }

private:
    const QList<Token>& m_tokens;
    qsizetype m_at = 0;
};

// The WHERE's tokens from `first` on, cut at each AND between the conditions
// when nothing at the outer level (OR, BETWEEN, CASE) binds an AND otherwise.
std::optional<QList<StatementJoins::Condition>>
whereConditions(const QString& sql, const QList<Token>& tokens, qsizetype first) {
    // A WHERE with nothing after it is rejected.
    if (first == tokens.size())
        return std::nullopt;
    QList<qsizetype> cuts;
    bool cuttable = true;
    int depth = 0;
    // Only top-level Name tokens are checked for keywords and ANDs, so an AND inside parentheses
    // stays within its condition. A SELECT at any depth means a subquery, and a negative depth
    // means an unmatched ')'. Either one rejects the whole statement.
    for (qsizetype i = first; i < tokens.size(); ++i) {
        const QString& word = tokens[i].word;
        if (word == QLatin1String("SELECT"))
            return std::nullopt;
        depth += word == QLatin1String("(") ? 1 : word == QLatin1String(")") ? -1 : 0;
        if (depth < 0)
            return std::nullopt;
        if (depth > 0 || tokens[i].kind != Token::Name)
            continue;
        if (isOneOf(word, {"GROUP", "HAVING", "UNION", "PLAN", "ORDER", "ROWS", "OFFSET", "FETCH",
                           "FOR", "WINDOW"}))
            return std::nullopt;
        // After a top-level OR, BETWEEN or CASE, no cut is made and the whole WHERE becomes one
        // condition. For example, "A BETWEEN 1 AND 2" must not be cut at its AND.
        if (isOneOf(word, {"OR", "BETWEEN", "CASE"}))
            cuttable = false;
        if (word == QLatin1String("AND"))
            cuts << i;
    }
    if (depth != 0)
        return std::nullopt;
    if (!cuttable)
        cuts.clear();
    // The end is added as a last cut so that the final part runs to the last token. For "A = 1 AND
    // B = :P" this gives the texts "A = 1" with names [A] and "B = :P" with names [B].
    cuts << tokens.size();
    QList<StatementJoins::Condition> result;
    qsizetype from = first;
    for (const qsizetype cut : std::as_const(cuts)) {
        // An empty part, from an AND that comes first, comes last or is doubled, rejects the whole
        // WHERE.
        if (cut == from)
            return std::nullopt;
        StatementJoins::Condition condition;
        condition.text = sql.mid(tokens[from].start, tokens[cut - 1].end - tokens[from].start);
        for (qsizetype i = from; i < cut; ++i) {
            if (tokens[i].kind == Token::Name)
                condition.names << tokens[i].word;
        }
        result << condition;
        from = cut + 1;
    }
    return result;
}

} // namespace

std::optional<StatementJoins> StatementJoins::split(const QString& sql) {
    const std::optional<QList<Token>> all = tokens(sql);
    if (!all)
        return std::nullopt;
    Reader read(*all);
    StatementJoins result;
    if (!read.take("SELECT") || !read.take("*") || !read.take("FROM"))
        return std::nullopt;
    const std::optional<QString> table = read.name();
    if (!table)
        return std::nullopt;
    result.table = *table;
    // Each ON must be exactly name = name. "JOIN X ON A = B AND C = D" leaves the loop at AND,
    // which is neither WHERE nor the end, so the statement is rejected.
    for (;;) {
        if (read.take("INNER")) {
            if (!read.take("JOIN"))
                return std::nullopt;
        } else if (!read.take("JOIN")) {
            break;
        }
        const std::optional<QString> joined = read.name();
        if (!joined || !read.take("ON"))
            return std::nullopt;
        const std::optional<QString> left = read.name();
        if (!left || !read.take("="))
            return std::nullopt;
        const std::optional<QString> right = read.name();
        if (!right)
            return std::nullopt;
        result.joins << Join{*joined, *left, *right};
    }
    if (read.take("WHERE")) {
        const auto where = whereConditions(sql, *all, read.at());
        if (!where)
            return std::nullopt;
        result.conditions = *where;
    } else if (!read.atEnd()) {
        return std::nullopt;
    }
    return result;
}
