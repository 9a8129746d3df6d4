/*
 * Makes invoice numbers from a pattern of date tokens and a running number. partsOf fills in the
 * date and splits the result at the running number. Next matches earlier numbers against that
 * prefix and suffix to find the highest count, and LikePattern gives the database a filter on the
 * same prefix and suffix. PatternProblem checks that the pattern holds exactly one running number
 * and at most 30 characters.
 */
#include "invoices/InvoiceNumber.h"

#include <QRegularExpression>

namespace InvoiceNumber {

namespace {

// Tokens not in this list, such as {Y} or {n}, are not matched and stay in the number as literal
// text.
const QRegularExpression Token(QStringLiteral("\\{(YYYY|YY|MM|DD|N+)\\}"));

QString dateText(const QString& token, const QDate& issued) {
    if (token == QLatin1String("YYYY"))
        return issued.toString(QStringLiteral("yyyy"));
    if (token == QLatin1String("YY"))
        return issued.toString(QStringLiteral("yy"));
    if (token == QLatin1String("MM"))
        return issued.toString(QStringLiteral("MM"));
    // Reached only for DD, the one token the expression allows that is left.
    return issued.toString(QStringLiteral("dd"));
}

// The pattern with its date filled in, split at the running number.
struct Parts {
    QString before;
    QString after;
    int digits = 0;
};

Parts partsOf(const QString& pattern, const QDate& issued) {
    Parts parts;
    // Text goes into before until the running number's token is met, and into after from then on.
    QString* side = &parts.before;
    qsizetype at = 0;
    for (auto it = Token.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        *side += pattern.mid(at, m.capturedStart() - at);
        const QString token = m.captured(1);
        if (token.startsWith(QLatin1Char('N'))) {
            // {NNNN} gives 4: the count is padded with zeros to four digits at least and grows
            // past them when it needs to.
            parts.digits = int(token.size());
            side = &parts.after;
        } else {
            *side += dateText(token, issued);
        }
        at = m.capturedEnd();
    }
    *side += pattern.mid(at);
    return parts;
}

} // namespace

QString PatternOf(const QString& optionsPattern) {
    return optionsPattern.isEmpty() ? QStringLiteral("{YYYY}-{NNNN}") : optionsPattern;
}

std::optional<QString> PatternProblem(const QString& pattern) {
    int running = 0;
    for (auto it = Token.globalMatch(pattern); it.hasNext();)
        running += it.next().captured(1).startsWith(QLatin1Char('N')) ? 1 : 0;
    if (running != 1)
        return QStringLiteral("The invoice number pattern needs one running number, such as "
                              "{NNNN}, and no more than one.");
    // The limit counts the pattern as written, braces included, not the numbers it makes.
    if (pattern.size() > 30)
        return QStringLiteral("The invoice number pattern may hold at most 30 characters.");
    return std::nullopt;
}

QString Next(const QString& pattern, const QDate& issued, const QStringList& given) {
    const Parts parts = partsOf(pattern, issued);
    // For "INV-{NNN}" this matches "INV-" then digits; given INV-007 and INV-012 the next is
    // INV-013. Escaping keeps dots or brackets in the pattern literal.
    const QRegularExpression own(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(parts.before) + QStringLiteral("(\\d+)") +
        QRegularExpression::escape(parts.after)));
    qint64 highest = 0;
    for (const QString& number : given) {
        const QRegularExpressionMatch m = own.match(number);
        if (m.hasMatch())
            highest = qMax(highest, m.captured(1).toLongLong());
    }
    // When none of given matches, the count starts at 1.
    return parts.before +
           QStringLiteral("%1").arg(highest + 1, parts.digits, 10, QLatin1Char('0')) + parts.after;
}

QString LikePattern(const QString& pattern, const QDate& issued) {
    const Parts parts = partsOf(pattern, issued);
    const auto escaped = [](QString text) {
        // Backslashes are escaped first, so those added before % and _ are not doubled.
        return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
    };
    // The running number becomes %, so numbers of any width match; Next then keeps only those its
    // own expression matches.
    return escaped(parts.before) + QLatin1Char('%') + escaped(parts.after);
}

} // namespace InvoiceNumber
