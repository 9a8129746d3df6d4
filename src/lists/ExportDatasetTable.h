#pragma once

#include "lists/ExportTable.h"

#include <QSet>

class TClientDataset;

// The fields of a list whose values mean more than their column types tell.
struct ExportFieldKinds {
    QStringList flags;     // booleans, whether they hold 1/0 or "Y"/"N"
    QStringList durations; // lengths of time in days, whatever their type
    QStringList money;     // amounts, which add up to a total
    QStringList rates;     // money per hour, which do not
};

// The visible rows of a dataset, in its current filter and order. Numbers,
// dates and times keep their kinds, a moment is its day; a date of 0 ("not
// set") is empty.
class ExportDatasetTable : public ExportTable {
public:
    explicit ExportDatasetTable(const TClientDataset& dataset, const ExportFieldKinds& kinds = {});

    QStringList fieldNames() const override;
    int rowCount() const override;
    ExportValue value(int row, int field) const override;
    bool addsUp(int field) const override;

private:
    const TClientDataset& m_dataset;
    QSet<QString> m_flagFields;
    QSet<QString> m_durationFields;
    QSet<QString> m_moneyFields;
    QSet<QString> m_rateFields;
};
