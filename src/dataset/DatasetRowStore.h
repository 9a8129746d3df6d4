#pragma once

#include "dataset/DatasetField.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <functional>
#include <vector>

using DatasetRow = QList<QVariant>;

// The rows of a dataset, held column by column so that a list of many rows costs
// little: numbers and moments in place, texts (in UTF-8, as the engine gives them)
// and blobs as an index into a pool of their column, where a value that many rows
// share, as the columns of a joined table do, is kept once; a bit per cell for null.
class DatasetRowStore {
public:
    // Reads a blob by the reference a deferred column keeps in its cell.
    using BlobLoader = std::function<QByteArray(QByteArrayView reference)>;

    DatasetRowStore() = default;
    explicit DatasetRowStore(const QList<TField>& fields);

    const QList<TField>& fields() const { return m_fields; }
    int rowCount() const { return m_rowCount; }

    // A value as DatasetField::normalised makes it; null for a column that is not there.
    QVariant value(int row, int column) const;
    DatasetRow row(int row) const;
    // Orders two rows by one column: nulls first; texts as the engine's ORDER BY
    // orders them in a UTF-8 column of the default collation (by code points,
    // the shorter text taken as padded with blanks), so that a sort made here
    // and one read from the database agree.
    // Ignoring letter case and accents, texts that differ only there keep
    // that order among themselves.
    enum class TextOrder { CodePoints, IgnoringCaseAndAccents };
    int compare(int rowA, int rowB, int column, TextOrder textOrder = TextOrder::CodePoints) const;
    // Every row, ordered by one column as compare orders them; equal cells keep
    // their rows' order.
    QList<int> sortedRows(int column, bool descending,
                          TextOrder textOrder = TextOrder::CodePoints) const;

    // A cell without conversion, for filters that look at many rows.
    bool isNull(int row, int column) const;
    double number(int row, int column) const;    // numbers, moments and integers
    qint64 integer(int row, int column) const;   // integers
    QByteArray bytes(int row, int column) const; // texts in UTF-8 and blobs, not copied

    // A text or blob column whose cells keep references to blobs instead of
    // their contents: a cell is read through the loader each time it is asked
    // for, until materialize reads the whole column into the store.
    void deferBlobs(int column, BlobLoader loader);
    bool isDeferred(int column) const;
    void materialize(int column);

    // Puts rows[i] at position first + i; rows holds the positions from first
    // on, in a new order.
    void reorder(int first, const QList<int>& rows);

    int appendRow(); // a row of nulls; returns its index
    void appendRow(const DatasetRow& values);
    void setRow(int row, const DatasetRow& values);
    void setValue(int row, int column, const QVariant& value);
    void removeRow(int row);

    // A cell of a number (or moment) column and of an integer column, set
    // without a conversion by readers that fill rows.
    void setNumber(int row, int column, double value);
    void setInteger(int row, int column, qint64 value);

    // A text in UTF-8 or a blob put once into the pool of its column, then into any
    // number of cells of that column by its index.
    quint32 addToPool(int column, QByteArrayView bytes);
    void setPooled(int row, int column, quint32 index);

    // A cell of another store with the same kind of column put into a cell
    // here. A text or blob is added to the pool once: `poolMap` keeps, for each
    // value of the source column's pool, where it went in this column's.
    using PoolMap = std::vector<quint32>;
    void copyCell(int row, int column, const DatasetRowStore& source, int sourceRow,
                  int sourceColumn, PoolMap& poolMap);

    // Drops the rows from rowCount on.
    void truncate(int rowCount);

    // Gives back the room kept for rows to come.
    void squeeze();

private:
    enum class Storage { Number, Integer, Text, Blob };

    struct Column {
        Storage storage = Storage::Number;
        QList<double> numbers; // floats and moments
        QList<qint64> integers;
        QList<quint32> pooled; // texts and blobs: indexes into the pool
        QByteArray pool;       // the pooled values one after another
        QList<qsizetype> ends; // where each pooled value ends in pool
        QList<quint64> nulls;  // a bit per row
        bool deferred = false; // the pool holds blob references
    };

    QByteArray pooledBytes(const Column& c, int row) const;
    // Runs f on the list that holds a column's cells: its numbers, integers or pool indexes.
    template <class F> static void withCells(Column& c, F f);

    QList<TField> m_fields;
    std::vector<Column> m_columns;
    int m_rowCount = 0;
    BlobLoader m_loader;
};
