#pragma once

#include "lists/ExportValue.h"

#include <QStringList>

// The rows a list shows, in the order it shows them, as the exports read them.
// A list page hands one of these to the exporter; ExportDatasetTable serves a
// dataset, and any other source of rows can implement it.
class ExportTable {
public:
    virtual ~ExportTable() = default;

    // Every field of a row, in the table's own order; an export writes the
    // chosen ones in this order.
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // field is a position in fieldNames().
    virtual ExportValue value(int row, int field) const = 0;
    // Whether the field's money or lengths of time add up to a total: a rate
    // per hour does not.
    virtual bool addsUp(int field) const {
        Q_UNUSED(field)
        return true;
    }
};
