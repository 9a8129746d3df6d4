#pragma once

#include <QString>

#include <functional>
#include <optional>

class DatasetReportSource;
class ListGrid;
class QWidget;
class Report;
class TClientDataset;

// Prints a list page's rows through a report file into the preview, with the
// grid at rest while the pages are built and shown. A report orders the rows
// its own way; they get the grid's order back afterwards, whatever happens.
class ListReportPrint {
public:
    // The page's part, in the order the print asks for it.
    struct Page {
        // Orders the rows and names the report file.
        std::function<QString()> prepare;
        // Once the file is read and headed.
        std::function<void()> customize;
        // Before every build of the pages (the preview builds them again after
        // a page set-up): totals the page keeps start again here.
        std::function<void()> buildStarted;
        // A variable's value; nothing leaves it to the report's own fields.
        std::function<std::optional<QString>(const QString& name)> value;
    };

    ListReportPrint(Report& report, DatasetReportSource& source, TClientDataset& rows,
                    ListGrid& grid)
        : m_report(report), m_source(source), m_rows(rows), m_grid(grid) {}

    // Throws ReportError when the file cannot be read or built.
    void Print(QWidget* window, const Page& page);

private:
    void PrintInOrder(QWidget* window, const Page& page);

    Report& m_report;
    DatasetReportSource& m_source;
    TClientDataset& m_rows;
    ListGrid& m_grid;
};
