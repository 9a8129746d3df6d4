#pragma once

#include "reports/ReportExport.h"

// The pages as they print, one below the other, in one HTML file.
class HtmlExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("HTML file"); }
    QString extension() const override { return QStringLiteral("html"); }
    bool write(const BuiltReport& report, const QString& fileName) override;

    // The style sheet of page boxes and their texts.
    static QString pageStyle();
};
