#pragma once

#include "invoices/InvoiceDraft.h"
#include "reports/InvoiceLinesSource.h"
#include "reports/InvoiceReportVariables.h"
#include "reports/PageSetup.h"
#include "reports/Report.h"
#include "reports/TimeRecordSource.h"

// An invoice printed through its report file (invoice_a4 or invoice_ltr): the
// sender it was issued by at head and foot (the logo from the options), then
// the invoice as it stands, and its time record after it when it has one
// (invoicerecord_a4 or _ltr). A credit note prints through the same file,
// titled so and naming the invoice it credits. Keeps the rows and names the
// report reads, so a preview may build it again.
class InvoiceReport {
public:
    // Loads the file for the paper and builds the pages. Throws ReportError
    // when the file cannot be read or built.
    InvoiceReport(const InvoiceDraft& invoice, PageSetup::Paper paper);

    Report& report() { return m_report; }
    // Writes the pages as a PDF file. Throws ReportError.
    void SavePdf(const QString& fileName) const;

private:
    InvoiceDraft m_invoice;
    InvoiceLinesSource m_lines;
    TimeRecordSource m_entries;
    InvoiceReportVariables m_variables;
    Report m_record;
    Report m_report;
};
