#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A SELECT of every column of one table and the tables it joins on equal
// columns, taken apart so that each table can be read alone: the tables, the
// columns each join compares, and the conditions of the WHERE that are joined
// by AND, each with the names it uses. Only `SELECT * FROM T [INNER] JOIN X ON
// A = B ... [WHERE ...]` with unquoted, unqualified names, no subquery and no
// clause after the WHERE is taken apart.
struct StatementJoins {
    struct Join {
        QString table;
        QString left; // the names on either side of the ON's equal sign, upper case
        QString right;
    };
    struct Condition {
        QString text;
        QStringList names; // upper case, parameters left out
    };

    QString table;
    QList<Join> joins;
    QList<Condition> conditions;

    static std::optional<StatementJoins> split(const QString& sql);
};
