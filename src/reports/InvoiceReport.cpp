#include "reports/InvoiceReport.h"

#include "platform/FormatDateTime.h"
#include "reports/MemoView.h"
#include "reports/PdfExport.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The invoice's letterhead names the sender it was issued by: its name, then
// its address on one line, how to reach it and its tax number. An invoice
// issued before senders were kept shows the options' header as before.
void applySender(const Report& report, const InvoiceSender& sender) {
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

void setText(const Report& report, const char* view, const QString& text) {
    if (auto* memo = report.layout().find<MemoView>(QLatin1String(view)))
        memo->setLines({text});
}

QString tr(const char* text) {
    return QCoreApplication::translate("InvoiceReport", text);
}

// A credit note is titled so, and names the invoice it credits where an
// invoice names its due date and period.
void applyCreditNote(const Report& report, const CreditedInvoice& credited) {
    setText(report, "ReportHeader", tr("Credit Note"));
    setText(report, "NumberCaption", tr("Credit Note No."));
    setText(report, "DueCaption", tr("For invoice"));
    setText(report, "Due", credited.number);
    setText(report, "PeriodCaption", tr("Invoice date"));
    setText(report, "Period", FormatDateFullYear(DateTime::fromDate(credited.issued)));
}

// The file for the paper, its headers and the invoice's sender.
void load(Report& report, const QString& baseName, PageSetup::Paper paper,
          const InvoiceSender& sender) {
    const QString fileName = ReportFileName(baseName, paper);
    if (!QFileInfo::exists(fileName))
        throw ReportError(QStringLiteral("Report file %1 not found.").arg(fileName));
    if (!report.load(fileName))
        throw ReportError(report.errorString());
    ApplyReportHeaders(report);
    applySender(report, sender);
}

} // namespace

InvoiceReport::InvoiceReport(const InvoiceDraft& invoice, PageSetup::Paper paper)
    : m_invoice(invoice), m_lines(invoice.lines), m_entries(invoice.billed),
      m_variables(m_invoice) {
    load(m_report, QStringLiteral("invoice"), paper, m_invoice.sender);
    if (m_invoice.credits)
        applyCreditNote(m_report, *m_invoice.credits);
    m_report.setDataSource(&m_lines);
    m_report.setVariables(&m_variables);
    if (m_invoice.timeRecord) {
        load(m_record, QStringLiteral("invoicerecord"), paper, m_invoice.sender);
        m_record.setDataSource(&m_entries);
        m_record.setVariables(&m_variables);
        m_report.appendPart(&m_record);
    }
    if (!m_report.build())
        throw ReportError(m_report.errorString());
}

void InvoiceReport::SavePdf(const QString& fileName) const {
    PdfExport pdf;
    if (!pdf.write(m_report.pages(), fileName))
        throw ReportError(QStringLiteral("The invoice could not be written to %1:\r\n%2")
                              .arg(fileName, pdf.errorString()));
}
