/*
 * Prints the list's rows through a report file into a preview, then gives the rows back the sort
 * fields and index they had before, whether the print ends normally or by an exception. Print
 * saves that order, runs PrintInOrder and restores it. PrintInOrder asks the page for the file
 * name, then loads, heads and customizes the report, and attaches the dataset source and the
 * page's variables. It builds the pages and shows the preview modally, with grid updates off for
 * both steps. PageVariables passes the report's variable calls on to the page's functions.
 */
#include "lists/ListReportPrint.h"

#include "dataset/TClientDataset.h"
#include "lists/ListGrid.h"
#include "platform/ModalSeam.h"
#include "reports/DatasetReportSource.h"
#include "reports/Report.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"
#include "reports/ReportPreview.h"
#include "reports/ReportVariables.h"

namespace {

// The page's answers to the report's variables.
class PageVariables : public ReportVariables {
public:
    // Holds the page by reference; an instance lives only for one PrintInOrder call.
    explicit PageVariables(const ListReportPrint::Page& page) : m_page(page) {}
    void buildStarted() override { m_page.buildStarted(); }
    std::optional<QString> value(const QString& name) override { return m_page.value(name); }

private:
    const ListReportPrint::Page& m_page;
};

} // namespace

void ListReportPrint::Print(QWidget* window, const Page& page) {
    // Taken before the page's prepare step reorders the rows, so the grid's own order can be put
    // back.
    const QString index = m_rows.indexName();
    const QStringList sortFields = m_rows.sortFields();
    const QList<bool> descending = m_rows.sortDescending();
    const auto restoreOrder = [&] {
        m_grid.WithoutUpdates([&] {
            m_rows.setSortFields(sortFields, descending);
            // An empty index name means the rows followed sort fields only, so only those are set
            // back.
            if (!index.isEmpty())
                m_rows.setIndexName(index);
        });
    };
    try {
        PrintInOrder(window, page);
    } catch (...) {
        // The order is restored before the exception is rethrown, so the caller still gets the
        // ReportError.
        restoreOrder();
        throw;
    }
    restoreOrder();
}

void ListReportPrint::PrintInOrder(QWidget* window, const Page& page) {
    QString fileName = page.prepare();
    // A false result ends the print quietly, with no error.
    if (!FindReportFile(fileName))
        return;
    if (!m_report.load(fileName))
        throw ReportError(m_report.errorString());
    ApplyReportHeaders(m_report);
    page.customize();
    m_report.setDataSource(&m_source);
    PageVariables variables(page);
    m_report.setVariables(&variables);
    bool built = false;
    // Building the pages walks the rows, so the grid is kept from repainting while they move.
    m_grid.WithoutUpdates([this, &built] { built = m_report.build(); });
    if (!built)
        throw ReportError(m_report.errorString());
    ReportPreview preview(window);
    preview.setReport(&m_report);
    // The preview may build the pages again after a page set-up, so the grid stays at rest for as
    // long as it is open.
    m_grid.WithoutUpdates([&preview] { ExecModal(preview); });
    // Detaches the variables before the local object goes out of scope.
    m_report.setVariables(nullptr);
}
