#pragma once

#include "invoices/InvoiceLine.h"
#include "reports/ReportDataSource.h"

#include <QList>

// An invoice's lines as a report's rows: POSITION (from 1), DAYS (the day of
// its entries, or the first and the last), DESCRIPTION, QUANTITY (with its
// unit, marked ≈ when the hours are rounded for print), RATE (with the
// decimals it is billed with) and AMOUNT, written as every report writes
// numbers and money.
class InvoiceLinesSource : public ReportDataSource {
public:
    explicit InvoiceLinesSource(QList<InvoiceLine> lines) : m_lines(std::move(lines)) {}

    int rowCount() const override { return int(m_lines.size()); }
    int currentRow() const override { return m_row; }
    void moveTo(int row) override { m_row = row; }
    bool hasField(const QString& name) const override;
    QString fieldText(const QString& name) const override;

    // The line's day, or its first and last day on two lines.
    static QString DaysText(const InvoiceLine& line);

private:
    QList<InvoiceLine> m_lines;
    int m_row = -1;
};
