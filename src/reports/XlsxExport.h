#pragma once

#include "reports/ReportExport.h"

// The report's text as a spreadsheet: a row per row of the page, numbers as
// numbers; fonts, colours and alignment are left to the spreadsheet.
class XlsxExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("Excel spreadsheet"); }
    QString extension() const override { return QStringLiteral("xlsx"); }
    bool write(const BuiltReport& report, const QString& fileName) override;
};
