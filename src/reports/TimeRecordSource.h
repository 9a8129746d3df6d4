#pragma once

#include "invoices/BillableEntry.h"
#include "reports/ReportDataSource.h"

#include <QList>

// An invoice's time record as a report's rows, one billed entry each in the
// order of the lines: LINE (its line's place, from 1), DAY, ENTRY, LENGTH (the
// time it bills; none for an expense) and AMOUNT (its part of its line).
class TimeRecordSource : public ReportDataSource {
public:
    explicit TimeRecordSource(QList<BilledEntry> entries) : m_entries(std::move(entries)) {}

    int rowCount() const override { return int(m_entries.size()); }
    int currentRow() const override { return m_row; }
    void moveTo(int row) override { m_row = row; }
    bool hasField(const QString& name) const override;
    QString fieldText(const QString& name) const override;

private:
    QList<BilledEntry> m_entries;
    int m_row = -1;
};
