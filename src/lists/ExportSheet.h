#pragma once

#include "lists/ExportTable.h"

#include <QList>
#include <QStringList>

#include <functional>

// What an export writes: a header line (the list's title), the chosen fields
// of the table's rows under their captions, and a footer line telling when the
// export was made. Chosen names the table lacks are left out; the fields keep
// the table's order.
class ExportSheet {
public:
    ExportSheet(const ExportTable& table, const QStringList& fieldNames,
                const QStringList& captions, const QString& title, TDateTime created);

    QString header() const { return m_title; }
    QString footer() const; // "Created: " and the moment

    int columnCount() const { return int(m_columns.size()); }
    QString caption(int column) const { return m_columns.at(column).caption; }
    QString fieldName(int column) const;
    int rowCount() const { return m_table.rowCount(); }
    ExportValue value(int row, int column) const;
    QString text(int row, int column) const; // as a text format shows it
    // Characters of the caption or the longest line among the first rows,
    // whichever is more: what a spreadsheet sizes the column by.
    qsizetype widestLine(int column) const;
    // The column's width in characters for a spreadsheet: its widest line
    // with a margin, within bounds that keep a long note from filling the screen.
    double columnWidth(int column) const;
    // The row under the rows of a document format: the sum of each column of
    // lengths of time or money that add up (no rates), "Total" in the first
    // column when that has none, nothing elsewhere. Empty when no column has a
    // sum.
    QList<ExportValue> totals() const;

    // Writers call rowDone as they finish each row; the callback may throw
    // ExportCancelled to stop the export.
    void setRowDone(std::function<void()> rowDone) { m_rowDone = std::move(rowDone); }
    void rowDone() const;

private:
    struct Column {
        int field;
        QString caption;
    };

    const ExportTable& m_table;
    QList<Column> m_columns;
    QString m_title;
    TDateTime m_created;
    std::function<void()> m_rowDone;
};
