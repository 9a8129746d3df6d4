#pragma once

#include <QString>

class ListGrid;
class TClientDataset;

// The order of a list page's rows. A click on a column's title sorts the rows
// in memory by it, ascending first and then the other way at each click, and
// keeps the choice in the grid's section for the statement of the next start.
// The title of the column the rows are in order of shows the direction.
class ListSortOrder {
public:
    ListSortOrder(TClientDataset& rows, ListGrid& grid) : m_rows(rows), m_grid(grid) {}

    // False for a field the rows lack or cannot be sorted by (a memo, a blob).
    bool SortBy(const QString& field);
    // The kept sort, "FIELD ASC" or "FIELD DESC", when it names one of the
    // grid's columns; else a single blank. The text goes into the statement.
    QString Stored() const;
    // Texts are ordered ignoring letter case and accents when the searches
    // match so; the engine's ORDER BY does not, so the rows it read in the
    // statement's order by sortFields in sortDirection are then put in that
    // order again here. Every order of the list is thus the same one.
    void FollowTextOrder(const QString& sortFields, const QString& sortDirection);
    // Shows the direction of the sort in memory, else of the statement's order
    // by sortFields in sortDirection: a kept sort ("FIELD DIR") leaves the
    // direction empty, and only that names one column.
    void ShowIndicator(const QString& sortFields, const QString& sortDirection) const;

private:
    TClientDataset& m_rows;
    ListGrid& m_grid;
};
