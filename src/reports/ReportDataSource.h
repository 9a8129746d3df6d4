#pragma once

#include <QString>

// The rows a report lists, in their current order. The report makes each row
// current in turn while it is built, so the program's variable callback can
// read the same current row.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0; // -1 when there is none
    virtual void moveTo(int row) = 0;

    virtual bool hasField(const QString& name) const = 0;
    // The current row's value of the field, as the text a report shows.
    virtual QString fieldText(const QString& name) const = 0;
};
