#pragma once

#include "reports/ReportDataSource.h"

#include <QPointer>

class TClientDataset;

// A list's rows as a report's main dataset: the rows the list shows, in its
// order; building the report moves the list's current row.
class DatasetReportSource : public ReportDataSource {
public:
    explicit DatasetReportSource(TClientDataset* dataset);

    int rowCount() const override;
    int currentRow() const override;
    void moveTo(int row) override;
    bool hasField(const QString& name) const override;
    QString fieldText(const QString& name) const override;

private:
    QPointer<TClientDataset> m_dataset;
};
