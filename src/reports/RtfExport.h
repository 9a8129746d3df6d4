#pragma once

#include "reports/ReportExport.h"

// A word-processor document: each page's text in table rows where it lay on
// the page, with its fonts, and a page break between pages.
class RtfExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("Rich Text file"); }
    QString extension() const override { return QStringLiteral("rtf"); }
    bool write(const BuiltReport& report, const QString& fileName) override;
};
