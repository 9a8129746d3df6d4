#include "reports/InvoiceReport.h"

#include "reports/PdfExport.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"

#include <QFileInfo>

InvoiceReport::InvoiceReport(const InvoiceDraft& invoice, PageSetup::Paper paper)
    : m_invoice(invoice), m_lines(invoice.lines), m_variables(m_invoice) {
    const QString fileName = ReportFileName(QStringLiteral("invoice"), paper);
    if (!QFileInfo::exists(fileName))
        throw ReportError(QStringLiteral("Report file %1 not found.").arg(fileName));
    if (!m_report.load(fileName))
        throw ReportError(m_report.errorString());
    ApplyReportHeaders(m_report);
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
