#pragma once

#include "lists/ExportFormat.h"

// An Excel workbook: the title, a row of captions kept in view, the rows with
// numbers, dates, times and flags as typed cells, and the footer.
class ExportXlsx : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("Excel Files"); }
    QString extension() const override { return QStringLiteral("xlsx"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
