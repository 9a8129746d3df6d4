#pragma once

#include "reports/ReportExport.h"

// The report's text as one HTML table, a table row per row of the page.
class HtmlTableExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("HTML table"); }
    QString extension() const override { return QStringLiteral("htm"); }
    bool write(const BuiltReport& report, const QString& fileName) override;
};
