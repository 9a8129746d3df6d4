#pragma once

#include "reports/BuiltReport.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text of built pages set out in rows and columns, for the exports that
// write tables. Texts whose tops lie close together share a row; texts whose
// left edges lie close together, anywhere in the report, share a column.
class TextGrid {
public:
    struct Cell {
        int column = 0;
        int span = 1; // the columns its text covers on the page, up to the next cell
        QString text;
        const PageItem* item = nullptr; // the first text of the cell
    };
    struct Row {
        qsizetype page = 0;
        QList<Cell> cells; // in column order
    };

    // Once: the page header only from the first page and the page footer only
    // from the last, so a table does not repeat them between its rows.
    enum class PageBands { EveryPage, Once };

    TextGrid(const BuiltReport& report, PageBands pageBands);

    const QList<Row>& rows() const { return m_rows; }
    // The rows as lines of text in reading order, a row's texts separated by
    // blanks; those of one page only when a page is given.
    QStringList lines(qsizetype page = -1) const;
    const QList<double>& columnLefts() const { return m_columnLefts; } // report units
    int columnCount() const { return int(m_columnLefts.size()); }

private:
    int columnOf(double left) const;
    void setSpans(Row& row) const;

    QList<Row> m_rows;
    QList<double> m_columnLefts;
};
