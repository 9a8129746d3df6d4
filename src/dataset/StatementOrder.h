#pragma once

#include <QList>
#include <QString>

// The ORDER BY that ends a SELECT, taken apart: the statement before it and the
// columns it orders by. Only a plain list of column names, each ascending or
// descending, is taken apart; for any other statement (an expression, a
// position, a quoted or qualified name, NULLS, COLLATE, a limit such as FIRST,
// SKIP or ROWS that picks rows by the order) `keys` is empty and `body` is the
// whole statement.
struct StatementOrder {
    struct Key {
        QString field; // as the engine names it: upper case
        bool descending = false;
    };

    QString body;
    QList<Key> keys;

    static StatementOrder split(const QString& sql);

    // The statement ordered by its first `count` keys only; none: no ORDER BY.
    QString orderedBy(qsizetype count) const;
};
