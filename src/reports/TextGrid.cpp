/*
 * Builds the grid in passes. It keeps each page's non-blank texts sorted by top and collects every
 * left edge in the report. It clusters the sorted edges into shared column starts, then groups
 * each page's texts into rows by top and into cells by column. Finally it widens cells across the
 * columns they cover. Cells point into the report's pages, so the report must outlive the grid.
 */
#include "reports/TextGrid.h"

#include "reports/ReportUnits.h"

#include <algorithm>

namespace {

bool isExported(const PageItem& item, qsizetype page, qsizetype lastPage,
                TextGrid::PageBands bands) {
    // In Once mode a one-page report keeps both its header and its footer, because page 0 is also
    // the last page.
    if (item.kind != PageItem::Kind::Text || item.text.trimmed().isEmpty())
        return false;
    if (bands == TextGrid::PageBands::EveryPage)
        return true;
    return !(item.band == BandType::PageHeader && page > 0) &&
           !(item.band == BandType::PageFooter && page < lastPage);
}

} // namespace

TextGrid::TextGrid(const BuiltReport& report, PageBands pageBands) {
    const qsizetype lastPage = report.pages.size() - 1;
    QList<QList<const PageItem*>> pages;
    QList<double> lefts;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        QList<const PageItem*> items;
        for (const PageItem& item : report.pages.at(p).items) {
            if (isExported(item, p, lastPage, pageBands)) {
                items.append(&item);
                lefts.append(item.rect.left());
            }
        }
        // The sort is stable, so texts with the same top keep their order on the page.
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
            return a->rect.top() < b->rect.top();
        });
        pages.append(items);
    }

    std::sort(lefts.begin(), lefts.end());
    for (double left : lefts) {
        // Each edge is compared with the first edge of its cluster, not with the previous edge.
        // With edges 100, 130 and 160, 130 joins column 100, while 160 is 60 units away and starts
        // a new column (SameLine is about 42.5).
        if (m_columnLefts.isEmpty() || left - m_columnLefts.last() > ReportUnits::SameLine)
            m_columnLefts.append(left);
    }

    for (qsizetype p = 0; p < pages.size(); ++p) {
        double rowTop = 0;
        for (const PageItem* item : pages.at(p)) {
            // A text's top is likewise compared with the top of its row's first text, and a new
            // page always starts a new row.
            if (m_rows.isEmpty() || m_rows.last().page != p ||
                item->rect.top() - rowTop > ReportUnits::SameLine) {
                m_rows.append(Row{p, {}});
                rowTop = item->rect.top();
            }
            QList<Cell>& cells = m_rows.last().cells;
            const int column = columnOf(item->rect.left());
            auto at = std::find_if(cells.begin(), cells.end(),
                                   [&](const Cell& c) { return c.column >= column; });
            // Texts in the same column of a row are joined with a space; otherwise the new cell is
            // inserted where it keeps the column order.
            if (at != cells.end() && at->column == column)
                at->text += QLatin1Char(' ') + item->text;
            else
                cells.insert(at, Cell{column, 1, item->text, item});
        }
    }
    for (Row& row : m_rows)
        setSpans(row);
}

// A title wider than its column would otherwise be squeezed into it and wrap
// inside its words.
void TextGrid::setSpans(Row& row) const {
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        Cell& cell = row.cells[i];
        const int next = i + 1 < row.cells.size() ? row.cells.at(i + 1).column : columnCount();
        // Subtracting SameLine stops a right edge just past a column's start from claiming that
        // column. With columns at 0, 1000 and 2000, a right edge at 2100 and the next cell in
        // column 2, last is 2, clamped to 1, so the span is 2.
        const int last = columnOf(cell.item->rect.right() - ReportUnits::SameLine);
        cell.span = std::clamp(last, cell.column, next - 1) - cell.column + 1;
    }
}

int TextGrid::columnOf(double left) const {
    // Columns begin at the leftmost edge of each cluster of edges.
    const auto after = std::upper_bound(m_columnLefts.begin(), m_columnLefts.end(), left);
    return int(std::max<qsizetype>(0, after - m_columnLefts.begin() - 1));
}

QStringList TextGrid::lines(qsizetype page) const {
    QStringList lines;
    for (const Row& row : m_rows) {
        if (page >= 0 && row.page != page)
            continue;
        QStringList values;
        for (const Cell& cell : row.cells)
            values.append(cell.text.simplified());
        lines.append(values.join(QLatin1Char(' ')));
    }
    return lines;
}
