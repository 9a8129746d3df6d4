/*
 * Compiles a textual row filter into one std::function predicate over a DatasetRowStore row.
 * Parser reads the text by recursive descent, from OR chains down to AND chains down to single
 * terms. Each term is a field, an operator and a quoted literal. compare then builds the predicate
 * for that term from the field's type: a byte comparison or a folded text comparison for text
 * kinds, a numeric comparison for numbers and dates. The finished predicates capture only values,
 * so they outlive the text, the field list and the parser. Every parse fault goes through fail and
 * throws EDatabaseError.
 */
#include "dataset/FilterExpression.h"

#include "dataset/DatabaseError.h"

#include <QLocale>

namespace {

using Predicate = FilterExpression::Predicate;

enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like };

// Turns a three-way comparison result (negative, zero or positive) into the truth of op. Like
// yields false here because LIKE never reaches this function: the text comparisons send it to
// likeMatches, and compare rejects it for every other field type.
bool holds(Op op, int comparison) {
    switch (op) {
    case Op::Equal:
        return comparison == 0;
    case Op::NotEqual:
        return comparison != 0;
    case Op::Less:
        return comparison < 0;
    case Op::LessOrEqual:
        return comparison <= 0;
    case Op::Greater:
        return comparison > 0;
    case Op::GreaterOrEqual:
        return comparison >= 0;
    case Op::Like:
        break;
    }
    return false;
}

// "%" matches any run of characters, "_" exactly one.
bool likeMatches(QStringView text, QStringView pattern) {
    // Matches greedily and, on a mismatch, goes back to the latest "%" and lets it swallow one
    // more character. starP is that "%"'s position (-1 for none) and starT is where its run began.
    // For "abc" against "a%c": "a" matches, "%" is noted with starT 1, "c" fails on "b", so the
    // "%" takes "b" and then "c" matches.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('_') || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Once the text is used up, only "%"s may be left in the pattern, each matching an empty run:
    // "ab%%" matches "ab", but "ab_" does not.
    while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

// A comparison of the cells' texts folded as the literal is: letter case and
// accents count for nothing.
Predicate foldedComparison(int column, Op op, const QString& literal) {
    // The literal is folded once, when the predicate is made. Each cell is folded again on every
    // call, so both sides compare in the same form.
    const QString folded = FilterExpression::Folded(literal);
    return [=](const DatasetRowStore& rows, int row) {
        if (rows.isNull(row, column))
            return false;
        const QString text = FilterExpression::Folded(QString::fromUtf8(rows.bytes(row, column)));
        return op == Op::Like ? likeMatches(text, folded) : holds(op, text.compare(folded));
    };
}

// A text comparison on the cells' UTF-8 bytes; a pattern that is a plain prefix
// followed by one "%", as the list searches make, never decodes a cell.
Predicate textComparison(int column, Op op, const QString& literal) {
    // Compared as UTF-8 bytes, whose byte order follows code point order, so =, <, > and the
    // others never decode a cell.
    const QByteArray bytes = literal.toUtf8();
    if (op != Op::Like) {
        return [=](const DatasetRowStore& rows, int row) {
            return !rows.isNull(row, column) && holds(op, rows.bytes(row, column).compare(bytes));
        };
    }
    // firstWild ends at the first "%" or "_", or at the literal's length when there is none.
    qsizetype firstWild = 0;
    while (firstWild < literal.size() && literal[firstWild] != u'%' && literal[firstWild] != u'_')
        ++firstWild;
    // With no wildcard, LIKE is plain byte equality.
    if (firstWild == literal.size()) {
        return [=](const DatasetRowStore& rows, int row) {
            return !rows.isNull(row, column) && rows.bytes(row, column) == bytes;
        };
    }
    // The only wildcard is a final "%". So 'Mü%' becomes a startsWith on the bytes of "Mü";
    // chopped(1) drops the "%", which is one byte in UTF-8.
    if (firstWild == literal.size() - 1 && literal.back() == QLatin1Char('%')) {
        const QByteArray prefix = bytes.chopped(1);
        return [=](const DatasetRowStore& rows, int row) {
            return !rows.isNull(row, column) && rows.bytes(row, column).startsWith(prefix);
        };
    }
    // Any other pattern decodes the cell and matches it against the unfolded literal, so letter
    // case counts.
    return [=](const DatasetRowStore& rows, int row) {
        return !rows.isNull(row, column) &&
               likeMatches(QString::fromUtf8(rows.bytes(row, column)), literal);
    };
}

Predicate numberComparison(int column, Op op, double literal) {
    return [=](const DatasetRowStore& rows, int row) {
        if (rows.isNull(row, column))
            return false;
        const double value = rows.number(row, column);
        // A three-way result built from < and > lets holds serve numbers just as it serves texts.
        return holds(op, value < literal ? -1 : (value > literal ? 1 : 0));
    };
}

// Reads the text into a tree of predicates by recursive descent.
class Parser {
public:
    // Keeps references to its arguments, so it may live only while compile runs. m_at is the read
    // position in m_text, and every reader advances it past what it takes.
    Parser(const QString& text, const QList<TField>& fields,
           const FilterExpression::DateParser& parseDate, FilterExpression::TextMatch match)
        : m_text(text), m_fields(fields), m_parseDate(parseDate), m_match(match) {}

    // The whole text must be read: after "A = '1' B" the leftover "B" fails as unexpected text.
    Predicate parse() {
        Predicate result = orExpression();
        skipBlanks();
        if (m_at < m_text.size())
            fail(QStringLiteral("unexpected text at \"%1\"").arg(m_text.mid(m_at)));
        return result;
    }

private:
    // Every parse fault ends here. Because it never returns, the readers that end in fail need no
    // return value after it.
    [[noreturn]] void fail(const QString& reason) const {
        throw EDatabaseError(QStringLiteral("Filter expression \"%1\": %2").arg(m_text, reason));
    }

    void skipBlanks() {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // Takes a keyword that stands as a word of its own.
    bool keyword(QLatin1StringView word) {
        // Matches the keyword regardless of case, but only at a word boundary. So "ORDER" or
        // "OR_X" is never taken as OR and is left for the next reader.
        skipBlanks();
        const qsizetype end = m_at + word.size();
        if (m_text.mid(m_at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_at = end;
        return true;
    }

    // Symbols match exactly after any blanks; a prefix of the rest of the text is enough.
    bool symbol(QLatin1StringView text) {
        skipBlanks();
        if (!m_text.mid(m_at).startsWith(text))
            return false;
        m_at += text.size();
        return true;
    }

    // OR is looked for only after a whole AND chain, so AND binds tighter: "a='1' OR b='2' AND
    // c='3'" reads as a OR (b AND c). Each chain folds leftwards into nested lambdas that
    // short-circuit.
    Predicate orExpression() {
        Predicate left = andExpression();
        while (keyword(QLatin1StringView("OR"))) {
            Predicate right = andExpression();
            left = [left, right](const DatasetRowStore& rows, int row) {
                return left(rows, row) || right(rows, row);
            };
        }
        return left;
    }

    Predicate andExpression() {
        Predicate left = term();
        while (keyword(QLatin1StringView("AND"))) {
            Predicate right = term();
            left = [left, right](const DatasetRowStore& rows, int row) {
                return left(rows, row) && right(rows, row);
            };
        }
        return left;
    }

    // A parenthesised group starts again at orExpression. Anything else must be a field, an
    // operator and a quoted literal, in that order.
    Predicate term() {
        if (symbol(QLatin1StringView("("))) {
            Predicate inner = orExpression();
            if (!symbol(QLatin1StringView(")")))
                fail(QStringLiteral("a \")\" is missing"));
            return inner;
        }
        const int column = field();
        const Op op = comparison();
        return compare(column, op, literal());
    }

    // A name is a run of letters, digits and underscores. It is looked up regardless of case, and
    // the first field with that name gives the column index.
    int field() {
        skipBlanks();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_'))
            ++m_at;
        const QString name = m_text.mid(start, m_at - start);
        if (name.isEmpty())
            fail(QStringLiteral("a field name is missing"));
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        fail(QStringLiteral("there is no field %1").arg(name));
    }

    // LIKE is tried first, as a keyword, so a following letter or digit stops it from matching.
    // Then the symbols are tried in table order, so "<=" is never read as "<" followed by a stray
    // "=".
    Op comparison() {
        if (keyword(QLatin1StringView("LIKE")))
            return Op::Like;
        // Two-character operators first.
        static const std::pair<QLatin1StringView, Op> ops[] = {
            {QLatin1StringView("<>"), Op::NotEqual},
            {QLatin1StringView("<="), Op::LessOrEqual},
            {QLatin1StringView(">="), Op::GreaterOrEqual},
            {QLatin1StringView("="), Op::Equal},
            {QLatin1StringView("<"), Op::Less},
            {QLatin1StringView(">"), Op::Greater}};
        for (const auto& [text, op] : ops) {
            if (symbol(text))
                return op;
        }
        fail(QStringLiteral("a comparison is missing"));
    }

    // A literal in single quotes, a quote inside it doubled.
    QString literal() {
        // 'O''Brien' reads as O'Brien: a doubled quote stands for one quote, and a single quote
        // closes the literal. Text after the opening quote with no closing quote fails.
        if (!symbol(QLatin1StringView("'")))
            fail(QStringLiteral("a quoted value is missing"));
        QString value;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (c != u'\'') {
                value += c;
            } else if (m_at < m_text.size() && m_text[m_at] == u'\'') {
                value += c;
                ++m_at;
            } else {
                return value;
            }
        }
        fail(QStringLiteral("a closing quote is missing"));
    }

    // Picks the predicate by the field's type. String, Memo and Blob fields compare as text,
    // exactly or folded as m_match says. Integer and Float fields take a number in the C locale,
    // trimmed first: ' 3.5 ' gives 3.5, while '3,5' fails. Every other type takes a date through
    // m_parseDate.
    Predicate compare(int column, Op op, const QString& value) {
        switch (m_fields[column].type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob:
            return m_match == FilterExpression::TextMatch::Exact
                       ? textComparison(column, op, value)
                       : foldedComparison(column, op, value);
        default:
            break;
        }
        if (op == Op::Like)
            fail(QStringLiteral("LIKE compares texts only"));
        if (m_fields[column].type == FieldType::Integer ||
            m_fields[column].type == FieldType::Float) {
            bool ok = false;
            const double number = QLocale::c().toDouble(value.trimmed(), &ok);
            if (!ok)
                fail(QStringLiteral("%1 is not a number").arg(value));
            return numberComparison(column, op, number);
        }
        // With no date parser, every date literal fails as "not a date".
        const std::optional<TDateTime> date = m_parseDate ? m_parseDate(value) : std::nullopt;
        if (!date)
            fail(QStringLiteral("%1 is not a date").arg(value));
        return numberComparison(column, op, *date);
    }

    const QString& m_text;
    const QList<TField>& m_fields;
    const FilterExpression::DateParser& m_parseDate;
    FilterExpression::TextMatch m_match;
    qsizetype m_at = 0;
};

} // namespace

// Each call parses afresh. The predicate it returns refers to none of text, fields or parseDate.
FilterExpression::Predicate FilterExpression::compile(const QString& text,
                                                      const QList<TField>& fields,
                                                      const DateParser& parseDate,
                                                      TextMatch match) {
    return Parser(text, fields, parseDate, match).parse();
}

QString FilterExpression::Folded(const QString& text) {
    // NFKD splits "ü" into "u" and a combining mark. Dropping the non-spacing marks and then case
    // folding turns "Müller" into "muller".
    const QString apart = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(apart.size());
    for (QChar c : apart) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded();
}
