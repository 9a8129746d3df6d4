#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

// Builds the text of one SELECT or DELETE statement on one table: joins first,
// then criteria, then the order. It only writes text; the caller runs it.
class TSQLFilter {
public:
    explicit TSQLFilter(const QString& tableName);

    void AddInnerJoin(const QString& table, const QString& keyColumn, const QString& foreignColumn);
    void AddLeftJoin(const QString& table, const QString& keyColumn, const QString& foreignColumn);
    void AddEquals(const QString& column, const QString& value, bool notEqual,
                   const QString& connector);
    void AddMatch(const QString& column, const QString& value, const QString& connector);
    void AddFlag(const QString& column, bool flag, const QString& connector);
    void AddIsNull(const QString& column, const QString& connector);
    void AddDateEquals(const QString& column, const QString& connector, TDateTime date);
    // The column's days from startDate to endDate (either alone: that day).
    void AddDateRange(const QString& column, const QString& connector, TDateTime startDate,
                      TDateTime endDate);
    void AddStartDateRange(const QString& connector, TDateTime startDate, TDateTime endDate);
    void AddOrderBy(const QString& fields, const QString& direction);

    // Adds the WHERE line unless it is there; tells whether it was there already.
    bool StartWhere();

    QString GetSelectSQL();
    QString GetDeleteSQL();

    // A text in single quotes, with the quotes inside it doubled.
    static QString Quoted(const QString& value);

private:
    QString criterionConnector(const QString& connector);
    QString statement(const QString& firstLine);

    QString FTableName;
    QStringList FClauses;
};
