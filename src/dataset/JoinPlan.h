#pragma once

#include "dataset/DatasetField.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// How the rows of a SELECT that joins a table to others on equal columns can
// be made without the engine joining them: a statement for each table alone,
// each with the conditions of the WHERE that name its columns only, and which
// column of the first table each joined table's key is looked up by. Made only
// when the tables' columns, one table after another, are the statement's and
// each join is on a key of integers, or of texts compared byte for byte (the
// default collation), that names one column of the first table.
struct JoinPlan {
    struct Table {
        QString statement;
        int columns = 0;
        int key = -1;     // its column that a join compares
        int mainKey = -1; // the first table's column it is compared with
    };

    QList<TField> fields; // of the whole statement
    Table main;
    QList<Table> joined;

    // None when the statement is not of that kind; throws EDatabaseError only
    // when the engine fails to describe the statement's tables.
    static std::optional<JoinPlan> make(const QSqlDatabase& db, const QString& sql);
};
