#include "reports/InvoiceReport.h"

#include "reports/MemoView.h"
#include "reports/PdfExport.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"

#include <QFileInfo>

namespace {

// The invoice's letterhead names the sender it was issued by: its name, then
// its address on one line, how to reach it and its tax number. An invoice
// issued before senders were kept shows the options' header as before.
void applySender(Report& report, const InvoiceSender& sender) {
    if (sender.IsEmpty())
        return;
    const ReportLayout& layout = report.layout();
    if (auto* name = layout.find<MemoView>(QStringLiteral("CompanyNameHeader")))
        name->setLines({sender.name});
    if (auto* address = layout.find<MemoView>(QStringLiteral("AddressLineHeader"))) {
        QStringList lines{sender.address.join(QStringLiteral(", ")), sender.ContactLine(),
                          sender.TaxLine()};
        lines.removeAll(QString());
        address->setLines(lines);
    }
    if (ReportBand* band = layout.findBand(QStringLiteral("PageHeader1")))
        band->setVisible(true);
}

} // namespace

InvoiceReport::InvoiceReport(const InvoiceDraft& invoice, PageSetup::Paper paper)
    : m_invoice(invoice), m_lines(invoice.lines), m_variables(m_invoice) {
    const QString fileName = ReportFileName(QStringLiteral("invoice"), paper);
    if (!QFileInfo::exists(fileName))
        throw ReportError(QStringLiteral("Report file %1 not found.").arg(fileName));
    if (!m_report.load(fileName))
        throw ReportError(m_report.errorString());
    ApplyReportHeaders(m_report);
    applySender(m_report, m_invoice.sender);
    m_report.setDataSource(&m_lines);
    m_report.setVariables(&m_variables);
    if (!m_report.build())
        throw ReportError(m_report.errorString());
}

void InvoiceReport::SavePdf(const QString& fileName) const {
    PdfExport pdf;
    if (!pdf.write(m_report.pages(), fileName))
        throw ReportError(QStringLiteral("The invoice could not be written to %1:\r\n%2")
                              .arg(fileName, pdf.errorString()));
}
