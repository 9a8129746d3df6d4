#pragma once

#include "invoices/InvoiceDraft.h"
#include "reports/ReportVariables.h"

// The names an invoice's report prints besides its lines: INVOICENUMBER,
// ISSUEDATE, DUEDATE, PERIOD, BILLTO, NET, TAXCAPTION, TAX, GROSS, TERMS,
// NOTES, and STATUSNOTE ("DRAFT", "CANCELLED", "PAID", "CREDITED" or
// nothing); for its time record RECORDOF (what it lists), RECORDTIME and
// RECORDTOTAL (the sums of its entries).
class InvoiceReportVariables : public ReportVariables {
public:
    explicit InvoiceReportVariables(const InvoiceDraft& invoice);
    std::optional<QString> value(const QString& name) override;

private:
    const InvoiceDraft& m_invoice;
    InvoiceTotals m_totals;
    qint64 m_recordCents = 0;
    Duration m_recordLength;
};
