#pragma once

#include "lists/ExportTable.h"

#include <QSet>

class TClientDataset;

// The visible rows of a dataset, in its current filter and order. Numbers,
// dates, times and moments keep their kinds; a date of 0 ("not set") is empty.
// Fields named as flags read as booleans, whether they hold 1/0 or "Y"/"N";
// fields named as durations hold a length of time in days, whatever their type.
class ExportDatasetTable : public ExportTable {
public:
    explicit ExportDatasetTable(const TClientDataset& dataset, const QStringList& flagFields = {},
                                const QStringList& durationFields = {});

    QStringList fieldNames() const override;
    int rowCount() const override;
    ExportValue value(int row, int field) const override;

private:
    const TClientDataset& m_dataset;
    QSet<QString> m_flagFields;
    QSet<QString> m_durationFields;
};
