#pragma once

#include "dataset/DatasetRowStore.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <utility>

// How the rows of a long list come in the order of its statement without the
// engine sorting them: the engine's sort copies whole joined rows and returns
// nothing before every row is sorted, which takes longer than reading them
// unordered and ordering them here. When an index gives the order of the
// statement's first key, the first rows can also be shown at once: the engine
// walks the index and each run of rows with the same first key is ordered
// here by the other keys as it comes. Walking the index for every row costs
// more than reading the table in its own order, so it serves the first rows only.
class FetchOrder {
public:
    FetchOrder() = default; // the statement as it is, nothing to order here

    // Throws EDatabaseError when the statement cannot be prepared.
    static FetchOrder choose(const QSqlDatabase& db, const QString& sql);

    // The statement that reads every row.
    const QString& statement() const { return m_statement; }
    // Orders the rows of statement() from `from` on as far as the rows read so
    // far allow; returns the end of the rows that are in their final places:
    // every row once `done`.
    int settle(DatasetRowStore& rows, int from, bool done) const {
        return settle(rows, from, done, m_engineKeys);
    }

    // The statement that reads the first rows at once through an index; empty
    // when there is no such index.
    const QString& firstRowsStatement() const { return m_firstRows; }
    // As settle, for the rows of firstRowsStatement().
    int settleFirstRows(DatasetRowStore& rows, int from, bool done) const {
        return settle(rows, from, done, 1);
    }

private:
    int settle(DatasetRowStore& rows, int from, bool done, int engineKeys) const;
    bool sameRun(const DatasetRowStore& rows, int a, int b, int engineKeys) const;
    void orderRun(DatasetRowStore& rows, int first, int end, int engineKeys) const;

    QString m_statement;
    QString m_firstRows;
    QList<std::pair<int, bool>> m_keys; // column, descending
    int m_engineKeys = 0;               // how many leading keys the engine orders statement() by
};
