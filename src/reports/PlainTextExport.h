#pragma once

#include "reports/ReportExport.h"

// The report's text alone, one line per row of the page, values separated by blanks.
class PlainTextExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("Plain text file"); }
    QString extension() const override { return QStringLiteral("txt"); }
    bool write(const BuiltReport& report, const QString& fileName) override;
};
