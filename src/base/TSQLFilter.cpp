/*
 * Builds one SQL statement as a list of text lines in FClauses, each Add call appending one line
 * in call order, so joins must be added before any criterion and the order last. The first
 * criterion also appends a WHERE line through StartWhere, and criterionConnector gives that
 * criterion a blank instead of its connector. Values go in as literals through Quoted, while
 * column and table names go in as given. GetSelectSQL or GetDeleteSQL then puts the verb and table
 * name in front and ends every line with CRLF.
 */
#include "base/TSQLFilter.h"

#include <QDateTime>

TSQLFilter::TSQLFilter(const QString& tableName) : FTableName(tableName) {}

void TSQLFilter::AddInnerJoin(const QString& table, const QString& keyColumn,
                              const QString& foreignColumn) {
    FClauses << QStringLiteral("INNER JOIN %1 ON %2 = %3").arg(table, keyColumn, foreignColumn);
}

void TSQLFilter::AddLeftJoin(const QString& table, const QString& keyColumn,
                             const QString& foreignColumn) {
    FClauses << QStringLiteral("LEFT JOIN %1 ON %2 = %3").arg(table, keyColumn, foreignColumn);
}

void TSQLFilter::AddEquals(const QString& column, const QString& value, bool notEqual,
                           const QString& connector) {
    // On a new filter c is a blank: AddEquals("A", "x", false, "AND") gives the lines "WHERE" and
    // " (A = 'x')", and a second call with "AND" then adds "AND(B = 'y')", the connector written
    // straight before the parenthesis.
    const QString c = criterionConnector(connector);
    FClauses << c + QLatin1Char('(') + column +
                    (notEqual ? QLatin1String(" <> ") : QLatin1String(" = ")) + Quoted(value) +
                    QLatin1Char(')');
}

void TSQLFilter::AddMatch(const QString& column, const QString& value, const QString& connector) {
    const QString c = criterionConnector(connector);
    // An empty value matches everything because it becomes "%", which picks LIKE '%'. A value
    // holding a % anywhere, such as "ab%", uses LIKE, and "ab" is compared with =.
    const QString pattern = value.isEmpty() ? QStringLiteral("%") : value;
    const QLatin1String op =
        pattern.contains(QLatin1Char('%')) ? QLatin1String(" LIKE ") : QLatin1String(" = ");
    FClauses << c + QLatin1Char('(') + column + op + Quoted(pattern) + QLatin1Char(')');
}

void TSQLFilter::AddFlag(const QString& column, bool flag, const QString& connector) {
    const QString c = criterionConnector(connector);
    FClauses << c + QLatin1Char('(') + column + QLatin1String(" = ") +
                    QLatin1Char(flag ? '1' : '0') + QLatin1Char(')');
}

void TSQLFilter::AddIsNull(const QString& column, const QString& connector) {
    FClauses << criterionConnector(connector) + QLatin1Char('(') + column +
                    QLatin1String(" IS NULL)");
}

void TSQLFilter::AddDateEquals(const QString& column, const QString& connector, TDateTime date) {
    const QString c = criterionConnector(connector);
    const QString text = DateTime::toDate(date).toString(QStringLiteral("yyyy-MM-dd"));
    FClauses << QStringLiteral("%1 (%2 = CAST(%3 AS DATE))").arg(c, column, Quoted(text));
}

void TSQLFilter::AddDateRange(const QString& column, const QString& connector, TDateTime startDate,
                              TDateTime endDate) {
    // One date alone is copied to the other, so the range covers that single day.
    if (startDate > 0 && endDate <= 0)
        endDate = startDate;
    else if (endDate > 0 && startDate <= 0)
        startDate = endDate;
    // With neither date above zero nothing is written, and because this return comes before
    // criterionConnector no WHERE line is added either.
    if (startDate <= 0 || endDate <= 0)
        return;
    const QString c = criterionConnector(connector);
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Up to the first moment after the end date: a start within its last second
    // (23:59:59.500) lies in the range too.
    const QString from = QDateTime(DateTime::toDate(startDate), QTime(0, 0)).toString(pattern);
    const QString to =
        QDateTime(DateTime::toDate(endDate).addDays(1), QTime(0, 0)).toString(pattern);
    FClauses << QStringLiteral("%1 (%4 >= CAST (%2 AS TIMESTAMP) AND %4 < CAST (%3 AS TIMESTAMP))")
                    .arg(c, Quoted(from), Quoted(to), column);
}

void TSQLFilter::AddStartDateRange(const QString& connector, TDateTime startDate,
                                   TDateTime endDate) {
    AddDateRange(QStringLiteral("TS_STARTDATE"), connector, startDate, endDate);
}

void TSQLFilter::AddOrderBy(const QString& fields, const QString& direction) {
    FClauses << QStringLiteral("ORDER BY %1 %2").arg(fields, direction);
}

bool TSQLFilter::StartWhere() {
    // Only a line that is exactly WHERE, in any letter case, counts; a WHERE inside a longer line
    // is not found.
    for (const QString& line : std::as_const(FClauses)) {
        if (line.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    FClauses << QStringLiteral("WHERE");
    return false;
}

QString TSQLFilter::GetSelectSQL() {
    return statement(QStringLiteral("SELECT * FROM "));
}

QString TSQLFilter::GetDeleteSQL() {
    return statement(QStringLiteral("DELETE FROM "));
}

QString TSQLFilter::Quoted(const QString& value) {
    QString text = value;
    // Doubling each single quote keeps the value one literal: O'Brien becomes 'O''Brien'.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The first criterion of a statement starts with a blank whatever connector it was given.
QString TSQLFilter::criterionConnector(const QString& connector) {
    return StartWhere() ? connector : QStringLiteral(" ");
}

QString TSQLFilter::statement(const QString& firstLine) {
    // The verb and table line goes in front of the stored clauses, and every line, the last
    // included, ends in CRLF.
    FClauses.prepend(firstLine + FTableName);
    QString text;
    for (const QString& line : std::as_const(FClauses))
        text += line + QLatin1String("\r\n");
    return text;
}
